/*
 * Takes a non-blocking exclusive flock on a folder through one open descriptor, which serves as
 * both the lock and the handle to that folder. Closing the descriptor is what lets the lock go.
 */
#include "game/SaveController/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

SaveFolderLock::Result SaveFolderLock::acquire(const std::string& folder, std::string& reason) {
    release();
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)reason;
    return Result::HELD;
#else
    m_Fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_Fd < 0) {
        reason = std::generic_category().message(errno);
        return Result::UNAVAILABLE;
    }
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) == 0) return Result::HELD;
    // Kept before release(), whose close may overwrite errno.
    const int error = errno;
    release();
    if (error == EWOULDBLOCK) return Result::TAKEN_BY_ANOTHER;
    reason = std::generic_category().message(error);
    return Result::UNAVAILABLE;
#endif
}

void SaveFolderLock::release() {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
}

bool SaveFolderLock::isAt(const std::string& path) const {
    if (m_Fd < 0) return false;
    struct stat held {};
    struct stat named {};
    if (::fstat(m_Fd, &held) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    // Device and inode together identify the folder itself, so another one made under the same
    // path compares unequal.
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
