#pragma once

#include <string>

// A fresh folder of its own under the system's temporary folder ($TMPDIR, else /tmp), removed
// with everything in it at the end. A folder that can't be made is an error, thrown as
// std::runtime_error naming the place and the reason: a run that falls back to some other
// folder would write its save files where nobody expects them.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_Path; }
    std::string file(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};
