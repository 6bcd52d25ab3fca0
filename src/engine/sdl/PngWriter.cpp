/*
 * Encodes one block of RGBA pixels as a PNG file through libpng's simplified API.
 */
#include "engine/sdl/PngWriter.h"

#include <png.h>

namespace engine {

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The stride is positive, so the first row in memory becomes the top of the picture.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba, width * 4, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace engine
