/*
 * Gives scenario scripts names for the game's variables and for a few of its operations. Writable
 * keys hold the address of a live variable, read-only keys hold a function that works the value
 * out at each read, and operations check their words before calling the game and answer with an
 * error text or an empty one. The addresses are taken at registration, so the game controller, the
 * racket and the main camera must exist by then and stay in place for as long as the keys are
 * used.
 */
#include "sim/SpineScripting.h"

#include "engine/Engine.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "sim/GameNames.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"
#include "game/SoundController/FeedbackSound.h"
#include "game/SoundController/MusicController.h"
#include "game/SoundController/SoundController.h"

namespace {

using Kind = KeyRegistry::Kind;

// Makes 3 * 4 * 2 = 24 keys besides the lives. The loop numbers are cast straight to the enums, so
// l = 2 and d = 1 give Global.stageNum_MoreBricks_VeryEasy for the layout and difficulty with
// those values.
void registerProgress(KeyRegistry& keys) {
    keys.addInt("Global.lifeNum", &Global::lifeNum);
    // The position in each list must equal the enum's value; a reordered name would label another
    // mode's counter without any error.
    const char* layouts[] = {"Normal", "Easy", "MoreBricks", "Hard"};
    const char* difficulties[] = {"Normal", "VeryEasy", "ExtremelyEasy"};
    for (int d = 0; d < 3; ++d) {
        for (int l = 0; l < 4; ++l) {
            const std::string suffix = std::string(layouts[l]) + "_" + difficulties[d];
            const auto layout = static_cast<GC::Layout>(l);
            const auto difficulty = static_cast<GC::Difficulty>(d);
            keys.addInt("Global.stageNum_" + suffix, GC::stageNumSlot(layout, difficulty));
            keys.addInt("Global.couldPlayStageNumMax_" + suffix, GC::couldPlayStageNumSlot(layout, difficulty));
        }
    }
}

// Writing one of these keys stores into the variable and runs none of the controller's methods. A
// script that wants the steps that go with a new state or mode uses the setCurrentGameState or
// mySetGameMode operation instead.
void registerController(KeyRegistry& keys) {
    GC* gc = GC::m_GameController;
    keys.addEnum("GC.m_CurrentGameState", &gc->m_CurrentGameState, GameNames::gameStates());
    keys.addEnum("GC.m_PreviousGameState", &gc->m_PreviousGameState, GameNames::gameStates());
    keys.addEnum("GC.m_Layout", &gc->m_Layout, GameNames::layouts());
    keys.addEnum("GC.m_DifficultyStatus", &gc->m_DifficultyStatus, GameNames::difficulties());
    keys.addInt("GC.m_TouchingStatus", &gc->m_TouchingStatus);
    keys.addFloat("GC.m_TouchLimitYforRacketMove", &gc->m_TouchLimitYforRacketMove);
    keys.addInt("SettingsPanelScript.m_ControlTypeIndex", &SettingsPanelScript::m_ControlTypeIndex);
    keys.addInt("PlayerOptions.g_DragSensitivity", &PlayerOptions::g_DragSensitivity);
    keys.addInt("PlayerOptions.g_BlockPatterns", &PlayerOptions::g_BlockPatterns);
    keys.addInt("PlayerOptions.g_Music", &PlayerOptions::g_Music);
    keys.addInt("PlayerOptions.g_AimLine", &PlayerOptions::g_AimLine);
}

void registerGeometry(KeyRegistry& keys) {
    keys.addFloat("Global.m_LimitX", &Global::m_LimitX);
    keys.addFloat("Global.m_LimitY", &Global::m_LimitY);
    keys.addFloat("Global.m_ScreenWidth", &Global::m_ScreenWidth);
    keys.addFloat("Global.m_ScreenHeight", &Global::m_ScreenHeight);
    keys.addFloat("Global.m_BackPlatePosY", &Global::m_BackPlatePosY);
    keys.addFloat("Global.m_BackPlatePosY_MainMenu", &Global::m_BackPlatePosY_MainMenu);
    keys.addFloat("Global.m_Camera.orthographicSize", &engine::Engine::get().mainCamera().orthographicSize);
    // The grid and the pool in use are set with the layout and size the game's arrays: a
    // script reads them, and changes them only through the layout (GC mySetGameMode).
    keys.addReadOnly("BlockClass.g_BLOCK_NUM_X", Kind::INT, [] { return static_cast<double>(BlockClass::g_BLOCK_NUM_X); });
    keys.addReadOnly("BlockClass.g_BLOCK_NUM_Y", Kind::INT, [] { return static_cast<double>(BlockClass::g_BLOCK_NUM_Y); });
    keys.addReadOnly("BallClass.g_BALL_NUM_MAX", Kind::INT, [] { return static_cast<double>(BallClass::g_BALL_NUM_MAX); });
    keys.addFloat("BallClass.ballSpeed", &BallClass::ballSpeed);
    keys.addFloat("BallClass.g_BALL_SPEED_DEFAULT", &BallClass::g_BALL_SPEED_DEFAULT);
}

// The keys point into the racket object of this moment. If m_RacketClass were pointed at another
// object, they would go on using the old one.
void registerRacket(KeyRegistry& keys) {
    RacketClass& racket = *RacketClass::m_RacketClass;
    keys.addFloat("RacketClass.m_RacketClass.posX", &racket.posX);
    keys.addFloat("RacketClass.m_RacketClass.posY", &racket.posY);
    keys.addFloat("RacketClass.m_RacketClass.width", &racket.width);
    keys.addFloat("RacketClass.m_RacketClass.height", &racket.height);
    keys.addInt("RacketClass.m_RacketClass.status", &racket.status);
    keys.addInt("RacketClass.m_RacketClass.missileStatus", &racket.missileStatus);
    keys.addInt("RacketClass.m_RacketClass.magnetStatus", &racket.magnetStatus);
    keys.addInt("RacketClass.m_RacketClass.largeRacketStatus", &racket.largeRacketStatus);
}

void registerCounts(KeyRegistry& keys) {
    // Looks at the slots the present layout allows, not the whole array, and leaves out go-through
    // balls: 12 main and 3 go-through balls read as 12 here and 3 in the next key.
    keys.addReadOnly("count.balls", Kind::INT, [] {
        int n = 0;
        for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) n += BallClass::m_BallClass[i]->status == 1 ? 1 : 0;
        return static_cast<double>(n);
    });
    keys.addReadOnly("count.goThroughBalls", Kind::INT, [] {
        int n = 0;
        for (const auto& ball : BallClass::m_BallClassByRewardAd) n += ball->status == 1 ? 1 : 0;
        return static_cast<double>(n);
    });
    keys.addReadOnly("count.items", Kind::INT, [] { return static_cast<double>(ItemClass::countActiveItems()); });
    keys.addReadOnly("count.givenItems", Kind::INT,
                     [] { return static_cast<double>(ItemClass::countActiveGivenItems()); });
    keys.addReadOnly("count.missiles", Kind::INT,
                     [] { return static_cast<double>(MissileClass::countActiveMissiles()); });
    keys.addReadOnly("count.breakableBlocks", Kind::INT,
                     [] { return static_cast<double>(BlockClass::countBlocksForClear()); });
    keys.addReadOnly("count.liveBlocks", Kind::INT, [] { return static_cast<double>(BlockClass::countLiveBlocks()); });
    // The effects' pictures shown now, and the most at once since start-up.
    keys.addReadOnly("count.effects", Kind::INT, [] {
        // With no Effects object the key reads 0 rather than failing, so 0 alone does not tell an
        // idle pool from a missing one.
        return Effects::instance() != nullptr ? static_cast<double>(Effects::instance()->particles().active()) : 0.0;
    });
    keys.addReadOnly("count.effectsPeak", Kind::INT, [] {
        return Effects::instance() != nullptr ? static_cast<double>(Effects::instance()->particles().peak()) : 0.0;
    });
    // In the order of the sound type numbers. The loop runs to SOUND_TYPE_COUNT, so a new type
    // needs a name here, or the index goes past the end of the list.
    const char* sounds[] = {"BALL_COLLISION", "GET_ITEM", "SHOOT_MISSILE"};
    for (int t = 0; t < SoundController::SOUND_TYPE_COUNT; ++t) {
        // t is captured by value because the function runs after the loop has ended. The instance
        // is looked up at each read, so it may be created after registration.
        keys.addReadOnly(std::string("count.sounds.") + sounds[t], Kind::INT, [t] {
            SoundController* sound = SoundController::instance();
            return sound != nullptr ? static_cast<double>(sound->m_PlayedCount[static_cast<size_t>(t)]) : 0.0;
        });
    }
    keys.addReadOnly("count.soundsDropped", Kind::INT, [] {
        SoundController* sound = SoundController::instance();
        return sound != nullptr ? static_cast<double>(sound->m_DroppedCount) : 0.0;
    });
    // The feedback sounds and the music, apart from the effects above.
    for (int c = 0; c < FeedbackSound::CUE_COUNT; ++c) {
        // These names come from FeedbackSound itself, so there is no list here to keep in step
        // with its cues.
        keys.addReadOnly(std::string("feedbackSound.played.") + FeedbackSound::CUE_NAMES[c], Kind::INT, [c] {
            const FeedbackSound* sound = FeedbackSound::instance();
            return sound != nullptr ? static_cast<double>(sound->m_PlayedCount[static_cast<size_t>(c)]) : 0.0;
        });
    }
    keys.addReadOnly("feedbackSound.thinned", Kind::INT, [] {
        const FeedbackSound* sound = FeedbackSound::instance();
        return sound != nullptr ? static_cast<double>(sound->m_ThinnedCount) : 0.0;
    });
    keys.addReadOnly("feedbackSound.dropped", Kind::INT, [] {
        const FeedbackSound* sound = FeedbackSound::instance();
        return sound != nullptr ? static_cast<double>(sound->m_DroppedCount) : 0.0;
    });
    keys.addReadOnly("feedbackSound.breakStep", Kind::INT, [] {
        const FeedbackSound* sound = FeedbackSound::instance();
        return sound != nullptr ? static_cast<double>(sound->breakStep()) : 0.0;
    });
    // As with the sounds, the order must follow the Loop numbers and the list must reach
    // LOOP_COUNT.
    const char* loops[] = {"MENU", "PLAY"};
    for (int l = 0; l < MusicController::LOOP_COUNT; ++l) {
        keys.addReadOnly(std::string("music.volume.") + loops[l], Kind::FLOAT, [l] {
            const MusicController* music = MusicController::instance();
            return music != nullptr ? static_cast<double>(music->volume(static_cast<MusicController::Loop>(l))) : 0.0;
        });
    }
    keys.addReadOnly("count.frames", Kind::INT,
                     [] { return static_cast<double>(engine::Engine::get().time().frameCount()); });
    keys.addReadOnly("input.pointerHeld", Kind::INT,
                     [] { return engine::Engine::get().input().pointerHeld ? 1.0 : 0.0; });
    // DOUBLE matters in a long run: near 86400 seconds a float can change only in steps of about
    // 0.008, half a frame at 60 a second.
    keys.addReadOnly("time.realtime", Kind::DOUBLE,
                     [] { return engine::Engine::get().time().realtimeSinceStartup(); });
    keys.addReadOnly("time.timeScale", Kind::FLOAT,
                     [] { return static_cast<double>(engine::Engine::get().time().timeScale()); });
}

// Shared by operations that call a GC method without arguments or result. With a stray word, as in
// "push GC restartProcess 1", it returns the error and the method is not run. The controller is
// looked up at the call, unlike the keys above, which keep the address they were given.
std::string noArguments(const std::vector<std::string>& args, void (GC::*operation)()) {
    if (!args.empty()) return "takes no arguments";
    (GC::m_GameController->*operation)();
    return "";
}

// Each handler checks the number of words and their form first and calls the game after that, so a
// bad line changes nothing in the game. The names in quotes are what scripts type after push.
void registerOperations(OperationRegistry& ops) {
    ops.add("GC", "setCurrentGameState", [](const std::vector<std::string>& args) -> std::string {
        int state = 0;
        if (args.size() != 1 || !OperationRegistry::parseEnum(args[0], GameNames::gameStates(), state)) {
            return "expects one game state";
        }
        GC::m_GameController->setCurrentGameState(static_cast<GC::GameState>(state));
        return "";
    });
    ops.add("GC", "mySetGameMode", [](const std::vector<std::string>& args) -> std::string {
        int layout = 0;
        int difficulty = 0;
        if (args.size() != 2 || !OperationRegistry::parseEnum(args[0], GameNames::layouts(), layout) ||
            !OperationRegistry::parseEnum(args[1], GameNames::difficulties(), difficulty)) {
            return "expects a layout and a difficulty";
        }
        GC::m_GameController->mySetGameMode(static_cast<GC::Layout>(layout), static_cast<GC::Difficulty>(difficulty));
        return "";
    });
    ops.add("GC", "loadStage", [](const std::vector<std::string>& args) -> std::string {
        int stage = 0;
        // Stays 0 when the second word is left out: "push GC loadStage 5" calls loadStage(5, 0),
        // and "push GC loadStage 5 1" calls loadStage(5, 1). Stages count from 0, so 5 is the
        // level shown as 6.
        int flag = 0;
        if (args.empty() || args.size() > 2 || !OperationRegistry::parseInt(args[0], stage) ||
            (args.size() == 2 && !OperationRegistry::parseInt(args[1], flag))) {
            return "expects a stage number and an optional preview flag";
        }
        GC::m_GameController->loadStage(stage, flag);
        return "";
    });
    ops.add("GC", "restartProcess", [](const auto& args) { return noArguments(args, &GC::restartProcess); });
    ops.add("GC", "nextLevelProcess", [](const auto& args) { return noArguments(args, &GC::nextLevelProcess); });
    ops.add("GC", "clearObjs", [](const auto& args) { return noArguments(args, &GC::clearObjs); });
    ops.add("GC", "loadStageForMainMenu", [](const auto& args) { return noArguments(args, &GC::loadStageForMainMenu); });
    ops.add("GC", "timerUpdate", [](const auto& args) { return noArguments(args, &GC::timerUpdate); });
    // Scripts that need a stage to clear at once empty the field with this.
    ops.add("BlockClass", "removeAllBlocks", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        BlockClass::removeAllBlocks();
        return "";
    });
    ops.add("GC", "updateCouldPlayStageNum", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        GC::m_GameController->updateCouldPlayStageNum();
        return "";
    });
}

}  // namespace

// Expects a started game, since the controller and racket are used at once. The keys and the
// operations may be registered in either order, as neither group uses the other.
void registerSpineScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerController(keys);
    registerProgress(keys);
    registerGeometry(keys);
    registerRacket(keys);
    registerCounts(keys);
    registerOperations(operations);
}
