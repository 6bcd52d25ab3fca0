#pragma once

#include <string>
#include <vector>

#include "game/MyStages/MyStage.h"

// The player's stages on disk: in the folder "my_stages" of the data folder, each stage in
// two files of its own, named by its slot: "NNN.txt", the grid in the stage files' format,
// and "NNN.rec", its record (the name and the last check). The files are written through the
// save files' one writer (a temporary file of its own, renamed over the old one) and read
// with the stage files' checks; a file the game did not write is skipped with a log line and
// left where it is. In the page the folder is in the page's storage with the other saves.
//
// Nothing is on disk until the player keeps a first stage, so a game without one writes
// exactly the save files it always wrote.
class MyStageStore {
public:
    static const std::string g_FolderName;
    static constexpr int MAX_STAGES = 100;
    // A grid file is at most StageGrid::TEXT_BYTES; a record a few lines.
    static constexpr size_t GRID_FILE_MAX_BYTES = StageGrid::TEXT_BYTES;
    static constexpr size_t RECORD_FILE_MAX_BYTES = 512;

    // The file names of a slot inside the folder ("007.txt", "007.rec").
    static std::string gridFileName(int slot);
    static std::string recordFileName(int slot);
    // Whether a name in the folder is what a write of one of its files leaves when cut short.
    static bool isTemporaryFileOfAStage(const std::string& entry);
    // A name as the game keeps one: 1 to NAME_MAX_BYTES printable ASCII characters, no space at
    // either end.
    static bool isValidName(const std::string& name);

    // Reads every stage in the folder, in slot order; damaged ones are skipped (and logged).
    void load();
    const std::vector<MyStage>& stages() const { return m_Stages; }
    // The stage in `slot`, or null.
    const MyStage* find(int slot) const;
    bool full() const { return static_cast<int>(m_Stages.size()) >= MAX_STAGES; }

    // Keeps a new stage in the first free slot; its slot, or -1 when 100 are kept already or
    // the files could not be written (said in the log).
    int add(const std::string& name, const StageGrid& grid);
    // Writes the stage back (grid, name, check). False when it could not be written.
    bool save(const MyStage& stage);
    // Removes both files of a slot. False when there was no such stage.
    bool remove(int slot);

    // The name a new stage gets: "STAGE 1", "STAGE 2", ... the first one not in use.
    std::string nextName() const;

    // A stage file anywhere (a player's file handed to --stage), read with the same checks as
    // the kept ones; false with `reason` for anything else.
    static bool readStageFile(const std::string& path, StageGrid& into, std::string& reason);

    // The text of a stage's record file, and the record a text gives (false for anything the
    // game did not write).
    static std::string formatRecord(const MyStage& stage);
    static bool parseRecord(const std::string& text, MyStage& into, std::string& reason);

private:
    // READ, MISSING (no file of this slot at all) or REFUSED (logged, and the slot kept taken).
    enum class SlotRead { READ, MISSING, REFUSED };
    SlotRead loadSlot(int slot, MyStage& into) const;
    bool writeStage(const MyStage& stage);

    std::vector<MyStage> m_Stages;
    // Slots with files on disk, readable or not: a damaged stage's files are never written over.
    bool m_Taken[MAX_STAGES] = {};
};
