/*
 * Keeps the best clear time and best share of each stage in memory and writes the whole table out
 * again whenever one improves. load reads the file into a separate table and takes it over only if
 * every line passes parse; otherwise the table stays empty and a flag remembers the refusal. The
 * next save then moves the refused file aside before it writes. recordClear and recordShare are
 * the two ways in for a new result, and both go through the range test first, since the table is
 * one flat array.
 */
#include "game/SaveController/BestTimes.h"

#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "game/SaveController/SaveController.h"
#include "game/SaveController/SaveFile.h"

// Once shipped, the names can't change: the records on disk would be lost.
const std::string BestTimes::g_FileName = "best_times";
const std::string BestTimes::g_RefusedFileName = "best_times.refused";

BestTimes BestTimes::m_Instance;

BestTimes& BestTimes::instance() { return m_Instance; }

namespace {

// parse wants exactly this text and a line break at the start, so changing it makes files already
// on disk refused.
const std::string HEADING = "BRICKSTORM BEST TIMES 1";

engine::Engine& game() { return engine::Engine::get(); }

// The words of a line between single spaces; false for any other spacing.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        const std::string word = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // An empty word means an empty line, two spaces together, or a space at either end of the
        // line.
        if (word.empty()) return false;
        words.push_back(word);
        if (space == std::string::npos) return true;
        start = space + 1;
    }
}

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A copy of the game that writes no save keeps no record either: the records are the ones on
// disk, and a best that showed once would be gone at the next start.
bool mayRecord() { return SaveController::instance().writesFiles(); }

}  // namespace

void BestTimes::reset() {
    m_Records.fill(Record{});
    m_Refused = false;
}

// Has to pass before indexOf is used. The last key, 3 2 107, gives (3 * 3 + 2) * 108 + 107 = 1295,
// the last of 1296 slots; stage 108 of layout 0, difficulty 0 would land on stage 0 of difficulty
// 1.
bool BestTimes::inRange(int layout, int difficulty, int stage) {
    return within(layout, 0, LAYOUTS - 1) && within(difficulty, 0, DIFFICULTIES - 1) && within(stage, 0, STAGES - 1);
}

BestTimes::Record BestTimes::record(int layout, int difficulty, int stage) const {
    return inRange(layout, difficulty, stage) ? m_Records[static_cast<size_t>(indexOf(layout, difficulty, stage))]
                                              : Record{};
}

std::string BestTimes::format() const {
    std::string text = HEADING + "\n";
    char line[64];
    for (int layout = 0; layout < LAYOUTS; ++layout) {
        for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty) {
            for (int stage = 0; stage < STAGES; ++stage) {
                const Record& r = m_Records[static_cast<size_t>(indexOf(layout, difficulty, stage))];
                if (r.frames == 0 && r.share == 0) continue;
                std::snprintf(line, sizeof(line), "%d %d %d %d %d\n", layout, difficulty, stage, static_cast<int>(r.frames),
                              static_cast<int>(r.share));
                text += line;
            }
        }
    }
    return text;
}

// Fills the table line by line, so after a false return it may hold the lines before the bad one;
// load passes a table of its own for that reason.
bool BestTimes::parse(const std::string& text, BestTimes& into, std::string& reason) {
    into.reset();
    if (text.rfind(HEADING + "\n", 0) != 0) {
        reason = "no heading";
        return false;
    }
    std::array<bool, RECORDS> seen{};
    std::vector<std::string> words;
    size_t start = HEADING.size() + 1;
    for (int lineNumber = 2; start < text.size(); ++lineNumber) {
        const size_t end = text.find('\n', start);
        // format ends each line with a line break, so a last line without one is taken as an
        // incomplete write.
        if (end == std::string::npos) {
            reason = "line " + std::to_string(lineNumber) + " is cut short";
            return false;
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        int32_t v[5] = {};
        bool read = splitWords(line, words) && words.size() == 5;
        for (size_t i = 0; read && i < 5; ++i) read = SaveFile::parse(words[i], v[i]);
        // A time needs a share of 100 beside it: frames 0 with share 60 is accepted, frames 1200
        // with share 60 is not. An uncleared stage may have any share from 0 to 100.
        const bool valid = read && inRange(v[0], v[1], v[2]) && (v[3] == 0 || within(v[3], 1, MAX_FRAMES)) &&
                           within(v[4], 0, 100) && (v[3] == 0 || v[4] == 100);
        if (!valid) {
            reason = "line " + std::to_string(lineNumber) + " is no record the game can have";
            return false;
        }
        const size_t index = static_cast<size_t>(indexOf(v[0], v[1], v[2]));
        if (seen[index]) {
            reason = "line " + std::to_string(lineNumber) + " repeats a stage";
            return false;
        }
        seen[index] = true;
        into.m_Records[index] = {v[3], v[4]};
    }
    return true;
}

// Empty when the platform gives no data folder; load and save then return without touching the
// disk.
std::string BestTimes::path(const std::string& name) const {
    const std::string folder = game().platform().dataFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

void BestTimes::load() {
    reset();
    const std::string file = path(g_FileName);
    if (file.empty()) return;
    std::vector<uint8_t> bytes;
    std::string reason;
    switch (SaveFile::readBytes(file, SIZE_MAX_BYTES, bytes, reason)) {
        case SaveFile::ReadResult::MISSING: return;
        case SaveFile::ReadResult::REFUSED: break;
        case SaveFile::ReadResult::READ: {
            BestTimes read;
            if (parse(std::string(bytes.begin(), bytes.end()), read, reason)) {
                m_Records = read.m_Records;
                return;
            }
            break;
        }
    }
    // Reached both when the file could not be read and when its text did not parse. The flag makes
    // the next save keep the file aside first.
    m_Refused = true;
    game().log().error("best times refused (" + file + ": " + reason + "); kept as they are, the table starts empty");
}

void BestTimes::save() {
    const std::string file = path(g_FileName);
    if (file.empty()) return;
    if (m_Refused) {
        // Kept aside, not overwritten: whatever it held stays for the player to recover.
        const std::string aside = path(g_RefusedFileName);
        // If the rename fails the flag stays set and nothing is written, so the refused file is
        // not overwritten; the new record is then in memory only and the next save tries again.
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            game().log().error("could not keep the refused " + file + " aside; the records are not written");
            return;
        }
        game().log().debug("the refused " + file + " is kept as " + aside);
        m_Refused = false;
    }
    const std::string text = format();
    SaveController::instance().saveBytes(g_FileName, text.data(), text.size());
}

bool BestTimes::recordClear(int layout, int difficulty, int stage, int32_t frames) {
    if (!inRange(layout, difficulty, stage) || !mayRecord()) return false;
    // At least 1, because 0 frames stands for a stage never cleared.
    frames = frames < 1 ? 1 : frames > MAX_FRAMES ? MAX_FRAMES : frames;
    Record& r = m_Records[static_cast<size_t>(indexOf(layout, difficulty, stage))];
    const bool best = r.frames == 0 || frames < r.frames;
    if (!best && r.share == 100) return false;
    if (best) r.frames = frames;
    r.share = 100;
    save();
    return best;
}

bool BestTimes::recordShare(int layout, int difficulty, int stage, int32_t share) {
    if (!inRange(layout, difficulty, stage) || !mayRecord()) return false;
    share = share < 0 ? 0 : share > 100 ? 100 : share;
    Record& r = m_Records[static_cast<size_t>(indexOf(layout, difficulty, stage))];
    // Equalling the best share is no record and causes no write.
    if (share <= r.share) return false;
    r.share = share;
    save();
    return true;
}
