/*
 * Exposes the two ball pools and the racket to scenario scripts. Each pool gets one key per field,
 * addressed by slot, and the balls' static functions and the racket's methods become named
 * operations that answer with an empty string on success. Ball keys go through the pool array on
 * each access, while the racket's float keys are tied to the fields of the racket that exists at
 * registration. The pools must therefore be filled before their keys are used, and the racket
 * created before registration.
 */
#include "sim/BallScripting.h"

#include <memory>
#include <string>

#include "game/Object/BallClass.h"
#include "game/Object/RacketClass.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"

namespace {

using Kind = KeyRegistry::Kind;
using Pool = std::unique_ptr<BallClass>*;

// Builds one slotted key for a float member, named like "BallClass.m_BallClass[].posX". The
// lambdas keep the array's address and the member pointer, not a ball, so a ball replaced in its
// slot is still found. An empty slot would be dereferenced, so each slot must hold a ball.
void addFloatField(KeyRegistry& keys, const std::string& pool, Pool balls, int slots, float BallClass::*field,
                   const char* name) {
    KeyRegistry::Key key;
    key.name = pool + "[]." + name;
    key.kind = Kind::FLOAT;
    key.slots = slots;
    key.get = [balls, field](int slot) { return static_cast<double>((*balls[slot]).*field); };
    key.set = [balls, field](int slot, double v) { (*balls[slot]).*field = static_cast<float>(v); };
    keys.add(std::move(key));
}

// The same for an int member. Values travel as doubles and the cast back cuts toward zero, so
// writing 1.9 stores 1.
void addIntField(KeyRegistry& keys, const std::string& pool, Pool balls, int slots, int BallClass::*field,
                 const char* name) {
    KeyRegistry::Key key;
    key.name = pool + "[]." + name;
    key.kind = Kind::INT;
    key.slots = slots;
    key.get = [balls, field](int slot) { return static_cast<double>((*balls[slot]).*field); };
    key.set = [balls, field](int slot, double v) { (*balls[slot]).*field = static_cast<int>(v); };
    keys.add(std::move(key));
}

// Both pools share this set of keys, so a field added here appears for each of them under its own
// prefix.
void registerPool(KeyRegistry& keys, const std::string& pool, Pool balls, int slots) {
    addFloatField(keys, pool, balls, slots, &BallClass::posX, "posX");
    addFloatField(keys, pool, balls, slots, &BallClass::posY, "posY");
    addFloatField(keys, pool, balls, slots, &BallClass::vX, "vX");
    addFloatField(keys, pool, balls, slots, &BallClass::vY, "vY");
    addIntField(keys, pool, balls, slots, &BallClass::goThroughStatus, "goThroughStatus");
    // Writing the status also shows or hides the ball, as the game itself does.
    KeyRegistry::Key key;
    key.name = pool + "[].status";
    key.kind = Kind::INT;
    key.slots = slots;
    key.get = [balls](int slot) { return static_cast<double>(balls[slot]->status); };
    // The position and speed keys store just their number; this setter alone also calls
    // updateObjPos. A script that places a ball should write posX and posY first, so that they are
    // already set when that call runs.
    key.set = [balls](int slot, double v) {
        balls[slot]->setStatusAndVisible(static_cast<int>(v));
        balls[slot]->updateObjPos();
    };
    keys.add(std::move(key));
}

// For static functions without parameters. Stray arguments are refused before the call, so a
// mistyped script line changes nothing.
std::string none(const std::vector<std::string>& args, void (*operation)()) {
    if (!args.empty()) return "takes no arguments";
    operation();
    return "";
}

// The member-function counterpart of none: the racket is fetched at call time and must exist then.
std::string onRacket(const std::vector<std::string>& args, void (RacketClass::*operation)()) {
    if (!args.empty()) return "takes no arguments";
    (RacketClass::m_RacketClass.get()->*operation)();
    return "";
}

}  // namespace

void registerBallScripting(KeyRegistry& keys, OperationRegistry& ops) {
    // Slots count from 0 in each pool separately, unlike the bot's numbering, where the reward
    // pool follows on from BALL_NUM_MAX_FOR_HAIRETU. That constant sets the slot count here, not
    // g_BALL_NUM_MAX, the variable the bot loops up to.
    registerPool(keys, "BallClass.m_BallClass", BallClass::m_BallClass, BallClass::BALL_NUM_MAX_FOR_HAIRETU);
    registerPool(keys, "BallClass.m_BallClassByRewardAd", BallClass::m_BallClassByRewardAd,
                 BallClass::BALL_NUM_MAX_BY_REWARD_AD);
    keys.addFloat("BallClass.g_BallDeletePosFromRacket", &BallClass::g_BallDeletePosFromRacket);

    // Dereferenced at once, and the four keys below receive addresses inside this object, so it
    // must stay in place as long as they are used.
    RacketClass& racket = *RacketClass::m_RacketClass;
    keys.addFloat("RacketClass.m_RacketClass.tempTime", &racket.tempTime);
    keys.addFloat("RacketClass.m_RacketClass.scaleX", &racket.scaleX);
    keys.addFloat("RacketClass.m_RacketClass.scaleY", &racket.scaleY);
    keys.addFloat("RacketClass.m_RacketClass.missileLifeTime", &racket.missileLifeTime);

    ops.add("BallClass", "launchBall", [](const std::vector<std::string>& args) -> std::string {
        int flag = 0;
        // The count is checked before args[0] is touched, and a word that does not parse stops the
        // launch.
        if (args.size() != 1 || !OperationRegistry::parseInt(args[0], flag)) return "expects the tap-to-start flag";
        BallClass::launchBall(flag);
        return "";
    });
    ops.add("BallClass", "addBallWithPosXPosYVxVy", [](const std::vector<std::string>& args) -> std::string {
        float v[4] = {};
        if (args.size() != 4) return "expects X Y VX VY";
        // All four numbers are parsed before the ball is added, so "1 2 x 4" reports 'x' and adds
        // none.
        for (size_t k = 0; k < 4; ++k) {
            if (!OperationRegistry::parseFloat(args[k], v[k])) return "'" + args[k] + "' is not a number";
        }
        BallClass::addBallWithPosXPosYVxVy(v[0], v[1], v[2], v[3]);
        return "";
    });
    ops.add("BallClass", "launchMultiBall", [](const auto& args) { return none(args, &BallClass::launchMultiBall); });
    ops.add("BallClass", "launchGoThroughBallByRewardAd",
            [](const auto& args) { return none(args, &BallClass::launchGoThroughBallByRewardAd); });
    ops.add("BallClass", "splitBalls", [](const auto& args) { return none(args, &BallClass::splitBalls); });
    ops.add("BallClass", "splitBallsByRewardAd",
            [](const auto& args) { return none(args, &BallClass::splitBallsByRewardAd); });
    ops.add("BallClass", "speedUp", [](const auto& args) { return none(args, &BallClass::speedUp); });

    ops.add("RacketClass", "setToLargeRacket",
            [](const auto& args) { return onRacket(args, &RacketClass::setToLargeRacket); });
    ops.add("RacketClass", "setToNormalSizeRacket",
            [](const auto& args) { return onRacket(args, &RacketClass::setToNormalSizeRacket); });
    ops.add("RacketClass", "setMissileStatus",
            [](const auto& args) { return onRacket(args, &RacketClass::setMissileStatus); });
    ops.add("RacketClass", "setMagnetStatus",
            [](const auto& args) { return onRacket(args, &RacketClass::setMagnetStatus); });
    // Writing the scaleX or scaleY key does not make this call; a script that needs it after a
    // write has to push it itself.
    ops.add("RacketClass", "updateObjSize", [](const auto& args) { return onRacket(args, &RacketClass::updateObjSize); });
}
