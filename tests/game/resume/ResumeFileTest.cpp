// The resume file's rules: written at a pause mid-stage, offered as CONTINUE on the next
// start, removed by a stage start, a clear, a game over and a continue, and a bad one logged
// once with its reason and removed, the 30 save files untouched either way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/Global.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/ResumeController.h"
#include "game/SaveController/SaveController.h"
#include "game/SaveController/SaveFile.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "sim/PlayStateHash.h"

namespace {

namespace fs = std::filesystem;
using State = GC::GameState;

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ResumeFile : public GameFixture {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("brickstorm-resume-file-" + std::to_string(getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        restart();
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // A new launch of the game on the same data folder.
    void restart(int width = 1080, int height = 2400) {
        m_Runner.reset();
        m_Host.reset();
        m_Host = std::make_unique<HeadlessScenarioHost>();
        m_Host->engine().screen().resize(width, height);
        m_Host->setDataFolder(m_Folder.string());
        m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
        ASSERT_TRUE(m_Runner->runLine("start", 0));
    }

    // Some play of a more-bricks stage, then the application pauses.
    void pauseMidStage() {
        script("seed 31\npush GC mySetGameMode MORE_BRICKS EASY\npush GC loadStage 2\n"
               "push GC setCurrentGameState PLAY_____START\nbot on\nframes 400\nbot off\n"
               "push BallClass splitBalls\nframes 30");
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        script("app-pause");
    }

    fs::path snapshot() const { return m_Folder / ResumeController::g_SnapshotFileName; }

    // Every file of the folder but the snapshot, with its bytes.
    std::map<std::string, std::vector<uint8_t>> saveFiles() const {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const auto& entry : fs::directory_iterator(m_Folder)) {
            const std::string name = entry.path().filename().string();
            if (name != ResumeController::g_SnapshotFileName) files[name] = readFile(entry.path());
        }
        return files;
    }

    std::vector<std::string> snapshotLogLines() {
        std::vector<std::string> found;
        for (const auto& line : engine().log().lines()) {
            if (line.text.find("snapshot") != std::string::npos) found.push_back(line.text);
        }
        return found;
    }

    fs::path m_Folder;
};

TEST_F(ResumeFile, ContinuePutsThePlayerBackIntoThePauseAtThatMoment) {
    pauseMidStage();
    const uint64_t atPause = PlayStateHash::now(PlayStateHash::AdPacing::LEFT_OUT);
    const auto files = saveFiles();
    ASSERT_TRUE(fs::exists(snapshot()));

    restart();
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    script("expect ui.MainMenuPanelScript/m_ContinueButton.visible == 1\ntap MainMenuPanelScript/m_ContinueButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::PAUSE);
    EXPECT_EQ(gc().m_PreviousGameState, State::PLAY_____PLAYING);
    EXPECT_EQ(PlayStateHash::now(PlayStateHash::AdPacing::LEFT_OUT), atPause);
    EXPECT_FALSE(fs::exists(snapshot())) << "a continue removes the snapshot";
    EXPECT_EQ(saveFiles(), files);
    EXPECT_TRUE(snapshotLogLines().empty());

    // Resumed, the stage plays on; the next start offers nothing.
    script("push PausePanelScript pushResumeButton\nframes 10\nexpect GC.m_CurrentGameState == PLAY_____PLAYING");
    restart();
    script("expect ui.MainMenuPanelScript/m_ContinueButton.visible == 0");
}

TEST_F(ResumeFile, AStageStartAClearAndAGameOverRemoveIt) {
    for (State end : {State::PLAY_____START, State::CLEAR_____START, State::GAME_OVER_____START}) {
        pauseMidStage();
        ASSERT_TRUE(fs::exists(snapshot()));
        gc().setCurrentGameState(end);
        EXPECT_FALSE(fs::exists(snapshot())) << static_cast<int>(end);
        restart();
        script("expect ui.MainMenuPanelScript/m_ContinueButton.visible == 0");
    }
}

TEST_F(ResumeFile, OnlyAStageUnderWayIsWritten) {
    // On the item panel opened while waiting for the launch: CONTINUE leads to the pause, and
    // the pause back to the wait.
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0\npush GC setCurrentGameState PLAY_____START\n"
           "push GC setCurrentGameState GET_ITEM_____ITEM_SELECT\napp-pause");
    restart();
    script("tap MainMenuPanelScript/m_ContinueButton\nexpect GC.m_CurrentGameState == PAUSE\n"
           "expect GC.m_PreviousGameState == PLAY_____TOUCH_WAIT");
    // A pause in a menu writes none.
    script("push GC setCurrentGameState MAIN_MENU\napp-pause");
    EXPECT_FALSE(fs::exists(snapshot()));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
    const char* reason;
};

TEST_F(ResumeFile, ABadSnapshotIsLoggedOnceAndRemoved) {
    const Damage damages[] = {
        {"cut short", [](const fs::path& f) { auto b = readFile(f); b.resize(b.size() / 2); writeFile(f, b); },
         "truncated"},
        {"empty", [](const fs::path& f) { writeFile(f, {}); }, "truncated"},
        {"one byte changed", [](const fs::path& f) { auto b = readFile(f); b[b.size() - 100] ^= 4; writeFile(f, b); },
         "checksum"},
        {"other version", [](const fs::path& f) { auto b = readFile(f); b[8] = 9; writeFile(f, b); },
         "format version 9"},
        {"not a snapshot", [](const fs::path& f) { writeFile(f, std::vector<uint8_t>(300, 'x')); }, "no magic"},
        {"a link", [](const fs::path& f) { fs::rename(f, f.string() + "-real"); fs::create_symlink(f.string() + "-real", f); },
         "symbolic link"},
    };
    for (const Damage& d : damages) {
        pauseMidStage();
        const auto files = saveFiles();
        d.apply(snapshot());
        restart();
        const std::vector<std::string> lines = snapshotLogLines();
        ASSERT_EQ(lines.size(), 1u) << d.name;
        EXPECT_NE(lines[0].find(d.reason), std::string::npos) << d.name << ": " << lines[0];
        EXPECT_FALSE(fs::exists(fs::symlink_status(snapshot()))) << d.name;
        script("expect ui.MainMenuPanelScript/m_ContinueButton.visible == 0");
        auto after = saveFiles();
        after.erase(ResumeController::g_SnapshotFileName + "-real");
        EXPECT_EQ(after, files) << d.name;
        fs::remove(m_Folder / (ResumeController::g_SnapshotFileName + "-real"));
        script("push GC setCurrentGameState MAIN_MENU");
    }
}

TEST_F(ResumeFile, AScreenOfAnotherShapeCannotTakeIt) {
    pauseMidStage();
    restart(1080, 1620);  // 2:3 takes another camera and field than 9:20
    const std::vector<std::string> lines = snapshotLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("other layout"), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(snapshot()));
}

TEST_F(ResumeFile, KilledWhileWritingLeavesTheOldOrTheNewOne) {
    pauseMidStage();
    script("push PausePanelScript pushResumeButton");
    std::mt19937 random(20260301);
    // One write takes about a millisecond with its flush: kills land all over it.
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int killed = 0;
    for (int round = 0; round < 300; ++round) {
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(written[0]);
            signal(SIGPIPE, SIG_IGN);
            // Each write holds its own life count, so a snapshot tells which write it was.
            for (int n = 1000 + round * 100000;; ++n) {
                Global::lifeNum = n;
                ResumeController::instance().saveOnAppPause();
                if (written[1] >= 0 && write(written[1], "x", 1) == 1) {
                    close(written[1]);
                    written[1] = -1;
                }
            }
        }
        close(written[1]);
        // Every other child is killed only after a whole write, however slow the machine.
        char done = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(written[0], &done, 1), 1);
        }
        close(written[0]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!fs::exists(snapshot())) continue;
        const std::vector<uint8_t> bytes = readFile(snapshot());
        ASSERT_EQ(PlaySnapshot::check(bytes.data(), bytes.size()), "") << "after round " << round;
    }
    EXPECT_EQ(killed, 300);
    // What is left loads, and is one of the writes.
    restart();
    script("tap MainMenuPanelScript/m_ContinueButton\nexpect GC.m_CurrentGameState == PAUSE");
    EXPECT_GE(Global::lifeNum, 1000);
}


// A continued game is a new start of the game: the interstitial's 180 s of play, the central
// banner's 30 s and the reload's 90 s all count from zero, whatever the counters were at the
// pause and however long the game was away.
TEST_F(ResumeFile, AContinuedGameCountsItsAdPacingFromZero) {
    for (int away : {0, 179, 181, 86400}) {
        SCOPED_TRACE(std::to_string(away) + " s away");
        // The fifth stage or later, well past every pacing limit.
        script("push GC mySetGameMode NORMAL NORMAL\nset Global.stageNum_Normal_Normal 6\npush GC loadStage 6\n"
               "push GC setCurrentGameState PLAY_____START\nbot on\nframes 300\n"
               "set AdControllerBase.m_TimeCountForInterstitialShow 500\n"
               "set AdControllerBase.m_TimeCountForBannerAd1Show 400\n"
               "set AdControllerBase.m_TimeCountForCheckReload 80\napp-pause");
        restart();
        script("clock advance " + std::to_string(away) + "\npush MainMenuPanelScript pushContinueButton\n"
               "expect GC.m_CurrentGameState == PAUSE");
        for (const char* counter : {"m_TimeCountForInterstitialShow", "m_TimeCountForBannerAd1Show",
                                    "m_TimeCountForCheckReload"}) {
            script(std::string("expect AdControllerBase.") + counter + " == 0");
        }
        // Ten seconds of play later a clear shows neither advertisement.
        script("push PausePanelScript pushResumeButton\nbot on\nframes 600\n"
               "expect GC.m_CurrentGameState == PLAY_____PLAYING\npush BlockClass removeAllBlocks\nframes 1\n"
               "expect GC.m_CurrentGameState == CLEAR_____START\n"
               "run-until GC.m_CurrentGameState != CLEAR_____START 2.1\n"
               "run-until GC.m_CurrentGameState != CLEAR_____SHOW_CLEAR_TEXT 2.1\n"
               "expect GC.m_CurrentGameState == CLEAR_____SHOW_MENU\nbot off");
        script("push ClearPanelScript pushMainMenuButton");
    }
}

// What the panels and the play screen show, field by field, by name.
using PanelLook = std::map<std::string, std::string>;

std::string visibleText(const engine::Text* text) {
    if (text == nullptr) return "(none)";
    return text->gameObject()->activeSelf() ? text->text : "(hidden) " + text->text;
}

PanelLook lookAtPanels(GC& gc) {
    PanelLook look;
    look["GC mode"] = std::to_string(static_cast<int>(gc.m_Layout)) + " " +
                      std::to_string(static_cast<int>(gc.m_DifficultyStatus));
    const SelectDifficultyPanelScript& difficulty = *gc.m_SelectDifficultyPanel;
    look["difficulty arrow"] = std::to_string(static_cast<int>(difficulty.m_LastPlayedArrowPos));
    look["difficulty shares"] = std::to_string(difficulty.m_ClearedPercentage_Classic) + " " +
                                std::to_string(difficulty.m_ClearedPercentage_VeryEasy) + " " +
                                std::to_string(difficulty.m_ClearedPercentage_ExtremelyEasy);
    look["difficulty share text"] = visibleText(difficulty.m_ExtremelyEasyButtonPercentageText);
    const SelectLayoutPanelScript& layout = *gc.m_SelectLayoutPanel;
    look["layout arrow"] = std::to_string(static_cast<int>(layout.m_LastPlayedArrowPos));
    look["layout m_Difficulty"] = std::to_string(static_cast<int>(layout.m_Difficulty));
    look["layout opened"] = std::to_string(layout.m_ClearedNum_MoreBricks) + " " + std::to_string(layout.m_ClearedNum_Hard) +
                            " " + std::to_string(layout.m_ClearedNum_Normal) + " " +
                            std::to_string(layout.m_ClearedNum_Easy);
    for (const engine::Text* text : {layout.m_MoreBricksButtonClearedNumText, layout.m_HardButtonClearedNumText,
                                     layout.m_NormalButtonClearedNumText, layout.m_EasyButtonClearedNumText}) {
        look["layout opened text"] += visibleText(text) + "; ";
    }
    const SelectLevelPanelScript& level = *gc.m_SelectLevelPanel;
    look["level stage"] = std::to_string(level.m_StageNum) + " of " + std::to_string(level.m_CouldPlayStageNum);
    look["level text"] = visibleText(level.m_LevelNumText);
    const PlayPanelScript& play = *gc.m_PlayPanel;
    look["play level line"] = visibleText(play.m_LevelText);
    look["play lives"] = visibleText(play.m_LifeNumText);
    look["play ball count"] = visibleText(play.m_BallCountText);
    look["play blocks left"] = std::to_string(play.blocksLeftForClear());
    const auto* bar = play.m_BlocksLeftBar->getComponent<engine::RectTransform>();
    look["play blocks bar"] = std::string(play.m_BlocksLeftBar->activeSelf() ? "shown " : "hidden ") +
                              std::to_string(bar->offsetMax.x - bar->offsetMin.x);
    look["play get-item button"] = play.m_GetItemButton->activeSelf() ? "shown" : "hidden";
    return look;
}

struct ModeCase {
    const char* name;
    GC::Layout layout;
    GC::Difficulty difficulty;
    const char* difficultyButton;
    const char* layoutButton;
    int stage;
};

// The live game and the same game continued in a later run show the same panels at every
// step: in play, on the pause's SELECT LEVEL, back on the layout panel, and with the set
// chosen again there, which must keep the difficulty played.
TEST_F(ResumeFile, AContinuedStageShowsThePanelsAsTheLiveOneDid) {
    const ModeCase cases[] = {
        {"hard, first level", GC::Layout::HARD, GC::Difficulty::NORMAL, "pushNormalButton", "pushHardButton", 0},
        {"normal set, extremely easy", GC::Layout::NORMAL, GC::Difficulty::EXTREMELY_EASY, "pushExtremelyEasyButton",
         "pushNormalButton", 3},
        {"more bricks, very easy", GC::Layout::MORE_BRICKS, GC::Difficulty::EASY, "pushVeryEasyButton",
         "pushMoreBricksButton", 2},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress made earlier and saved: each set of the difficulty opened to its own stage.
        for (GC::Layout l : {GC::Layout::NORMAL, GC::Layout::EASY, GC::Layout::MORE_BRICKS, GC::Layout::HARD}) {
            *GC::couldPlayStageNumSlot(l, c.difficulty) = c.stage + 2 * static_cast<int>(l) + 1;
        }
        SaveController::instance().saveGameData();
        // The way a player gets there, a frame or more between presses.
        std::string start = std::string("push MainMenuPanelScript pushSelectDifficultyButton\nframes 1\n") +
                            "push SelectDifficultyPanelScript " + c.difficultyButton + "\nframes 1\n" +
                            "push SelectLayoutPanelScript " + c.layoutButton + "\nframes 1\n";
        for (int k = 0; k < c.stage; ++k) start += "push SelectLevelPanelScript pushNextButton\nframes 1\n";
        script(start + "push SelectLevelPanelScript pushStartButton\nseed 3\nframes 20\nbot on\nframes 300\nbot off");
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        script("app-pause");
        const std::vector<uint8_t> bytes = readFile(snapshot());

        const std::string walk[] = {
            "push PausePanelScript pushResumeButton\nframes 1",
            "push PlayPanelScript pushPauseButton\npush PausePanelScript pushSelectLevelButton",
            "push SelectLevelPanelScript pushBackButton",
            std::string("push SelectLayoutPanelScript ") + c.layoutButton,
        };
        std::vector<PanelLook> live;
        script("app-resume");
        for (const std::string& step : walk) {
            script(step);
            live.push_back(lookAtPanels(gc()));
        }

        writeFile(snapshot(), bytes);
        restart();
        script("push MainMenuPanelScript pushContinueButton\nexpect GC.m_CurrentGameState == PAUSE");
        for (size_t k = 0; k < live.size(); ++k) {
            script(walk[k]);
            const PanelLook continued = lookAtPanels(gc());
            for (const auto& [field, value] : live[k]) {
                EXPECT_EQ(continued.at(field), value) << "after \"" << walk[k] << "\": " << field;
            }
        }
        script("push GC setCurrentGameState MAIN_MENU");
    }
}

struct WayOut {
    const char* name;
    const char* script;
};

// After an application pause during a stage, leaving the stage by any way removes the
// snapshot of it: the next start must not offer that older moment.
TEST_F(ResumeFile, EveryWayOutOfAStageRemovesIt) {
    const WayOut ways[] = {
        {"the pause's MAIN MENU", "push PausePanelScript pushMainMenuButton"},
        {"the pause's SELECT LEVEL, then BACK", "push PausePanelScript pushSelectLevelButton\n"
                                                "push SelectLevelPanelScript pushBackButton"},
        {"the pause's SELECT LEVEL, and a pause of the application there",
         "push PausePanelScript pushSelectLevelButton\napp-pause"},
        {"a clear, then its MAIN MENU",
         "push PausePanelScript pushResumeButton\npush BlockClass removeAllBlocks\n"
         "run-until GC.m_CurrentGameState == CLEAR_____SHOW_MENU 10\npush ClearPanelScript pushMainMenuButton"},
        {"a game over, then its MAIN MENU",
         "push PausePanelScript pushResumeButton\npush GC setCurrentGameState GAME_OVER_____START\n"
         "run-until GC.m_CurrentGameState == GAME_OVER_____SHOW_MENU 10\npush GameOverPanelScript pushMainMenuButton"},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        pauseMidStage();
        script("app-resume\nexpect GC.m_CurrentGameState == PAUSE");
        ASSERT_TRUE(fs::exists(snapshot()));
        script(way.script);
        EXPECT_FALSE(fs::exists(snapshot()));
        restart();
        script("expect ui.MainMenuPanelScript/m_ContinueButton.visible == 0");
        script("push GC setCurrentGameState MAIN_MENU");
    }
}

}  // namespace
