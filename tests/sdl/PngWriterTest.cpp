/*
 * Writes a tiny image with the PNG writer and reads it back through libpng to compare the pixels,
 * then checks that a path in a missing folder is reported as a failure.
 */
#include "engine/sdl/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

TEST(PngWriter, WritesRowsTopFirstInRgbaOrder) {
    const int w = 3;
    const int h = 2;
    std::vector<uint8_t> pixels;
    // The pixels all differ, and so do the channels within a pixel: the fifth is 160, 196, 4, 255.
    // Swapped rows or channels therefore cannot go unnoticed.
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {uint8_t(i * 40), uint8_t(200 - i), uint8_t(i), 255});
    const std::string path = (std::filesystem::temp_directory_path() / "brickstorm_png_test.png").string();
    ASSERT_TRUE(engine::PngWriter::write(path, w, h, pixels.data()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, pixels);
    std::remove(path.c_str());
}

TEST(PngWriter, RefusesAnUnwritablePath) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(engine::PngWriter::write("/nonexistent-folder/x.png", 1, 1, pixel));
}

}  // namespace
