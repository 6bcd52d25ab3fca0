#include "engine/sdl/SdlOptions.h"

#include <algorithm>
#include <cstdio>

namespace engine {

bool SdlOptions::parseSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

bool SdlOptions::parseRect(const std::string& text, Rect& rect) {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &x, &y, &w, &h, &tail) != 4) return false;
    if (x < 0 || y < 0 || w <= 0 || h <= 0) return false;
    rect = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool SdlOptions::parseInputMode(const std::string& text, InputMode& mode) {
    if (text == "mouse") {
        mode = InputMode::MOUSE;
    } else if (text == "touch") {
        mode = InputMode::TOUCH;
    } else {
        return false;
    }
    return true;
}

bool SdlOptions::parseDpi(const std::string& text, float& dpi) {
    float value = 0.0f;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f%c", &value, &tail) != 1 || !(value >= 50.0f && value <= 1000.0f)) return false;
    dpi = value;
    return true;
}

float SdlOptions::screenDpi(int drawableWidth, int drawableHeight) const {
    const float scale = std::min(static_cast<float>(drawableWidth) / static_cast<float>(phoneWidth),
                                 static_cast<float>(drawableHeight) / static_cast<float>(phoneHeight));
    return phoneDpiOrDefault() * scale;
}

}  // namespace engine
