// The desktop game: Brickstorm in a window, with the mouse as the finger.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlOptions.h"
#include "engine/sdl/SdlPlatform.h"
#include "WindowScenarioHost.h"
#include "ads/SimulationSettings.h"
#include "game/Effects/Effects.h"
#include "game/GamePictures.h"
#include "game/GameScene.h"
#include "sim/ScenarioRunner.h"
#include "game/Object/BallClass.h"
#include "sim/AdOverlay.h"

namespace {

struct Args {
    engine::SdlOptions window;
    std::string dataDir;
    long frames = -1;  // until the window is closed
    std::string screenshot;
    bool bench = false;
    bool stress = false;
    bool stats = false;
    std::string script;
    ads::SimulationSettings ads;
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: brickstorm [options]\n"
                 "  --window WxH          phone screen to emulate, in its pixels (1080x2400)\n"
                 "  --safe-area x,y,w,h   its safe area, origin bottom-left (whole screen)\n"
                 "  --input mouse|touch   mouse: editor keys and right button; touch: mouse is a finger\n"
                 "  --data-dir PATH       save files here (~/.local/share/brickstorm)\n"
                 "  --frames N            run N frames, then quit\n"
                 "  --screenshot FILE     write the last frame as PNG before quitting\n"
                 "  --bench               run unpaced (960 frames unless --frames), effects on and off by turns,\n"
                 "                        and print the median frame times of both\n"
                 "  --stress              show every block and ball of the pools, to time the heaviest frame\n"
                 "  --stats               show the statistics from the start (F3 toggles them)\n"
                 "  --script FILE         play a scenario in the window (as brickstorm-sim script FILE)\n"
                 "  --ads SETTINGS        the simulated ad network: on (default), off, flaky, or items\n"
                 "keys: F3 statistics, F11 full screen, Escape back (mouse input)\n");
}

bool parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--window" && hasValue) {
            if (!engine::SdlOptions::parseSize(argv[++i], args.window.phoneWidth, args.window.phoneHeight)) return false;
        } else if (a == "--safe-area" && hasValue) {
            if (!engine::SdlOptions::parseRect(argv[++i], args.window.safeArea)) return false;
        } else if (a == "--input" && hasValue) {
            if (!engine::SdlOptions::parseInputMode(argv[++i], args.window.inputMode)) return false;
        } else if (a == "--data-dir" && hasValue) {
            args.dataDir = argv[++i];
        } else if (a == "--frames" && hasValue) {
            args.frames = std::atol(argv[++i]);
            if (args.frames <= 0) return false;
        } else if (a == "--screenshot" && hasValue) {
            args.screenshot = argv[++i];
        } else if (a == "--bench") {
            args.bench = true;
        } else if (a == "--stress") {
            args.stress = true;
        } else if (a == "--stats") {
            args.stats = true;
        } else if (a == "--script" && hasValue) {
            args.script = argv[++i];
        } else if (a == "--ads" && hasValue) {
            std::string error;
            if (!ads::SimulationSettings::parse(argv[++i], args.ads, error)) {
                std::fprintf(stderr, "brickstorm: %s\n", error.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "brickstorm: unknown or incomplete option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Only the displays the environment names: left to itself SDL would fall back to drivers
// without a screen and run a window nobody sees. SDL_VIDEODRIVER still chooses any driver.
bool startVideo(std::string& why) {
    if (environment("SDL_VIDEODRIVER").empty()) {
        std::string drivers;
        if (!environment("DISPLAY").empty()) drivers = "x11";
        if (!environment("WAYLAND_DISPLAY").empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            why = " (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string(": ") + SDL_GetError();
        return false;
    }
    return true;
}

// Lays every world sprite of the pools out in a grid over the field, the heaviest picture
// the game can ask for.
void showEverything(engine::Engine& engine) {
    int blocks = 0;
    int balls = 0;
    for (const auto& object : engine.scene().objects()) {
        if (object->sprite() == "block") {
            object->setPosition({static_cast<float>(blocks % 91) * 0.5f - 22.5f, 25.0f - static_cast<float>(blocks / 91) * 0.5f, 0.0f});
            object->setColor({0.3f + 0.07f * static_cast<float>(blocks % 10), 0.6f, 1.0f - 0.008f * static_cast<float>(blocks % 91), 1.0f});
            object->setActive(true);
            ++blocks;
        } else if (object->sprite() == "ball") {
            object->setPosition({static_cast<float>(balls % 60) * 0.7f - 21.0f, -26.0f - static_cast<float>(balls / 60) * 0.7f, 0.0f});
            object->setActive(true);
            ++balls;
        }
    }
    engine.mainCamera().orthographicSize = 55.0f;
    engine.mainCamera().position = {0.0f, -5.0f};
    std::printf("stress: %d blocks, %d balls shown\n", blocks, balls);
}

// Plays a scenario in the window; the script starts the game itself. Returns the scenario's
// exit code.
int runScript(const Args& args, engine::Engine& engine, engine::SdlBackend& backend, engine::SdlPlatform& platform,
              bool& closed) {
    std::ifstream file(args.script);
    if (!file) {
        std::fprintf(stderr, "brickstorm: cannot open scenario '%s'\n", args.script.c_str());
        return 2;
    }
    WindowScenarioHost host(engine, backend, platform);
    backend.setScriptedInput(true);
    host.adSettings() = args.ads;
    ScenarioRunner runner(host, std::cout, std::cerr);
    runner.addFrameHook([&] {
        if (!closed && !backend.pollEvents(engine)) closed = true;
    });
    return runner.run(file);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    // In the window the player closes full-screen ads; --ads may hand that to the script.
    args.ads.m_player = ads::SimulationSettings::Player::Manual;
    args.window.pictures = GamePictures::add;
    if (!parse(argc, argv, args)) {
        usage(stderr);
        return 1;
    }
    if (args.bench) {
        args.window.pacing = false;
        if (args.frames < 0) args.frames = 960;
    }
    std::string why;
    if (!startVideo(why)) {
        std::fprintf(stderr,
                     "brickstorm: no display to open a window on%s; to watch the bot play without one, run "
                     "brickstorm-sim stages --bot --set normal --stages 0-4\n",
                     why.c_str());
        return 2;
    }

    int status = 0;
    {
        engine::SdlBackend backend(args.window);
        std::string error;
        if (!backend.open(error)) {
            std::fprintf(stderr, "brickstorm: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        engine::SdlPlatform platform(args.dataDir, args.window.inputMode == engine::SdlOptions::InputMode::MOUSE);
        engine::Engine engine(backend, platform);
        engine.log().setEcho(true);
        engine::SdlAudioOutput audio;
        audio.open();
        engine.setAudioOutput(&audio);

        if (args.script.empty()) {
            GameScene::resetStatics();
            GameScene::build(engine, args.ads);
        }
        AdOverlay adOverlay;
        backend.setOverlayDrawer([&](engine::SdlRenderer& renderer) {
            adOverlay.draw(renderer, engine.screen(), GameScene::simulatedAdNetwork());
        });
        backend.setPressInterceptor(
            [&](engine::Vec2 pixel) { return adOverlay.press(pixel, GameScene::simulatedAdNetwork()); });
        backend.setStatsVisible(args.stats);
        backend.setStatsLine([] { return "balls in play: " + std::to_string(BallClass::countActiveBalls()); });

        bool closed = false;
        if (!args.script.empty()) {
            status = runScript(args, engine, backend, platform, closed);
            // The script has played its frames; a benchmark goes on timing the scene it left.
            if (!args.bench) args.frames = 0;
        }

        // A benchmark takes turns with the effects on and off, frame by frame, so that both
        // halves see the same scene and the same load of a shared machine; switched off, the
        // effects wait unseen and come back as they were.
        std::vector<double> work[2];
        std::vector<double> draw[2];
        std::vector<double> cpu[2];
        const long long brokenBefore = Effects::g_BrokenForClear;
        for (long frame = 0; !closed && (args.frames < 0 || frame < args.frames); ++frame) {
            if (!backend.pollEvents(engine)) {
                closed = true;
                break;
            }
            const bool effects = !args.bench || frame % 2 == 0;
            Effects::g_Enabled = effects;
            engine.step();
            if (frame == 0 && args.stress) showEverything(engine);
            if (args.bench) {
                work[effects ? 1 : 0].push_back(backend.lastFrameWorkSeconds());
                draw[effects ? 1 : 0].push_back(backend.lastDrawSeconds());
                cpu[effects ? 1 : 0].push_back(backend.lastFrameCpuSeconds());
            }
        }
        Effects::g_Enabled = true;

        if (!args.screenshot.empty() && !backend.saveScreenshot(args.screenshot)) {
            std::fprintf(stderr, "brickstorm: cannot write the screenshot %s\n", args.screenshot.c_str());
            status = 1;
        }
        if (args.bench) {
            auto change = [](double on, double off) { return off > 0.0 ? 100.0 * (on / off - 1.0) : 0.0; };
            const double on = median(work[1]);
            const double off = median(work[0]);
            const double cpuOn = median(cpu[1]);
            const double cpuOff = median(cpu[0]);
            std::printf("bench: %zu + %zu frames, median per frame (logic+draw) %.3f ms with effects, %.3f ms "
                        "without (%+.1f%%); processor time %.3f ms with, %.3f ms without (%+.1f%%); median draw "
                        "%.3f ms with, %.3f ms without; %d world sprites, %d effect pictures at most, %lld blocks "
                        "broken\n",
                        work[1].size(), work[0].size(), 1000.0 * on, 1000.0 * off, change(on, off), 1000.0 * cpuOn,
                        1000.0 * cpuOff, change(cpuOn, cpuOff), 1000.0 * median(draw[1]), 1000.0 * median(draw[0]),
                        backend.renderer()->worldSpriteCount(),
                        Effects::instance() != nullptr ? Effects::instance()->particles().peak() : 0,
                        Effects::g_BrokenForClear - brokenBefore);
        }
        if (!closed) backend.shutDown(engine);
        engine.setAudioOutput(nullptr);
        audio.close();
    }
    SDL_Quit();
    return status;
}
