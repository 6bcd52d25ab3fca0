// Paints the program's icon with the game's own painter at the sizes desktops look for, as
// the icon theme's folders: OUT/hicolor/NxN/apps/NAME.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/paint/PixelImage.h"
#include "engine/sdl/PngWriter.h"
#include "game/GamePictures.h"

int main(int argc, char** argv) {
    // The program's own name counts as an argument, hence three. Wrong usage returns 2 and a
    // failed write returns 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: brickstorm-write-icons OUT_DIR NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    // Each size is painted afresh into its own square image, not scaled from another.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = out / "hicolor" / (side + "x" + side) / "apps";
        // Taking an error code keeps create_directories from throwing. It isn't looked at: the
        // result of the write below decides.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        engine::PixelImage image(size, size);
        GamePictures::paintIcon(image);
        const std::string path = (folder / (name + ".png")).string();
        // The first failure ends the run, and icons already written stay.
        if (!engine::PngWriter::write(path, size, size, image.pixels.data())) {
            std::fprintf(stderr, "brickstorm-write-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
