/*
 * Plays the game headless for a set simulated time and stops at the first frame that breaks a
 * rule. Setup goes through the scenario runner's script commands; after that each turn of the loop
 * acts on the game, notes the speed of balls it added, runs one frame and checks the result. The
 * per-slot live flags and launch speeds carry knowledge from frame to frame, while a probe around
 * the engine's components fills the allocation counters that the check compares. The order
 * matters: speeds and the game state must be recorded after the acting and before the frame.
 */
#include "Soak.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/OptionTable.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Constants.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "sim/GameNames.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/Progress.h"
#include "sim/ScenarioRunner.h"

namespace {

using State = GC::GameState;

constexpr int MAIN_POOL = BallClass::BALL_NUM_MAX_FOR_HAIRETU;
// One index k runs over both pools: 0 to MAIN_POOL - 1 are main slots and the rest go-through
// slots. ballAt, poolOf, slotOf and the per-slot arrays rely on this order.
constexpr int ALL_BALLS = MAIN_POOL + BallClass::BALL_NUM_MAX_BY_REWARD_AD;
constexpr long FRAMES_PER_SECOND = 60L;
constexpr long FRAMES_PER_MINUTE = 60L * FRAMES_PER_SECOND;
// Balls keep their speed through every bounce; only the speed item rescales them, and the
// soak never gives it (no drop table of the normal difficulty holds it either). What is
// left is float rounding, orders of magnitude below this.
constexpr double SPEED_TOLERANCE = 0.001;
// A live ball was above the deletion line at the start of its frame and moves less than
// this in one frame.
constexpr double BELOW_FLOOR_TOLERANCE = 1.0;
constexpr long SPLIT_EVERY = 60;   // frames of play: the pool refills within a few seconds
constexpr long GIVE_EVERY = 300;   // frames of play
constexpr int GO_THROUGH_SPLIT_EVERY = 5;  // of the main splits
// A stage the bot cannot finish is left after this much play, so the soak goes on.
constexpr long STAGE_PLAY_FRAMES_MAX = 10L * FRAMES_PER_MINUTE;
// drive() takes these in turn with % 5, so a type added here also needs that divisor changed.
constexpr int GIVEN_TYPES[] = {1, 6, 4, 3, 7};  // multi-ball, split, missile, magnet, go-through

BallClass& ballAt(int k) {
    return k < MAIN_POOL ? *BallClass::m_BallClass[k] : *BallClass::m_BallClassByRewardAd[k - MAIN_POOL];
}
const char* poolOf(int k) { return k < MAIN_POOL ? "main" : "go-through"; }
int slotOf(int k) { return k < MAIN_POOL ? k : k - MAIN_POOL; }

double speedOf(const BallClass& b) {
    const double x = b.vX, y = b.vY;
    return std::sqrt(x * x + y * y);
}

// Guards the range tests in check(): a NaN makes every < and > false, so without this a ball at
// NaN would pass the wall and floor tests.
bool finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// __cxa_demangle returns a malloc'd buffer, hence free() here. When it fails, free() accepts the
// null pointer and the raw name is returned.
std::string demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return text;
}

// Holds one run from setup to figures. m_Host and m_Log must stay declared above m_Runner, because
// members are built in declaration order and the runner keeps references to both.
class Soak {
public:
    explicit Soak(const SoakOptions& options) : m_Options(options), m_Runner(m_Host, m_Log, m_Log) {}
    int run();

private:
    bool setUp();
    void drive();
    void nextStage();
    void adopt();
    bool check();
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void printFigures(double wallSeconds) const;

    SoakOptions m_Options;
    HeadlessScenarioHost m_Host;
    std::ostringstream m_Log;
    ScenarioRunner m_Runner;

    // Per ball slot, both pools: in play after the last look, and its speed when it came in.
    bool m_Live[ALL_BALLS] = {};
    double m_LaunchSpeed[ALL_BALLS] = {};

    long m_Frame = 0;
    long m_PlayingFrames = 0;
    long m_StagePlayingFrames = 0;
    long m_BallFrames = 0;
    int m_MostBalls = 0;
    int m_StagesCleared = 0;
    int m_StagesLeft = 0;
    int m_GameOvers = 0;
    long m_Splits = 0;
    long m_ItemsGiven = 0;
    double m_WorstSpeedChange = 0.0;

    // Allocations inside the frame step, the game's and the advertising SDK's apart.
    long m_GameAllocations = 0;
    long m_SdkAllocations = 0;
    // The game's total at the last check, so the difference from m_GameAllocations belongs to one
    // frame.
    long m_GameAllocationsSeen = 0;
    long m_StateChangeAllocations = 0;
    long m_StateChanges = 0;
    State m_StateBefore = State::MAIN_MENU;
    long m_CountAtBegin = 0;
    const char* m_FirstAllocatingComponent = nullptr;
};

// Builds a short script and feeds it line by line, so the soak starts the way a scenario would.
// Stage 4 gives "push GC loadStage 4", the counter's value and not the printed level 5. The mode
// comes before the stage because the layout sets the grid and the ball limit. The probe goes in
// last, so setup stays out of the allocation figures and a failed line leaves no probe behind.
bool Soak::setUp() {
    const std::string setup = "seed " + std::to_string(m_Options.seed) + "\nstart\npush GC mySetGameMode " +
                              m_Options.layout + " NORMAL\nset Global.lifeNum 3\npush GC loadStage " +
                              std::to_string(m_Options.stage) + "\npush GC setCurrentGameState PLAY_____START\nbot on\n";
    std::istringstream lines(setup);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!m_Runner.runLine(line, ++number)) {
            std::fprintf(stderr, "brickstorm-sim soak: setting up failed:\n%s", m_Log.str().c_str());
            return false;
        }
    }
    // The stage counter follows the stage played, so clears advance from there.
    if (int* slot = GC::stageNumSlot(GC::m_GameController->m_Layout, GC::m_GameController->m_DifficultyStatus)) {
        *slot = m_Options.stage;
    }
    // Called on both sides of a component's work. Begin points the allocator at a counter and end
    // detaches it, so what drive() and check() allocate between frames goes uncounted.
    m_Host.engine().setComponentProbe([this](engine::Component* component, bool begin) {
        if (!begin) {
            soak::countAllocationsInto(nullptr);
            // A total that grew since begin marks this component as an allocator, and the first
            // one keeps the name. The SDK's counter is separate, so growth there names no
            // component.
            if (m_GameAllocations != m_CountAtBegin && m_FirstAllocatingComponent == nullptr) {
                m_FirstAllocatingComponent = typeid(*component).name();
            }
            return;
        }
        // The advertising controller's reloads go into the SDK, whose allocations are its own.
        const bool sdk = dynamic_cast<AdControllerBase*>(component) != nullptr;
        m_CountAtBegin = m_GameAllocations;
        soak::countAllocationsInto(sdk ? &m_SdkAllocations : &m_GameAllocations);
    });
    return true;
}

// Moves play on, after a clear or when drive() gives a stage up. After the last stage it starts
// over at stage 0, so a long run does not run out of stages.
void Soak::nextStage() {
    GC& gc = *GC::m_GameController;
    if (gc.checkLastStage() == 1) {
        *GC::stageNumSlot(gc.m_Layout, gc.m_DifficultyStatus) = 0;
        gc.loadStage(0);
    } else {
        gc.nextLevelProcess();
    }
    gc.setCurrentGameState(State::PLAY_____START);
    m_StagePlayingFrames = 0;
}

// The soak's own hand in the game, between frames: what a player with every item at hand
// would do.
void Soak::drive() {
    GC& gc = *GC::m_GameController;
    switch (gc.m_CurrentGameState) {
        case State::PLAY_____PLAYING: {
            ++m_PlayingFrames;
            ++m_StagePlayingFrames;
            if (Global::lifeNum < Constants::LIFE_NUM_DEFAULT) Global::lifeNum = Constants::LIFE_NUM_DEFAULT;
            RacketClass& racket = *RacketClass::m_RacketClass;
            if (racket.missileStatus == 0) racket.setMissileStatus();
            if (m_PlayingFrames % SPLIT_EVERY == 0) {
                // Balls in play among the slots the layout allows. A full pool skips the split and
                // does not count it in m_Splits, which also puts off the next go-through split.
                int main = 0;
                for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) main += BallClass::m_BallClass[i]->status == 1;
                if (main < BallClass::g_BALL_NUM_MAX) {
                    BallClass::splitBalls();
                    if (++m_Splits % GO_THROUGH_SPLIT_EVERY == 0) BallClass::splitBallsByRewardAd();
                }
            }
            if (m_PlayingFrames % GIVE_EVERY == 0) {
                // The count goes up after its use, so the types come as 1, 6, 4, 3, 7 and then 1
                // again, a full round every 5 * 300 = 1500 frames of play.
                ItemClass::addItemByRewardAdWithItemType(GIVEN_TYPES[m_ItemsGiven++ % 5]);
            }
            if (m_StagePlayingFrames > STAGE_PLAY_FRAMES_MAX) {
                ++m_StagesLeft;
                nextStage();
            }
            break;
        }
        case State::CLEAR_____START:
            ++m_StagesCleared;
            nextStage();
            break;
        case State::GAME_OVER_____START:
            ++m_GameOvers;
            gc.restartProcess();
            gc.setCurrentGameState(State::PLAY_____START);
            m_StagePlayingFrames = 0;
            break;
        default:
            break;
    }
}

// Balls the soak itself brought in take their speed now, before their first frame.
void Soak::adopt() {
    // Must run between drive() and the frame. Otherwise check() would first see such a ball after
    // it had moved and take that speed as its launch speed, hiding a change made in its first
    // frame. A slot already live keeps its recorded speed, so drift is measured from the launch
    // and not from frame to frame.
    for (int k = 0; k < ALL_BALLS; ++k) {
        const BallClass& b = ballAt(k);
        const bool live = b.status == 1;
        if (live && !m_Live[k]) m_LaunchSpeed[k] = speedOf(b);
        m_Live[k] = live;
    }
}

// Returns false every time, so a check can report and leave in one return statement. Messages are
// cut to fit the 512 bytes, and the stage is printed as the level, one above the counter.
bool Soak::fail(const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    std::printf("FAULT at frame %ld (stage %d): %s\n", m_Frame,
                GC::m_GameController->getStageNum(GC::m_GameController->m_Layout,
                                                  GC::m_GameController->m_DifficultyStatus) + 1,
                message);
    return false;
}

// Looks at the game after a frame and returns at the first broken rule: balls first, then items,
// missiles, effects and last the allocations. It also updates the per-slot records, so it must run
// once after each frame.
bool Soak::check() {
    const double limitX = Global::m_LimitX;
    const double limitY = Global::m_LimitY;
    // With the racket at y -4 and a deletion offset of -1, for example, the floor is -4 - 1 - 1 =
    // -6. It is worked out anew each time from the racket's present position.
    const double floor = static_cast<double>(RacketClass::m_RacketClass->posY) +
                         static_cast<double>(BallClass::g_BallDeletePosFromRacket) - BELOW_FLOOR_TOLERANCE;
    const bool playing = GC::m_GameController->m_CurrentGameState == State::PLAY_____PLAYING;
    int live = 0;
    for (int k = 0; k < ALL_BALLS; ++k) {
        const BallClass& b = ballAt(k);
        if (b.status != 0 && b.status != 1) return fail("%s ball slot %d has status %d", poolOf(k), slotOf(k), b.status);
        if (k < MAIN_POOL && k >= BallClass::g_BALL_NUM_MAX && b.status != 0) {
            return fail("main ball slot %d is in play beyond the ball limit of %d", k, BallClass::g_BALL_NUM_MAX);
        }
        if (b.status != 1) {
            m_Live[k] = false;
            continue;
        }
        ++live;
        if (!finite(b.posX, b.posY, b.vX, b.vY)) {
            return fail("%s ball slot %d: position (%g, %g) velocity (%g, %g) is not finite", poolOf(k), slotOf(k),
                        b.posX, b.posY, b.vX, b.vY);
        }
        const double r = b.radius;
        // posX may pass the wall by one radius: with a wall at 2.8 and a radius of 0.1, 2.85
        // passes and 2.95 fails.
        if (std::fabs(static_cast<double>(b.posX)) > limitX + r) {
            return fail("%s ball slot %d: x %.4f is outside the side walls at +-%.2f", poolOf(k), slotOf(k), b.posX,
                        limitX);
        }
        if (b.posY > limitY + r) {
            return fail("%s ball slot %d: y %.4f is above the top wall at %.2f", poolOf(k), slotOf(k), b.posY, limitY);
        }
        if (playing && b.posY < floor) {
            return fail("%s ball slot %d: y %.4f is still in play below the deletion line", poolOf(k), slotOf(k),
                        b.posY);
        }
        const double s = speedOf(b);
        if (!m_Live[k]) {
            // Came into play during the frame (a caught item, a launch): this is its speed.
            m_Live[k] = true;
            m_LaunchSpeed[k] = s;
        }
        if (!(m_LaunchSpeed[k] > 0.0)) return fail("%s ball slot %d came into play at rest", poolOf(k), slotOf(k));
        // Launched at 5.0, a speed of 5.004 is a change of 0.0008 and passes; 5.006 gives 0.0012
        // and fails. The worst value is noted before the test, so a failing ball shows in the
        // figures too.
        const double change = std::fabs(s - m_LaunchSpeed[k]) / m_LaunchSpeed[k];
        m_WorstSpeedChange = std::max(m_WorstSpeedChange, change);
        if (change > SPEED_TOLERANCE) {
            return fail("%s ball slot %d: speed %.6f, launched at %.6f (%.4f%% change)", poolOf(k), slotOf(k), s,
                        m_LaunchSpeed[k], 100.0 * change);
        }
    }
    if (live != BallClass::countActiveBalls()) {
        return fail("%d balls are in play but the game counts %d", live, BallClass::countActiveBalls());
    }
    m_BallFrames += live;
    m_MostBalls = std::max(m_MostBalls, live);

    for (auto* pool : {&ItemClass::m_ItemClass, &ItemClass::m_ItemClassByRewardAd}) {
        for (int i = 0; i < ItemClass::ITEM_NUM_MAX; ++i) {
            const ItemClass& item = *(*pool)[i];
            const char* name = pool == &ItemClass::m_ItemClass ? "dropped" : "given";
            if (item.status != 0 && item.status != 1) return fail("%s item slot %d has status %d", name, i, item.status);
            if (item.status == 1 && !finite(item.posX, item.posY, item.vX, item.vY)) {
                return fail("%s item slot %d has a position or velocity that is not finite", name, i);
            }
            if (item.status == 1 && (item.type < 0 || item.type >= ItemClass::ITEM_TYPE_NUM_MAX)) {
                return fail("%s item slot %d has type %d", name, i, item.type);
            }
        }
    }
    for (int i = 0; i < MissileClass::MISSILE_NUM_MAX; ++i) {
        const MissileClass& m = *MissileClass::m_MissileClass[i];
        if (m.status != 0 && m.status != 1) return fail("missile slot %d has status %d", i, m.status);
        if (m.status == 1 && !finite(m.posX, m.posY, m.vX, m.vY)) {
            return fail("missile slot %d has a position or velocity that is not finite", i);
        }
    }

    // The effects' pictures come from a pool of their own that must hold whatever play brings.
    if (const Effects* effects = Effects::instance()) {
        const ParticlePool& pool = effects->particles();
        // The peak is tested along with the present count, as it can show an excess that came and
        // went within a frame.
        if (pool.active() < 0 || pool.active() > ParticlePool::CAPACITY || pool.peak() > ParticlePool::CAPACITY) {
            return fail("the effects hold %d pictures (at most %d), beyond their pool of %d", pool.active(),
                        pool.peak(), ParticlePool::CAPACITY);
        }
    }

    if (m_GameAllocations != m_GameAllocationsSeen) {
        const long n = m_GameAllocations - m_GameAllocationsSeen;
        m_GameAllocationsSeen = m_GameAllocations;
        // A frame that ends a stage or a life changes screen and, at a clear, writes the save
        // files; file names and file buffers come from the heap. Those are counted apart. A
        // frame that stays where it was must not allocate at all.
        if (GC::m_GameController->m_CurrentGameState != m_StateBefore) {
            m_StateChangeAllocations += n;
            m_FirstAllocatingComponent = nullptr;
            return true;
        }
        const std::string who = m_FirstAllocatingComponent != nullptr ? demangle(m_FirstAllocatingComponent) : "?";
        return fail("the frame step allocated %ld times (first in %s::onFrame)", n, who.c_str());
    }
    return true;
}

void Soak::printFigures(double wallSeconds) const {
    std::printf("frames              %ld\n", m_Frame);
    std::printf("simulated minutes   %.2f (%.2f of play)\n", static_cast<double>(m_Frame) / FRAMES_PER_MINUTE,
                static_cast<double>(m_PlayingFrames) / FRAMES_PER_MINUTE);
    std::printf("ball-frames checked %ld\n", m_BallFrames);
    std::printf("most balls          %d (limit %d + %d go-through)\n", m_MostBalls, BallClass::g_BALL_NUM_MAX,
                BallClass::BALL_NUM_MAX_BY_REWARD_AD);
    std::printf("stages cleared      %d (left unfinished %d, games over %d)\n", m_StagesCleared, m_StagesLeft,
                m_GameOvers);
    std::printf("splits, items given %ld, %ld\n", m_Splits, m_ItemsGiven);
    std::printf("worst speed change  %.2e\n", m_WorstSpeedChange);
    // After a run that passed, the first number is 0, because an allocation in a frame that kept
    // its state ends the run as a fault.
    std::printf("game allocations    %ld in frames of play, %ld in the %ld frames that changed state\n",
                m_GameAllocations - m_StateChangeAllocations, m_StateChangeAllocations, m_StateChanges);
    std::printf("SDK allocations     %ld\n", m_SdkAllocations);
    if (const Effects* effects = Effects::instance()) {
        std::printf("effect pictures     %d at most of %d, %lld dropped for a full pool\n", effects->particles().peak(),
                    ParticlePool::CAPACITY, effects->particles().dropped());
    }
    std::printf("wall time           %.1f s\n", wallSeconds);
}

int Soak::run() {
    if (!setUp()) return 2;
    const auto started = std::chrono::steady_clock::now();
    // 2.5 minutes give 9000 frames; a part of a frame is dropped.
    const long frames = static_cast<long>(m_Options.minutes * static_cast<double>(FRAMES_PER_MINUTE));
    std::printf("soak: %s from stage %d, seed %u, %.2f simulated minutes\n", m_Options.layout.c_str(),
                m_Options.stage + 1, m_Options.seed, m_Options.minutes);
    bool ok = true;
    Progress progress = Progress::onStandardError({"soak", " simulated s", "stages left unfinished"},
                                                  frames / FRAMES_PER_SECOND);
    while (m_Frame < frames) {
        drive();
        adopt();
        // Read after drive(), so a change that drive() made is not mistaken for one the frame
        // made, which would excuse the frame's allocations.
        m_StateBefore = GC::m_GameController->m_CurrentGameState;
        m_Runner.stepFrames(1);
        if (GC::m_GameController->m_CurrentGameState != m_StateBefore) ++m_StateChanges;
        ++m_Frame;
        if (!check()) {
            ok = false;
            break;
        }
        if (m_Frame % FRAMES_PER_SECOND == 0) progress.update(m_Frame / FRAMES_PER_SECOND, m_StagesLeft);
        if (m_Frame % (10 * FRAMES_PER_MINUTE) == 0) {
            std::printf("  %ld simulated minutes: %d stages cleared, %d balls in play\n", m_Frame / FRAMES_PER_MINUTE,
                        m_StagesCleared, BallClass::countActiveBalls());
            std::fflush(stdout);
        }
    }
    progress.finish();
    // The probe's lambda points at this object, which is gone once runSoak() returns. A fault
    // leaves the loop by break, so it passes here too.
    m_Host.engine().setComponentProbe(nullptr);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printFigures(wall);
    std::printf(ok ? "soak passed\n" : "soak FAILED\n");
    return ok ? 0 : 1;
}

}  // namespace

// The handlers keep a reference to options, so it has to outlive the table. Each one returns an
// error text, or an empty one once the value is stored.
void addSoakOptions(engine::OptionTable& table, SoakOptions& options) {
    table.add("--minutes", "M", "simulated minutes of play (1)", [&options](const std::string& value) {
        return engine::readNumber(value, {0.01, SoakOptions::MAX_MINUTES, false}, options.minutes);
    });
    table.add("--layout", "L", std::string(GameNames::LAYOUT_CHOICES) + ", any case, - or _ (MORE_BRICKS)",
              [&options](const std::string& value) {
                  const int layout = GameNames::layoutOf(value);
                  if (layout < 0) return "'" + value + "' is not a layout: " + GameNames::LAYOUT_CHOICES;
                  // Stores the table's own spelling, however the name was typed, since setUp()
                  // puts this text into a script line.
                  options.layout = GameNames::layouts()[static_cast<size_t>(layout)];
                  return std::string();
              });
    table.add("--seed", "K", "the random seed, 0 to 4294967295 (1)", [&options](const std::string& value) {
        return engine::readWholeInto(value, 0, 4294967295.0, options.seed);
    });
    // Level 1 is stored as stage 0, the numbering the rest of the soak uses.
    table.add("--stage", "S", "the stage to start at, numbered 1 to 108 as in the game (1)",
              [&options](const std::string& value) { return GameNames::readLevel(value, options.stage); });
}

std::string parseSoakOptions(int argc, char** argv, int first, SoakOptions& options) {
    engine::OptionTable table;
    addSoakOptions(table, options);
    return table.parse(engine::OptionTable::words(argc, argv, first));
}

int runSoak(const SoakOptions& options) {
    Soak soak(options);
    return soak.run();
}
