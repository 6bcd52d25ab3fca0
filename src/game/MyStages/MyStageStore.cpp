/*
 * Keeps the player's stages as two files a slot, a grid text and a record with the name and the
 * last check, and mirrors them in memory. load() reads each slot into m_Stages, in slot order, and
 * marks in m_Taken the slots that have files, readable or not. add(), save() and remove() change
 * the disk first and the memory only once that has worked, so a failed write leaves the list as it
 * was.
 */
#include "game/MyStages/MyStageStore.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "game/SaveController/SaveController.h"
#include "game/SaveController/SaveFile.h"

// Relative to the data folder: loadSlot() puts that folder in front itself, while the calls to
// SaveController pass this name alone.
const std::string MyStageStore::g_FolderName = "my_stages";

namespace {

// parseRecord() compares this line whole, so changing it makes the records already on disk
// refused.
constexpr const char* RECORD_HEADING = "BRICKSTORM MY STAGE 1";
constexpr const char* NAME_KEY = "NAME ";

engine::Engine& game() { return engine::Engine::get(); }

// Three digits with leading zeros: slot 7 gives "007", and so the files "007.txt" and "007.rec".
std::string slotPrefix(int slot) {
    char text[8];
    std::snprintf(text, sizeof(text), "%03d", slot);
    return text;
}

// The lines of a text that ends each line in '\n'; false when the last one does not.
bool splitLines(const std::string& text, std::vector<std::string>& lines) {
    // "A\nB\n" gives two lines and "A\nB" is refused, so a record cut short in its last line does
    // not pass. An empty text gives no lines and true.
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

}  // namespace

std::string MyStageStore::gridFileName(int slot) { return slotPrefix(slot) + ".txt"; }
std::string MyStageStore::recordFileName(int slot) { return slotPrefix(slot) + ".rec"; }

bool MyStageStore::isTemporaryFileOfAStage(const std::string& entry) {
    // Seven characters is the length of the shortest name a slot has, such as "007.txt". The
    // number read from the front only picks the slot; SaveFile then compares the entry with that
    // slot's two names.
    if (entry.size() < 7) return false;
    int slot = -1;
    if (std::sscanf(entry.c_str(), "%3d", &slot) != 1 || slot < 0 || slot >= MAX_STAGES) return false;
    return SaveFile::isTemporaryFileOf(entry, gridFileName(slot)) ||
           SaveFile::isTemporaryFileOf(entry, recordFileName(slot));
}

bool MyStageStore::isValidName(const std::string& name) {
    if (name.empty() || name.size() > MyStage::NAME_MAX_BYTES || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    // The range leaves out '\n', which would split the name over two lines and break the
    // three-line record.
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Writes exactly the three lines parseRecord() expects, each ended in '\n'; the two must change
// together.
std::string MyStageStore::formatRecord(const MyStage& stage) {
    return std::string(RECORD_HEADING) + "\n" + NAME_KEY + stage.name + "\n" + stage.check.format() + "\n";
}

// Fills the name and check of `into` only when all the lines have passed; on failure it is
// untouched and reason says why. The slot and grid are not in the record and are left to the
// caller.
bool MyStageStore::parseRecord(const std::string& text, MyStage& into, std::string& reason) {
    std::vector<std::string> lines;
    if (!splitLines(text, lines) || lines.size() != 3 || lines[0] != RECORD_HEADING) {
        reason = "not a stage record";
        return false;
    }
    // The 5 is the length of NAME_KEY. A line without the key gives an empty name, which
    // isValidName() refuses just below.
    const std::string name = lines[1].compare(0, 5, NAME_KEY) == 0 ? lines[1].substr(5) : "";
    if (!isValidName(name)) {
        reason = "the name is not one the game gives";
        return false;
    }
    StageCheckResult check;
    if (!StageCheckResult::parse(lines[2], check)) {
        reason = "the check is not one the game records";
        return false;
    }
    into.name = name;
    into.check = check;
    return true;
}

bool MyStageStore::readStageFile(const std::string& path, StageGrid& into, std::string& reason) {
    std::vector<uint8_t> bytes;
    switch (SaveFile::readBytes(path, GRID_FILE_MAX_BYTES, bytes, reason)) {
        case SaveFile::ReadResult::READ: break;
        case SaveFile::ReadResult::MISSING: reason = "no such file"; return false;
        // The reason here is left to readBytes(), which was handed it.
        case SaveFile::ReadResult::REFUSED: return false;
    }
    return StageGrid::fromText(std::string(bytes.begin(), bytes.end()), into, reason);
}

MyStageStore::SlotRead MyStageStore::loadSlot(int slot, MyStage& into) const {
    const std::string folder = game().platform().dataFolder() + "/" + g_FolderName + "/";
    std::vector<uint8_t> gridBytes;
    std::vector<uint8_t> recordBytes;
    std::string reason;
    const SaveFile::ReadResult grid = SaveFile::readBytes(folder + gridFileName(slot), GRID_FILE_MAX_BYTES, gridBytes, reason);
    std::string recordReason;
    const SaveFile::ReadResult record =
        SaveFile::readBytes(folder + recordFileName(slot), RECORD_FILE_MAX_BYTES, recordBytes, recordReason);
    // Only a slot with neither file is free. One file without the other is refused further down,
    // which keeps the slot taken.
    if (grid == SaveFile::ReadResult::MISSING && record == SaveFile::ReadResult::MISSING) return SlotRead::MISSING;

    MyStage stage;
    stage.slot = slot;
    const std::string gridPath = folder + gridFileName(slot);
    const std::string recordPath = folder + recordFileName(slot);
    std::string refused;
    // The first problem found is the one reported, the grid's before the record's. The grid and
    // record are read into a local stage, so `into` stays untouched unless both are good.
    if (grid != SaveFile::ReadResult::READ) {
        refused = gridPath + ": " + (grid == SaveFile::ReadResult::MISSING ? "missing" : reason);
    } else if (!StageGrid::fromText(std::string(gridBytes.begin(), gridBytes.end()), stage.grid, reason)) {
        refused = gridPath + ": " + reason;
    } else if (record != SaveFile::ReadResult::READ) {
        refused = recordPath + ": " + (record == SaveFile::ReadResult::MISSING ? "missing" : recordReason);
    } else if (!parseRecord(std::string(recordBytes.begin(), recordBytes.end()), stage, reason)) {
        refused = recordPath + ": " + reason;
    }
    if (!refused.empty()) {
        game().log().error("skipped the stage " + refused + "; its files are left as they are");
        return SlotRead::REFUSED;
    }
    into = stage;
    return SlotRead::READ;
}

void MyStageStore::load() {
    m_Stages.clear();
    std::fill(std::begin(m_Taken), std::end(m_Taken), false);
    if (game().platform().dataFolder().empty()) return;
    for (int slot = 0; slot < MAX_STAGES; ++slot) {
        MyStage stage;
        const SlotRead read = loadSlot(slot, stage);
        // A refused slot counts as taken, so add() never writes a new stage over files the game
        // could not read.
        m_Taken[slot] = read != SlotRead::MISSING;
        if (read == SlotRead::READ) m_Stages.push_back(stage);
    }
}

// The pointer leads into m_Stages: don't keep it across load(), add() or remove(), which change
// the list.
const MyStage* MyStageStore::find(int slot) const {
    for (const MyStage& stage : m_Stages) {
        if (stage.slot == slot) return &stage;
    }
    return nullptr;
}

// Stops at the first step that fails, so a grid that could not be saved gets no record.
bool MyStageStore::writeStage(const MyStage& stage) {
    SaveController& saves = SaveController::instance();
    if (!saves.makeFolder(g_FolderName)) return false;
    const std::string text = stage.grid.toText();
    const std::string record = formatRecord(stage);
    // The grid first: a record is only ever beside the grid it was made for.
    return saves.saveBytes(g_FolderName + "/" + gridFileName(stage.slot), text.data(), text.size()) &&
           saves.saveBytes(g_FolderName + "/" + recordFileName(stage.slot), record.data(), record.size());
}

// Gives the lowest free slot, or -1 when the grid has the wrong size, no slot is free or the files
// can't be written. A name that isn't valid is replaced by nextName() and doesn't fail the call.
int MyStageStore::add(const std::string& name, const StageGrid& grid) {
    if (full() || grid.rows() != StageGrid::ROWS || grid.columns() != StageGrid::COLUMNS) return -1;
    const bool* free = std::find(std::begin(m_Taken), std::end(m_Taken), false);
    if (free == std::end(m_Taken)) {
        game().log().error("no free place for a new stage: every one of the " + std::to_string(MAX_STAGES) +
                           " is taken, some by files the game could not read");
        return -1;
    }
    MyStage stage;
    stage.slot = static_cast<int>(free - std::begin(m_Taken));
    stage.name = isValidName(name) ? name : nextName();
    stage.grid = grid;
    if (!writeStage(stage)) return -1;
    m_Taken[stage.slot] = true;
    // Keeps the list in slot order: with slots 0, 1 and 3 taken, the new stage gets slot 2 and
    // goes in before slot 3.
    const auto at = std::find_if(m_Stages.begin(), m_Stages.end(), [&](const MyStage& s) { return s.slot > stage.slot; });
    m_Stages.insert(at, stage);
    return stage.slot;
}

bool MyStageStore::save(const MyStage& stage) {
    const auto kept = std::find_if(m_Stages.begin(), m_Stages.end(), [&](const MyStage& s) { return s.slot == stage.slot; });
    // Only a stage already in the list can be saved; a new one has to get its slot from add().
    if (kept == m_Stages.end() || !isValidName(stage.name) || !writeStage(stage)) return false;
    *kept = stage;
    return true;
}

bool MyStageStore::remove(int slot) {
    const auto kept = std::find_if(m_Stages.begin(), m_Stages.end(), [&](const MyStage& s) { return s.slot == slot; });
    if (kept == m_Stages.end()) return false;
    SaveController& saves = SaveController::instance();
    // The record first: a grid without its record is refused at the next start, never taken
    // for another stage.
    if (!saves.removeFile(g_FolderName + "/" + recordFileName(slot))) return false;
    saves.removeFile(g_FolderName + "/" + gridFileName(slot));
    m_Stages.erase(kept);
    m_Taken[slot] = false;
    return true;
}

// The lowest number not in use: beside "STAGE 1" and "STAGE 3" it gives "STAGE 2". The number is
// independent of the slot, and names in refused files are not seen.
std::string MyStageStore::nextName() const {
    for (int n = 1;; ++n) {
        const std::string name = "STAGE " + std::to_string(n);
        if (std::none_of(m_Stages.begin(), m_Stages.end(), [&](const MyStage& s) { return s.name == name; })) return name;
    }
}
