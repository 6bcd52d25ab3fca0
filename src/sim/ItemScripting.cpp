/*
 * Gives scripts access to the item and missile pools, the per-type item weights and the racket.
 * Pool fields become slotted keys that read and write the record in that slot directly, while a
 * status is written through the record's own method. Operations check their arguments, call into
 * the game and return an error text, which is empty on success.
 */
#include "sim/ItemScripting.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"

namespace {

using Kind = KeyRegistry::Kind;

// A field of every record of a pool, one key per slot ("ItemClass.m_ItemClass[3].posY").
template <typename Record, int N, typename Field>
void addPoolField(KeyRegistry& keys, const std::string& pool, std::unique_ptr<Record> (*records)[N],
                  const char* field, Field Record::*member) {
    // N is deduced from the array's type, so the slot count can't drift from the pool's length.
    KeyRegistry::Key key;
    key.name = pool + "[]." + field;
    // Anything but a float counts as INT, so a script may then write only whole numbers. With min
    // and max left NaN, a float field accepts -1e6 to 1e6.
    key.kind = std::is_same_v<Field, float> ? Kind::FLOAT : Kind::INT;
    key.slots = N;
    // The lambdas hold the address of the pool array, not of a record, so a record replaced later
    // is still found.
    key.get = [records, member](int slot) { return static_cast<double>((*records)[slot].get()->*member); };
    key.set = [records, member](int slot, double v) { (*records)[slot].get()->*member = static_cast<Field>(v); };
    keys.add(std::move(key));
}

// Writing a status also shows or hides the record's picture, as the game itself does.
template <typename Record, int N>
void addPoolStatus(KeyRegistry& keys, const std::string& pool, std::unique_ptr<Record> (*records)[N]) {
    KeyRegistry::Key key;
    key.name = pool + "[].status";
    key.kind = Kind::INT;
    key.slots = N;
    key.get = [records](int slot) { return static_cast<double>((*records)[slot]->status); };
    key.set = [records](int slot, double v) { (*records)[slot]->setStatusAndVisible(static_cast<int>(v)); };
    keys.add(std::move(key));
}

void registerItemPool(KeyRegistry& keys, const std::string& pool,
                      std::unique_ptr<ItemClass> (*records)[ItemClass::ITEM_NUM_MAX]) {
    addPoolField(keys, pool, records, "type", &ItemClass::type);
    addPoolField(keys, pool, records, "posX", &ItemClass::posX);
    addPoolField(keys, pool, records, "posY", &ItemClass::posY);
    addPoolField(keys, pool, records, "vX", &ItemClass::vX);
    addPoolField(keys, pool, records, "vY", &ItemClass::vY);
    addPoolField(keys, pool, records, "width", &ItemClass::width);
    addPoolField(keys, pool, records, "height", &ItemClass::height);
    addPoolStatus(keys, pool, records);
}

void registerKeys(KeyRegistry& keys) {
    registerItemPool(keys, "ItemClass.m_ItemClass", &ItemClass::m_ItemClass);
    registerItemPool(keys, "ItemClass.m_ItemClassByRewardAd", &ItemClass::m_ItemClassByRewardAd);

    // These floats sit in a plain static array indexed by item type, with no record behind them,
    // so addPoolField doesn't fit and the key is built by hand.
    KeyRegistry::Key weights;
    weights.name = "ItemClass.g_ItemKakurituKikakuka[]";
    weights.kind = Kind::FLOAT;
    weights.slots = ItemClass::ITEM_TYPE_NUM_MAX;
    weights.get = [](int t) { return static_cast<double>(ItemClass::g_ItemKakurituKikakuka[t]); };
    weights.set = [](int t, double v) { ItemClass::g_ItemKakurituKikakuka[t] = static_cast<float>(v); };
    keys.add(std::move(weights));
    keys.addFloat("ItemClass.g_ITEM_WIDTH", &ItemClass::g_ITEM_WIDTH);
    keys.addFloat("ItemClass.g_ITEM_HEIGHT", &ItemClass::g_ITEM_HEIGHT);
    keys.addFloat("ItemClass.g_ItemVelocityY", &ItemClass::g_ItemVelocityY);

    addPoolField(keys, "MissileClass.m_MissileClass", &MissileClass::m_MissileClass, "posX", &MissileClass::posX);
    addPoolField(keys, "MissileClass.m_MissileClass", &MissileClass::m_MissileClass, "posY", &MissileClass::posY);
    addPoolStatus(keys, "MissileClass.m_MissileClass", &MissileClass::m_MissileClass);

    // Takes the field's address at once, so the racket must already exist here, whereas the pool
    // keys look up their record on each access.
    keys.addFloat("RacketClass.m_RacketClass.tempTime", &RacketClass::m_RacketClass->tempTime);
}

std::string oneInt(const std::vector<std::string>& args, int& out) {
    // The count is tested first, so args[0] is never read from an empty list.
    if (args.size() != 1 || !OperationRegistry::parseInt(args[0], out)) return "expects one integer";
    return "";
}

// Runs one of the racket's argument-free methods, picked by member pointer, on the racket that is
// current at the time of the call.
std::string racketOperation(const std::vector<std::string>& args, void (RacketClass::*operation)()) {
    if (!args.empty()) return "takes no arguments";
    (RacketClass::m_RacketClass.get()->*operation)();
    return "";
}

void registerOperations(OperationRegistry& ops) {
    ops.add("ItemClass", "addItemByRewardAdWithItemType", [](const std::vector<std::string>& args) {
        int type = 0;
        std::string error = oneInt(args, type);
        // Without this test a bad argument could still add an item, of the default type 0.
        if (error.empty()) ItemClass::addItemByRewardAdWithItemType(type);
        return error;
    });
    // The return type is spelled out because the body returns both string literals and a
    // std::string, from which a lambda can't deduce one type.
    ops.add("ItemClass", "addItemWithIndexXIndexY", [](const std::vector<std::string>& args) -> std::string {
        int i = 0;
        int j = 0;
        if (args.size() != 2 || !OperationRegistry::parseInt(args[0], i) || !OperationRegistry::parseInt(args[1], j)) {
            return "expects a column and a row";
        }
        // The limits are those of the field in use, read at each call: with 10 columns, column 9
        // passes and 10 is refused. Scripts give the column first, the reverse of the
        // m_BlockClass[j][i] order.
        if (i < 0 || i >= BlockClass::g_BLOCK_NUM_X || j < 0 || j >= BlockClass::g_BLOCK_NUM_Y) {
            return "cell " + std::to_string(i) + " " + std::to_string(j) + " is outside the field in use";
        }
        ItemClass::addItemWithIndexXIndexY(i, j);
        return "";
    });
    // An effect applies to the game, not to the record, so the first dropped slot serves.
    ops.add("ItemClass", "effectWithItemType", [](const std::vector<std::string>& args) {
        int type = 0;
        std::string error = oneInt(args, type);
        if (error.empty()) ItemClass::m_ItemClass[0]->effectWithItemType(type);
        return error;
    });
    ops.add("ItemClass", "calcItemKakuritu", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        ItemClass::calcItemKakuritu();
        return "";
    });
    ops.add("MissileClass", "launchMissile", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        MissileClass::launchMissile();
        return "";
    });
    ops.add("RacketClass", "setMissileStatus",
            [](const auto& args) { return racketOperation(args, &RacketClass::setMissileStatus); });
    ops.add("RacketClass", "setMagnetStatus",
            [](const auto& args) { return racketOperation(args, &RacketClass::setMagnetStatus); });
    ops.add("RacketClass", "setToLargeRacket",
            [](const auto& args) { return racketOperation(args, &RacketClass::setToLargeRacket); });
}

}  // namespace

void registerItemScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerKeys(keys);
    registerOperations(operations);
}
