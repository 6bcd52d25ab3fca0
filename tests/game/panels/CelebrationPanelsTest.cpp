// The texts the clear, the game over and the caught items add to the panels, the best-times
// file behind them, and the dimming at an application pause.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "PanelFixture.h"
#include "engine/Ui.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Object/BlockClass.h"
#include "game/Object/BallClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/RacketClass.h"
#include "game/SaveController/BestTimes.h"
#include "game/Scenes/FeedbackPanelScript.h"

namespace {

using State = GC::GameState;

// The file helpers work in the running engine's data folder, so a test can plant the bytes
// BestTimes is about to load and read back what it wrote. The play helpers bring the game to a
// known moment and run a frame, so the panels have caught up before a test reads them.
class CelebrationPanels : public PanelFixture {
protected:
    std::string file(const std::string& name) { return engine().platform().dataFolder() + "/" + name; }
    // Binary mode keeps each newline a single byte on every platform. The stream is a temporary
    // that closes at the end of the statement, so the bytes are in the file before the next load.
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A file that can't be opened reads as an empty string, so a missing file shows up as a failed
    // comparison.
    std::string readFile(const std::string& name) {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) { return std::ifstream(file(name)).good(); }
    // The log also holds lines from earlier in the test, so callers compare a count taken before a
    // step with one taken after it.
    int errorLines(const std::string& part) {
        int n = 0;
        for (const auto& line : engine().log().lines()) n += line.error && line.text.find(part) != std::string::npos;
        return n;
    }
    void playing() {
        script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0");
        enter(State::PLAY_____START);
        holdStageInPlay();
        enter(State::PLAY_____PLAYING);
        frames(1);
    }
    // A given item of this type dropped onto the racket: caught in the next frame.
    void catchItem(int type) {
        // The item is then taken from slot 0, so this counts on the new item landing there.
        // Catching several in a row works only if the frame at the end frees the slot.
        ItemClass::addItemByRewardAdWithItemType(type);
        ItemClass& item = *ItemClass::m_ItemClassByRewardAd[0];
        item.posX = RacketClass::m_RacketClass->posX;
        item.posY = RacketClass::m_RacketClass->posY + 0.3f;
        frames(1);
    }
};

// The final newline is part of the heading. All but the first two broken files below start with
// it, so their fault lies further on.
const std::string HEADING = "BRICKSTORM BEST TIMES 1\n";

TEST_F(CelebrationPanels, TheBestTimesFileComesBackAsWritten) {
    BestTimes& best = BestTimes::instance();
    // The instance is shared, so records left by an earlier test are dropped first.
    best.reset();
    EXPECT_TRUE(best.recordClear(3, 2, 107, 5000));
    EXPECT_FALSE(best.recordClear(3, 2, 107, 6000)) << "slower";
    EXPECT_TRUE(best.recordShare(0, 1, 4, 64));
    EXPECT_FALSE(best.recordShare(0, 1, 4, 63));
    // A line holds layout, difficulty, stage, frames and share. The lines are ordered by those
    // keys, not by time of recording: 3 2 107 was recorded first but comes last. A clear brings
    // the share to 100, and a share without a clear keeps 0 frames.
    EXPECT_EQ(readFile(BestTimes::g_FileName), HEADING + "0 1 4 0 64\n3 2 107 5000 100\n");
    // Memory is emptied so that the values checked below can only come from the file, which reset
    // must therefore leave as it is.
    best.reset();
    best.load();
    EXPECT_FALSE(best.refused());
    EXPECT_EQ(best.record(3, 2, 107).frames, 5000);
    EXPECT_EQ(best.record(3, 2, 107).share, 100);
    EXPECT_EQ(best.record(0, 1, 4).share, 64);
    // A stage without a record answers with 0 frames instead of failing.
    EXPECT_EQ(best.record(0, 1, 5).frames, 0);
}

// A file the game could not have written is refused whole with one line, stays as it was until
// a record is to be written, and is then kept aside, never overwritten.
TEST_F(CelebrationPanels, ABestTimesFileWithAnythingPlayCannotGiveIsRefusedWholeAndKeptAside) {
    // A valid line: layout 0, difficulty 0, stage 0, cleared in 60 frames. Where it stands beside
    // a bad line, reading 0 frames for that stage afterwards proves that the good line was dropped
    // too.
    const std::string good = "0 0 0 60 100\n";
    // Each entry has one fault, so a failure points to a single check. The last one is the heading
    // plus SIZE_MAX_BYTES newlines, which puts it over the limit by the heading's 24 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no heading", good},
        {"another heading", "BRICKSTORM BEST TIMES 2\n" + good},
        {"a layout past the sets", HEADING + good + "4 0 0 60 100\n"},
        {"a difficulty past the three", HEADING + "0 3 0 60 100\n"},
        {"a stage past 107", HEADING + "0 0 108 60 100\n"},
        {"a negative time", HEADING + "0 0 1 -60 100\n"},
        {"a time past the longest", HEADING + "0 0 1 " + std::to_string(BestTimes::MAX_FRAMES + 1) + " 100\n"},
        {"a share past 100", HEADING + "0 0 1 0 101\n"},
        {"a negative share", HEADING + "0 0 1 0 -1\n"},
        {"a clear without the whole share", HEADING + "0 0 1 60 99\n"},
        {"a stage twice", HEADING + good + good},
        {"a word too many", HEADING + "0 0 1 60 100 7\n"},
        {"a word that is no number", HEADING + "0 0 x 60 100\n"},
        {"two spaces", HEADING + "0  0 1 60 100\n"},
        {"a line cut short", HEADING + "0 0 1 60 100"},
        {"a time that is no whole number", HEADING + "0 0 1 60.5 100\n"},
        {"far too long", HEADING + std::string(BestTimes::SIZE_MAX_BYTES, '\n')},
    };
    for (const auto& c : cases) {
        writeFile(BestTimes::g_FileName, c.bytes);
        // Without this, the copy kept aside by the previous case could pass for this one's. The
        // result is ignored because there may be nothing to remove.
        std::remove(file(BestTimes::g_RefusedFileName).c_str());
        const int before = errorLines("best times refused");
        BestTimes& best = BestTimes::instance();
        best.load();
        EXPECT_TRUE(best.refused()) << c.name;
        EXPECT_EQ(errorLines("best times refused"), before + 1) << c.name;
        EXPECT_EQ(best.record(0, 0, 0).frames, 0) << c.name << ": nothing of it is used";
        EXPECT_EQ(readFile(BestTimes::g_FileName), c.bytes) << c.name << ": untouched";
        // A share that beats nothing writes nothing; the first record keeps the file aside.
        EXPECT_FALSE(best.recordShare(0, 0, 5, 0));
        EXPECT_EQ(readFile(BestTimes::g_FileName), c.bytes) << c.name;
        // The previous case recorded the same 90 frames for this stage, so a true result here also
        // shows that the refused load cleared the old records from memory.
        EXPECT_TRUE(best.recordClear(0, 0, 5, 90)) << c.name;
        EXPECT_EQ(readFile(BestTimes::g_RefusedFileName), c.bytes) << c.name << ": kept aside";
        EXPECT_EQ(readFile(BestTimes::g_FileName), HEADING + "0 0 5 90 100\n") << c.name;
    }
}

TEST_F(CelebrationPanels, ACaughtItemSaysWhatItDidWhereItWasCaught) {
    // The order matters: each type is also the number of catches before it, which is how the loop
    // finds the label in use. Type 0 is on label 0, and a type equal to ITEM_LABELS is back on
    // label 0.
    const struct {
        int type;
        const char* label;
    } cases[] = {
        {0, "SLOW BALLS"}, {1, "+3 BALLS"}, {2, "WIDE RACKET"}, {3, "MAGNET"},
        {4, "MISSILES"},   {5, "+1 LIFE"},  {6, "SPLIT"},       {7, "GO-THROUGH"},
    };
    playing();
    for (const auto& c : cases) {
        catchItem(c.type);
        // The labels are used in turn; the newest is the one after the last.
        const std::string newest =
            "FeedbackPanelScript/m_ItemLabel" + std::to_string(c.type % FeedbackPanelScript::ITEM_LABELS);
        EXPECT_TRUE(visible(newest)) << c.label;
        EXPECT_EQ(text(newest), c.label);
        // Over the racket, where the item was caught.
        const engine::Rect label = engine().ui().rectOf(element(newest));
        // The racket's world position is turned into pixels to compare it with the label's
        // rectangle. Screen y grows upwards, so the larger y is the higher one.
        const engine::Vec2 racket =
            engine().mainCamera().worldToScreen({RacketClass::m_RacketClass->posX, RacketClass::m_RacketClass->posY});
        EXPECT_GT(label.center().y, racket.y) << c.label;
        // Close to the racket means within 15 % of the screen's height, which is 360 pixels on a
        // screen 2400 high.
        EXPECT_LT(label.center().y - racket.y, 0.15f * static_cast<float>(engine().screen().height)) << c.label;
    }
    // Seconds become frames at 60 a second, with two more for rounding. The wait starts after the
    // last catch, so the older labels have run out as well.
    frames(static_cast<long>(FeedbackPanelScript::ITEM_LABEL_SECONDS * 60.0f) + 2);
    for (int i = 0; i < FeedbackPanelScript::ITEM_LABELS; ++i) {
        EXPECT_FALSE(visible("FeedbackPanelScript/m_ItemLabel" + std::to_string(i))) << "gone after its time";
    }
}

TEST_F(CelebrationPanels, TheRowUnderTheLevelLineShowsEachRunningEffectPackedFromTheLeft) {
    const std::string row = "PlayPanelScript/m_LevelText/";
    // The lambdas capture nothing and so convert to plain function pointers. The racket is looked
    // up when start is called, after playing() has set up the stage, not when the table is built.
    const struct {
        const char* icon;
        void (*start)();
    } cases[] = {
        {"slow", [] { BallClass::speedUp(); }},
        {"wide", [] { RacketClass::m_RacketClass->setToLargeRacket(); }},
        {"magnet", [] { RacketClass::m_RacketClass->setMagnetStatus(); }},
        {"missiles", [] { RacketClass::m_RacketClass->setMissileStatus(); }},
        {"goThrough", [] { BallClass::launchGoThroughBallByRewardAd(); }},
    };
    for (const auto& c : cases) {
        // The stage is started again for each case, which must end the effect of the case before.
        // The loop below checks that the row is empty, so the icon seen later is there on its own.
        playing();
        for (const char* icon : {"slow", "wide", "magnet", "missiles", "goThrough"}) {
            EXPECT_FALSE(visible(row + icon)) << "nothing runs at a stage start: " << icon;
        }
        c.start();
        frames(1);
        EXPECT_TRUE(visible(row + c.icon)) << c.icon;
        // Alone, it sits at the row's left end, right under the level line.
        const engine::Rect icon = engine().ui().rectOf(element(row + c.icon));
        const engine::Rect line = engine().ui().rectOf(element("PlayPanelScript/m_LevelText"));
        EXPECT_NEAR(icon.x, line.x, 0.5f) << c.icon;
        // A rectangle's y is its bottom edge, so the icon's top has to stay below the level line's
        // bottom.
        EXPECT_LT(icon.y + icon.height, line.y) << c.icon << ": under the line";
    }
    EXPECT_TRUE(visible(row + "goThroughCount"));
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // 1 would become part of the multiplication sign's last byte.
    EXPECT_EQ(text(row + "goThroughCount"), "\xC3\x97" "1");
}

// On every phone and field where the level line leaves the field's cells in sight, the row
// does too, inside the safe area: under the level line where there is room above the field,
// else down the margin beside it.
TEST_F(CelebrationPanels, TheRowOfRunningEffectsNeverCoversTheFieldsCells) {
    // The safe area is x, y, width and height in pixels, with y from the bottom: on the first
    // screen 63 pixels are kept free below and 2400 - 63 - 2253 = 84 above.
    const struct {
        int width, height;
        engine::Rect safe;
    } screens[] = {
        {1080, 2400, {0, 63, 1080, 2253}},
        {1080, 1920, {0, 0, 1080, 1860}},
        {1440, 3200, {0, 0, 1440, 3080}},
        {1080, 2520, {0, 0, 1080, 2400}},
    };
    const char* const names[] = {"slow", "wide", "magnet", "missiles", "goThrough", "goThroughCount"};
    // Screens where the level line itself covers cells are skipped, so this count makes sure at
    // the end that the test has checked something.
    int checked = 0;
    for (const auto& screen : screens) {
        startOnScreen(screen.width, screen.height, screen.safe);
        for (const char* layout : {"NORMAL", "MORE_BRICKS"}) {
            script(std::string("push GC mySetGameMode ") + layout + " NORMAL\npush GC loadStage 0");
            enter(State::PLAY_____START);
            frames(1);
            // The field of cells runs from m_LimitY downwards, half a world unit for each row, so
            // 20 rows would take 10 units.
            const engine::Vec2 topLeft = engine().mainCamera().worldToScreen({-Global::m_LimitX, Global::m_LimitY});
            const engine::Vec2 bottomRight = engine().mainCamera().worldToScreen(
                {Global::m_LimitX, Global::m_LimitY - 0.5f * static_cast<float>(BlockClass::g_BLOCK_NUM_Y)});
            // The comparisons are strict: a rectangle that only touches the field's edge doesn't
            // cover it.
            const auto overCells = [&](const engine::Rect& r) {
                return r.x < bottomRight.x && topLeft.x < r.x + r.width && r.y < topLeft.y && bottomRight.y < r.y + r.height;
            };
            if (overCells(engine().ui().rectOf(element("PlayPanelScript/m_LevelText")))) continue;
            for (const char* name : names) {
                // No effect is running, so the element is switched on by hand. No frame follows
                // before its rectangle is read, so the panel can't hide it again.
                engine::GameObject& o = element(std::string("PlayPanelScript/m_LevelText/") + name);
                o.setActive(true);
                const engine::Rect r = engine().ui().rectOf(o);
                EXPECT_FALSE(overCells(r)) << screen.width << "x" << screen.height << " " << layout << ": " << name
                                        << " at " << r.x << "," << r.y << ", the field's top at " << topLeft.y;
                EXPECT_GE(r.x, screen.safe.x - 0.01f) << name;
                EXPECT_LE(r.y + r.height, screen.safe.y + screen.safe.height + 0.01f) << name;
                // The smallest readable height is 24 pixels at a width of 1080 and grows with the
                // width: 32 at 1440, less half a pixel for rounding.
                EXPECT_GE(r.height, 24.0f * static_cast<float>(screen.width) / 1080.0f - 0.5f) << name << ": readable";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The last frame drawn before an application pause may stay on screen for good (a phone's
// switcher, a hidden page): the pause panel must already stand on a fully dimmed field.
TEST_F(CelebrationPanels, AnApplicationPauseInPlayDimsTheWholeFieldAtOnce) {
    playing();
    // No frame runs between the pause and the checks, so the dimming has to be complete within
    // this call and can't depend on a fade.
    engine().pauseApp(true);
    ASSERT_EQ(gc().m_CurrentGameState, State::PAUSE);
    const engine::GameObject& dim = element("FeedbackDim");
    EXPECT_TRUE(dim.activeSelf());
    EXPECT_FLOAT_EQ(dim.getComponent<engine::Image>()->color.a, FeedbackPanelScript::DIM_ALPHA);
    engine().pauseApp(false);
}

}  // namespace
