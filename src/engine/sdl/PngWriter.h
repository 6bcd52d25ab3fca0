#pragma once
// Writes screenshots as PNG through libpng. Any platform with libpng 1.6 or later.

#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
public:
    // `rgba` holds height rows of width pixels, top row first, 4 bytes per pixel (R, G, B, A).
    static bool write(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace engine
