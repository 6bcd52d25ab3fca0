#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "PanelFixture.h"
#include "engine/Engine.h"
#include "engine/SecondTouch.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/Global.h"
#include "game/MyStages/StageCode.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/StageEditorPanelScript.h"

using State = GC::GameState;
using Tool = StageEditorPanelScript::Tool;

namespace {

// The world point at the middle of a grid cell, as the editor lays the grid out.
std::string cellPoint(int row, int column) {
    char point[64];
    std::snprintf(point, sizeof point, "%g %g", StageEditorPanelScript::GRID_LEFT + 0.5 * column + 0.25,
                  StageEditorPanelScript::GRID_TOP - 0.5 * row - 0.25);
    return point;
}

// A checker that plays one seed a frame and clears them all.
class OneSeedAFrame : public StageChecker {
public:
    void start(const StageGrid&, int seeds) override {
        m_Seeds = seeds;
        m_Done = 0;
    }
    void advance() override { m_Done = m_Done < m_Seeds ? m_Done + 1 : m_Done; }
    bool finished() const override { return m_Done == m_Seeds; }
    int seedsDone() const override { return m_Done; }
    StageCheckResult result() const override {
        StageCheckResult r;
        r.verdict = StageCheckResult::Verdict::CLEARABLE;
        r.seeds = m_Seeds;
        r.cleared = m_Seeds;
        r.medianFrames = 600;
        r.slowestFrames = 1200;
        return r;
    }
    void cancel() override { m_Done = 0; }

private:
    int m_Seeds = 0;
    int m_Done = 0;
};

// A checker whose seeds could not be played.
class CannotPlay : public OneSeedAFrame {
public:
    StageCheckResult result() const override { return StageCheckResult{}; }
};

class MyStagesScreens : public PanelFixture {
protected:
    void SetUp() override { startOnScreen(1080, 2400, {0, 63, 1080, 2253}); }

    MyStages& myStages() { return gc().m_MyStages; }
    StageEditorPanelScript& editorPanel() { return *gc().m_StageEditorPanel; }
    const StageGrid& grid() { return myStages().editor().grid(); }
    engine::HeadlessPlatform& platform() { return dynamic_cast<engine::HeadlessPlatform&>(engine().platform()); }

    // From the main menu to the editor of a new stage.
    void newStage() {
        tap("MainMenuPanelScript/pushMyStagesButton");
        tap("MyStagesPanelScript/pushNewButton");
        ASSERT_EQ(gc().m_CurrentGameState, State::STAGE_EDITOR);
    }
    // A press at one cell, a drag through the others, and the release.
    void drag(std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        for (const auto& [row, column] : cells) {
            script((first ? "touch-down-world " : "touch-move-world ") + cellPoint(row, column) + "\nframes 1");
            first = false;
        }
        script("touch-up\nframes 1");
    }
    int painted() {
        int count = 0;
        for (int r = 0; r < StageGrid::ROWS; ++r) {
            for (int c = 0; c < StageGrid::COLUMNS; ++c) count += grid().at(r, c) != StageGrid::EMPTY ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MyStagesScreens, TheMainMenuLeadsToTheListAndNewToTheEditorAndBack) {
    tap("MainMenuPanelScript/pushMyStagesButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::MY_STAGES);
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "NO STAGES OF YOUR OWN YET");
    EXPECT_FALSE(visible("MyStagesPanelScript/m_Row0Button"));
    EXPECT_FALSE(visible("MyStagesPanelScript/m_PlayButton"));
    tap("MyStagesPanelScript/pushNewButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::STAGE_EDITOR);
    EXPECT_EQ(text("StageEditorPanelScript/m_TitleText"), "STAGE 1");
    // The editor draws the grid with the field's own blocks: a painted cell is a live block.
    drag({{0, 0}});
    EXPECT_EQ(grid().at(0, 0), StageGrid::PALETTE[0]);
    EXPECT_EQ(BlockClass::m_BlockClass[0][0]->status, 1);
    EXPECT_EQ(BlockClass::m_BlockClass[0][1]->status, 0);
    tap("StageEditorPanelScript/pushBackButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::MY_STAGES);
    EXPECT_EQ(text("MyStagesPanelScript/m_Row0Button"), "STAGE 1");
    EXPECT_TRUE(visible("MyStagesPanelScript/m_Row0Button/chosen"));
    // What the editor drew is kept, and the camera is put back for the menus.
    ASSERT_EQ(myStages().store().stages().size(), 1u);
    EXPECT_EQ(myStages().store().stages()[0].grid.at(0, 0), StageGrid::PALETTE[0]);
    tap("MyStagesPanelScript/pushBackButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    EXPECT_EQ(engine().mainCamera().position.x, 0.0f);
    EXPECT_EQ(engine().mainCamera().position.y, 0.0f);
}

// A phone may end the game from a pause without another frame: the grid is kept by then.
TEST_F(MyStagesScreens, TheGridIsKeptWhenTheApplicationPauses) {
    newStage();
    drag({{7, 7}});
    EXPECT_EQ(myStages().store().stages()[0].grid.at(7, 7), 0);
    script("app-pause");
    EXPECT_EQ(myStages().store().stages()[0].grid.at(7, 7), StageGrid::PALETTE[0]);
    MyStageStore reread;
    reread.load();
    ASSERT_EQ(reread.stages().size(), 1u);
    EXPECT_EQ(reread.stages()[0].grid.at(7, 7), StageGrid::PALETTE[0]);
}

TEST_F(MyStagesScreens, EachToolPaintsWhereTheFingerGoes) {
    newStage();
    struct Case {
        const char* tool;
        std::initializer_list<std::pair<int, int>> cells;
        int painted;  // cells painted after the gesture, from an empty grid
        std::pair<int, int> inside, outside;
    };
    const Case cases[] = {
        // A quick drag leaves no gap between the cells the finger was seen on.
        {"pushBrushButton", {{5, 0}, {5, 10}}, 11, {5, 6}, {6, 6}},
        {"pushLineButton", {{0, 0}, {3, 3}, {9, 9}}, 10, {4, 4}, {3, 4}},
        {"pushBoxButton", {{2, 2}, {4, 4}, {6, 5}}, 20, {6, 2}, {7, 2}},
        {"pushFillButton", {{10, 10}}, StageGrid::CELLS, {49, 44}, {-1, -1}},
        {"pushHandButton", {{10, 10}, {20, 20}}, 0, {-1, -1}, {10, 10}},
    };
    for (const Case& c : cases) {
        tap(std::string("StageEditorPanelScript/") + c.tool);
        tap("StageEditorPanelScript/pushClearButton");
        drag(c.cells);
        EXPECT_EQ(painted(), c.painted) << c.tool;
        if (c.inside.first >= 0) {
            EXPECT_NE(grid().at(c.inside.first, c.inside.second), 0) << c.tool;
        }
        if (c.outside.first >= 0) {
            EXPECT_EQ(grid().at(c.outside.first, c.outside.second), 0) << c.tool;
        }
        if (c.painted == 0) continue;
        // One gesture, one step back.
        tap("StageEditorPanelScript/pushUndoButton");
        EXPECT_EQ(painted(), 0) << c.tool;
        tap("StageEditorPanelScript/pushRedoButton");
        EXPECT_EQ(painted(), c.painted) << c.tool;
    }
    // The hand moved the view, not the grid.
    EXPECT_NE(engine().mainCamera().position.x, 0.0f);
}

TEST_F(MyStagesScreens, ALineShowsWhereItGoesBeforeItIsDrawn) {
    newStage();
    tap("StageEditorPanelScript/pushLineButton");
    script("touch-down-world " + cellPoint(0, 0) + "\nframes 1\ntouch-move-world " + cellPoint(0, 8) + "\nframes 1");
    EXPECT_EQ(painted(), 0);
    EXPECT_EQ(BlockClass::m_BlockClass[0][8]->status, 1);
    script("touch-move-world " + cellPoint(0, 4) + "\nframes 1");
    EXPECT_EQ(BlockClass::m_BlockClass[0][8]->status, 0);
    script("touch-up\nframes 1");
    EXPECT_EQ(painted(), 5);
}

// The finger is moved from outside the frames, so that only the frames are counted: the
// brush's strokes and the preview of a line or a box as it follows the finger.
TEST_F(MyStagesScreens, PaintingAllocatesNothing) {
    newStage();
    frames(60);
    for (const char* tool : {"pushBrushButton", "pushLineButton", "pushBoxButton"}) {
        tap(std::string("StageEditorPanelScript/") + tool);
        script("touch-down-world " + cellPoint(0, 0) + "\nframes 1");
        for (int i = 1; i < 40; ++i) {
            m_Host->pointerMove(engine().mainCamera().worldToScreen(
                {StageEditorPanelScript::GRID_LEFT + 0.5f * static_cast<float>(i) + 0.25f,
                 StageEditorPanelScript::GRID_TOP - 0.5f * static_cast<float>(i) - 0.25f}));
            AllocationCounter::start();
            frames(1);
            EXPECT_EQ(AllocationCounter::stop(), 0) << tool << ", frame " << i;
        }
        script("touch-up\nframes 1");
    }
    EXPECT_GT(painted(), 39);
}

// Two fingers zoom the view by their spread and move it by their middle; the second finger
// takes back what the first had begun to paint. The wheel zooms too.
TEST_F(MyStagesScreens, TwoFingersAndTheWheelZoomAndMoveTheView) {
    newStage();
    engine::SecondTouch& second = m_Host->backend().secondTouch();
    const engine::Vec2 first = engine().mainCamera().worldToScreen({0.25f, 0.25f});
    m_Host->pointerDown(first);
    frames(1);
    EXPECT_EQ(painted(), 1);
    second.down({first.x + 100.0f, first.y});
    frames(1);
    EXPECT_EQ(painted(), 0);
    second.move({first.x + 200.0f, first.y});
    frames(1);
    EXPECT_NEAR(editorPanel().m_Zoom, 2.0f, 1e-3f);
    second.move({first.x + 10000.0f, first.y});
    frames(1);
    EXPECT_EQ(editorPanel().m_Zoom, StageEditorPanelScript::MAX_ZOOM);
    // Both fingers moved up together: the grid follows them.
    const float cameraY = engine().mainCamera().position.y;
    m_Host->pointerMove({first.x, first.y + 40.0f});
    second.move({first.x + 10000.0f, first.y + 40.0f});
    frames(1);
    EXPECT_LT(engine().mainCamera().position.y, cameraY);
    // The first finger goes on alone after the second lifts: it paints nothing.
    second.up();
    m_Host->pointerMove({first.x + 50.0f, first.y});
    frames(1);
    m_Host->pointerUp();
    frames(1);
    EXPECT_EQ(painted(), 0);
    tap("StageEditorPanelScript/pushZoomOutButton");
    tap("StageEditorPanelScript/pushZoomOutButton");
    tap("StageEditorPanelScript/pushZoomOutButton");
    EXPECT_EQ(editorPanel().m_Zoom, 1.0f);
    m_Host->pointerMove(first);
    second.turnWheel(2.0f);
    frames(1);
    EXPECT_NEAR(editorPanel().m_Zoom, 1.21f, 1e-3f);
}

TEST_F(MyStagesScreens, KeysMoveTheCursorPaintAndChooseTheColour) {
    newStage();
    script("key DIGIT_8\nframes 1\nkey RIGHT\nframes 1\nkey DOWN\nframes 1\nkey SPACE\nframes 1");
    EXPECT_EQ(editorPanel().m_PaletteIndex, 7);
    EXPECT_TRUE(visible("StageEditorPanelScript/m_Cursor"));
    EXPECT_EQ(grid().at(1, StageGrid::COLUMNS / 2 + 1), 12);
    // Space held while the cursor moves goes on painting, as one step.
    script("key DIGIT_9\nkey-down SPACE\nframes 1\nkey RIGHT\nframes 1\nkey RIGHT\nframes 1\nkey-up SPACE\nframes 1");
    EXPECT_EQ(grid().at(1, StageGrid::COLUMNS / 2 + 3), StageGrid::UNBREAKABLE);
    tap("StageEditorPanelScript/pushUndoButton");
    EXPECT_EQ(grid().at(1, StageGrid::COLUMNS / 2 + 1), 12);
    EXPECT_EQ(grid().at(1, StageGrid::COLUMNS / 2 + 2), 0);
    // 0 is the eraser, the palette's last.
    script("key DIGIT_0\nframes 1");
    EXPECT_EQ(text("StageEditorPanelScript/m_ToolText"), "BRUSH \xC2\xB7 ERASER");
    // Enter brings the ring onto the buttons, where the arrows walk; Escape takes it away, and
    // then goes back.
    script("key ENTER\nframes 2");
    EXPECT_EQ(engine().ui().focused(), &element("StageEditorPanelScript/pushTestButton"));
    const int row = editorPanel().m_CursorRow;
    script("key UP\nframes 2");
    EXPECT_EQ(editorPanel().m_CursorRow, row);
    EXPECT_NE(engine().ui().focused(), &element("StageEditorPanelScript/pushTestButton"));
    script("key ESCAPE\nframes 2");
    EXPECT_EQ(engine().ui().focused(), nullptr);
    EXPECT_EQ(gc().m_CurrentGameState, State::STAGE_EDITOR);
    script("key ESCAPE\nframes 2");
    EXPECT_EQ(gc().m_CurrentGameState, State::MY_STAGES);
}

TEST_F(MyStagesScreens, PasteCodeAddsTheStageACodeHoldsOrSaysWhyNot) {
    StageGrid pasted;
    for (int c = 0; c < StageGrid::COLUMNS; ++c) pasted.set(3, c, 9);
    const std::string code = StageCode::encode(pasted);
    std::string damaged = code;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string clipboard;
        const char* said;
        const char* note;
    };
    const Case refused[] = {
        {"", "THE CLIPBOARD IS EMPTY", "COPY A STAGE CODE FIRST"},
        {" \n", "THE CLIPBOARD IS EMPTY", "COPY A STAGE CODE FIRST"},
        {"hello there", "THAT IS NOT A STAGE CODE", "NOTHING WAS ADDED OR CHANGED"},
        {code.substr(0, code.size() / 2), "THE CODE IS CUT SHORT", "NOTHING WAS ADDED OR CHANGED"},
        {damaged, "THE CODE IS DAMAGED", "NOTHING WAS ADDED OR CHANGED"},
        {"BS2" + code.substr(3), "A CODE OF ANOTHER VERSION", "NOTHING WAS ADDED OR CHANGED"},
    };
    tap("MainMenuPanelScript/pushMyStagesButton");
    for (const Case& c : refused) {
        platform().setClipboard(c.clipboard);
        tap("MyStagesPanelScript/pushPasteCodeButton");
        frames(1);
        EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), c.said) << c.clipboard;
        EXPECT_EQ(text("MyStagesPanelScript/m_DetailNoteText"), c.note);
        EXPECT_TRUE(myStages().store().stages().empty()) << c.clipboard;
    }
    platform().setClipboard("  " + code + "\n");
    tap("MyStagesPanelScript/pushPasteCodeButton");
    frames(1);
    ASSERT_EQ(myStages().store().stages().size(), 1u);
    EXPECT_EQ(myStages().store().stages()[0].grid, pasted);
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "STAGE 1 ADDED FROM ITS CODE");
    EXPECT_TRUE(visible("MyStagesPanelScript/m_Row0Button/chosen"));
}

TEST_F(MyStagesScreens, DeleteAsksOnce) {
    newStage();
    tap("StageEditorPanelScript/pushBackButton");
    tap("MyStagesPanelScript/pushNewButton");
    tap("StageEditorPanelScript/pushBackButton");
    tap("MyStagesPanelScript/m_Row0Button");
    tap("MyStagesPanelScript/m_DeleteButton");
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "DELETE STAGE 1?");
    EXPECT_TRUE(visible("MyStagesPanelScript/m_YesButton"));
    EXPECT_FALSE(visible("MyStagesPanelScript/m_DeleteButton"));
    tap("MyStagesPanelScript/m_NoButton");
    EXPECT_EQ(myStages().store().stages().size(), 2u);
    EXPECT_FALSE(visible("MyStagesPanelScript/m_YesButton"));
    tap("MyStagesPanelScript/m_DeleteButton");
    tap("MyStagesPanelScript/m_YesButton");
    ASSERT_EQ(myStages().store().stages().size(), 1u);
    EXPECT_EQ(myStages().store().stages()[0].name, "STAGE 2");
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "STAGE 1 DELETED");
    EXPECT_EQ(text("MyStagesPanelScript/m_Row0Button"), "STAGE 2");
    EXPECT_FALSE(visible("MyStagesPanelScript/m_Row1Button"));
}

// The list shows as many rows a page as the screen has room for above its paging row, five
// at least; the page's line and its arrows count by them.
struct ListScreen {
    int width, height;
    engine::Rect safe;
    float dpi;
    int rowsAPage;
};

void PrintTo(const ListScreen& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class MyStagesListPages : public MyStagesScreens, public ::testing::WithParamInterface<ListScreen> {
protected:
    void SetUp() override {
        const ListScreen& c = GetParam();
        startOnScreen(c.width, c.height, c.safe, c.dpi);
    }
};

TEST_P(MyStagesListPages, TheListTurnsItsPagesAsManyStagesAPageAsTheScreenTakes) {
    constexpr int STAGES = 12;
    const int rows = GetParam().rowsAPage;
    tap("MainMenuPanelScript/pushMyStagesButton");
    for (int i = 0; i < STAGES; ++i) {
        tap("MyStagesPanelScript/pushNewButton");
        tap("StageEditorPanelScript/pushBackButton");
    }
    EXPECT_EQ(gc().m_MyStagesPanel->rowsAPage(), rows);
    auto row = [](int r) { return "MyStagesPanelScript/m_Row" + std::to_string(r) + "Button"; };
    auto pageLine = [](int first, int last) {
        return std::to_string(first) + "-" + std::to_string(last) + " OF " + std::to_string(STAGES);
    };
    // The newest is chosen, on the last page.
    const int lastPageFirst = (STAGES - 1) / rows * rows + 1;
    EXPECT_EQ(text("MyStagesPanelScript/m_PageText"), pageLine(lastPageFirst, STAGES));
    EXPECT_EQ(text(row(STAGES - lastPageFirst)), "STAGE " + std::to_string(STAGES));
    EXPECT_FALSE(visible(row(STAGES - lastPageFirst + 1)));
    // From the last page to the first, whole.
    tap("MyStagesPanelScript/m_NextPageButton");
    EXPECT_EQ(text("MyStagesPanelScript/m_PageText"), pageLine(1, rows));
    EXPECT_EQ(text(row(rows - 1)), "STAGE " + std::to_string(rows));
    if (rows < MyStagesPanelScript::ROWS) {
        EXPECT_FALSE(visible(row(rows)));
    }
    tap(row(rows - 1));
    EXPECT_TRUE(visible(row(rows - 1) + "/chosen"));
}

INSTANTIATE_TEST_SUITE_P(Screens, MyStagesListPages,
                         ::testing::Values(ListScreen{1080, 1920, {0, 0, 1080, 1860}, 400.0f, 5},
                                           ListScreen{1080, 2400, {0, 63, 1080, 2253}, 400.0f, 8},
                                           ListScreen{1080, 2520, {0, 0, 1080, 2400}, 400.0f, 9},
                                           // The page at 412 by 915 CSS pixels, 2.625 to a pixel.
                                           ListScreen{1082, 2402, {0, 63, 1082, 2276}, 420.0f, 8}));

TEST_F(MyStagesScreens, CheckShowsProgressThenTheResultAndACheckedStageGivesItsCode) {
    myStages().check().setChecker(std::make_unique<OneSeedAFrame>());
    newStage();
    drag({{0, 0}, {0, 44}});
    // Before its check, a stage has no code to give.
    tap("StageEditorPanelScript/pushBackButton");
    tap("MyStagesPanelScript/m_CopyCodeButton");
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "CHECK IT FIRST FOR A CODE");
    EXPECT_EQ(platform().clipboard(), "");
    tap("MyStagesPanelScript/m_EditButton");
    tap("StageEditorPanelScript/pushCheckButton");
    EXPECT_TRUE(visible("StageEditorPanelScript/m_CheckCard"));
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/result"), "CHECKING: 1 OF 5 SEEDS");
    frames(6);
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/result"), "CLEARED ON 5 OF 5 SEEDS");
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/times"), "MEDIAN 0:10 \xC2\xB7 SLOWEST 0:20");
    tap("StageEditorPanelScript/pushBackButton");
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "CLEARED ON 5 OF 5 SEEDS");
    tap("MyStagesPanelScript/m_CopyCodeButton");
    StageGrid copied;
    std::string reason;
    ASSERT_TRUE(StageCode::decode(platform().clipboard(), copied, reason)) << reason;
    EXPECT_EQ(copied, myStages().store().stages()[0].grid);
    // An edit takes the result off the card and the code off the stage.
    tap("MyStagesPanelScript/m_EditButton");
    drag({{9, 9}});
    tap("StageEditorPanelScript/pushBackButton");
    EXPECT_EQ(text("MyStagesPanelScript/m_DetailText"), "EDITED SINCE ITS CHECK");
}

TEST_F(MyStagesScreens, CheckSaysWhyNotWhenItCannotClear) {
    newStage();
    // Nothing breakable: answered at once, with no bot.
    script("key DIGIT_9\nframes 1\nkey SPACE\nframes 1");
    tap("StageEditorPanelScript/pushCheckButton");
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/result"), "NO BREAKABLE BLOCK");
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/times"), "ADD A COLOURED BLOCK");
    // A checker that could not play the seeds (its reason is in the log) says so.
    myStages().check().setChecker(std::make_unique<CannotPlay>());
    script("key DIGIT_1\nframes 1");
    drag({{5, 5}});
    EXPECT_FALSE(visible("StageEditorPanelScript/m_CheckCard"));
    tap("StageEditorPanelScript/pushCheckButton");
    frames(6);
    EXPECT_EQ(text("StageEditorPanelScript/m_CheckCard/result"), "THE CHECK COULD NOT RUN");
}

TEST_F(MyStagesScreens, TestPlaysTheGridAndComesBackToTheEditor) {
    newStage();
    drag({{0, 0}, {0, 5}});
    tap("StageEditorPanelScript/pushTestButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(BlockClass::countBlocksForClear(), 6);
    EXPECT_EQ(engine().mainCamera().position.x, 0.0f);
    script("push BlockClass removeAllBlocks\npush Test restingBall\npush GC setCurrentGameState PLAY_____PLAYING\nframes 2");
    EXPECT_EQ(gc().m_CurrentGameState, State::STAGE_EDITOR);
    EXPECT_EQ(text("StageEditorPanelScript/m_ToolText"), "TEST: CLEARED!");
    // The grid and its steps are as they were.
    EXPECT_EQ(painted(), 6);
    EXPECT_EQ(BlockClass::m_BlockClass[0][3]->status, 1);
    tap("StageEditorPanelScript/pushUndoButton");
    EXPECT_EQ(painted(), 0);
}

}  // namespace

// A TEST is played on the normal set's stage number: the play screen names the stage under
// TEST instead, whichever screen started it, and the words at its end name no level. Once it
// is over, play names the set and level again.
TEST_F(MyStagesScreens, ATestNamesTheStageItPlaysAndNoLevel) {
    struct Case {
        const char* from;  // the button that starts the TEST
        bool cleared;
        State endsOn;
        const char* endText;
        const char* endWords;
    };
    const Case cases[] = {
        {"StageEditorPanelScript/pushTestButton", true, State::STAGE_EDITOR, "StageEditorPanelScript/m_ToolText",
         "TEST: CLEARED!"},
        {"StageEditorPanelScript/pushTestButton", false, State::STAGE_EDITOR, "StageEditorPanelScript/m_ToolText",
         "TEST: OUT OF LIVES"},
        {"MyStagesPanelScript/m_PlayButton", true, State::MY_STAGES, "MyStagesPanelScript/m_DetailText", "CLEARED!"},
        {"MyStagesPanelScript/m_PlayButton", false, State::MY_STAGES, "MyStagesPanelScript/m_DetailText",
         "OUT OF LIVES"},
    };
    script("set Global.stageNum_Normal_Normal 6");
    newStage();
    drag({{0, 0}, {0, 5}});
    tap("StageEditorPanelScript/pushBackButton");
    for (const Case& c : cases) {
        if (c.endsOn == State::STAGE_EDITOR) tap("MyStagesPanelScript/m_EditButton");
        tap(c.from);
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT) << c.from;
        EXPECT_EQ(text("PlayPanelScript/m_LevelText"), "TEST \xC2\xB7 STAGE 1") << c.from;
        script("push Test restingBall\npush GC setCurrentGameState PLAY_____PLAYING");
        if (c.cleared) {
            script("push BlockClass removeAllBlocks");
        } else {
            Global::lifeNum = 0;
            for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) BallClass::m_BallClass[i]->setStatusAndVisible(0);
        }
        frames(2);
        ASSERT_EQ(gc().m_CurrentGameState, c.endsOn) << c.from;
        EXPECT_EQ(text(c.endText), c.endWords) << c.from;
        EXPECT_FALSE(visible("FeedbackPanelScript/m_BannerPicture")) << c.from;
        if (c.endsOn == State::STAGE_EDITOR) tap("StageEditorPanelScript/pushBackButton");
    }
    // Without a TEST the line is the set's and the level's, as ever.
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 6");
    enter(State::PLAY_____START);
    frames(1);
    EXPECT_EQ(text("PlayPanelScript/m_LevelText"), "NORMAL \xC2\xB7 LEVEL 7");
}
