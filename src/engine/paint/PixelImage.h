#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of an image's pixels, origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// RGBA pixels, eight bits a channel, not premultiplied, rows from the top. What the painter
// paints into and what a backend uploads as one texture.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4; }
    const uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
};

}  // namespace engine
