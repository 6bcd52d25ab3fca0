// The real game binary in a window on a virtual display: a short scenario from the menu to a
// launched ball, then the screenshot is checked against where the stage's blocks and the
// racket must be.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brickstorm/StageData.h"
#include "game/Object/ColorTable.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first

    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool readPng(const std::string& path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double numberAfter(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? 0.0 : std::atof(json.c_str() + at + key.size() + 3);
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
        m_Dir = std::filesystem::path(testing::TempDir()) / ("brickstorm-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "data");
    }

    // A scenario of tests/sdl with its data folder filled in, ready to run.
    std::string scenario(const std::string& name) {
        std::string script = readFile(std::string(SCENARIOS) + "/" + name);
        const size_t at = script.find("@DATA_DIR@");
        if (at != std::string::npos) script.replace(at, 10, (m_Dir / "data").string());
        const std::string path = (m_Dir / name).string();
        std::ofstream(path) << script;
        return path;
    }

    // Runs the game in a window on a virtual display; the exit code of the scenario.
    int play(const std::string& script, const std::string& extra, const std::string& out,
             const std::string& environment = "") {
        const std::string command = environment + " xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(GAME) +
                                    " --window 1080x2400 --ads off --script " + script + " " + extra + " > " + out +
                                    " 2>&1";
        return std::system(command.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::filesystem::path m_Dir;
};

TEST_F(WindowPlay, TheScreenshotShowsTheStageAndTheRacket) {
    const std::string shot = (m_Dir / "play.png").string();
    const std::string out = (m_Dir / "out.json").string();
    ASSERT_EQ(play(scenario("launch.scn"), "--screenshot " + shot, out), 0) << readFile(out);
    Image image;
    ASSERT_TRUE(readPng(shot, image));
    std::string json = readFile(out);
    json = json.substr(json.find("{\"RacketClass"));
    const double size = numberAfter(json, "Global.m_Camera.orthographicSize");
    const double limitY = numberAfter(json, "Global.m_LimitY");
    ASSERT_GT(size, 0.0);

    // World to screenshot pixels: the camera is centred on the origin, half the height is size.
    const double perUnit = image.height / (2.0 * size);
    auto pixelOf = [&](double x, double y, int& px, int& py) {
        px = static_cast<int>(image.width / 2.0 + x * perUnit);
        py = static_cast<int>(image.height / 2.0 - y * perUnit);
    };

    const char* design = StageData::designText(StageData::Set::NORMAL, 0);
    int checked = 0;
    for (int j = 0; j < 50; j += 1) {
        for (int i = 0; i < 45; i += 3) {
            const int code = StageData::cellCode(design[j * 45 + i]);
            int px = 0, py = 0;
            pixelOf(-11.0 + 0.5 * i, limitY - 0.25 - 0.5 * j, px, py);
            const unsigned char* p = image.at(px, py);
            if (code == 0 || code == 20) continue;
            const engine::Color c = colorForCode(code);
            // The block picture is shaded, so its centre is the tint scaled by a brightness.
            const double tintMax = std::max({c.r, c.g, c.b});
            const double scale = std::max({p[0], p[1], p[2]}) / (255.0 * tintMax);
            ASSERT_GT(scale, 0.5) << "block " << j << "," << i << " is dark";
            ASSERT_LT(scale, 1.3) << "block " << j << "," << i << " is too bright";
            for (int k = 0; k < 3; ++k) {
                const double want = (&c.r)[k] * scale * 255.0;
                EXPECT_NEAR(p[k], want, 48.0) << "block " << j << "," << i << " channel " << k;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);

    int px = 0, py = 0;
    pixelOf(numberAfter(json, "RacketClass.m_RacketClass.posX"), numberAfter(json, "RacketClass.m_RacketClass.posY"),
            px, py);
    const unsigned char* racket = image.at(px, py);
    EXPECT_GT(racket[0] + racket[1] + racket[2], 3 * 180) << "the racket is white";
}

// Closing the window pauses the game first, as a phone does before it ends an app, so the
// pause's save keeps the stage and the settings.
TEST_F(WindowPlay, ClosingTheWindowMidStageKeepsTheStageAndSettings) {
    const std::string out = (m_Dir / "out.txt").string();
    ASSERT_EQ(play(scenario("persist_first.scn"), "", out), 0) << readFile(out);
    ASSERT_EQ(play(scenario("persist_second.scn"), "", out), 0) << readFile(out);
}

TEST_F(WindowPlay, AScriptWithoutADataFolderLeavesThePlayersSavesAlone) {
    const std::string out = (m_Dir / "out.txt").string();
    const std::filesystem::path home = m_Dir / "home";
    std::filesystem::create_directories(home);
    ASSERT_EQ(play(scenario("no_data_dir.scn"), "", out, "env -u XDG_DATA_HOME HOME=" + home.string()), 0)
        << readFile(out);
    EXPECT_FALSE(std::filesystem::exists(home / ".local/share/brickstorm")) << "the script wrote the player's saves";
}

}  // namespace
