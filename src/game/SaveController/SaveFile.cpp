#include "game/SaveController/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

constexpr char BOM[] = "\xEF\xBB\xBF";
constexpr size_t BOM_SIZE = 3;
// A temporary file is the save file's name, this and six random letters or digits.
constexpr char TEMPORARY_INFIX[] = ".tmp.";
constexpr int TEMPORARY_SUFFIX_SIZE = 6;
constexpr char TEMPORARY_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string errnoText(int error) { return std::generic_category().message(error); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_Fd; }
    void reset(int fd) {
        if (m_Fd >= 0) ::close(m_Fd);
        m_Fd = fd;
    }
    // Closing can report a late write error, so the writer closes explicitly and checks.
    int release() {
        const int fd = m_Fd;
        m_Fd = -1;
        return fd;
    }

private:
    int m_Fd;
};

bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string tooLarge(size_t maxSize) { return "it is larger than " + std::to_string(maxSize) + " bytes"; }

using ReadResult = SaveFile::ReadResult;

// Opens only a regular file of at most maxSize bytes. O_NOFOLLOW: a link planted in the
// folder could point anywhere (a device, a huge file). O_NONBLOCK: opening a pipe for
// reading would otherwise wait for a writer forever.
ReadResult openRegularFile(int folder, const std::string& name, size_t maxSize, FileDescriptor& fd,
                           off_t& fileSize, std::string& reason) {
    const int opened = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        // ENOTDIR: a part of the folder's path is a file, so no save file can be there either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::MISSING;
        reason = errno == ELOOP ? "it is a symbolic link" : errnoText(errno);
        return ReadResult::REFUSED;
    }
    fd.reset(opened);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        reason = errnoText(errno);
        return ReadResult::REFUSED;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
        return ReadResult::REFUSED;
    }
    if (static_cast<uint64_t>(info.st_size) > maxSize) {
        reason = tooLarge(maxSize);
        return ReadResult::REFUSED;
    }
    fileSize = info.st_size;
    return ReadResult::READ;
}

// Reads into a buffer one byte larger than allowed, so a file that grew after the size check
// is still refused.
ReadResult readUpTo(int fd, size_t maxSize, void* buffer, size_t capacity, size_t& size, std::string& reason) {
    char* out = static_cast<char*>(buffer);
    size = 0;
    while (size < capacity) {
        const ssize_t n = ::read(fd, out + size, capacity - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errnoText(errno);
            return ReadResult::REFUSED;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
    }
    if (size > maxSize) {
        reason = tooLarge(maxSize);
        return ReadResult::REFUSED;
    }
    return ReadResult::READ;
}

ReadResult readLimited(int folder, const std::string& name, size_t maxSize, void* buffer, size_t capacity,
                       size_t& size, std::string& reason) {
    FileDescriptor fd(-1);
    off_t fileSize = 0;
    const ReadResult opened = openRegularFile(folder, name, maxSize, fd, fileSize, reason);
    if (opened != ReadResult::READ) return opened;
    return readUpTo(fd.get(), maxSize, buffer, capacity, size, reason);
}

// A fresh name, as mkstemp makes one, but inside a folder descriptor. O_CREAT | O_EXCL with
// O_NOFOLLOW: no link or file planted under a guessable name is ever opened, and two writers
// never share a temporary file, so the name only needs to differ from one write to the next.
int createTemporaryFile(int folder, const std::string& name, std::string& temporary) {
    uint64_t bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<uint64_t>(::getpid()) << 40);
    constexpr uint64_t LETTER_COUNT = sizeof TEMPORARY_LETTERS - 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // splitmix64: neighbouring clock readings give unrelated names.
        bits += 0x9E3779B97F4A7C15ULL;
        uint64_t mixed = bits;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
        mixed ^= mixed >> 31;
        temporary = name + TEMPORARY_INFIX;
        for (int i = 0; i < TEMPORARY_SUFFIX_SIZE; ++i, mixed /= LETTER_COUNT) {
            temporary.push_back(TEMPORARY_LETTERS[mixed % LETTER_COUNT]);
        }
        const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

// Makes a rename survive a power cut. Some file systems refuse to sync a folder; the file is
// complete and in place either way, so that is not a failure of the save.
void syncFolder(int folder, const std::string& name) {
    if (folder != AT_FDCWD) {
        ::fsync(folder);
        return;
    }
    FileDescriptor opened(::open(folderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() >= 0) ::fsync(opened.get());
}

bool writeBytesIn(int folder, const std::string& name, const void* data, size_t size, std::string& reason) {
    std::string temporary;
    FileDescriptor fd(createTemporaryFile(folder, name, temporary));
    if (fd.get() < 0) {
        reason = "cannot create its temporary file: " + errnoText(errno);
        return false;
    }
    const char* step = nullptr;
    if (!writeAll(fd.get(), static_cast<const char*>(data), size)) {
        step = "write";
    } else if (::fsync(fd.get()) != 0) {
        step = "flush";
    } else if (::close(fd.release()) != 0) {
        step = "close";
    } else if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        step = "rename";
    }
    if (step != nullptr) {
        reason = std::string(step) + " failed: " + errnoText(errno);
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    syncFolder(folder, name);
    return true;
}

ReadResult readTextIn(int folder, const std::string& name, std::string& text, std::string& reason) {
    text.clear();
    // One byte more than allowed tells a file that grew after the check; on the stack, so a
    // read costs no allocation.
    char raw[SaveFile::SIZE_MAX_BYTES + 1];
    size_t size = 0;
    const ReadResult result = readLimited(folder, name, SaveFile::SIZE_MAX_BYTES, raw, sizeof raw, size, reason);
    if (result != ReadResult::READ) return result;
    const size_t start = size >= BOM_SIZE && std::memcmp(raw, BOM, BOM_SIZE) == 0 ? BOM_SIZE : 0;
    for (size_t i = start; i < size; ++i) {
        if (raw[i] != ',') text.push_back(raw[i]);
    }
    return ReadResult::READ;
}

}  // namespace

SaveFile::ReadResult SaveFile::readText(const std::string& path, std::string& text, std::string& reason) {
    return readTextIn(AT_FDCWD, path, text, reason);
}

SaveFile::ReadResult SaveFile::readText(int folder, const std::string& name, std::string& text,
                                        std::string& reason) {
    return readTextIn(folder, name, text, reason);
}

bool SaveFile::parse(const std::string& text, int64_t& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && isWhite(text[begin])) ++begin;
    while (end > begin && isWhite(text[end - 1])) --end;
    // from_chars takes a "-" of its own but no "+", and a "+" may not be followed by a "-".
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin == end || text[begin] < '0' || text[begin] > '9') return false;
    }
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    int64_t parsed = 0;
    const std::from_chars_result result = std::from_chars(first, last, parsed, 10);
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = parsed;
    return true;
}

bool SaveFile::parse(const std::string& text, int32_t& value) {
    int64_t wide = 0;
    if (!parse(text, wide)) return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(wide);
    return true;
}

std::string SaveFile::format(int64_t value) {
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    std::string bytes(BOM, BOM_SIZE);
    bytes.append(digits, result.ptr);
    return bytes;
}

bool SaveFile::write(const std::string& path, int64_t value, std::string& reason) {
    const std::string bytes = format(value);
    return writeBytesIn(AT_FDCWD, path, bytes.data(), bytes.size(), reason);
}

bool SaveFile::write(int folder, const std::string& name, int64_t value, std::string& reason) {
    const std::string bytes = format(value);
    return writeBytesIn(folder, name, bytes.data(), bytes.size(), reason);
}

bool SaveFile::writeBytes(const std::string& path, const void* data, size_t size, std::string& reason) {
    return writeBytesIn(AT_FDCWD, path, data, size, reason);
}

bool SaveFile::writeBytes(int folder, const std::string& name, const void* data, size_t size, std::string& reason) {
    return writeBytesIn(folder, name, data, size, reason);
}

SaveFile::ReadResult SaveFile::readBytes(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes,
                                         std::string& reason) {
    bytes.clear();
    FileDescriptor fd(-1);
    off_t fileSize = 0;
    const ReadResult opened = openRegularFile(AT_FDCWD, path, maxSize, fd, fileSize, reason);
    if (opened != ReadResult::READ) return opened;
    bytes.resize(static_cast<size_t>(fileSize) + 1);
    size_t size = 0;
    const ReadResult result = readUpTo(fd.get(), maxSize, bytes.data(), bytes.size(), size, reason);
    if (result != ReadResult::READ) {
        bytes.clear();
        return result;
    }
    bytes.resize(size);
    return ReadResult::READ;
}

bool SaveFile::isTemporaryFileOf(const std::string& entry, const std::string& fileName) {
    if (entry.compare(0, fileName.size(), fileName) != 0) return false;
    const std::string rest = entry.substr(std::min(entry.size(), fileName.size()));
    const size_t infix = std::strlen(TEMPORARY_INFIX);
    return rest == ".tmp" ||
           (rest.size() == infix + TEMPORARY_SUFFIX_SIZE && rest.compare(0, infix, TEMPORARY_INFIX) == 0);
}
