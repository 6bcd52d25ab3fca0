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
// "" when `value` is in `range`, else the end of a sentence about it: " is outside 0 to 9".
std::string checkRange(double value, NumberRange range);
// The same for whole numbers that fit in a long long.
std::string readWholeNumber(const std::string& text, double min, double max, long long& out);
// A whole number into an integer of any type (whose range must hold [min, max]); `out` is
// left as it was when the text is refused.
template <typename Integer>
std::string readWholeInto(const std::string& text, double min, double max, Integer& out) {
    long long value = 0;
    std::string error = readWholeNumber(text, min, max, value);
    if (error.empty()) out = static_cast<Integer>(value);
    return error;
}
// A number as a person writes it: 16384, 0.5, 1e+06.
std::string numberText(double value);

}  // namespace engine
