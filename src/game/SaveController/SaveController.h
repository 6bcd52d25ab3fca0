#pragma once

#include <cstdint>
#include <string>

#include "game/SaveController/SaveFolderLock.h"

// Keeps progress and settings in small files of the private data folder, one value a file.
// A missing or unreadable file gives the value's default; a file that can't be written is
// logged and left as it was, and the game goes on.
class SaveController {
public:
    static SaveController& instance();

    static const std::string g_LastPlayedDifficultyFileName;
    static const std::string g_LastPlayedLayoutFileName;
    static const std::string g_MainGamenLifeNumFileName;

    static const std::string g_StageNum_Normal_Normal_FileName;
    static const std::string g_StageNum_Easy_Normal_FileName;
    static const std::string g_StageNum_MoreBricks_Normal_FileName;
    static const std::string g_StageNum_Hard_Normal_FileName;
    static const std::string g_StageNum_Normal_VeryEasy_FileName;
    static const std::string g_StageNum_Easy_VeryEasy_FileName;
    static const std::string g_StageNum_MoreBricks_VeryEasy_FileName;
    static const std::string g_StageNum_Hard_VeryEasy_FileName;
    static const std::string g_StageNum_Normal_ExtremelyEasy_FileName;
    static const std::string g_StageNum_EasyMode_ExtremelyEasy_FileName;
    static const std::string g_StageNum_MoreBricks_ExtremelyEasy_FileName;
    static const std::string g_StageNum_Hard_ExtremelyEasy_FileName;

    static const std::string g_CouldPlayStageNumMax_Normal_Normal_FileName;
    static const std::string g_CouldPlayStageNumMax_Easy_NormalFileName;
    static const std::string g_CouldPlayStageNumMax_MoreBricks_Normal_FileName;
    static const std::string g_CouldPlayStageNumMax_Hard_Normal_FileName;
    static const std::string g_CouldPlayStageNumMax_Normal_VeryEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_Easy_VeryEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_MoreBricks_VeryEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_Hard_VeryEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_Normal_ExtremelyEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_Easy_ExtremelyEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_MoreBricks_ExtremelyEasy_FileName;
    static const std::string g_CouldPlayStageNumMax_Hard_ExtremelyEasy_FileName;

    static const std::string g_MainGamenSoundButtonFlagFileName;
    static const std::string g_ControlTypeIndexFileName;
    static const std::string g_OneHourAdFreeRewardReceivedTimeFileName;
    // The player's options, one file each beside the thirty above, written when the player
    // changes them on the settings panel.
    static const std::string g_DragSensitivityFileName;
    static const std::string g_ReduceMotionFileName;
    static const std::string g_VibrationFileName;
    static const std::string g_BlockPatternsFileName;
    static const std::string g_MusicFileName;
    static const std::string g_AimLineFileName;

    // At start-up, before restoreGameData: locks the data folder against other copies of the
    // game and clears what writes cut short left behind. A copy that finds the folder taken
    // says so and plays on without writing.
    void openDataFolder();
    void closeDataFolder() { m_FolderLock.release(); }
    // False when another copy holds the data folder or there is none.
    bool savesProgress() const { return m_SavesProgress; }
    // Any bytes as one save file, by the same way as the numbers: into the folder the lock
    // holds, not while writes are held or saving is off. False when nothing was written (a
    // failure is logged).
    bool saveBytes(const std::string& fileName, const void* data, size_t size);
    // A folder inside the data folder (the player's stages'), made if it is not there; and one
    // file removed from it. Both only when saves write files; false when nothing was done.
    bool makeFolder(const std::string& folderName);
    bool removeFile(const std::string& fileName);
    // While an instant replay plays a stretch again, nothing it plays reaches the files (a
    // clear inside it would raise the highest stage); the writes of the live game go on after.
    void holdWrites(bool held) { m_WritesHeld = held; }
    // Whether a save now writes its file: it saves progress and no replay holds the writes.
    bool writesFiles() const { return m_SavesProgress && !m_WritesHeld; }

    void restoreGameData();                      // once, at start-up (the options last)
    void saveGameData();                         // at a stage clear
    void saveGameData2();                        // at every application pause
    void saveOneHourAdFreeRewardReceivedTime();  // when the ad-free hour is granted

    void loadLastPlayedMode();
    void loadLifeNum();
    void loadStageNum();
    void loadCouldPlayStageNum();
    void loadSoundFlag();
    void loadControllSetting();
    void loadOneHourAdFreeRewardReceivedTime();
    void loadPlayerOptions();

    void saveLastPlayedMode();
    void saveLifeNum();
    void saveStageNum();
    void saveCouldPlayStageNum();
    void saveSoundFlag();
    void saveControllSetting();
    void saveDragSensitivity();
    void saveReduceMotion();
    void saveVibration();
    void saveBlockPatterns();
    void saveMusic();
    void saveAimLine();

private:
    SaveController() = default;
    static SaveController m_Instance;

    // Each reads or writes one file of the data folder: inside the folder the lock holds when
    // it holds one, else by the folder's path.
    bool readFile(const std::string& fileName, std::string& text);
    int32_t load(const std::string& fileName, int32_t defaultValue);
    // A switch is 0 or 1; anything else gives the default, with a log line.
    int32_t loadSwitch(const std::string& fileName, int32_t defaultValue);
    void save(const std::string& fileName, int64_t value);
    // Locks `folder` against other copies and clears what cut-short writes left in it.
    void holdFolder(const std::string& folder);
    // False, said once and for good, when the folder's path no longer leads to the folder
    // this copy holds: from then on it plays on without saving, as a second copy does.
    bool stillHoldsFolder(const std::string& folder);
    // Whether a write into the data folder `folder` may go ahead (taking it first if it is
    // another than the one held).
    bool mayWriteInto(const std::string& folder);

    SaveFolderLock m_FolderLock;
    // The data folder's path when it was taken.
    std::string m_FolderPath;
    bool m_SavesProgress = true;
    bool m_WritesHeld = false;
};
