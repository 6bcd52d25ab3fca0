#pragma once

#include <string>

namespace engine {

// The numbers a person types, on the command line or in a script, read strictly: the whole
// text is one finite number inside the range, or the reason it is not is given in words.
struct NumberRange {
    double min;
    double max;
    bool whole;  // no fraction allowed
};

// "" when `text` is a number in `range` (written to `out`), else what is wrong with it.
std::string readNumber(const std::string& text, NumberRange range, double& out);
// The same for whole numbers that fit in a long long.
std::string readWholeNumber(const std::string& text, double min, double max, long long& out);
// A number as a person writes it: 16384, 0.5, 1e+06.
std::string numberText(double value);

}  // namespace engine
