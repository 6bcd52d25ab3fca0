#pragma once

#include <sstream>
#include <string>

// Glues values into one string; the tools' stand-in for a formatting library.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
    std::ostringstream out;
    (out << ... << pieces);
    return out.str();
}
