#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One save file on disk: a UTF-8 byte-order mark and a decimal integer, nothing else.
//
// The calls that take a `folder` name the file by `name` inside the folder that descriptor
// holds, wherever the folder has been moved since it was opened; the others by its path.
class SaveFile {
public:
    // A save file is a few bytes; anything longer was not written by the game.
    static constexpr size_t SIZE_MAX_BYTES = 64;

    enum class ReadResult { READ, MISSING, REFUSED };

    // The whole file with a leading byte-order mark skipped and every "," removed. Only a
    // regular file of at most SIZE_MAX_BYTES is read, and never through a symbolic link or by
    // waiting on a pipe: anything else is REFUSED with `reason` saying why. MISSING is a file
    // that does not exist, which is no fault.
    static ReadResult readText(const std::string& path, std::string& text, std::string& reason);
    static ReadResult readText(int folder, const std::string& name, std::string& text, std::string& reason);

    // A signed decimal integer with optional white space around it and one leading sign.
    // False for anything else, or for a value outside the type.
    static bool parse(const std::string& text, int64_t& value);
    static bool parse(const std::string& text, int32_t& value);

    // The exact bytes a value is stored as.
    static std::string format(int64_t value);

    // Replaces the file in one step: the bytes go to a temporary file of a fresh name in the
    // same folder, created for this write alone (never an existing file or link), flushed to
    // storage and then renamed over the old file. A crash or a full disk leaves either the old
    // file or the new one, never a part of either. On failure the old file is kept, the
    // temporary file removed, and `reason` says what went wrong.
    static bool write(const std::string& path, int64_t value, std::string& reason);
    static bool write(int folder, const std::string& name, int64_t value, std::string& reason);
    // The same for any bytes: the snapshot of a paused game goes to disk this way too.
    static bool writeBytes(const std::string& path, const void* data, size_t size, std::string& reason);
    static bool writeBytes(int folder, const std::string& name, const void* data, size_t size, std::string& reason);

    // The whole of a regular file of at most `maxSize` bytes, never through a symbolic link.
    // MISSING is a file that does not exist; anything else that fails is REFUSED with `reason`.
    static ReadResult readBytes(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes,
                                std::string& reason);

    // Whether `entry` is a temporary file that a write of the save file `fileName` leaves
    // behind when it is cut short (this version's names and the plain "NAME.tmp" of old).
    static bool isTemporaryFileOf(const std::string& entry, const std::string& fileName);
};
