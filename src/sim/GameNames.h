#pragma once

#include <string>
#include <vector>

// The enumeration names scripts read and write, by value.
struct GameNames {
    static const std::vector<std::string>& gameStates();
    static const std::vector<std::string>& layouts();
    static const std::vector<std::string>& difficulties();
};
