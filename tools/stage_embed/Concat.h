#pragma once

#include <sstream>
#include <string>

// Glues values into one string; the tools' stand-in for a formatting library.
template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
