/*
 * Lets scripts read, test, check and keep the player's own stages. A script's arguments become a
 * StageGrid through one of two sources, a stage code or a catalogue design, and the same three
 * operations are registered for each source. Operations return an empty string on success and the
 * error text otherwise, so their steps chain on error.empty(). Keys and operations look up the
 * game when they are used, so they can be registered before one exists: until then number keys
 * read 0, the text key is empty and operations refuse.
 */
#include "sim/MyStagesScripting.h"

#include <memory>
#include <string>
#include <vector>

#include "brickstorm/StageData.h"
#include "game/GameControllerScript.h"
#include "game/Levels/StageCatalogue.h"
#include "game/MyStages/StageCode.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"
#include "sim/ScenarioRunner.h"
#ifndef __EMSCRIPTEN__
#include "sim/ProcessStageChecker.h"
#endif

namespace {

using Kind = KeyRegistry::Kind;
using Args = std::vector<std::string>;

// Null until a game controller exists, so callers test it before use. The pointer leads into the
// controller, so it is fetched anew at each call instead of being kept.
MyStages* myStages() { return GC::m_GameController != nullptr ? &GC::m_GameController->m_MyStages : nullptr; }

// Takes a plain function pointer, so the lambdas handed to it can't capture anything. A 0 can also
// mean that there is no game: checkStatus reads 0 both then and when idle.
double readOf(double (*get)(MyStages&)) {
    MyStages* stages = myStages();
    return stages != nullptr ? get(*stages) : 0.0;
}

// The grid a code holds, or the error.
std::string gridOfCode(const Args& args, size_t at, StageGrid& grid) {
    if (args.size() <= at) return "expects a stage code";
    std::string reason;
    if (!StageCode::decode(args[at], grid, reason)) return "stage code refused: " + reason;
    return "";
}

// The grid of a design of a 45 by 50 set ("NORMAL 5").
std::string gridOfDesign(const Args& args, StageGrid& grid) {
    int set = 0;
    int design = 0;
    // The size test comes first so that args[0] and args[1] exist. The number parseEnum gives is
    // cast to StageData::Set below, so the names must stand in that enumeration's order: "HARD 17"
    // gives set 2, design 17. Arguments after the second are left for the callers to judge.
    if (args.size() < 2 || !OperationRegistry::parseEnum(args[0], {"NORMAL", "EASY", "HARD"}, set) ||
        !OperationRegistry::parseInt(args[1], design) || design < 0 || design >= StageCatalogue::DESIGN_COUNT) {
        return "expects NORMAL, EASY or HARD and a design 0 to 107";
    }
    for (int r = 0; r < StageGrid::ROWS; ++r) {
        for (int c = 0; c < StageGrid::COLUMNS; ++c) {
            grid.set(r, c, static_cast<int8_t>(StageCatalogue::cell(static_cast<StageData::Set>(set), design, r, c)));
        }
    }
    return "";
}

// The seeds after the grid's arguments, MIN_SEEDS when none.
std::string seedsOf(const Args& args, size_t at, int& seeds) {
    // Set before any parsing, so a missing count leaves the default. The index is that of the
    // first argument after the stage: for "HARD 17 4" it is 2, args[2] gives 4 seeds, and a fourth
    // argument would be refused.
    seeds = StageCheckResult::MIN_SEEDS;
    if (args.size() <= at) return "";
    if (args.size() > at + 1 || !OperationRegistry::parseInt(args[at], seeds) || seeds < 1 ||
        seeds > StageCheckResult::MAX_SEEDS) {
        // The range is spelled out in the text, so a change of MAX_SEEDS has to be repeated here.
        return "expects at most a number of seeds, 1 to 16, after the stage";
    }
    return "";
}

using GridSource = std::string (*)(const Args&, StageGrid&, size_t&);

// The count of arguments the stage takes is set even when decoding fails; callers use it to find
// what follows the stage.
std::string fromCode(const Args& args, StageGrid& grid, size_t& used) {
    used = 1;
    return gridOfCode(args, 0, grid);
}

std::string fromDesign(const Args& args, StageGrid& grid, size_t& used) {
    used = 2;
    return gridOfDesign(args, grid);
}

// The grid the arguments give and nothing after it, in a started game.
std::string wholeGrid(GridSource source, const Args& args, StageGrid& grid) {
    // The first error is kept, since each later test runs only while there is none. "HARD 17 5"
    // uses two arguments of three, so it is refused here, though a check would take the 5 as its
    // seeds.
    size_t used = 0;
    std::string error = source(args, grid, used);
    if (error.empty() && args.size() != used) error = "takes no more arguments";
    if (error.empty() && myStages() == nullptr) error = "the game has not started";
    return error;
}

// The suffix completes the names: "Code" gives testCode, checkCode and addCode. The source is a
// function pointer copied into each lambda, so nothing here has to outlive the call.
void addGridOperations(OperationRegistry& ops, const std::string& suffix, GridSource source) {
    ops.add("MyStages", "test" + suffix, [source](const Args& args) -> std::string {
        StageGrid grid;
        std::string error = wholeGrid(source, args, grid);
        if (error.empty()) GC::m_GameController->testCustomStage(grid);
        return error;
    });
    // Does not go through wholeGrid(), because one more argument, the number of seeds, may follow
    // the stage.
    ops.add("MyStages", "check" + suffix, [source](const Args& args) -> std::string {
        StageGrid grid;
        size_t used = 0;
        int seeds = 0;
        std::string error = source(args, grid, used);
        if (error.empty()) error = seedsOf(args, used, seeds);
        if (error.empty() && myStages() == nullptr) error = "the game has not started";
        // Scripts follow the check and read its outcome through the MyStages.check keys.
        if (error.empty()) myStages()->check().start(grid, seeds);
        return error;
    });
    ops.add("MyStages", "add" + suffix, [source](const Args& args) -> std::string {
        StageGrid grid;
        std::string error = wholeGrid(source, args, grid);
        // The && keeps the stage out of the store once an error is set; a negative result from
        // add() counts as a refusal.
        if (error.empty() && myStages()->store().add("", grid) < 0) error = "the stage was not kept";
        return error;
    });
}

// Enumerations go out as Kind::INT, so scripts compare them with the numbers listed above the
// keys, not with names. Reordering one of those enumerations changes what existing scripts read.
void registerKeys(KeyRegistry& keys) {
    keys.addReadOnly("MyStages.stageCount", Kind::INT,
                     [] { return readOf([](MyStages& s) { return static_cast<double>(s.store().stages().size()); }); });
    keys.addReadOnly("MyStages.testActive", Kind::INT,
                     [] { return readOf([](MyStages& s) { return s.play().active() ? 1.0 : 0.0; }); });
    // 0 none yet, 1 cleared, 2 game over, 3 left.
    keys.addReadOnly("MyStages.lastOutcome", Kind::INT, [] {
        return readOf([](MyStages& s) { return static_cast<double>(static_cast<int>(s.play().lastOutcome())); });
    });
    keys.addReadOnly("MyStages.attemptsEnded", Kind::INT,
                     [] { return readOf([](MyStages& s) { return static_cast<double>(s.play().attemptsEnded()); }); });
    // 0 idle, 1 running, 2 done, 3 unavailable.
    keys.addReadOnly("MyStages.checkStatus", Kind::INT, [] {
        return readOf([](MyStages& s) { return static_cast<double>(static_cast<int>(s.check().status())); });
    });
    keys.addReadOnly("MyStages.checkSeedsDone", Kind::INT,
                     [] { return readOf([](MyStages& s) { return static_cast<double>(s.check().seedsDone()); }); });
    // 0 unchecked, 1 clearable, 2 no breakable block, 3 not cleared.
    keys.addReadOnly("MyStages.checkVerdict", Kind::INT, [] {
        return readOf([](MyStages& s) { return static_cast<double>(static_cast<int>(s.check().result().verdict)); });
    });
    keys.addReadOnly("MyStages.checkCleared", Kind::INT,
                     [] { return readOf([](MyStages& s) { return static_cast<double>(s.check().result().cleared); }); });
    keys.addReadOnly("MyStages.checkSeeds", Kind::INT,
                     [] { return readOf([](MyStages& s) { return static_cast<double>(s.check().result().seeds); }); });
    // readOf() yields only numbers, so this key tests for a missing game itself.
    keys.addText("MyStages.checkText", [] {
        MyStages* stages = myStages();
        return stages != nullptr ? stages->check().result().explain() : std::string();
    });
}

}  // namespace

void registerMyStagesScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerKeys(keys);
    addGridOperations(operations, "Code", fromCode);
    addGridOperations(operations, "Design", fromDesign);
    operations.add("MyStages", "remove", [](const Args& args) -> std::string {
        int slot = 0;
        if (args.size() != 1 || !OperationRegistry::parseInt(args[0], slot)) return "expects a slot";
        // The slot's range is left to remove(), whose false becomes the error; a game that has not
        // started gives the same message.
        if (myStages() == nullptr || !myStages()->store().remove(slot)) return "no stage in slot " + args[0];
        return "";
    });
}

// The Emscripten build adds no hook, since the process-based checker is not included there.
void registerMyStagesCommands(ScenarioRunner& runner, ScenarioHost&) {
#ifndef __EMSCRIPTEN__
    // A game started by the script gets the desktop's checker on its first frame.
    runner.addFrameHook([] {
        MyStages* stages = myStages();
        // A checker that is already set stays in place, whoever set it, so the hook builds one
        // only while there is none.
        if (stages != nullptr && !stages->check().hasChecker()) {
            stages->check().setChecker(std::make_unique<ProcessStageChecker>(ProcessStageChecker::defaultSimulator()));
        }
    });
#else
    (void)runner;
#endif
}
