/*
 * Moves the game's progress, settings and ad-free time between live objects (Global,
 * PlayerOptions, the panels, sound, ads) and small files in the platform's data folder.
 * openDataFolder has to run first: it takes the folder's lock and so decides whether this run may
 * write; restoreGameData then fills the live values, with defaults where a file gives none. Saving
 * goes the other way through save and saveBytes, and these, makeFolder and removeFile ask
 * mayWriteInto before touching the disk. Reading does not ask, so a copy that lost the lock still
 * starts with the stored progress.
 */
#include "game/SaveController/SaveController.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Constants.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/MyStageStore.h"
#include "game/Global.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/BestTimes.h"
#include "game/SaveController/ResumeController.h"
#include "game/SaveController/SaveFile.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/SoundController.h"

// Once shipped, a name can't change: the player's progress already on disk would be lost.
const std::string SaveController::g_LastPlayedDifficultyFileName = "last_played_difficulty";
const std::string SaveController::g_LastPlayedLayoutFileName = "last_played_layout";
const std::string SaveController::g_MainGamenLifeNumFileName = "main_gamen_life_num";

// A file name is built from a base, a layout part and a difficulty part, and NORMAL adds nothing
// for either. MoreBricks with VeryEasy, for instance, is stage_num + _more_bricks_mode +
// _special_item. The identifiers name the layout first, then the difficulty.
const std::string SaveController::g_StageNum_Normal_Normal_FileName = "stage_num";
const std::string SaveController::g_StageNum_Easy_Normal_FileName = "stage_num_easy_mode";
const std::string SaveController::g_StageNum_MoreBricks_Normal_FileName = "stage_num_more_bricks_mode";
const std::string SaveController::g_StageNum_Hard_Normal_FileName = "stage_num_hard_mode";
// VeryEasy in the identifiers is special_item on disk; the two spellings mean the same difficulty
// here, and only the one on disk has to stay as it is.
const std::string SaveController::g_StageNum_Normal_VeryEasy_FileName = "stage_num_special_item";
const std::string SaveController::g_StageNum_Easy_VeryEasy_FileName = "stage_num_easy_mode_special_item";
const std::string SaveController::g_StageNum_MoreBricks_VeryEasy_FileName = "stage_num_more_bricks_mode_special_item";
const std::string SaveController::g_StageNum_Hard_VeryEasy_FileName = "stage_num_hard_mode_special_item";
const std::string SaveController::g_StageNum_Normal_ExtremelyEasy_FileName = "stage_num_extremely_easy";
const std::string SaveController::g_StageNum_EasyMode_ExtremelyEasy_FileName = "stage_num_easy_mode_extremely_easy";
const std::string SaveController::g_StageNum_MoreBricks_ExtremelyEasy_FileName =
    "stage_num_more_bricks_mode_extremely_easy";
const std::string SaveController::g_StageNum_Hard_ExtremelyEasy_FileName = "stage_num_hard_mode_extremely_easy";

// The second family takes the same layout and difficulty endings as stage_num, so the two files of
// one mode differ only in their base.
const std::string SaveController::g_CouldPlayStageNumMax_Normal_Normal_FileName = "could_play_stage_num_max";
const std::string SaveController::g_CouldPlayStageNumMax_Easy_NormalFileName = "could_play_stage_num_max_easy_mode";
const std::string SaveController::g_CouldPlayStageNumMax_MoreBricks_Normal_FileName =
    "could_play_stage_num_max_more_bricks_mode";
const std::string SaveController::g_CouldPlayStageNumMax_Hard_Normal_FileName = "could_play_stage_num_max_hard_mode";
const std::string SaveController::g_CouldPlayStageNumMax_Normal_VeryEasy_FileName =
    "could_play_stage_num_max_special_item";
const std::string SaveController::g_CouldPlayStageNumMax_Easy_VeryEasy_FileName =
    "could_play_stage_num_max_easy_mode_special_item";
const std::string SaveController::g_CouldPlayStageNumMax_MoreBricks_VeryEasy_FileName =
    "could_play_stage_num_max_more_bricks_mode_special_item";
const std::string SaveController::g_CouldPlayStageNumMax_Hard_VeryEasy_FileName =
    "could_play_stage_num_max_hard_mode_special_item";
const std::string SaveController::g_CouldPlayStageNumMax_Normal_ExtremelyEasy_FileName =
    "could_play_stage_num_max_extremely_easy";
const std::string SaveController::g_CouldPlayStageNumMax_Easy_ExtremelyEasy_FileName =
    "could_play_stage_num_max_easy_mode_extremely_easy";
const std::string SaveController::g_CouldPlayStageNumMax_MoreBricks_ExtremelyEasy_FileName =
    "could_play_stage_num_max_more_bricks_mode_extremely_easy";
const std::string SaveController::g_CouldPlayStageNumMax_Hard_ExtremelyEasy_FileName =
    "could_play_stage_num_max_hard_mode_extremely_easy";

const std::string SaveController::g_MainGamenSoundButtonFlagFileName = "main_gamen_sound_button_flag";
const std::string SaveController::g_ControlTypeIndexFileName = "control_type_index";
const std::string SaveController::g_OneHourAdFreeRewardReceivedTimeFileName = "one_hour_ad_free_reward_received_time";
const std::string SaveController::g_DragSensitivityFileName = "drag_sensitivity";
const std::string SaveController::g_ReduceMotionFileName = "reduce_motion";
const std::string SaveController::g_VibrationFileName = "vibration";
const std::string SaveController::g_BlockPatternsFileName = "block_patterns";
const std::string SaveController::g_MusicFileName = "music";
const std::string SaveController::g_AimLineFileName = "aim_line";

// Built before main, after the file names above, because the statics of one source file are
// initialised in the order they are defined. Static initialisers of other source files can't count
// on it being ready.
SaveController SaveController::m_Instance;

SaveController& SaveController::instance() { return m_Instance; }

namespace {

// Ties one file to one live counter, so loading and saving a family is a plain loop over its table
// and the two directions can't disagree about which file belongs to which number.
struct Counter {
    // A reference, not a copy: SAVE_FILE_NAMES takes the address of the name through it, and
    // taking an address works even before the string itself has been constructed.
    const std::string& fileName;
    // The tables are const, but that only fixes which int a row refers to. Assigning to value
    // through a const Counter still changes the Global behind it, and the load loops depend on
    // that.
    int& value;
};

// Both families in load and save order: layouts NORMAL, EASY, MORE_BRICKS, HARD within each
// difficulty, difficulties NORMAL, EASY, EXTREMELY_EASY.
const Counter STAGE_NUM[] = {
    {SaveController::g_StageNum_Normal_Normal_FileName, Global::stageNum_Normal_Normal},
    {SaveController::g_StageNum_Easy_Normal_FileName, Global::stageNum_Easy_Normal},
    {SaveController::g_StageNum_MoreBricks_Normal_FileName, Global::stageNum_MoreBricks_Normal},
    {SaveController::g_StageNum_Hard_Normal_FileName, Global::stageNum_Hard_Normal},
    {SaveController::g_StageNum_Normal_VeryEasy_FileName, Global::stageNum_Normal_VeryEasy},
    {SaveController::g_StageNum_Easy_VeryEasy_FileName, Global::stageNum_Easy_VeryEasy},
    {SaveController::g_StageNum_MoreBricks_VeryEasy_FileName, Global::stageNum_MoreBricks_VeryEasy},
    {SaveController::g_StageNum_Hard_VeryEasy_FileName, Global::stageNum_Hard_VeryEasy},
    {SaveController::g_StageNum_Normal_ExtremelyEasy_FileName, Global::stageNum_Normal_ExtremelyEasy},
    {SaveController::g_StageNum_EasyMode_ExtremelyEasy_FileName, Global::stageNum_Easy_ExtremelyEasy},
    {SaveController::g_StageNum_MoreBricks_ExtremelyEasy_FileName, Global::stageNum_MoreBricks_ExtremelyEasy},
    {SaveController::g_StageNum_Hard_ExtremelyEasy_FileName, Global::stageNum_Hard_ExtremelyEasy},
};

// Rows stand in the same order as in STAGE_NUM: the index is difficulty times 4 plus layout, so 6
// is VeryEasy (1) with MoreBricks (2) in both. SAVE_FILE_NAMES lists the indexes 0 to 11 of each
// table by hand, so a row added here needs an entry there too.
const Counter COULD_PLAY_STAGE_NUM_MAX[] = {
    {SaveController::g_CouldPlayStageNumMax_Normal_Normal_FileName, Global::couldPlayStageNumMax_Normal_Normal},
    {SaveController::g_CouldPlayStageNumMax_Easy_NormalFileName, Global::couldPlayStageNumMax_Easy_Normal},
    {SaveController::g_CouldPlayStageNumMax_MoreBricks_Normal_FileName, Global::couldPlayStageNumMax_MoreBricks_Normal},
    {SaveController::g_CouldPlayStageNumMax_Hard_Normal_FileName, Global::couldPlayStageNumMax_Hard_Normal},
    {SaveController::g_CouldPlayStageNumMax_Normal_VeryEasy_FileName, Global::couldPlayStageNumMax_Normal_VeryEasy},
    {SaveController::g_CouldPlayStageNumMax_Easy_VeryEasy_FileName, Global::couldPlayStageNumMax_Easy_VeryEasy},
    {SaveController::g_CouldPlayStageNumMax_MoreBricks_VeryEasy_FileName,
     Global::couldPlayStageNumMax_MoreBricks_VeryEasy},
    {SaveController::g_CouldPlayStageNumMax_Hard_VeryEasy_FileName, Global::couldPlayStageNumMax_Hard_VeryEasy},
    {SaveController::g_CouldPlayStageNumMax_Normal_ExtremelyEasy_FileName,
     Global::couldPlayStageNumMax_Normal_ExtremelyEasy},
    {SaveController::g_CouldPlayStageNumMax_Easy_ExtremelyEasy_FileName,
     Global::couldPlayStageNumMax_Easy_ExtremelyEasy},
    {SaveController::g_CouldPlayStageNumMax_MoreBricks_ExtremelyEasy_FileName,
     Global::couldPlayStageNumMax_MoreBricks_ExtremelyEasy},
    {SaveController::g_CouldPlayStageNumMax_Hard_ExtremelyEasy_FileName,
     Global::couldPlayStageNumMax_Hard_ExtremelyEasy},
};

// Every file the game writes into the data folder, for what is done to all of them alike (the
// start-up clears what cut-short writes of these names left). A new save file is added here:
// SaveCleanup (tests/game/soundsave) writes every file a game can write and fails on one that
// is missing.
const std::string* const SAVE_FILE_NAMES[] = {
    &SaveController::g_LastPlayedDifficultyFileName,
    &SaveController::g_LastPlayedLayoutFileName,
    &SaveController::g_MainGamenLifeNumFileName,
    &STAGE_NUM[0].fileName, &STAGE_NUM[1].fileName, &STAGE_NUM[2].fileName, &STAGE_NUM[3].fileName,
    &STAGE_NUM[4].fileName, &STAGE_NUM[5].fileName, &STAGE_NUM[6].fileName, &STAGE_NUM[7].fileName,
    &STAGE_NUM[8].fileName, &STAGE_NUM[9].fileName, &STAGE_NUM[10].fileName, &STAGE_NUM[11].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[0].fileName, &COULD_PLAY_STAGE_NUM_MAX[1].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[2].fileName, &COULD_PLAY_STAGE_NUM_MAX[3].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[4].fileName, &COULD_PLAY_STAGE_NUM_MAX[5].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[6].fileName, &COULD_PLAY_STAGE_NUM_MAX[7].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[8].fileName, &COULD_PLAY_STAGE_NUM_MAX[9].fileName,
    &COULD_PLAY_STAGE_NUM_MAX[10].fileName, &COULD_PLAY_STAGE_NUM_MAX[11].fileName,
    &SaveController::g_MainGamenSoundButtonFlagFileName,
    &SaveController::g_ControlTypeIndexFileName,
    &SaveController::g_OneHourAdFreeRewardReceivedTimeFileName,
    // The player's options.
    &SaveController::g_DragSensitivityFileName,
    &SaveController::g_ReduceMotionFileName,
    &SaveController::g_VibrationFileName,
    &SaveController::g_BlockPatternsFileName,
    &SaveController::g_MusicFileName,
    &SaveController::g_AimLineFileName,
    // The resume snapshot.
    &ResumeController::g_SnapshotFileName,
    &ResumeController::g_SnapshotStageFileName,
    // The records of each stage.
    &BestTimes::g_FileName,
};

engine::Engine& game() { return engine::Engine::get(); }

// Under a file-size limit (ulimit -f) the kernel would end the game with SIGXFSZ at the first
// save. Ignored, the write fails with EFBIG, is logged like any failed save, and play goes on.
// A handler the program installed itself is left alone.
void ignoreFileSizeSignal() {
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
    struct sigaction current {};
    // With a null new action sigaction only reports the present one, so nothing is changed unless
    // the signal is still at its default.
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
#endif
}

// Temporary files of writes that a crash or a kill cut short. Only the holder of the folder
// runs this, so no other copy's write can be in flight.
void removeLeftoverTemporaryFiles(const std::string& folder) {
    // Given an error code, opening a folder that can't be listed yields an empty loop instead of
    // an exception, so a failure there leaves start-up to go on without the clearing.
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string* fileName : SAVE_FILE_NAMES) {
            // unlink removes a link itself, never what it points at, and leaves folders alone.
            if (SaveFile::isTemporaryFileOf(name, *fileName)) {
                // A file that can't be removed is passed over without a word; it is tried again
                // the next time the folder is taken.
                if (::unlink(entry.path().c_str()) == 0) game().log().debug("removed " + entry.path().string());
                // One matching name settles this entry, so the remaining names need not be
                // compared.
                break;
            }
        }
    }
    // The player's stages keep their files in a folder of their own.
    const std::string stages = folder + "/" + MyStageStore::g_FolderName;
    // Before the player has made a stage this folder may not exist; the error code turns that into
    // a loop over nothing.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(stages, error)) {
        // The order of the two conditions matters: unlink runs only once the name is known to be a
        // stage's temporary file, so finished stage files are never touched.
        if (MyStageStore::isTemporaryFileOfAStage(entry.path().filename().string()) &&
            ::unlink(entry.path().c_str()) == 0) {
            game().log().debug("removed " + entry.path().string());
        }
    }
}

// Null when there is no GC yet or it has no such panel; callers test the result and skip their
// work then.
SelectDifficultyPanelScript* difficultyPanel() {
    GC* gc = GC::instance();
    return gc != nullptr ? gc->m_SelectDifficultyPanel : nullptr;
}

SelectLayoutPanelScript* layoutPanel() {
    GC* gc = GC::instance();
    return gc != nullptr ? gc->m_SelectLayoutPanel : nullptr;
}

}  // namespace

void SaveController::openDataFolder() {
    // Has to come before the first write of the run, since that write is what could raise the
    // signal.
    ignoreFileSizeSignal();
    // Clears a hold that an unfinished replay may have left, which would otherwise block every
    // save from here on.
    m_WritesHeld = false;
    holdFolder(game().platform().dataFolder());
}

// Gives up the folder held so far and tries to take this one. m_SavesProgress starts as false and
// is raised only in the cases that allow saving, so the early return and the taken case need not
// set it.
void SaveController::holdFolder(const std::string& folder) {
    m_SavesProgress = false;
    m_FolderLock.release();
    // Stored before the outcome is known, on purpose for the callers: mayWriteInto compares
    // against it, so a folder found taken is not locked and logged again at each save, and this
    // copy stays without saving for as long as the path is the same.
    m_FolderPath = folder;
    if (folder.empty()) {
        game().log().error("no data folder: progress is not saved");
        return;
    }
    // A failure to make the folder is not reported here; the lock attempt below decides what
    // happens, and its reason is the one that is logged.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string reason;
    switch (m_FolderLock.acquire(folder, reason)) {
        case SaveFolderLock::Result::HELD:
            m_SavesProgress = true;
            // Run only in this case: without the lock, a temporary file could belong to a write
            // that another copy is still making.
            removeLeftoverTemporaryFiles(folder);
            break;
        case SaveFolderLock::Result::TAKEN_BY_ANOTHER:
            game().log().error("another copy of the game is using the save files in " + folder +
                               ": this one plays on without saving progress");
            break;
        case SaveFolderLock::Result::UNAVAILABLE:
            // Nothing to guard: every save will fail on its own and say why.
            m_SavesProgress = true;
            game().log().debug("cannot lock " + folder + ": " + reason);
            break;
    }
}

// Reads one file into `text`; false for no file, no data folder or a file refused, which
// means the default. A refused file (a link, a pipe, a device, something far too big) is
// logged: it was not written by the game.
bool SaveController::readFile(const std::string& fileName, std::string& text) {
    // Asked of the platform at each read, because the data folder can change during a run.
    const std::string folder = game().platform().dataFolder();
    if (folder.empty()) return false;
    const std::string path = folder + "/" + fileName;
    std::string reason;
    // The held folder is used only when it is the one now asked for. After a change of folder,
    // reads go by the new path until the first write makes mayWriteInto take it.
    const int held = folder == m_FolderPath ? m_FolderLock.folder() : -1;
    const SaveFile::ReadResult read =
        held >= 0 ? SaveFile::readText(held, fileName, text, reason) : SaveFile::readText(path, text, reason);
    switch (read) {
        case SaveFile::ReadResult::READ: return true;
        // Silent, unlike a refusal: on a first start none of the files exist, and that is no
        // error.
        case SaveFile::ReadResult::MISSING: return false;
        case SaveFile::ReadResult::REFUSED: break;
    }
    game().log().error("could not load " + path + ": " + reason + "; the default is used");
    return false;
}

// Any failure to read or parse, whatever its cause, means the default.
int32_t SaveController::load(const std::string& fileName, int32_t defaultValue) {
    std::string text;
    int32_t value = defaultValue;
    // Returns defaultValue itself rather than value, so the result does not depend on what a
    // failed parse left in value. Only the form of the number is judged here; whether it is in
    // range is for the caller.
    if (!readFile(fileName, text) || !SaveFile::parse(text, value)) return defaultValue;
    return value;
}

// A switch file saying anything but 0 or 1 was not written by the game: it is named in the
// log, and the default is used.
int32_t SaveController::loadSwitch(const std::string& fileName, int32_t defaultValue) {
    // A missing or unparsable file comes back from load as the default, which is 0 or 1, and so
    // passes without a log line here. Only a readable number such as 7 gets further: reduce_motion
    // with 7 logs that it is neither 0 nor 1 and that off is used.
    const int32_t value = load(fileName, defaultValue);
    if (value == 0 || value == 1) return value;
    game().log().error(fileName + ": " + std::to_string(value) + " is neither 0 nor 1; " +
                       (defaultValue != 0 ? "on" : "off") + " is used");
    return defaultValue;
}

bool SaveController::stillHoldsFolder(const std::string& folder) {
    // With no folder held there is nothing to compare, so the answer is true and the write itself
    // shows whether the folder works.
    if (m_FolderLock.folder() < 0 || m_FolderLock.isAt(folder)) return true;
    // Besides stopping the saves, this keeps the log to one line: mayWriteInto tests the flag
    // before calling here, so a batch of a dozen files does not repeat the message. Only
    // holdFolder can raise it again.
    m_SavesProgress = false;
    game().log().error("the data folder " + folder +
                       " was moved or removed while the game ran: this one plays on without saving progress");
    return false;
}

// Takes 64 bits so that the ad-free time and the 32-bit counters share one way to disk. The result
// of saveBytes is dropped: a failure is already logged there and play goes on.
void SaveController::save(const std::string& fileName, int64_t value) {
    const std::string bytes = SaveFile::format(value);
    saveBytes(fileName, bytes.data(), bytes.size());
}

bool SaveController::mayWriteInto(const std::string& folder) {
    // A script's data-dir line can name another folder while the game runs: it is taken as a
    // start takes one.
    if (folder != m_FolderPath) holdFolder(folder);
    // The cheap flags come first and the look at the disk last. Taking a new folder above leaves
    // m_WritesHeld alone, so a change of folder in the middle of a replay does not let its writes
    // through.
    return !m_WritesHeld && m_SavesProgress && stillHoldsFolder(folder);
}

bool SaveController::saveBytes(const std::string& fileName, const void* data, size_t size) {
    const std::string folder = game().platform().dataFolder();
    if (!mayWriteInto(folder)) return false;
    // When a folder is held this path serves only the log message; the write goes through the
    // handle.
    const std::string path = folder + "/" + fileName;
    std::string reason;
    // Read after mayWriteInto, which may just have released one folder and taken another; a handle
    // fetched earlier could be the old one.
    const int held = m_FolderLock.folder();
    bool written = false;
    if (held >= 0) {
        // Into the folder held, even if its path changes under the write.
        written = SaveFile::writeBytes(held, fileName, data, size, reason);
    } else {
        // No folder held: it could not be made or opened when it was taken. If it still can't
        // be made, the write fails and says why.
        std::error_code ignored;
        // Tried at each save, so a folder that could not be made at start-up but can be made now
        // starts receiving files without a restart.
        std::filesystem::create_directories(folder, ignored);
        written = SaveFile::writeBytes(path, data, size, reason);
    }
    if (!written) game().log().error("could not save " + path + ": " + reason);
    return written;
}

// Passes the same gate as a file write, so it makes nothing during a replay or in a copy that does
// not save. It makes one level only: whatever folderName lies in must exist already.
bool SaveController::makeFolder(const std::string& folderName) {
    const std::string folder = game().platform().dataFolder();
    if (!mayWriteInto(folder)) return false;
    const int held = m_FolderLock.folder();
    // Mode 0700 gives access to the owner alone.
    const int made = held >= 0 ? ::mkdirat(held, folderName.c_str(), 0700)
                               : ::mkdir((folder + "/" + folderName).c_str(), 0700);
    // A name that already exists counts as success, so callers can ask for the folder before each
    // write without checking first.
    if (made == 0 || errno == EEXIST) return true;
    game().log().error("could not make " + folder + "/" + folderName + ": " + std::strerror(errno));
    return false;
}

// False covers three cases: writes not allowed, no such file, and a real failure. Only the last is
// logged here, so a caller can ask for removal without knowing whether the file is there.
bool SaveController::removeFile(const std::string& fileName) {
    const std::string folder = game().platform().dataFolder();
    if (!mayWriteInto(folder)) return false;
    const int held = m_FolderLock.folder();
    const int removed =
        held >= 0 ? ::unlinkat(held, fileName.c_str(), 0) : ::unlink((folder + "/" + fileName).c_str());
    if (removed == 0) return true;
    if (errno != ENOENT) game().log().error("could not remove " + folder + "/" + fileName + ": " + std::strerror(errno));
    return false;
}

// The panels, the sound controller and the ad controller must exist by now: a value read for one
// that is missing is dropped, not kept for later. openDataFolder comes before this so that reads
// can go through the folder held.
void SaveController::restoreGameData() {
    loadLastPlayedMode();
    loadLifeNum();
    loadStageNum();
    loadCouldPlayStageNum();
    loadSoundFlag();
    loadControllSetting();
    loadOneHourAdFreeRewardReceivedTime();
    loadPlayerOptions();
    BestTimes::instance().load();
}

// Writes 13 files: the lives and the twelve highest-stage counters. The stage numbers themselves
// wait for saveGameData2.
void SaveController::saveGameData() {
    saveLifeNum();
    saveCouldPlayStageNum();
}

// Writes up to 16 files: the control type, twelve stage numbers, the sound flag and the two
// last-played choices, the last three only when their objects exist. The player's options are not
// among them.
void SaveController::saveGameData2() {
    saveControllSetting();
    saveStageNum();
    saveSoundFlag();
    saveLastPlayedMode();
}

void SaveController::loadLastPlayedMode() {
    using Difficulty = SelectDifficultyPanelScript::LastPlayedArrowPos;
    using Layout = SelectLayoutPanelScript::LastPlayedArrowPos;
    // The files hold the enumerators' numbers, so renumbering either LastPlayedArrowPos would
    // change the meaning of files already on disk.
    const int32_t difficulty = load(g_LastPlayedDifficultyFileName, static_cast<int32_t>(Difficulty::CLASSIC));
    const int32_t layout = load(g_LastPlayedLayoutFileName, static_cast<int32_t>(Layout::NORMAL));
    if (SelectDifficultyPanelScript* panel = difficultyPanel()) panel->m_LastPlayedArrowPos = Difficulty(difficulty);
    if (SelectLayoutPanelScript* panel = layoutPanel()) panel->m_LastPlayedArrowPos = Layout(layout);
}

void SaveController::loadLifeNum() {
    Global::lifeNum = load(g_MainGamenLifeNumFileName, Constants::LIFE_NUM_DEFAULT);
    // Only negative numbers are turned down: -3 becomes the default, while 0 is a valid count and
    // stays 0.
    if (Global::lifeNum < 0) Global::lifeNum = Constants::LIFE_NUM_DEFAULT;
}

void SaveController::loadStageNum() {
    // A mode without a file starts at 0, whatever its counter held before.
    for (const Counter& counter : STAGE_NUM) counter.value = load(counter.fileName, 0);
}

void SaveController::loadCouldPlayStageNum() {
    for (const Counter& counter : COULD_PLAY_STAGE_NUM_MAX) counter.value = load(counter.fileName, 0);
}

void SaveController::loadSoundFlag() {
    // Without a file the flag is 1. The number is handed to setSoundFlag as read, without the 0 or
    // 1 check that loadSwitch makes.
    const int32_t flag = load(g_MainGamenSoundButtonFlagFileName, 1);
    if (SoundController* sound = SoundController::instance()) sound->setSoundFlag(flag);
}

void SaveController::loadControllSetting() {
    // A static member, so this works whether or not a settings panel exists, unlike the
    // last-played choices.
    SettingsPanelScript::m_ControlTypeIndex = load(g_ControlTypeIndexFileName, 1);
}

// Reads and parses by itself because load returns 32 bits, and this time is kept in 64: a value
// above 2,147,483,647 would not fit.
void SaveController::loadOneHourAdFreeRewardReceivedTime() {
    engine::Log& log = game().log();
    std::string text;
    int64_t time = 0;
    bool loaded = false;
    if (readFile(g_OneHourAdFreeRewardReceivedTimeFileName, text)) {
        // Logged before parsing, so the text of a file that turns out to be unusable can still be
        // seen in the log.
        log.debug("ad free: " + text);
        loaded = SaveFile::parse(text, time);
    }
    if (!loaded) {
        // Reached for an unparsable file as well as a missing one; the reset drops anything a
        // failed parse may have left in time.
        time = 0;
        log.debug("ad free no file");
    }
    if (AdControllerBase* ads = AdControllerBase::instance()) ads->m_OneHourAdFreeRewardReceivedTime = time;
}

// A value that is not one of the choices (a damaged or edited file) gives the default.
void SaveController::loadPlayerOptions() {
    // More than two values are possible here, so isDragSensitivity judges the number in place of
    // loadSwitch, and a wrong one is replaced without a log line.
    const int32_t drag = load(g_DragSensitivityFileName, PlayerOptions::DRAG_SENSITIVITY_DEFAULT);
    PlayerOptions::g_DragSensitivity =
        PlayerOptions::isDragSensitivity(drag) ? drag : PlayerOptions::DRAG_SENSITIVITY_DEFAULT;
    // The defaults differ by option: reduced motion and block patterns start off (0), while
    // vibration, the aim line and music start on (1).
    PlayerOptions::g_ReduceMotion = loadSwitch(g_ReduceMotionFileName, 0);
    PlayerOptions::g_Vibration = loadSwitch(g_VibrationFileName, 1);
    PlayerOptions::g_BlockPatterns = loadSwitch(g_BlockPatternsFileName, 0);
    PlayerOptions::g_AimLine = loadSwitch(g_AimLineFileName, 1);
    PlayerOptions::g_Music = loadSwitch(g_MusicFileName, 1);
}

// Each choice is saved on its own. If a panel is missing nothing is written for it, so its file
// keeps the choice stored earlier instead of being overwritten with a default.
void SaveController::saveLastPlayedMode() {
    if (SelectDifficultyPanelScript* panel = difficultyPanel()) {
        save(g_LastPlayedDifficultyFileName, static_cast<int32_t>(panel->m_LastPlayedArrowPos));
    }
    if (SelectLayoutPanelScript* panel = layoutPanel()) {
        save(g_LastPlayedLayoutFileName, static_cast<int32_t>(panel->m_LastPlayedArrowPos));
    }
}

void SaveController::saveLifeNum() { save(g_MainGamenLifeNumFileName, Global::lifeNum); }

void SaveController::saveStageNum() {
    // Writes all twelve files whether or not a number changed. A failure on one is logged and the
    // loop goes on to the next.
    for (const Counter& counter : STAGE_NUM) save(counter.fileName, counter.value);
}

void SaveController::saveCouldPlayStageNum() {
    for (const Counter& counter : COULD_PLAY_STAGE_NUM_MAX) save(counter.fileName, counter.value);
}

void SaveController::saveSoundFlag() {
    // The sound controller owns the flag, so without one there is no value to write and the stored
    // file stays as it is.
    if (SoundController* sound = SoundController::instance()) save(g_MainGamenSoundButtonFlagFileName, sound->soundFlag());
}

void SaveController::saveControllSetting() { save(g_ControlTypeIndexFileName, SettingsPanelScript::m_ControlTypeIndex); }

// This and the other savers of single options are not called by saveGameData or saveGameData2.
// Code that changes an option has to call its saver, or the change is gone at the next start.
void SaveController::saveReduceMotion() { save(g_ReduceMotionFileName, PlayerOptions::g_ReduceMotion); }

void SaveController::saveVibration() { save(g_VibrationFileName, PlayerOptions::g_Vibration); }

void SaveController::saveOneHourAdFreeRewardReceivedTime() {
    // Without an ad controller nothing is written; storing 0 instead would wipe out a reward time
    // already on disk.
    if (AdControllerBase* ads = AdControllerBase::instance()) {
        save(g_OneHourAdFreeRewardReceivedTimeFileName, ads->m_OneHourAdFreeRewardReceivedTime);
    }
}

void SaveController::saveDragSensitivity() { save(g_DragSensitivityFileName, PlayerOptions::g_DragSensitivity); }
void SaveController::saveBlockPatterns() { save(g_BlockPatternsFileName, PlayerOptions::g_BlockPatterns); }
void SaveController::saveMusic() { save(g_MusicFileName, PlayerOptions::g_Music); }

void SaveController::saveAimLine() { save(g_AimLineFileName, PlayerOptions::g_AimLine); }
