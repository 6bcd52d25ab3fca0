// The desktop game: Brickstorm in a window, with the mouse as the finger.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/OptionTable.h"
#include "engine/OverlayCanvas.h"
#include "engine/paint/ColourVision.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlOptions.h"
#include "engine/sdl/SdlPlatform.h"
#include "WindowScenarioHost.h"
#include "ads/SimulationSettings.h"
#include "game/Effects/Effects.h"
#include "game/GamePictures.h"
#include "game/GameScene.h"
#include "game/SaveController/SaveController.h"
#include "sim/ScenarioRunner.h"
#include "sim/TemporaryFolder.h"
#include "game/Object/BallClass.h"
#include "sim/AdOverlay.h"
#include "sim/InstantReplay.h"
#include "sim/PlayStateHash.h"
#include "sim/Replay.h"
#include "sim/ReplayBanner.h"
#include "sim/ReplayPlayer.h"
#include "sim/ReplayRecorder.h"
#include "sim/StopSignals.h"
#include "ReplaySpeed.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/MyStageStore.h"
#include "game/MyStages/StageCode.h"
#include "game/Scenes/PlayPanelScript.h"
#include "sim/ProcessStageChecker.h"

namespace {

// What the command line asks for. The handlers made in optionTable() write into this object by
// reference, so it has to stay alive and in place while the table parses. main() sets a few
// defaults before parsing and derives others after it, and runReplayWindow() overwrites the phone
// size in window.
struct Args {
    engine::SdlOptions window;
    std::string dataDir;
    // Any negative number means no limit. The option takes numbers from 1 up, so 0 comes from
    // main() alone, which uses it after a scenario to skip the frame loop.
    long frames = -1;  // until the window is closed
    std::string screenshot;
    engine::ColourVision::Kind screenshotSeenAs = engine::ColourVision::Kind::NORMAL;
    bool bench = false;
    bool stress = false;
    bool stats = false;
    std::string script;
    ads::SimulationSettings ads;
    std::string record;
    std::string replay;
    bool help = false;
    bool version = false;
    // --stage: a player's stage to TEST at once.
    bool hasStage = false;
    // Holds a stage to play only when hasStage is true. main() hands it to the game controller
    // after the first engine step.
    StageGrid stage;
};

// Every option of the window, for reading the command line and for --help alike.
engine::OptionTable optionTable(Args& args) {
    // Each handler returns an empty string to accept its value, or the reason for refusing it. A
    // handler may already have stored the value by then, which does no harm because main() quits
    // on an error before using it.
    engine::OptionTable table;
    args.window.addOptionsTo(table);
    // An empty name is refused because main() reads an empty dataDir as "not named" and would
    // quietly put the default folder in its place.
    table.add("--data-dir", "PATH",
              "save files here (~/.local/share/brickstorm; for --script a temporary folder)",
              [&](const std::string& value) {
                  args.dataDir = value;
                  return value.empty() ? std::string("the folder has no name") : std::string();
              });
    table.add("--frames", "N", "run N frames, then quit", [&](const std::string& value) {
        return engine::readWholeInto(value, 1, ScenarioRunner::MAX_FRAMES, args.frames);
    });
    table.addText("--screenshot", "FILE", "write the last frame as PNG before quitting", args.screenshot);
    table.add("--colour-vision", "KIND",
              "the screenshot as seen without one kind of cone: protanopia, deuteranopia or tritanopia",
              [&](const std::string& value) {
                  return engine::ColourVision::fromName(value.c_str(), args.screenshotSeenAs)
                             ? std::string()
                             : "not a kind of colour vision (protanopia, deuteranopia, tritanopia or normal)";
              });
    table.addFlag("--bench",
                  "run unpaced (960 frames unless --frames), the effects on and off by turns, and print the "
                  "median frame times of both",
                  [&] { args.bench = true; });
    table.addFlag("--stress", "show every block and ball of the pools, to time the heaviest frame",
                  [&] { args.stress = true; });
    table.addFlag("--stats", "show the statistics from the start (F3 toggles them)", [&] { args.stats = true; });
    table.add("--script", "FILE", "play a scenario in the window (as brickstorm-sim script FILE)",
              [&](const std::string& value) {
                  args.script = value;
                  return ScenarioRunner::checkScriptFile(value);
              });
    // The result of parse() can be ignored here: error starts empty and gets a message on failure,
    // so the text alone tells the table whether the value was accepted.
    table.add("--ads", "SETTINGS", "the simulated ad network: on (default), off, flaky, or items (docs/ads.md)",
              [&](const std::string& value) {
                  std::string error;
                  ads::SimulationSettings::parse(value, args.ads, error);
                  return error;
              });
    table.add("--record", "FILE", "write each attempt at a stage to FILE as a replay (the last one kept)",
              [&](const std::string& value) {
                  args.record = value;
                  return Replay::checkRecordPath(value);
              });
    table.addText("--replay", "FILE", "show a replay: Space (a tap, the pad's A) pause, Right step, Up/Down speed, Escape (B) end",
                  args.replay);
    table.add("--stage", "CODE|FILE", "play a player's stage at once, from its code or a stage file",
              [&](const std::string& value) {
                  std::string reason;
                  std::error_code error;
                  // The overload with an error_code does not throw. A value the file system cannot
                  // look up, such as a code longer than a file name may be, gives false and is
                  // then decoded as a stage code. Where a file has the same name as a code, the
                  // file wins.
                  const bool isFile = std::filesystem::exists(value, error);
                  args.hasStage = isFile ? MyStageStore::readStageFile(value, args.stage, reason)
                                         : StageCode::decode(value, args.stage, reason);
                  if (args.hasStage) return std::string();
                  return (isFile ? "stage file " + value + " refused: " : "stage code refused: ") + reason;
              });
    table.addFlag("--help", "list the options and keys, then quit", [&] { args.help = true; });
    table.addFlag("--version", "print the version, then quit", [&] { args.version = true; });
    return table;
}

// The text from describe() is a temporary that lives until printf returns, so its c_str() may be
// passed on directly but not kept.
void printHelp(const engine::OptionTable& table) {
    std::printf("usage: brickstorm [OPTIONS]\nBrickstorm in a window, the mouse as the finger.\n\n%s"
                "\nkeys: Left/Right or A/D steer, Space or Enter launch, P pause, Escape back, F3 statistics,\n"
                "      F11 full screen, R the last seconds again after a lost ball; game controllers too;\n"
                "      in the menus the arrows or the pad move the focus ring, Enter or A press it\n",
                table.describe().c_str());
}

// Gives "" both for an unset variable and for one set to nothing, so startVideo() treats an empty
// DISPLAY like a missing one. The text is copied, so later changes to the environment don't reach
// it.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Only the displays the environment names: left to itself SDL would fall back to drivers
// without a screen and run a window nobody sees. SDL_VIDEODRIVER still chooses any driver.
bool startVideo(std::string& why) {
    // With both displays named the list becomes "x11,wayland", which SDL tries from left to right;
    // with WAYLAND_DISPLAY alone it is "wayland". The comma goes in only when x11 is already
    // there.
    if (environment("SDL_VIDEODRIVER").empty()) {
        std::string drivers;
        if (!environment("DISPLAY").empty()) drivers = "x11";
        if (!environment("WAYLAND_DISPLAY").empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            // The reason brings its own leading space or colon, because both callers print it
            // straight after "no display to open a window on".
            why = " (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
        // The hint has to be set before SDL_Init, which chooses the video driver.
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
    // The two counters give each sprite its place in its own grid, in the order of the scene's
    // object list. The pools must already exist, so main() calls this after the first engine step.
    int blocks = 0;
    int balls = 0;
    for (const auto& object : engine.scene().objects()) {
        if (object->sprite() == "block") {
            // 91 blocks to a row, 0.5 apart, from x -22.5 to 22.5; the integer division gives the
            // row. Block 100 is in column 9 of row 1, at x = 9 * 0.5 - 22.5 = -18 and y = 25 - 0.5
            // = 24.5.
            object->setPosition({static_cast<float>(blocks % 91) * 0.5f - 22.5f, 25.0f - static_cast<float>(blocks / 91) * 0.5f, 0.0f});
            // The colours vary with the column and stay between 0 and 1: red runs from 0.3 to 0.93
            // over ten blocks, and blue falls from 1 to 0.28 across the row.
            object->setColor({0.3f + 0.07f * static_cast<float>(blocks % 10), 0.6f, 1.0f - 0.008f * static_cast<float>(blocks % 91), 1.0f});
            object->setActive(true);
            ++blocks;
        } else if (object->sprite() == "ball") {
            // 60 balls to a row, 0.7 apart, going down from y -26. Ball 75 is in column 15 of row
            // 1, at x = 15 * 0.7 - 21 = -10.5 and y = -26.7.
            object->setPosition({static_cast<float>(balls % 60) * 0.7f - 21.0f, -26.0f - static_cast<float>(balls / 60) * 0.7f, 0.0f});
            object->setActive(true);
            ++balls;
        }
    }
    engine.mainCamera().orthographicSize = 55.0f;
    engine.mainCamera().position = {0.0f, -5.0f};
    std::printf("stress: %d blocks, %d balls shown\n", blocks, balls);
}

// False once the window is closed or a stop signal has come; the game has then paused and quit.
bool stillOpen(engine::Engine& engine, engine::SdlBackend& backend) {
    // A signal is looked at before the window's events, and shuts the game down here. Callers must
    // not ask again after a false, or the shutdown would run a second time; they keep a closed
    // flag or leave their loop.
    if (StopSignals::received() == 0) return backend.pollEvents(engine);
    backend.shutDown(engine);
    return false;
}

// Plays a scenario in the window; the script starts the game itself. Returns the scenario's
// exit code; closing the window ends it there, with what its lines so far gave.
int runScript(const Args& args, engine::Engine& engine, engine::SdlBackend& backend, WindowScenarioHost& host,
              bool& closed) {
    // The file was checked while the options were read, but it may have gone or become unreadable
    // since, so opening it can still fail. That gives 2, the code main() also uses for a bad
    // command line.
    std::ifstream file(args.script);
    if (!file) {
        std::fprintf(stderr, "brickstorm: cannot open scenario '%s'\n", args.script.c_str());
        return 2;
    }
    backend.setScriptedInput(true);
    // The settings have to be in the host before run(), because the game is started from within
    // the script.
    host.adSettings() = args.ads;
    ScenarioRunner runner(host, std::cout, std::cerr);
    // The hook is how the window stays alive during a scenario, as main()'s own loop is not
    // running yet. Once stillOpen() has said no, closed keeps it from being called again while the
    // runner is told to stop. The flag belongs to main(), which then skips its loop and its own
    // shutdown.
    runner.addFrameHook([&] {
        if (!closed && !stillOpen(engine, backend)) closed = true;
        if (closed) runner.stop();
    });
    // A temporary data folder that can't be made stops the scenario at its start.
    try {
        return runner.run(file);
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "brickstorm: %s\n", failure.what());
        return 1;
    }
}

// Says on the screen, as the page does, that this copy keeps no progress: another copy of the
// game holds the save files, or there is no folder for them (the log says which).
void drawSavingNote(engine::OverlayCanvas& canvas, const engine::Screen& screen) {
    if (SaveController::instance().savesProgress()) return;
    // Sized by the width, as the window scales the phone to the display.
    const engine::Rect& safe = screen.safeArea;
    // All sizes follow from the safe area's width. For a width of 1000 the note is 450 by 54 and
    // starts 275 in from the side; the factor 1.3 leaves 0.3 of its height, about 16 pixels,
    // between it and the edge of the safe area.
    const float width = safe.width * 0.45f;
    const float height = width * 0.12f;
    const engine::Rect note{safe.x + (safe.width - width) * 0.5f, safe.y + safe.height - height * 1.3f, width, height};
    canvas.fillRoundedRect(note, height * 0.5f, {0.08f, 0.09f, 0.16f, 0.8f});
    canvas.drawText("progress cannot be saved", note, height * 0.62f, {0.94f, 0.75f, 0.38f, 1.0f});
}

// A replay's line over the game, on its band at the foot of the safe area.
void drawBanner(engine::SdlRenderer& renderer, const engine::Screen& screen, const std::string& text) {
    // The band is filled before the text is drawn, or it would cover the words. Band and text size
    // both come from ReplayBanner, so the line scales with the screen.
    const engine::Rect band = ReplayBanner::band(screen);
    renderer.fillRect(band, engine::Color{0.0f, 0.0f, 0.0f, 0.65f});
    renderer.drawText(text, band, ReplayBanner::textSize(band), engine::Color{1.0f, 0.9f, 0.3f, 1.0f});
}

std::string speedText(float speed) {
    char text[16];
    // A speed below 1 keeps two decimals, so a half reads "0.50x"; from 1 up the number is shown
    // whole, as in "2x".
    std::snprintf(text, sizeof text, speed < 1.0f ? "%.2fx" : "%.0fx", static_cast<double>(speed));
    return text;
}

// brickstorm --replay FILE: the attempt in the window, on the screen it was recorded on and a
// data folder of its own, with pause, frame step and speeds.
int runReplayWindow(Args& args) {
    // The replay is read before the video starts, so an unreadable file ends with 1 and no window
    // is opened. A missing display gives 2, as in main().
    Replay replay;
    std::string error;
    if (!Replay::load(args.replay, replay, error)) {
        std::fprintf(stderr, "brickstorm: cannot play the replay %s: %s\n", args.replay.c_str(), error.c_str());
        return 1;
    }
    std::string why;
    if (!startVideo(why)) {
        std::fprintf(stderr, "brickstorm: no display to open a window on%s; brickstorm-sim replay FILE plays it "
                             "without one\n", why.c_str());
        return 2;
    }
    // The recorded screen's shape for the window, scaled to fit the desktop.
    args.window.phoneWidth = replay.screen.width;
    args.window.phoneHeight = replay.screen.height;
    // Declared outside the inner block so that the folder outlasts the platform and engine that
    // keep their files in it. The pointer lets it be made inside the try and still live after it.
    std::unique_ptr<TemporaryFolder> folder;
    try {
        folder = std::make_unique<TemporaryFolder>();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "brickstorm: %s\n", failure.what());
        return 1;
    }
    int status = 0;
    {
        // The inner block destroys the engine, the audio and the backend before SDL_Quit() runs
        // below it.
        engine::SdlBackend backend(args.window);
        if (!backend.open(error)) {
            std::fprintf(stderr, "brickstorm: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        backend.setFixedScreen(replay.screen.width, replay.screen.height);
        // The recording has to be the sole source of what happens in the game. A pause caused by
        // the window losing the focus would not be part of it, and the state hash at the end could
        // then differ.
        backend.setFocusPauses(false);
        engine::SdlPlatform platform(folder->path(), replay.editor);
        engine::Engine engine(backend, platform);
        engine.log().setEcho(true);
        engine::SdlAudioOutput audio;
        audio.open();
        engine.setAudioOutput(&audio);
        // Set before the scene is built and takes its first step, so that start-up already sees
        // the recorded screen and not the window's own.
        engine.screen() = replay.screen;
        GameScene::resetStatics();
        GameScene::build(engine, args.ads);
        engine.step();  // start-up, into the main menu
        ReplayPlayer player(engine, replay);
        error = player.begin();
        if (!error.empty()) {
            std::fprintf(stderr, "brickstorm: cannot play the replay %s: %s\n", args.replay.c_str(), error.c_str());
            status = 1;
        }
        ReplaySpeed speed;
        // A replay that could not begin skips the loop but still passes through the audio and SDL
        // clean-up below, which an early return would leave out.
        bool closed = !error.empty();
        std::string ending;
        // The line names the controls of what the viewer last pressed: the keys on a desktop,
        // a tap (pause and go on) on a touch screen, the controller's buttons.
        const bool touch = args.window.inputMode == engine::SdlOptions::InputMode::TOUCH;
        ReplayBanner::Device inUse = touch ? ReplayBanner::Device::TOUCH : ReplayBanner::Device::KEYS;
        // True means the key was used here, false passes it on. Any key, used or not, makes the
        // line on the screen name the keyboard controls from now on.
        backend.setKeyListener([&](SDL_Keycode key) {
            inUse = ReplayBanner::Device::KEYS;
            switch (key) {
                case SDLK_SPACE: speed.togglePause(); return true;
                case SDLK_RIGHT:
                case SDLK_PERIOD: speed.stepOne(); return true;
                case SDLK_UP: speed.faster(); return true;
                case SDLK_DOWN: speed.slower(); return true;
                case SDLK_ESCAPE: closed = true; return true;
                default: return false;
            }
        });
        // Returns true even for keys without a meaning here, so that live input does not mix with
        // the recorded input the player feeds to the game.
        backend.setKeyInterceptor([&](engine::Key key) {
            inUse = ReplayBanner::deviceOfKeys(engine::keyMask({key}), inUse);
            switch (key) {
                case engine::Key::PAD_A: speed.togglePause(); break;
                case engine::Key::PAD_RIGHT: speed.stepOne(); break;
                case engine::Key::PAD_UP: speed.faster(); break;
                case engine::Key::PAD_DOWN: speed.slower(); break;
                case engine::Key::PAD_B: closed = true; break;
                default: break;
            }
            return true;
        });
        backend.setPressInterceptor([&](engine::Vec2) {
            inUse = touch ? ReplayBanner::Device::TOUCH : ReplayBanner::Device::MOUSE;
            speed.togglePause();
            return true;
        });
        // While ending is empty the line shows the controls and the progress; once the replay has
        // finished, its result takes their place.
        backend.setOverlayDrawer([&](engine::SdlRenderer& renderer) {
            const std::string line =
                ending.empty() ? ReplayBanner::windowLine(inUse, speedText(speed.speed()), speed.paused(),
                                                          player.framesPlayed(), player.frameCount())
                               : ending;
            drawBanner(renderer, engine.screen(), line);
        });
        // shown counts turns of this loop, not frames of the replay. With --frames 100 and two
        // replay frames to a turn, 200 are played; turns spent paused count too.
        for (long shown = 0; !closed && (args.frames < 0 || shown < args.frames); ++shown) {
            if (!stillOpen(engine, backend)) break;
            // 0 means the game does not advance in this turn, because the speed asks for no frame
            // yet or the replay is over. The picture is still presented, so the line stays up to
            // date and the window keeps responding.
            const int frames = player.done() ? 0 : speed.framesNow();
            if (frames == 0) {
                backend.present(engine);
                continue;
            }
            for (int k = 0; k < frames && !player.done(); ++k) {
                // When several frames are played in one turn, only the last is drawn. The second
                // test covers a replay that ends early in the batch: with 98 of 100 frames played
                // and 4 asked for, k = 1 finds 99 + 1 == 100 and draws, and the inner loop then
                // stops.
                backend.setDrawing(k == frames - 1 || player.framesPlayed() + 1 == player.frameCount());
                player.step();
            }
            backend.setDrawing(true);
            // Reached once: from the next turn on done() makes frames 0 and the branch above just
            // presents. The window therefore stays open with the result until it is closed or
            // --frames runs out. A hash that differs from the recorded one also makes the exit
            // code 1.
            if (player.done()) {
                player.finish();
                const uint64_t hash = PlayStateHash::now();
                char text[96];
                std::snprintf(text, sizeof text, "END  %s  0x%016llx", hash == replay.finalHash ? "THE SAME GAME" : "NOT THE SAME GAME",
                              static_cast<unsigned long long>(hash));
                ending = text;
                std::printf("brickstorm: %s\n", text);
                if (hash != replay.finalHash) status = 1;
            }
        }
        if (!args.screenshot.empty() && !backend.saveScreenshot(args.screenshot, args.screenshotSeenAs)) {
            std::fprintf(stderr, "brickstorm: cannot write the screenshot %s\n", args.screenshot.c_str());
            status = 1;
        }
        // The engine holds a plain pointer to audio, which is declared after it and so destroyed
        // first. The pointer is taken back before the output closes.
        engine.setAudioOutput(nullptr);
        audio.close();
    }
    SDL_Quit();
    // A stop signal takes precedence over the status, so the caller can tell an interrupted run
    // from a finished one.
    return StopSignals::received() != 0 ? StopSignals::exitCode() : status;
}

// Takes a copy, so sorting leaves the caller's samples in frame order. For an even count it gives
// the upper of the two middle values: {1, 2, 3, 4} gives index 2, which is 3. No samples give 0,
// which the benchmark's percentage has to allow for.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

// Reads the options, then either answers at once (--help, --version), hands over to
// runReplayWindow(), or opens the window and runs the game frame by frame. Input handlers mostly
// leave flags behind, which the frame loop acts on between engine steps. A bad command line or a
// missing display returns 2; a missing save folder or a window that can't be opened returns 1.
int main(int argc, char** argv) {
    // Before the video starts, which otherwise takes these signals as a closed window.
    StopSignals::install();
    Args args;
    // In the window the player closes full-screen ads; --ads may hand that to the script.
    args.ads.m_player = ads::SimulationSettings::Player::Manual;
    args.window.pictures = GamePictures::add;
    const engine::OptionTable options = optionTable(args);
    std::string error = options.parse(engine::OptionTable::words(argc, argv, 1));
    if (error.empty()) error = args.window.check();
    if (!error.empty()) {
        std::fprintf(stderr, "brickstorm: %s\n", error.c_str());
        return 2;
    }
    // Comes after the error check, so --help next to a wrong option reports the option and does
    // not print the list.
    if (args.help) {
        printHelp(options);
        return 0;
    }
    if (args.version) {
        std::printf("brickstorm %s\n", BRICKSTORM_VERSION);
        return 0;
    }
    // A replay takes over the whole run: --data-dir, --script, --record, --stage, --bench and
    // --stress have no effect with it, while --frames, --screenshot and --ads still do.
    if (!args.replay.empty()) return runReplayWindow(args);
    if (args.bench) {
        // Without pacing the frames follow each other at once and the run is not held to the
        // display's rate. A --frames given by the user is kept; the default of 960 gives 480
        // frames with the effects and 480 without.
        args.window.pacing = false;
        if (args.frames < 0) args.frames = 960;
    }
    // A scenario in the window plays on a folder of its own (WindowScenarioHost), never on the
    // player's saves.
    const bool dataDirNamed = !args.dataDir.empty();
    // dataDirNamed is read before this line, since afterwards a default folder could not be told
    // from one the user named. With a script dataDir may stay empty; without one, a default that
    // comes back empty ends the program just below.
    if (args.dataDir.empty() && args.script.empty()) args.dataDir = engine::SdlPlatform::defaultDataFolder();
    if (args.dataDir.empty() && args.script.empty()) {
        std::fprintf(stderr,
                     "brickstorm: no folder for the save files: HOME is unset and the account has no home; "
                     "name one with --data-dir PATH\n");
        return 1;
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
        // The second argument is what isEditor() answers later: with the mouse as input the
        // replay's line names the mouse, otherwise touch.
        engine::SdlPlatform platform(args.dataDir, args.window.inputMode == engine::SdlOptions::InputMode::MOUSE);
        engine::Engine engine(backend, platform);
        engine.log().setEcho(true);
        engine::SdlAudioOutput audio;
        audio.open();
        engine.setAudioOutput(&audio);

        // With a scenario the script starts the game, so no scene is built here. The statics are
        // reset before the build so that it starts from fresh values.
        if (args.script.empty()) {
            GameScene::resetStatics();
            GameScene::build(engine, args.ads);
        }
        AdOverlay adOverlay;
        // Null until the InstantReplay further down exists. The overlay drawer is registered first
        // and sees the pointer by reference, so it needs the null test.
        const InstantReplay* shownReplay = nullptr;
        // What the player last pressed, so the replay's line says how to stop it with that.
        ReplayBanner::Device inUse = platform.isEditor() ? ReplayBanner::Device::MOUSE : ReplayBanner::Device::TOUCH;
        backend.setOverlayDrawer([&](engine::SdlRenderer& renderer) {
            adOverlay.draw(renderer, engine.screen(), GameScene::simulatedAdNetwork());
            drawSavingNote(renderer, engine.screen());
            if (shownReplay != nullptr && shownReplay->playing()) {
                drawBanner(renderer, engine.screen(),
                           ReplayBanner::instantLine(inUse, shownReplay->played(), shownReplay->length()));
            }
        });
        // The last seconds again after a lost ball (R, or the play panel's button), and with
        // --record every attempt kept as a replay; both take the engine's hooks through here.
        InstantReplay instant;
        // Off for scenarios and for --stress. The R key, the play panel's button and both hooks
        // test this flag, so the instant replay can't start there.
        const bool instantOn = args.script.empty() && !args.stress;
        // Handlers can run in the middle of event polling or of an engine step, so they just set
        // these two flags. The frame loop starts or stops the replay at fixed points between
        // steps.
        bool instantStart = false;
        bool instantStop = false;
        std::unique_ptr<ReplayRecorder> recorder;
        if (!args.record.empty()) {
            const std::string path = args.record;
            // Each attempt is saved to the same path, replacing the one before. A failed write is
            // reported but leaves the exit code as it is, since the game itself goes on.
            recorder = std::make_unique<ReplayRecorder>(engine, [path](const Replay& replay) {
                std::string why;
                if (replay.save(path, why)) {
                    std::printf("brickstorm: replay of %zu frames written to %s\n", replay.frames.size(), path.c_str());
                } else {
                    std::fprintf(stderr, "brickstorm: cannot write the replay %s: %s\n", path.c_str(), why.c_str());
                }
            }, false);
        }
        // During an instant replay the engine steps through seconds already played. The recorder
        // must not take those frames as new input, or the attempt's recording would hold them
        // twice.
        engine.setInputHook([&](engine::Input& input) {
            inUse = ReplayBanner::deviceAfter(inUse, input, platform.isEditor());
            if (recorder && !instant.playing()) recorder->onInput(input);
            if (instantOn) instant.onInput(input);
        });
        engine.setAppEventHook([&](engine::Engine::AppEvent event) {
            if (instantOn) instant.onAppEvent(event);
            if (recorder) recorder->onAppEvent(event);
        });
        // R works as a switch: the first press asks for the replay, and a press while it plays
        // asks for its end. Escape is taken only while a replay plays; at other times the false
        // lets it through to the game as the back key.
        backend.setKeyListener([&](SDL_Keycode key) {
            if (!instantOn) return false;
            if (key == SDLK_r) {
                (instant.playing() ? instantStop : instantStart) = true;
                inUse = ReplayBanner::Device::KEYS;
                return true;
            }
            if (key == SDLK_ESCAPE && instant.playing()) {
                instantStop = true;
                inUse = ReplayBanner::Device::KEYS;
                return true;
            }
            return false;
        });
        // A press during a replay ends it and goes no further, so it can't also steer the game or
        // close an advertisement. Otherwise the ad overlay is asked first, and its answer says
        // whether the press was used.
        backend.setPressInterceptor([&](engine::Vec2 pixel) {
            if (instant.playing()) {
                instantStop = true;
                inUse = platform.isEditor() ? ReplayBanner::Device::MOUSE : ReplayBanner::Device::TOUCH;
                return true;
            }
            return adOverlay.press(pixel, GameScene::simulatedAdNetwork());
        });
        backend.setKeyInterceptor([&](engine::Key key) {
            if (!instant.playing()) return adOverlay.key(key, GameScene::simulatedAdNetwork());
            // The replay takes every key; a controller's B ends it, as R and Escape do.
            inUse = ReplayBanner::deviceOfKeys(engine::keyMask({key}), inUse);
            if (key == engine::Key::PAD_B) instantStop = true;
            return true;
        });
        ReplaySpeed instantSpeed(0);
        bool wired = false;
        shownReplay = &instant;
        backend.setStatsVisible(args.stats);
        backend.setStatsLine([] { return "balls in play: " + std::to_string(BallClass::countActiveBalls()); });

        bool closed = false;
        WindowScenarioHost scriptHost(engine, backend, platform, dataDirNamed);
        if (!args.script.empty()) {
            status = runScript(args, engine, backend, scriptHost, closed);
            // The script has played its frames; a benchmark goes on timing the scene it left.
            if (!args.bench) args.frames = 0;
        }

        // A benchmark takes turns with the effects on and off, frame by frame, so that both
        // halves see the same scene and the same load of a shared machine; switched off, the
        // effects wait unseen and come back as they were.
        std::vector<double> work[2];
        // Index 1 holds the frames with effects, index 0 those without; work and cpu are laid out
        // the same way.
        std::vector<double> draw[2];
        std::vector<double> cpu[2];
        // The counter is global and may already have grown during a scenario, so the benchmark
        // reports the difference from here.
        const long long brokenBefore = Effects::g_BrokenForClear;
        for (long frame = 0; !closed && (args.frames < 0 || frame < args.frames); ++frame) {
            if (!stillOpen(engine, backend)) {
                closed = true;
                break;
            }
            // The play panel doesn't exist until the game has started up, so the loop looks for it
            // each turn and connects its button once.
            if (instantOn && !wired && GC::m_GameController != nullptr && GC::m_GameController->m_PlayPanel != nullptr) {
                GC::m_GameController->m_PlayPanel->m_OnReplay = [&] { instantStart = true; };
                wired = true;
            }
            // A playing replay takes the whole turn, and the continue skips the game's normal
            // step, the button and the benchmark samples. After stop() playing() is false, so that
            // turn just presents the picture and the game goes on with the next one.
            if (instant.playing()) {
                if (instantStop || instant.finished()) {
                    instant.stop();
                    instantStop = false;
                }
                if (instant.playing() && instantSpeed.framesNow() > 0) {
                    engine.step();
                } else {
                    backend.present(engine);
                }
                continue;
            }
            // Drops a stop request left over from when no replay was playing; kept, it would end
            // the next replay in its first turn.
            instantStop = false;
            // Outside a benchmark the effects are on for each frame. In one, even frames have them
            // and odd frames don't. The switch is set before step(), as the step is what gets
            // timed.
            const bool effects = !args.bench || frame % 2 == 0;
            Effects::g_Enabled = effects;
            engine.step();
            // Looked for after the step, because start-up creates the controller. hasChecker()
            // keeps a checker that is already there from being replaced each frame.
            if (GC::m_GameController != nullptr && !GC::m_GameController->m_MyStages.check().hasChecker()) {
                GC::m_GameController->m_MyStages.check().setChecker(
                    std::make_unique<ProcessStageChecker>(ProcessStageChecker::defaultSimulator()));
            }
            // Waits for the first step for the same reason: start-up has to have made the
            // controller before a stage can be tested on it.
            if (frame == 0 && args.hasStage && args.script.empty()) GC::m_GameController->testCustomStage(args.stage);
            if (instantOn && GC::m_GameController != nullptr && GC::m_GameController->m_PlayPanel != nullptr) {
                GC::m_GameController->m_PlayPanel->showReplayButton(instant.available());
            }
            // The request is cleared even if the replay can't start, so it is not tried again each
            // frame. playing() then tells whether it did start, and only in that case is the
            // button hidden.
            if (instantStart) {
                instantStart = false;
                instant.start();
                if (instant.playing()) GC::m_GameController->m_PlayPanel->showReplayButton(false);
            }
            if (frame == 0 && args.stress) showEverything(engine);
            if (args.bench) {
                work[effects ? 1 : 0].push_back(backend.lastFrameWorkSeconds());
                draw[effects ? 1 : 0].push_back(backend.lastDrawSeconds());
                cpu[effects ? 1 : 0].push_back(backend.lastFrameCpuSeconds());
            }
        }
        // The last benchmark frame may have been one without effects, as frame 959 of 960 is, so
        // the switch is put back on.
        Effects::g_Enabled = true;

        if (!args.screenshot.empty() && !backend.saveScreenshot(args.screenshot, args.screenshotSeenAs)) {
            std::fprintf(stderr, "brickstorm: cannot write the screenshot %s\n", args.screenshot.c_str());
            status = 1;
        }
        if (args.bench) {
            // Change in percent from off to on: 6 ms against 5 ms gives +20. With --frames 1 there
            // is no frame without effects, its median is 0, and the test returns 0 instead of
            // dividing by it.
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
        // Needed when the loop ended by its frame count. If the window was closed or a signal
        // came, the shutdown has already been done. The hooks are still set here, so app events
        // raised by it reach the recorder before finish().
        if (!closed) backend.shutDown(engine);
        if (recorder) recorder->finish();
        // The hooks refer to locals declared after the engine, which are destroyed before it.
        // Clearing them, and the audio pointer, leaves the engine nothing dangling to call while
        // it is torn down.
        engine.setInputHook(nullptr);
        engine.setAppEventHook(nullptr);
        engine.setAudioOutput(nullptr);
        audio.close();
    }
    SDL_Quit();
    return StopSignals::received() != 0 ? StopSignals::exitCode() : status;
}
