/*
 * Creates a uniquely named folder under the system's temporary path on construction and deletes
 * the whole tree on destruction.
 */
#include "sim/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string where = tmpdir != nullptr ? std::string("TMPDIR ") + tmpdir : std::string("the temporary folder");
        throw std::runtime_error("cannot make a temporary data folder: " + where + ": " + error.message());
    }
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (parent / "brickstorm-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        const std::string reason = std::generic_category().message(errno);
        throw std::runtime_error("cannot make a temporary data folder in " + parent.string() + ": " + reason);
    }
    m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}
