/*
 * Drives the game headlessly through script lines and single engine steps, so a run can be
 * measured, recorded and fed again. A run goes through begin() once and then frame() repeatedly,
 * which acts on the state left by the last step, steps, and samples the result. The input hook set
 * in the constructor sits under every step and either passes the device's input or swaps in a
 * stored one. The two file functions carry such inputs between processes.
 */
#include "DrivenRun.h"

#include <fstream>

#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/SaveController/ByteReader.h"
#include "game/SaveController/ByteWriter.h"
#include "sim/GameNames.h"
#include "sim/PlayStateHash.h"

namespace {
// Used in rotation by counts.given, so the length must stay equal to the 5 in frame().
const int GIVEN[] = {4, 1, 3, 6, 7};  // missile first: the volleys start early
}

DrivenRun::DrivenRun(const std::string& dataDir) : m_Host(std::make_unique<HeadlessScenarioHost>()) {
    m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
    if (!dataDir.empty()) m_Host->setDataFolder(dataDir);
    m_Runner->runLine("start", 0);
    // Recording comes after the substitution, so it holds what the game really read. Once the
    // stored inputs run out, the device's input passes through again. The hook captures this, so
    // the object must not move while the engine can step.
    m_Host->engine().setInputHook([this](engine::Input& input) {
        if (m_Inputs != nullptr && m_NextInput < m_Inputs->size()) input = (*m_Inputs)[m_NextInput++];
        recorded.push_back(input);
    });
}

bool DrivenRun::script(const std::string& lines) {
    std::istringstream in(lines);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (!m_Runner->runLine(line, ++n)) return false;
    }
    return m_Runner->failedExpectations() == 0;
}

bool DrivenRun::begin(const DrivenCase& c) {
    std::ostringstream s;
    // The enum values index the name tables, so both must keep the same order.
    s << "seed " << c.seed << "\npush GC mySetGameMode " << GameNames::layouts()[static_cast<size_t>(c.layout)] << " "
      << GameNames::difficulties()[static_cast<size_t>(c.difficulty)] << "\npush GC loadStage " << c.stage
      << "\npush GC setCurrentGameState PLAY_____START\nbot on\n";
    return script(s.str());
}

FrameLook DrivenRun::frame(const DrivenCase& c) {
    GC& gc = *GC::m_GameController;
    if (gc.m_CurrentGameState == GC::GameState::PLAY_____PLAYING) {
        ++counts.playing;
        // With splitEvery 300 this falls on playing frames 300, 600 and so on; a split that meets
        // a full pool is skipped, not postponed.
        if (c.splitEvery > 0 && counts.playing % c.splitEvery == 0 &&
            BallClass::countActiveBalls() < BallClass::g_BALL_NUM_MAX) {
            BallClass::splitBalls();
        }
        if (c.giveEvery > 0 && counts.playing % c.giveEvery == 0) {
            ItemClass::addItemByRewardAdWithItemType(GIVEN[counts.given++ % 5]);
        }
        // The bot stays off until the game waits for a launch, which the branch below sees through
        // counts.dropping.
        if (c.dropEvery > 0 && counts.playing % c.dropEvery == 0) {
            counts.dropping = true;
            script("bot off");
        }
    } else if (gc.m_CurrentGameState == GC::GameState::PLAY_____TOUCH_WAIT && counts.dropping) {
        counts.dropping = false;
        script("bot on");
    } else if (gc.m_CurrentGameState == GC::GameState::CLEAR_____START) {
        gc.nextLevelProcess();
        gc.setCurrentGameState(GC::GameState::PLAY_____START);
    } else if (gc.m_CurrentGameState == GC::GameState::GAME_OVER_____START) {
        gc.restartProcess();
        gc.setCurrentGameState(GC::GameState::PLAY_____START);
    }
    m_Runner->stepFrames(1);
    FrameLook look;
    look.hash = PlayStateHash::now();
    look.hashWithoutAdPacing = PlayStateHash::now(PlayStateHash::AdPacing::LEFT_OUT);
    look.balls = BallClass::countActiveBalls();
    look.missiles = MissileClass::countActiveMissiles();
    look.items = ItemClass::countActiveItems() + ItemClass::countActiveGivenItems();
    look.state = gc.m_CurrentGameState;
    look.lifeNum = Global::lifeNum;
    look.counts = counts;
    return look;
}

void DrivenRun::recordInput() { recorded.clear(); }

// Only the pointer is kept, so the vector must outlive the playback. The next step reads entry
// `first`.
void DrivenRun::playInput(const std::vector<engine::Input>* inputs, size_t first) {
    m_Inputs = inputs;
    m_NextInput = first;
}

bool writeInputs(const std::string& path, const std::vector<engine::Input>& inputs) {
    std::vector<uint8_t> bytes;
    ByteWriter w(bytes);
    for (const engine::Input& in : inputs) {
        w.f32(in.pointerPosition.x);
        w.f32(in.pointerPosition.y);
        // One bit per flag: pointerDown with pointerHeld gives 1 + 2 = 3.
        w.u8(static_cast<uint8_t>(in.pointerDown | in.pointerHeld << 1 | in.pointerUp << 2 | in.secondaryDown << 3 |
                                  in.escapeDown << 4));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool readInputs(const std::string& path, std::vector<engine::Input>& inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ByteReader r(bytes.data(), bytes.size());
    inputs.clear();
    // A record is 4 + 4 + 1 = 9 bytes. A file of 20 bytes yields two inputs and leaves 2 bytes,
    // which makes the result false.
    while (r.remaining() >= 9) {
        engine::Input input;
        input.pointerPosition.x = r.f32();
        input.pointerPosition.y = r.f32();
        const uint8_t bits = r.u8();
        input.pointerDown = bits & 1;
        input.pointerHeld = bits & 2;
        input.pointerUp = bits & 4;
        input.secondaryDown = bits & 8;
        input.escapeDown = bits & 16;
        inputs.push_back(input);
    }
    return !r.failed() && r.remaining() == 0;
}
