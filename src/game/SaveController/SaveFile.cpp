#include "game/SaveController/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

constexpr char BOM[] = "\xEF\xBB\xBF";
constexpr size_t BOM_SIZE = 3;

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

}  // namespace

bool SaveFile::readText(const std::string& path, std::string& text) {
    text.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    std::string raw;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        raw.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = raw.compare(0, BOM_SIZE, BOM) == 0 ? BOM_SIZE : 0;
    for (size_t i = start; i < raw.size(); ++i) {
        if (raw[i] != ',') text.push_back(raw[i]);
    }
    return true;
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
    return writeBytes(path, bytes.data(), bytes.size(), reason);
}

bool SaveFile::writeBytes(const std::string& path, const void* data, size_t size, std::string& reason) {
    const std::string temporary = path + ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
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
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "rename";
    }
    if (step != nullptr) {
        reason = std::string(step) + " failed: " + errnoText(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself survive a power cut. Some file systems refuse to sync a folder;
    // the file is complete and in place either way, so that is not a failure of the save.
    FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

SaveFile::ReadResult SaveFile::readBytes(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes,
                                         std::string& reason) {
    bytes.clear();
    // O_NOFOLLOW: a link planted in the folder could point anywhere. O_NONBLOCK: a pipe
    // would otherwise wait for a writer forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::MISSING;
        reason = errno == ELOOP ? "it is a symbolic link" : errnoText(errno);
        return ReadResult::REFUSED;
    }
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
        reason = "it is larger than " + std::to_string(maxSize) + " bytes";
        return ReadResult::REFUSED;
    }
    // One byte more than allowed tells a file that grew after the check.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errnoText(errno);
            bytes.clear();
            return ReadResult::REFUSED;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
    }
    if (size > maxSize) {
        reason = "it is larger than " + std::to_string(maxSize) + " bytes";
        bytes.clear();
        return ReadResult::REFUSED;
    }
    bytes.resize(size);
    return ReadResult::READ;
}
