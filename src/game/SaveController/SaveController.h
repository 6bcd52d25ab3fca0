#pragma once

// Keeps progress and settings in small files of the private data folder, one value a file.
class SaveController {
public:
    static SaveController& instance();

    void restoreGameData();
    void saveGameData();   // at a stage clear
    void saveGameData2();  // at every application pause
    void saveOneHourAdFreeRewardReceivedTime();
};
