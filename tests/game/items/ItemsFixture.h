#pragma once

#include <cstdint>
#include <initializer_list>

#include "GameFixture.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "game/SoundController/SoundController.h"

// A loaded stage to drop items and fire missiles in, emptied so that the tests lay out the
// blocks they need themselves.
class ItemsFixture : public GameFixture {
protected:
    // Chooses the mode, loads stage 0 for play and empties its field.
    void loadField(GC::Layout layout, GC::Difficulty difficulty);
    // Makes the cell in column i, row j live, as a stage design with that code would.
    BlockClass& placeBlock(int i, int j, int code = 1);
    // Enters play with a ball parked mid-field and a block in the top-left corner, so the
    // stage neither ends for lack of balls nor counts as cleared while a test runs.
    void startPlaying();

    static RacketClass& racket() { return *RacketClass::m_RacketClass; }
    static ItemClass& item(int slot) { return *ItemClass::m_ItemClass[slot]; }
    static ItemClass& givenItem(int slot) { return *ItemClass::m_ItemClassByRewardAd[slot]; }
    static MissileClass& missile(int slot) { return *MissileClass::m_MissileClass[slot]; }
    static BlockClass& block(int i, int j) { return *BlockClass::m_BlockClass[j][i]; }
    static long long sounds(SoundType type);

    // Puts a falling item of the given type into a record, at rest unless a velocity is set.
    static void placeItem(ItemClass& record, int type, float x, float y, float width = 0.9f);

    // The first seed whose block breaks, offered one after another at the given drop chance,
    // drop or not as the pattern says. The draws are replayed on a private generator.
    static uint32_t seedWithDrops(int chancePercent, std::initializer_list<bool> pattern);
};
