/*
 * Turns typed text into checked numbers and numbers into text. Reading parses first, then checks
 * the range, and writes the result only when both succeed.
 */
#include "engine/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string numberText(double value) {
    char buffer[32];
    // Keeps ten significant digits: 0.5 gives 0.5 and 1e10 gives 1e+10.
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string readNumber(const std::string& text, NumberRange range, double& out) {
    const std::string quoted = "'" + text + "'";
    // strtod would skip leading white space, so it is refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return quoted + " is not a number";
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Parsing must reach the end of the text: "5x" stops at the x and is refused.
    if (*end != '\0') return quoted + " is not a number";
    const std::string problem = errno == ERANGE ? checkRange(HUGE_VAL, range) : checkRange(value, range);
    if (!problem.empty()) return quoted + problem;
    out = value;
    return "";
}

std::string checkRange(double value, NumberRange range) {
    if (std::isfinite(value) && range.whole && value != std::floor(value)) return " is not a whole number";
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= range.min && value <= range.max)) {
        return " is outside " + numberText(range.min) + " to " + numberText(range.max);
    }
    return "";
}

std::string readWholeNumber(const std::string& text, double min, double max, long long& out) {
    double value = 0.0;
    std::string error = readNumber(text, {min, max, true}, value);
    // The range check comes before the cast, so min and max must themselves fit in a long long.
    if (error.empty()) out = static_cast<long long>(value);
    return error;
}

}  // namespace engine
