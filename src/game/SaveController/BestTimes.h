#pragma once

#include <array>
#include <cstdint>
#include <string>

// The player's records, one per stage set, difficulty and stage: the shortest time a clear
// took and the largest share of the stage broken, in one file of their own beside the save
// files ("best_times"), which never change for it.
//
// The file is text, one record a line after a heading:
//     BRICKSTORM BEST TIMES 1
//     LAYOUT DIFFICULTY STAGE FRAMES SHARE
// the layout 0 to 3 and the difficulty 0 to 2 by their numbers in the game, the stage 0 to
// 107, the time in frames of play at the fixed step (0 for a stage never cleared, else 1 to
// MAX_FRAMES) and the share in whole per cent (0 to 100; 100 once cleared). Stages without a
// record have no line. A file with anything else in it (a value out of range, a stage twice,
// a line that is no record) is refused whole, with one log line; it stays on disk untouched
// until a new record is to be written, and is then kept aside as "best_times.refused" so that
// nothing the player had is lost.
class BestTimes {
public:
    static const std::string g_FileName;
    static const std::string g_RefusedFileName;
    static constexpr int LAYOUTS = 4;
    static constexpr int DIFFICULTIES = 3;
    static constexpr int STAGES = 108;
    // A hundred hours of play on one stage; a longer clear is kept as this.
    static constexpr int32_t MAX_FRAMES = 100 * 3600 * 60;
    // The longest file the game can write (every record at its widest) is under 30 KB.
    static constexpr size_t SIZE_MAX_BYTES = 64 * 1024;

    struct Record {
        int32_t frames = 0;  // 0: never cleared
        int32_t share = 0;   // per cent of the stage's blocks broken, best try
    };

    static BestTimes& instance();

    // At start-up, with the save files. A missing file is an empty table.
    void load();
    Record record(int layout, int difficulty, int stage) const;
    // A clear in `frames`: true when it beats the record (or is the first), which is then
    // written. The share becomes 100. A copy of the game that writes no saves records nothing.
    bool recordClear(int layout, int difficulty, int stage, int32_t frames);
    // A try that ended with `share` per cent broken: true when that beats the best share.
    bool recordShare(int layout, int difficulty, int stage, int32_t share);

    // The file's text for the table as it stands, and the table a text gives; false (with
    // `reason`) for a text the game did not write.
    std::string format() const;
    static bool parse(const std::string& text, BestTimes& into, std::string& reason);

    bool refused() const { return m_Refused; }
    void reset();

private:
    static constexpr int RECORDS = LAYOUTS * DIFFICULTIES * STAGES;
    static bool inRange(int layout, int difficulty, int stage);
    static int indexOf(int layout, int difficulty, int stage) { return (layout * DIFFICULTIES + difficulty) * STAGES + stage; }
    std::string path(const std::string& name) const;
    void save();

    std::array<Record, RECORDS> m_Records{};
    // The file on disk was refused and has not yet been kept aside.
    bool m_Refused = false;
    static BestTimes m_Instance;
};
