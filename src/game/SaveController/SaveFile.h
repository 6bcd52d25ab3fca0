#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One save file on disk: a UTF-8 byte-order mark and a decimal integer, nothing else.
class SaveFile {
public:
    // The whole file with a leading byte-order mark skipped and every "," removed; false
    // when the file can't be opened or read.
    static bool readText(const std::string& path, std::string& text);

    // A signed decimal integer with optional white space around it and one leading sign.
    // False for anything else, or for a value outside the type.
    static bool parse(const std::string& text, int64_t& value);
    static bool parse(const std::string& text, int32_t& value);

    // The exact bytes a value is stored as.
    static std::string format(int64_t value);

    // Replaces the file in one step: the bytes go to a temporary file in the same folder,
    // which is flushed to storage and then renamed over the old file. A crash or a full disk
    // leaves either the old file or the new one, never a part of either. On failure the old
    // file is kept, the temporary file removed, and `reason` says what went wrong.
    static bool write(const std::string& path, int64_t value, std::string& reason);
    // The same for any bytes: the snapshot of a paused game goes to disk this way too.
    static bool writeBytes(const std::string& path, const void* data, size_t size, std::string& reason);

    enum class ReadResult { READ, MISSING, REFUSED };
    // The whole of a regular file of at most `maxSize` bytes, never through a symbolic link.
    // MISSING is a file that does not exist; anything else that fails is REFUSED with `reason`.
    static ReadResult readBytes(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes,
                                std::string& reason);
};
