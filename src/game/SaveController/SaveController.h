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
    static const std::string g_AimLineFileName;

    // At start-up, before restoreGameData: locks the data folder against other copies of the
    // game and clears what writes cut short left behind. A copy that finds the folder taken
    // says so and plays on without writing.
    void openDataFolder();
    void closeDataFolder() { m_FolderLock.release(); }
    // False when another copy holds the data folder or there is none.
    bool savesProgress() const { return m_SavesProgress; }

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
    void saveAimLine();

private:
    SaveController() = default;
    static SaveController m_Instance;

    SaveFolderLock m_FolderLock;
    bool m_SavesProgress = true;
};
