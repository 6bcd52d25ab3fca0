// Save files that parse but hold the ends of their types. The game walks every menu, plays,
// clears, loses a life and saves with them; under UndefinedBehaviorSanitizer any overflow on
// the way stops the test. Every number shown is the true one, never a wrapped one.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "PanelFixture.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Global.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/SoundController.h"

using State = GC::GameState;

namespace {

constexpr int32_t MIN32 = std::numeric_limits<int32_t>::min();
constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
constexpr int64_t CLOCK = 1767225600;  // the headless clock at its start

const char* const LAYOUT_FILES[] = {"", "_easy_mode", "_more_bricks_mode", "_hard_mode"};
const char* const DIFFICULTY_FILES[] = {"", "_special_item", "_extremely_easy"};

struct Case {
    int32_t stage;     // every current-stage file
    int32_t highest;   // every highest-playable file
    int32_t other;     // lives, sound, control type and both menu marks
    int64_t adFree;
    bool adFreeHour;   // whether the ad-free hour then runs
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "stages " << c.stage << ", highest " << c.highest << ", others " << c.other << ", ad-free " << c.adFree;
}

class ExtremeSaves : public PanelFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        m_Host = std::make_unique<HeadlessScenarioHost>();
        m_Host->engine().screen().resize(1080, 2400);
        const std::string folder = m_Host->dataFolder();
        auto put = [&](const std::string& name, int64_t value) {
            std::ofstream(folder + "/" + name, std::ios::binary) << "\xEF\xBB\xBF" << value;
        };
        for (const char* difficulty : DIFFICULTY_FILES) {
            for (const char* layout : LAYOUT_FILES) {
                put(std::string("stage_num") + layout + difficulty, c.stage);
                put(std::string("could_play_stage_num_max") + layout + difficulty, c.highest);
            }
        }
        for (const char* name : {"main_gamen_life_num", "main_gamen_sound_button_flag", "control_type_index",
                                 "last_played_difficulty", "last_played_layout"}) {
            put(name, c.other);
        }
        put("one_hour_ad_free_reward_received_time", c.adFree);
        m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
        ASSERT_TRUE(m_Runner->runLine("start", 0)) << m_Err.str();
    }

    void expectLevelText() {
        const int64_t shown = int64_t{gc().m_SelectLevelPanel->m_StageNum} + 1;
        frames(1);  // the panel writes its text on its frame
        EXPECT_EQ(text("SelectLevelPanelScript/m_LevelNumText"), "LEVEL " + std::to_string(shown));
    }

    // The level of the stage in play, as the play screen's line and a clear's banner give it.
    static std::string levelOfStageInPlay() {
        const GC& g = *GC::m_GameController;
        return std::to_string(int64_t{g.getStageNum(g.m_Layout, g.m_DifficultyStatus)} + 1);
    }

    // Clears the stage on view, goes on to the next level where there is one, then loses
    // every ball, and pauses the application (which saves).
    void playThrough() {
        enter(State::PLAY_____PLAYING);
        script("push ItemClass effectWithItemType 5\npush BlockClass removeAllBlocks\nframes 1");
        EXPECT_EQ(gc().m_CurrentGameState, State::CLEAR_____START);
        frames(1);
        EXPECT_EQ(text("FeedbackPanelScript/m_BannerPicture"), "LEVEL " + levelOfStageInPlay() + " CLEAR");
        script("wait 5");
        if (gc().m_CurrentGameState == State::CLEAR_____SHOW_MENU && visible("ClearPanelScript/m_NextLevelButton")) {
            tap("ClearPanelScript/m_NextLevelButton");
        }
        enter(State::PLAY_____PLAYING);
        frames(2);
        script("app-pause\nframes 1\napp-resume\nframes 1");
    }
};

TEST_P(ExtremeSaves, EveryMenuAndPlayShowTrueNumbers) {
    const Case& c = GetParam();
    EXPECT_TRUE(m_Err.str().empty()) << m_Err.str();

    // The Parts' rules for odd values hold: lives below 0 become 3, a control type other than
    // 0 and 1 shows the cursor of type 0, a sound flag other than 0 plays.
    EXPECT_EQ(Global::lifeNum, c.other < 0 ? 3 : c.other);
    EXPECT_EQ(SoundController::instance()->soundFlag(), c.other);
    tap("MainMenuPanelScript/pushSettingsButton");
    EXPECT_EQ(gc().m_SettingsPanel->m_CursorIndex, c.other == 1 ? 1 : 0);
    tap("SettingsPanelScript/pushBackButton");

    tap("MainMenuPanelScript/pushSelectDifficultyButton");
    const int64_t sum = 4 * int64_t{c.highest};
    const int64_t percentage = sum > 427 ? 100 : static_cast<int64_t>(static_cast<float>(sum) * 100.0f / 428.0f);
    EXPECT_EQ(text("SelectDifficultyPanelScript/m_NormalButtonPercentageText"), std::to_string(percentage) + "%");

    const char* const difficulties[] = {"pushNormalButton", "pushVeryEasyButton", "pushExtremelyEasyButton"};
    const char* const layouts[] = {"pushMoreBricksButton", "pushHardButton", "pushNormalButton", "pushEasyButton"};
    const char* const setNames[] = {"MORE BRICKS", "HARD", "NORMAL", "EASY"};
    for (int d = 0; d < 3; ++d) {
        enter(State::SELECT_DIFFICULTY);
        tap(std::string("SelectDifficultyPanelScript/") + difficulties[d]);
        EXPECT_EQ(text("SelectLayoutPanelScript/m_NormalButtonClearedNumText"),
                  std::to_string(int64_t{c.highest} + 1) + "/108");
        for (int l = 0; l < 4; ++l) {
            enter(State::SELECT_LAYOUT);
            tap(std::string("SelectLayoutPanelScript/") + layouts[l]);
            expectLevelText();
            // Straight from the loaded counter into play: the play screen names the same level.
            tap("SelectLevelPanelScript/pushStartButton");
            ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
            EXPECT_EQ(levelOfStageInPlay(), std::to_string(int64_t{c.stage} + 1));
            EXPECT_EQ(text("PlayPanelScript/m_LevelText"),
                      std::string(setNames[l]) + " \xC2\xB7 LEVEL " + levelOfStageInPlay());
            if (l == d) playThrough();  // the loaded stage itself cleared, its banner too
            enter(State::SELECT_LEVEL);
            expectLevelText();
            for (const char* step : {"pushNextButton", "pushNext2Button", "pushPrevious2Button", "pushPreviousButton",
                                     "pushNextButton"}) {
                tap(std::string("SelectLevelPanelScript/") + step);
                expectLevelText();
            }
            tap("SelectLevelPanelScript/pushStartButton");
            EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
            if (l == d) playThrough();  // a stage of each difficulty, each in another layout
        }
    }

    EXPECT_EQ(AdControllerBase::instance()->isInAdFreeTime(), c.adFreeHour);
    AdControllerBase::instance()->logAll();
    EXPECT_TRUE(m_Err.str().empty()) << m_Err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, ExtremeSaves,
    ::testing::Values(Case{MAX32, MAX32, MAX32, MAX64, true}, Case{MAX32 - 1, MAX32 - 1, MAX32 - 1, MAX64 - 1, true},
                      Case{MIN32, MIN32, MIN32, MIN64, false}, Case{MIN32 + 1, MIN32 + 1, MIN32 + 1, MIN64 + 1, false},
                      Case{-1, -1, -1, -1, false}, Case{107, 107, 2, CLOCK, true}, Case{108, 108, 50, CLOCK - 3600, false},
                      Case{MAX32, MIN32, 0, CLOCK + 1, true}, Case{MIN32, MAX32, 1, 0, false}));

}  // namespace
