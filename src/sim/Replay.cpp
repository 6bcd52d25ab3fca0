/*
 * Turns a recorded game into bytes and back, and writes and reads it as a file. Frames are stored
 * as changes: an encoder emits an entry only where the input differs from the frame before, and
 * the decoder carries the values forward to rebuild each full frame. Around that stream lie a
 * header, the start state, an optional stage grid, the events after the last frame, the final hash
 * and a checksum. Decoding checks in a fixed order and reports the first mismatch as a sentence
 * for the player.
 */
#include "sim/Replay.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Fnv1a.h"
#include "game/GameVersion.h"
#include "game/SaveController/ByteReader.h"
#include "game/SaveController/ByteWriter.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/SaveFile.h"

namespace {

// The kinds of entry in a frame. A later version may add kinds; each entry carries its
// length, so the format stays readable entry by entry.
enum Tag : uint8_t {
    // A bare byte: the one tag with neither a length nor a payload after it.
    END_OF_FRAME = 0,
    BUTTONS = 1,    // u8: bit 0 pressed, 1 held, 2 released, 3 secondary, 4 Escape
    POSITION = 2,   // f32 x, f32 y in screen pixels, origin bottom-left
    APP_EVENT = 3,  // u8: 0 pause, 1 resume, 2 quit, before the frame's input
    SCREEN = 4,     // i32 width, i32 height, f32 safe x, y, width, height, f32 dpi
    KEYS = 5,       // u32 keys held, u32 keys pressed this frame (engine::Input's bits)
};

// Packs the five flags by the table above, so held together with released is 2 | 4 = 6. setButtons
// is its mirror, and the two must change together.
uint8_t buttonBits(const engine::Input& in) {
    return static_cast<uint8_t>((in.pointerDown ? 1 : 0) | (in.pointerHeld ? 2 : 0) | (in.pointerUp ? 4 : 0) |
                                (in.secondaryDown ? 8 : 0) | (in.escapeDown ? 16 : 0));
}

void setButtons(engine::Input& in, uint8_t bits) {
    in.pointerDown = (bits & 1) != 0;
    in.pointerHeld = (bits & 2) != 0;
    in.pointerUp = (bits & 4) != 0;
    in.secondaryDown = (bits & 8) != 0;
    in.escapeDown = (bits & 16) != 0;
}

void writeScreen(ByteWriter& w, const engine::Screen& s) {
    w.i32(s.width);
    w.i32(s.height);
    // The order in the braces is the order in the file, and readScreen must list the same. Both
    // the header and the SCREEN entries use this layout.
    for (float v : {s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height, s.dpi}) w.f32(v);
}

engine::Screen readScreen(ByteReader& r) {
    engine::Screen s;
    s.width = r.i32();
    s.height = r.i32();
    for (float* v : {&s.safeArea.x, &s.safeArea.y, &s.safeArea.width, &s.safeArea.height, &s.dpi}) *v = r.f32();
    return s;
}

// The length in front of the payload lets a reader find the next entry without knowing the tag.
void entry(ByteWriter& w, Tag tag, const std::vector<uint8_t>& payload) {
    w.u8(tag);
    w.varint(payload.size());
    w.bytes(payload.data(), payload.size());
}

void encodeFrames(ByteWriter& w, const std::vector<ReplayFrame>& frames) {
    // These hold what the decoder would have at this point, so both sides must begin from the same
    // values: no buttons, no keys and a default position. A frame in which nothing changes then
    // costs one byte, its end mark. Button bits of 3, 2, 2, 4 over four frames, for example, give
    // entries in the first, second and fourth.
    uint8_t lastButtons = 0;
    uint32_t lastHeld = 0;
    uint32_t lastPressed = 0;
    engine::Vec2 lastPosition;
    std::vector<uint8_t> payload;
    for (const ReplayFrame& f : frames) {
        // Application events and screen changes belong to a single frame, so they are written
        // whenever present and not compared with the frame before.
        for (int e = 0; e < f.appEventCount; ++e) {
            payload.assign(1, static_cast<uint8_t>(f.appEvents[e]));
            entry(w, APP_EVENT, payload);
        }
        if (f.screenChanged) {
            payload.clear();
            ByteWriter p(payload);
            writeScreen(p, f.screen);
            entry(w, SCREEN, payload);
        }
        const uint8_t buttons = buttonBits(f.input);
        if (buttons != lastButtons) {
            payload.assign(1, buttons);
            entry(w, BUTTONS, payload);
            lastButtons = buttons;
        }
        // Both words go out when either changes. A key pressed in one frame and held in the next
        // therefore takes a second entry, which sets the pressed bits back to zero.
        if (f.input.keysHeld != lastHeld || f.input.keysPressed != lastPressed) {
            payload.clear();
            ByteWriter p(payload);
            p.u32(f.input.keysHeld);
            p.u32(f.input.keysPressed);
            entry(w, KEYS, payload);
            lastHeld = f.input.keysHeld;
            lastPressed = f.input.keysPressed;
        }
        // Compared by their bits: a negative zero is a change too.
        if (std::memcmp(&f.input.pointerPosition, &lastPosition, sizeof lastPosition) != 0) {
            payload.clear();
            ByteWriter p(payload);
            p.f32(f.input.pointerPosition.x);
            p.f32(f.input.pointerPosition.y);
            entry(w, POSITION, payload);
            lastPosition = f.input.pointerPosition;
        }
        w.u8(END_OF_FRAME);
    }
}

// The widest density a window can report: its highest --dpi scaled up to a display many
// times the phone's size.
constexpr float MAX_DPI = 1.0e6f;

// Rebuilds frames by applying entries to one running frame and copying it at each end mark. The
// caller must have bounded count already, since room for that many frames is reserved up front. On
// failure, frames may hold those read so far.
bool decodeFrames(ByteReader& r, uint32_t count, std::vector<ReplayFrame>& frames, std::string& error) {
    frames.clear();
    frames.reserve(count);
    ReplayFrame current;
    uint8_t buttons = 0;
    while (frames.size() < count) {
        const uint8_t tag = r.u8();
        if (r.failed()) break;
        if (tag == END_OF_FRAME) {
            // The buttons are kept as bits until the frame ends, so a frame without a BUTTONS
            // entry repeats those of the frame before.
            setButtons(current.input, buttons);
            frames.push_back(current);
            // Only the events and the screen mark are cleared; pointer, keys and buttons carry on
            // into the next frame.
            current.appEventCount = 0;
            current.screenChanged = false;
            continue;
        }
        const uint64_t length = r.varint();
        const uint8_t* payload = r.take(static_cast<size_t>(length));
        // No known entry comes near 64 bytes: the longest, a screen, takes 28. Leaving the loop
        // here makes the count check below report that the frames end early.
        if (payload == nullptr || length > 64) break;
        // Each payload gets a reader of its own, so a wrong entry cannot read into the one after
        // it.
        ByteReader p(payload, static_cast<size_t>(length));
        switch (tag) {
            case BUTTONS: buttons = p.u8(); break;
            case POSITION:
                current.input.pointerPosition.x = p.f32();
                current.input.pointerPosition.y = p.f32();
                break;
            case APP_EVENT: {
                const uint8_t event = p.u8();
                // The three events are 0 to 2, and the second test keeps the index inside the
                // frame's fixed array.
                if (event > 2 || current.appEventCount >= ReplayFrame::MAX_APP_EVENTS) {
                    error = "damaged: frame " + std::to_string(frames.size()) + " has a bad application event";
                    return false;
                }
                current.appEvents[current.appEventCount++] = static_cast<engine::Engine::AppEvent>(event);
                break;
            }
            case KEYS:
                current.input.keysHeld = p.u32();
                current.input.keysPressed = p.u32();
                break;
            case SCREEN:
                current.screen = readScreen(p);
                current.screenChanged = true;
                // A window can be made smaller than it starts, never larger than it can draw.
                if (!p.failed() && !Replay::usableScreen(current.screen, 1)) {
                    error = "damaged: frame " + std::to_string(frames.size()) + " has a screen no window can have";
                    return false;
                }
                break;
            default:
                error = "frame " + std::to_string(frames.size()) + " holds input of a kind this version does not know (" +
                        std::to_string(tag) + ")";
                return false;
        }
        // A payload must be used up exactly. This catches both a short one, whose reads above have
        // failed, and one with bytes left over.
        if (p.failed() || p.remaining() != 0) {
            error = "damaged: an entry of frame " + std::to_string(frames.size()) + " has the wrong length";
            return false;
        }
    }
    if (frames.size() != count) {
        error = "damaged: the frames end after " + std::to_string(frames.size()) + " of " + std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace

// The safe area must lie wholly on the screen: on a height of 1920, a safe area from 60 with a
// height of 1800 ends at 1860 and passes, while one with a height of 1900 ends at 1960 and fails.
// The smallest side is the caller's choice, as the opening screen is held to a stricter one than
// later resizes.
bool Replay::usableScreen(const engine::Screen& s, int minSide) {
    const engine::Rect& safe = s.safeArea;
    for (float v : {safe.x, safe.y, safe.width, safe.height, s.dpi}) {
        if (!std::isfinite(v)) return false;
    }
    return s.width >= minSide && s.width <= engine::Screen::MAX_SIDE && s.height >= minSide &&
           s.height <= engine::Screen::MAX_SIDE && safe.x >= 0.0f && safe.y >= 0.0f && safe.width > 0.0f &&
           safe.height > 0.0f && safe.x + safe.width <= static_cast<float>(s.width) &&
           safe.y + safe.height <= static_cast<float>(s.height) && s.dpi > 0.0f && s.dpi <= MAX_DPI;
}

std::string Replay::checkRecordPath(const std::string& path) {
    if (path.empty()) return "the file has no name";
    std::error_code error;
    // Looks at a link itself and not at what it points to, so a link to an ordinary file is turned
    // down as well.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // Decided by the type and not by the error code, so that a path where nothing exists yet is
    // accepted. An empty answer means the path can be recorded to.
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular: return "";
        case std::filesystem::file_type::directory: return "'" + path + "' is a folder, not a file";
        case std::filesystem::file_type::symlink: return "'" + path + "' is a symbolic link, not a file";
        case std::filesystem::file_type::fifo: return "'" + path + "' is a pipe, not a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "'" + path + "' is a device, not a file";
        case std::filesystem::file_type::none: return "cannot look at '" + path + "': " + error.message();
        default: return "'" + path + "' is not a regular file";
    }
}

// Writes the parts in the order decode reads them; a change here needs the same change there and a
// new format version.
std::vector<uint8_t> Replay::encode() const {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    w.bytes(MAGIC, sizeof MAGIC);
    // The version is the only sign that a grid follows the start state, so it must agree with
    // hasGrid.
    w.u32(hasGrid ? FORMAT_VERSION_WITH_GRID : FORMAT_VERSION);
    w.text(gameVersion);
    w.i32(controlType);
    w.i32(dragSensitivity);
    w.u8(editor ? 1 : 0);
    writeScreen(w, screen);
    w.u32(static_cast<uint32_t>(startState.size()));
    w.bytes(startState.data(), startState.size());
    if (hasGrid) w.bytes(grid.cells(), StageGrid::CELLS);
    w.u32(static_cast<uint32_t>(frames.size()));
    // Encoded into a buffer of its own first, because the size of the stream stands before it in
    // the file.
    std::vector<uint8_t> stream;
    ByteWriter s(stream);
    encodeFrames(s, frames);
    w.u32(static_cast<uint32_t>(stream.size()));
    w.bytes(stream.data(), stream.size());
    w.u8(static_cast<uint8_t>(trailingEvents.size()));
    for (engine::Engine::AppEvent e : trailingEvents) w.u8(static_cast<uint8_t>(e));
    w.u64(finalHash);
    // Taken over all bytes so far, from the magic to the final hash, and added last, so it does
    // not cover itself.
    engine::Fnv1a sum;
    sum.addBytes(out.data(), out.size());
    w.u64(sum.value());
    return out;
}

// Fills replay as it goes, so after a false return its contents are partial and must not be used.
bool Replay::decode(const uint8_t* data, size_t size, Replay& replay, std::string& error) {
    // The least size is the magic, four bytes of version and eight of checksum. It is tested first
    // because the reads from both ends of the data below rely on it.
    if (size < sizeof MAGIC + 4 + 8 || std::memcmp(data, MAGIC, sizeof MAGIC) != 0) {
        error = "not a Brickstorm replay";
        return false;
    }
    ByteReader r(data + sizeof MAGIC, size - sizeof MAGIC);
    const uint32_t version = r.u32();
    // Compared before the checksum, so a file of another format is named as such and not called
    // damaged.
    if (version != FORMAT_VERSION && version != FORMAT_VERSION_WITH_GRID) {
        error = "replay format version " + std::to_string(version) + ", this game reads versions " +
                std::to_string(FORMAT_VERSION) + " and " + std::to_string(FORMAT_VERSION_WITH_GRID);
        return false;
    }
    // Everything but the last eight bytes is covered by the checksum at the end.
    engine::Fnv1a sum;
    sum.addBytes(data, size - 8);
    ByteReader tail(data + size - 8, 8);
    if (size < sizeof MAGIC + 4 + 8 || tail.u64() != sum.value()) {
        error = "damaged: the checksum does not match (cut short or changed)";
        return false;
    }
    replay.gameVersion = r.text();
    if (r.failed()) {
        error = "damaged: cut short in its header";
        return false;
    }
    // The match must be exact: a replay holds input and not results, so it repeats the game only
    // where the rules are the same.
    if (replay.gameVersion != GAME_VERSION) {
        error = "made by Brickstorm " + replay.gameVersion + "; this is Brickstorm " + GAME_VERSION +
                ", which plays only its own replays";
        return false;
    }
    replay.controlType = r.i32();
    replay.dragSensitivity = r.i32();
    replay.editor = r.u8() != 0;
    replay.screen = readScreen(r);
    // The window opens at this size: held to what --window takes.
    if (!r.failed() && !usableScreen(replay.screen, engine::Screen::MIN_SIDE)) {
        error = "damaged: its screen of " + std::to_string(replay.screen.width) + "x" +
                std::to_string(replay.screen.height) + " is not one the game plays on (each side " +
                std::to_string(engine::Screen::MIN_SIDE) + " to " + std::to_string(engine::Screen::MAX_SIDE) +
                ", the safe area on it)";
        return false;
    }
    const uint32_t stateSize = r.u32();
    // state and stream point into data and may be null until the joint check further down; they
    // are copied or read only after it.
    const uint8_t* state = r.take(stateSize);
    replay.hasGrid = version == FORMAT_VERSION_WITH_GRID;
    if (replay.hasGrid) {
        const uint8_t* cells = r.take(StageGrid::CELLS);
        if (cells == nullptr) {
            error = "damaged: its parts do not add up";
            return false;
        }
        for (int k = 0; k < StageGrid::CELLS; ++k) {
            // Bytes are read as signed cell codes, so 255 stands for -1. Each one is checked
            // before it enters the grid.
            if (!StageGrid::isCellCode(static_cast<int8_t>(cells[k]))) {
                error = "damaged: cell " + std::to_string(k) + " of its stage holds " + std::to_string(cells[k]) +
                        ", no cell of the stage files' legend";
                return false;
            }
            // Cells lie row by row: the cell at index COLUMNS is the first of row 1.
            replay.grid.set(k / StageGrid::COLUMNS, k % StageGrid::COLUMNS, static_cast<int8_t>(cells[k]));
        }
    }
    const uint32_t frameCount = r.u32();
    const uint32_t streamSize = r.u32();
    const uint8_t* stream = r.take(streamSize);
    if (r.failed() || state == nullptr || stream == nullptr) {
        error = "damaged: its parts do not add up";
        return false;
    }
    replay.startState.assign(state, state + stateSize);
    // Both limits on the count must come before decodeFrames, which reserves memory for it.
    if (frameCount > MAX_FRAMES) {
        error = "it holds " + std::to_string(frameCount) + " frames; the game records " +
                std::to_string(MAX_FRAMES) + " at most (an hour)";
        return false;
    }
    // A frame takes at least one byte, which bounds what a damaged count can ask for.
    if (frameCount > streamSize) {
        error = "damaged: " + std::to_string(frameCount) + " frames in " + std::to_string(streamSize) + " bytes";
        return false;
    }
    // Limited to the stream's own bytes, so damaged frames cannot run on into the trailing events
    // or the hash.
    ByteReader frames(stream, streamSize);
    if (!decodeFrames(frames, frameCount, replay.frames, error)) return false;
    const uint8_t trailing = r.u8();
    replay.trailingEvents.clear();
    // Stops at the first failed read; the check after the hash then reports it.
    for (uint8_t i = 0; i < trailing && !r.failed(); ++i) {
        const uint8_t e = r.u8();
        if (e > 2) {
            error = "damaged: a bad application event at the end";
            return false;
        }
        replay.trailingEvents.push_back(static_cast<engine::Engine::AppEvent>(e));
    }
    replay.finalHash = r.u64();
    // The reader also spans the checksum, so exactly its eight bytes must be left. More would mean
    // data that no part accounts for.
    if (r.failed() || r.remaining() != 8) {
        error = "damaged: its parts do not add up";
        return false;
    }
    return true;
}

bool Replay::save(const std::string& path, std::string& error) const {
    // Looked at again: what is at the path may have changed since the command line was read.
    error = checkRecordPath(path);
    if (!error.empty()) return false;
    const std::vector<uint8_t> bytes = encode();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A failure here is not reported on its own; without the folder, the write that follows fails
    // and gives the error.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return SaveFile::writeBytes(path, bytes.data(), bytes.size(), error);
}

bool Replay::load(const std::string& path, Replay& replay, std::string& error) {
    std::vector<uint8_t> bytes;
    // The size limit is handed to the reader, so it applies before any decoding. A missing file
    // gets its message here, while a refused one keeps the reason readBytes gave.
    switch (SaveFile::readBytes(path, MAX_FILE_BYTES, bytes, error)) {
        case SaveFile::ReadResult::MISSING: error = "no such file"; return false;
        case SaveFile::ReadResult::REFUSED: return false;
        case SaveFile::ReadResult::READ: break;
    }
    return decode(bytes.data(), bytes.size(), replay, error);
}
