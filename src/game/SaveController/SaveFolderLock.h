#pragma once

#include <string>

// Keeps a second copy of the game from writing the same save files: an exclusive lock on the
// data folder itself, held while the game runs and let go with the process, however it ends.
// The lock is advisory (flock); only copies of the game ask for it.
//
// The browser build has no such locks and one storage mount per page: there the lock is
// always granted.
class SaveFolderLock {
public:
    enum class Result {
        HELD,              // this copy may write
        TAKEN_BY_ANOTHER,  // another copy holds the folder
        UNAVAILABLE,       // the folder can't be opened or locked; `reason` says why
    };

    SaveFolderLock() = default;
    ~SaveFolderLock() { release(); }
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Lets go of any folder held before.
    Result acquire(const std::string& folder, std::string& reason);
    void release();

    // An open descriptor of the folder held, which stays that folder wherever it is moved;
    // -1 when none is held (and always in the browser build).
    int folder() const { return m_Fd; }
    // Whether `path` still leads to the folder held. The lock binds the folder, not its name:
    // once the folder is moved or removed and another made in its place, another copy can
    // hold the new one.
    bool isAt(const std::string& path) const;

private:
    int m_Fd = -1;
};
