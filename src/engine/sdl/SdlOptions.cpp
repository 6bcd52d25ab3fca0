/*
 * Turns command-line text into the window's settings and works out the screen density from them.
 * The option table calls one parser for each option; a parser returns an empty string on success
 * or a message, and writes its target only when the whole text is valid. Limits that span two
 * options wait for check(), which therefore belongs after the last option has been read.
 */
#include "engine/sdl/SdlOptions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/NameText.h"
#include "engine/NumberText.h"
#include "engine/OptionTable.h"

namespace engine {

namespace {

// The numbers of "A<separator>B<separator>C", each whole and inside the range.
std::string readWholeNumbers(const std::string& text, char separator, size_t count, double min, double max,
                             std::vector<long long>& out) {
    out.clear();
    size_t start = 0;
    for (size_t k = 0; k < count; ++k) {
        const size_t end = k + 1 < count ? text.find(separator, start) : text.size();
        // A missing separator ends the loop without an error, so callers must also compare the
        // count: "0,63,1080" read for four numbers yields only 0 and 63. The last number takes all
        // the remaining text, extra separators included.
        if (end == std::string::npos) break;
        long long value = 0;
        const std::string error = readWholeNumber(text.substr(start, end - start), min, max, value);
        if (!error.empty()) return error;
        out.push_back(value);
        start = end + 1;
    }
    return "";
}

}  // namespace

std::string SdlOptions::parseSize(const std::string& text, int& width, int& height) {
    std::vector<long long> sides;
    const std::string error = readWholeNumbers(text, 'x', 2, MIN_SIDE, MAX_SIDE, sides);
    if (sides.size() != 2 || !error.empty()) {
        return "'" + text + "' is not a size such as 1080x2400, each side a whole number of pixels from " +
               std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE);
    }
    width = static_cast<int>(sides[0]);
    height = static_cast<int>(sides[1]);
    return "";
}

std::string SdlOptions::parseRect(const std::string& text, Rect& rect) {
    std::vector<long long> v;
    const std::string error = readWholeNumbers(text, ',', 4, 0, MAX_SIDE, v);
    if (v.size() != 4 || !error.empty()) {
        return "'" + text + "' is not a rectangle such as 0,63,1080,2253, in whole pixels from 0 to " +
               std::to_string(MAX_SIDE);
    }
    // The range already excludes negatives, so zero is the only empty case. It is refused because
    // hasSafeArea() would take such a rectangle as none given.
    if (v[2] == 0 || v[3] == 0) return "'" + text + "' has no area";
    rect = Rect{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
    return "";
}

std::string SdlOptions::parseInputMode(const std::string& text, InputMode& mode) {
    if (sameName(text, "mouse")) {
        mode = InputMode::MOUSE;
    } else if (sameName(text, "touch")) {
        mode = InputMode::TOUCH;
    } else {
        return "'" + text + "' is neither mouse nor touch";
    }
    return "";
}

// The callbacks capture this object by pointer, so it must stay at the same address for as long as
// the table may call them.
void SdlOptions::addOptionsTo(OptionTable& table) {
    table.add("--window", "WxH", "phone screen to emulate, in its pixels (1080x2400)",
              [this](const std::string& value) { return parseSize(value, phoneWidth, phoneHeight); });
    table.add("--safe-area", "x,y,w,h", "its safe area, origin bottom-left (whole screen)",
              [this](const std::string& value) { return parseRect(value, safeArea); });
    table.add("--dpi", "N", "its density in dots per inch, 50 to 1000 (400 for a phone 1080 wide)",
              [this](const std::string& value) { return parseDpi(value, phoneDpi); });
    table.add("--input", "mouse|touch", "mouse: editor keys and right button; touch: mouse is a finger",
              [this](const std::string& value) { return parseInputMode(value, inputMode); });
}

std::string SdlOptions::check() const {
    if (!hasSafeArea()) return "";
    // Touching the edge is allowed: 0,63,1080,2253 on 1080x2400 reaches 1080 across and 2316 up.
    if (safeArea.x + safeArea.width > static_cast<float>(phoneWidth) ||
        safeArea.y + safeArea.height > static_cast<float>(phoneHeight)) {
        return "--safe-area: the safe area reaches outside the " + std::to_string(phoneWidth) + "x" +
               std::to_string(phoneHeight) + " screen";
    }
    return "";
}

std::string SdlOptions::parseDpi(const std::string& text, float& dpi) {
    double value = 0.0;
    const std::string error = readNumber(text, {50.0, 1000.0, false}, value);
    // The lower bound of 50 keeps a parsed value apart from 0, which selects the default density.
    if (error.empty()) dpi = static_cast<float>(value);
    return error;
}

float SdlOptions::screenDpi(int drawableWidth, int drawableHeight) const {
    // The tighter side decides: 1080x2400 in a 1080x1200 drawable gives min(1, 0.5), so 400 dpi
    // becomes 200.
    const float scale = std::min(static_cast<float>(drawableWidth) / static_cast<float>(phoneWidth),
                                 static_cast<float>(drawableHeight) / static_cast<float>(phoneHeight));
    return phoneDpiOrDefault() * scale;
}

}  // namespace engine
