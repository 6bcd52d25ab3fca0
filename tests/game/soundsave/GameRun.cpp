/*
 * Runs the whole game headless for the save tests and tabulates the values it keeps in files.
 * Building a GameRun resets the game's statics, builds the scene and takes one step, after which
 * tests can read the loaded values. The table pairs each file name with functions to get and set
 * the live value, so tests loop over it instead of naming fields. Some entries go through the
 * game's global instances, so those need a GameRun alive when called. The file helpers work on raw
 * bytes, which lets tests check the byte-order mark as well.
 */
#include "GameRun.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/AdController/AdControllerBase.h"
#include "game/GameControllerScript.h"
#include "game/GameScene.h"
#include "game/Global.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/SoundController.h"

// Statics outlive a GameRun, so they are reset before the scene is built; otherwise a second run
// in the same process could start with values left by the first instead of those in its folder. To
// play a restart, destroy the old run before making the next.
GameRun::GameRun(const std::string& dataFolder) : platform(dataFolder), engine(backend, platform) {
    GameScene::resetStatics();
    GameScene::build(engine);
    engine.step();
}

// Returns either the error lines or the others, never both, in log order. The texts are copies, so
// they stay valid after the log is cleared.
std::vector<std::string> GameRun::logLines(bool errors) {
    std::vector<std::string> lines;
    for (const engine::Log::Line& line : engine.log().lines()) {
        if (line.error == errors) lines.push_back(line.text);
    }
    return lines;
}

// Counts lines whose whole text equals the argument, errors included; a line that merely contains
// it adds nothing, since each comparison adds 0 or 1.
int GameRun::countLog(const std::string& text) {
    int n = 0;
    for (const engine::Log::Line& line : engine.log().lines()) n += line.text == text;
    return n;
}

namespace {

// Builds the entry for a plain int whose default is 0. The lambdas hold a reference to it, and the
// table lives until the process ends, so pass only variables of static lifetime. Values are
// narrowed to int when set.
SavedSetting counter(const char* fileName, int& value, SavedSetting::Writer writer) {
    return {fileName, [&value] { return int64_t{value}; }, [&value](int64_t v) { value = static_cast<int>(v); }, 0,
            writer};
}

}  // namespace

// The tests expect each kind of save to write exactly the files listed for it: 16 for PAUSE, 13
// for CLEAR and one for AD_FREE. An entry with the wrong writer or default therefore fails them.
const std::vector<SavedSetting>& savedSettings() {
    using W = SavedSetting::Writer;
    using Difficulty = SelectDifficultyPanelScript::LastPlayedArrowPos;
    using Layout = SelectLayoutPanelScript::LastPlayedArrowPos;
    // Built once and shared by every GameRun. The lambdas look up instance() on each call rather
    // than keeping a pointer, so the entries still reach the right objects after a restart.
    static const std::vector<SavedSetting> settings = {
        {"last_played_difficulty",
         [] { return int64_t(GC::instance()->m_SelectDifficultyPanel->m_LastPlayedArrowPos); },
         [](int64_t v) { GC::instance()->m_SelectDifficultyPanel->m_LastPlayedArrowPos = Difficulty(v); }, 0,
         W::PAUSE},
        {"last_played_layout", [] { return int64_t(GC::instance()->m_SelectLayoutPanel->m_LastPlayedArrowPos); },
         [](int64_t v) { GC::instance()->m_SelectLayoutPanel->m_LastPlayedArrowPos = Layout(v); }, 2, W::PAUSE},
        {"main_gamen_life_num", [] { return int64_t{Global::lifeNum}; },
         [](int64_t v) { Global::lifeNum = static_cast<int>(v); }, 3, W::CLEAR},
        counter("stage_num", Global::stageNum_Normal_Normal, W::PAUSE),
        counter("stage_num_easy_mode", Global::stageNum_Easy_Normal, W::PAUSE),
        counter("stage_num_more_bricks_mode", Global::stageNum_MoreBricks_Normal, W::PAUSE),
        counter("stage_num_hard_mode", Global::stageNum_Hard_Normal, W::PAUSE),
        counter("stage_num_special_item", Global::stageNum_Normal_VeryEasy, W::PAUSE),
        counter("stage_num_easy_mode_special_item", Global::stageNum_Easy_VeryEasy, W::PAUSE),
        counter("stage_num_more_bricks_mode_special_item", Global::stageNum_MoreBricks_VeryEasy, W::PAUSE),
        counter("stage_num_hard_mode_special_item", Global::stageNum_Hard_VeryEasy, W::PAUSE),
        counter("stage_num_extremely_easy", Global::stageNum_Normal_ExtremelyEasy, W::PAUSE),
        counter("stage_num_easy_mode_extremely_easy", Global::stageNum_Easy_ExtremelyEasy, W::PAUSE),
        counter("stage_num_more_bricks_mode_extremely_easy", Global::stageNum_MoreBricks_ExtremelyEasy, W::PAUSE),
        counter("stage_num_hard_mode_extremely_easy", Global::stageNum_Hard_ExtremelyEasy, W::PAUSE),
        counter("could_play_stage_num_max", Global::couldPlayStageNumMax_Normal_Normal, W::CLEAR),
        counter("could_play_stage_num_max_easy_mode", Global::couldPlayStageNumMax_Easy_Normal, W::CLEAR),
        counter("could_play_stage_num_max_more_bricks_mode", Global::couldPlayStageNumMax_MoreBricks_Normal,
                W::CLEAR),
        counter("could_play_stage_num_max_hard_mode", Global::couldPlayStageNumMax_Hard_Normal, W::CLEAR),
        counter("could_play_stage_num_max_special_item", Global::couldPlayStageNumMax_Normal_VeryEasy, W::CLEAR),
        counter("could_play_stage_num_max_easy_mode_special_item", Global::couldPlayStageNumMax_Easy_VeryEasy,
                W::CLEAR),
        counter("could_play_stage_num_max_more_bricks_mode_special_item",
                Global::couldPlayStageNumMax_MoreBricks_VeryEasy, W::CLEAR),
        counter("could_play_stage_num_max_hard_mode_special_item", Global::couldPlayStageNumMax_Hard_VeryEasy,
                W::CLEAR),
        counter("could_play_stage_num_max_extremely_easy", Global::couldPlayStageNumMax_Normal_ExtremelyEasy,
                W::CLEAR),
        counter("could_play_stage_num_max_easy_mode_extremely_easy", Global::couldPlayStageNumMax_Easy_ExtremelyEasy,
                W::CLEAR),
        counter("could_play_stage_num_max_more_bricks_mode_extremely_easy",
                Global::couldPlayStageNumMax_MoreBricks_ExtremelyEasy, W::CLEAR),
        counter("could_play_stage_num_max_hard_mode_extremely_easy", Global::couldPlayStageNumMax_Hard_ExtremelyEasy,
                W::CLEAR),
        {"main_gamen_sound_button_flag", [] { return int64_t{SoundController::instance()->soundFlag()}; },
         [](int64_t v) { SoundController::instance()->setSoundFlag(static_cast<int>(v)); }, 1, W::PAUSE},
        {"control_type_index", [] { return int64_t{SettingsPanelScript::m_ControlTypeIndex}; },
         [](int64_t v) { SettingsPanelScript::m_ControlTypeIndex = static_cast<int>(v); }, 1, W::PAUSE},
        {"one_hour_ad_free_reward_received_time",
         [] { return AdControllerBase::instance()->m_OneHourAdFreeRewardReceivedTime; },
         [](int64_t v) { AdControllerBase::instance()->m_OneHourAdFreeRewardReceivedTime = v; }, 0, W::AD_FREE},
    };
    return settings;
}

// An unknown name throws, so a misspelt file name stops the test at once. The reference points
// into the static table and stays valid.
const SavedSetting& savedSetting(const std::string& fileName) {
    for (const SavedSetting& s : savedSettings()) {
        if (s.fileName == fileName) return s;
    }
    throw std::invalid_argument("no saved setting " + fileName);
}

// A set, so it compares directly with filesIn() whatever the order of the table or the folder.
std::set<std::string> fileNamesWrittenBy(SavedSetting::Writer writer) {
    std::set<std::string> names;
    for (const SavedSetting& s : savedSettings()) {
        if (s.writer == writer) names.insert(s.fileName);
    }
    return names;
}

// A file that can't be opened gives an empty string, the same as an empty file; use filesIn() to
// tell them apart.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content and adds no byte-order mark; callers put BOM in front where they want
// one. The folder has to exist already.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty set instead of an
    // exception. Subfolders count by name, but what they hold is not listed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}
