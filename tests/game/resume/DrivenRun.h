#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "game/GameControllerScript.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

// A seeded bot run of one stage, with splits and given items put in at fixed moments of play
// the way the determinism test does: the same case gives the same game, frame for frame.
struct DrivenCase {
    const char* name;
    GC::Layout layout;
    GC::Difficulty difficulty;
    int stage;
    uint32_t seed;
    int splitEvery;  // frames of play between splits; 0 for none
    int giveEvery;   // frames of play between given items; 0 for none
    int dropEvery = 0;  // frames of play after which the bot lets the balls go; 0 never
};

// What the driver counts; a run picked up later goes on from the same counts.
struct DriverCounts {
    long playing = 0;
    int given = 0;
    bool dropping = false;
};

// One frame's look at the game, for choosing the moment to pause.
struct FrameLook {
    uint64_t hash = 0;
    uint64_t hashWithoutAdPacing = 0;  // what a game continued in a later run must match
    int balls = 0, missiles = 0, items = 0;
    GC::GameState state = GC::GameState::MAIN_MENU;
    int lifeNum = 0;
    DriverCounts counts;  // after the frame
};

class DrivenRun {
public:
    // A game on the headless backend; `dataDir` empty keeps the host's own temporary folder.
    explicit DrivenRun(const std::string& dataDir = "");

    // Runs script lines; false (with the error in `error()`) on a failure.
    bool script(const std::string& lines);
    // Lays out the case's stage and turns the bot on.
    bool begin(const DrivenCase& c);
    // One frame: the driver's splits and items, then the step; returns the look after it.
    FrameLook frame(const DrivenCase& c);

    // Every frame's input as the game read it, from now on.
    void recordInput();
    // Frames from now on read these inputs instead of the device's.
    void playInput(const std::vector<engine::Input>* inputs, size_t first);

    DriverCounts counts;
    std::vector<engine::Input> recorded;
    HeadlessScenarioHost& host() { return *m_Host; }
    std::string error() const { return m_Err.str(); }

private:
    std::unique_ptr<HeadlessScenarioHost> m_Host;
    std::ostringstream m_Out, m_Err;
    std::unique_ptr<ScenarioRunner> m_Runner;
    const std::vector<engine::Input>* m_Inputs = nullptr;
    size_t m_NextInput = 0;
};

// Inputs to and from a file, for handing them to another process.
bool writeInputs(const std::string& path, const std::vector<engine::Input>& inputs);
bool readInputs(const std::string& path, std::vector<engine::Input>& inputs);
