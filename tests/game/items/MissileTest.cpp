/*
 * Drives missiles through single moves and whole frames to check which blocks they break, where
 * they leave the field, how volleys use the missile slots and when the racket fires. Each test
 * loads a field first, because the slots, racket and blocks are shared game state. Tests of one
 * hit place a missile a step short of its target and call its move directly, while tests of timing
 * enter play and count frames. Sounds are judged by how far their request counters have moved.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "../AllocationCounter.h"
#include "ItemsFixture.h"
#include "game/Global.h"

using Layout = GC::Layout;
using Difficulty = GC::Difficulty;
using Missiles = ItemsFixture;

namespace {
// About 0.333 units. It has to match the missile speed of 20 a second at 60 frames a second, or
// aimed missiles would end up beside their targets.
constexpr float STEP = 20.0f / 60.0f;  // a missile's climb per frame

// Puts a flying missile where one frame of flight brings its centre to (x, y).
void aimMissile(MissileClass& m, float x, float y) {
    m.posX = x;
    // One step short of the target, so that the next move ends at y and the hit is tested there.
    m.posY = y - STEP;
    m.vX = 0.0f;
    m.vY = MissileClass::MISSILE_SPEED;
    m.setStatusAndVisible(1);
}
}  // namespace

TEST_F(Missiles, MissileOverlappingTwoCellsBreaksBothAndOffersADropForEach) {
    struct Cell {
        int i, j;
    };
    struct Case {
        const char* name;
        // Half of the 0.5 cell spacing puts the centre on the border of two cells: 0.25 to the
        // right lies between columns 10 and 11, 0.25 down between rows 20 and 21.
        float dx, dy;  // missile centre relative to the centre of cell (10, 20)
        Cell broken[2];
        // The neighbours on either side of the broken pair, which show that the hit reaches no
        // further than two cells.
        Cell spared[2];
    };
    const Case cases[] = {
        {"two columns", 0.25f, 0.0f, {{10, 20}, {11, 20}}, {{9, 20}, {12, 20}}},
        {"two rows", 0.0f, -0.25f, {{10, 20}, {10, 21}}, {{10, 19}, {10, 22}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadField(Layout::NORMAL, Difficulty::EASY);
        for (const Cell& cell : c.broken) placeBlock(cell.i, cell.j, 4);
        for (const Cell& cell : c.spared) placeBlock(cell.i, cell.j, 4);
        // Seeded after the field is ready, so draws made while loading can't shift the sequence.
        // Both breaks must drop at the 20 percent chance, and the first drop's extra draw is part
        // of the replay.
        engine().random().seed(seedWithDrops(20, {true, true}));
        aimMissile(missile(0), block(10, 20).posX + c.dx, block(10, 20).posY + c.dy);
        missile(0).move();
        EXPECT_EQ(missile(0).status, 0);
        EXPECT_FALSE(missile(0).m_Missile->activeSelf());
        for (int k = 0; k < 2; ++k) {
            const BlockClass& b = block(c.broken[k].i, c.broken[k].j);
            EXPECT_EQ(b.status, 0);
            EXPECT_FALSE(b.m_Block->activeSelf());
            // Columns are scanned outside rows, so the drops come in that order.
            EXPECT_EQ(item(k).status, 1);
            EXPECT_EQ(item(k).posX, b.posX);
            EXPECT_EQ(item(k).posY, b.posY);
            EXPECT_EQ(block(c.spared[k].i, c.spared[k].j).status, 1);
        }
    }
}

TEST_F(Missiles, UnbreakableBlockGoesAndMayDropAnItem) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    BlockClass& b = placeBlock(30, 40, 11);
    engine().random().seed(seedWithDrops(5, {true}));
    const long long collisions = sounds(SoundType::BALL_COLLISION);
    aimMissile(missile(0), b.posX, b.posY - 0.6f);  // only the missile's tip reaches in
    missile(0).move();
    EXPECT_EQ(b.status, 0);
    // The flag still says unbreakable after the hit, so the missile removed the block in spite of
    // it.
    EXPECT_EQ(b.couldBreakFlag, 0);
    EXPECT_EQ(item(0).status, 1);
    EXPECT_EQ(item(0).posX, b.posX);
    EXPECT_EQ(sounds(SoundType::BALL_COLLISION), collisions);  // a missile hit is silent
}

TEST_F(Missiles, MissileLeavesAboveOneAndAHalfTimesTheTopLimit) {
    for (Layout layout : {Layout::NORMAL, Layout::MORE_BRICKS}) {
        loadField(layout, Difficulty::NORMAL);
        // Read after loading, so that it is the limit in force for this layout.
        const float exitY = 1.5f * Global::m_LimitY;
        struct Case {
            float endY;
            int status;
        };
        // Both missiles start below the exit line. The first stops 0.05 short of it and stays
        // alive, the second ends 0.05 beyond it and is gone after the same single move.
        for (const Case c : {Case{exitY - 0.05f, 1}, Case{exitY + 0.05f, 0}}) {
            aimMissile(missile(0), 0.0f, c.endY);
            missile(0).move();
            EXPECT_EQ(missile(0).status, c.status) << static_cast<int>(layout) << " " << c.endY;
        }
    }
}

TEST_F(Missiles, VolleyFillsFreeSlotsRightFirstAndSoundsOnlyForTheLeft) {
    struct Case {
        int freeSlots;
        int fired;
        int sound;
    };
    // With one free slot the right missile takes it and the volley is silent, as the sound belongs
    // to the left one. With 20 free slots it still fires just two.
    for (const Case c : {Case{2, 2, 1}, Case{1, 1, 0}, Case{0, 0, 0}, Case{20, 2, 1}}) {
        SCOPED_TRACE(c.freeSlots);
        loadField(Layout::NORMAL, Difficulty::NORMAL);
        racket().posX = 1.5f;
        const int busy = MissileClass::MISSILE_NUM_MAX - c.freeSlots;
        // Fills the slots from 0 upwards, so the free ones are the last and the volley's first
        // missile is expected in slot number busy.
        for (int s = 0; s < busy; ++s) aimMissile(missile(s), -8.0f, 0.0f);
        const long long before = sounds(SoundType::SHOOT_MISSILE);
        MissileClass::launchMissile();
        EXPECT_EQ(MissileClass::countActiveMissiles(), busy + c.fired);
        EXPECT_EQ(sounds(SoundType::SHOOT_MISSILE), before + c.sound);
        const float sides[] = {+1.0f, -1.0f};
        for (int k = 0; k < c.fired; ++k) {
            const MissileClass& m = missile(busy + k);
            // With the racket at 1.5 the right missile starts at 2.5 and the left one at 0.5.
            EXPECT_EQ(m.posX, 1.5f + sides[k] * 1.0f) << k;
            EXPECT_EQ(m.posY, racket().posY);
            EXPECT_EQ(m.vX, 0.0f);
            EXPECT_EQ(m.vY, 20.0f);
            EXPECT_TRUE(m.m_Missile->activeSelf());
        }
    }
}

TEST_F(Missiles, WideRacketFiresTwiceAsFarApart) {
    struct Case {
        Layout layout;
        int widenings;
        float offset;
    };
    // Each widening doubles the distance from the racket's centre: 1, 2, 4 in the normal layout
    // and 1.5, 3 with more bricks.
    const Case cases[] = {{Layout::NORMAL, 0, 1.0f}, {Layout::NORMAL, 1, 2.0f}, {Layout::NORMAL, 2, 4.0f},
                          {Layout::MORE_BRICKS, 0, 1.5f}, {Layout::MORE_BRICKS, 1, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widenings);
        loadField(c.layout, Difficulty::NORMAL);
        racket().posX = -2.0f;
        for (int k = 0; k < c.widenings; ++k) item(0).effectWithItemType(2);
        MissileClass::launchMissile();
        EXPECT_EQ(missile(0).posX, -2.0f + c.offset);
        EXPECT_EQ(missile(1).posX, -2.0f - c.offset);
    }
}

TEST_F(Missiles, VolleysComeEveryThirteenthFrameAfterTheFirst) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    startPlaying();
    item(0).effectWithItemType(4);  // the racket's timer starts full, so the first volley is at once
    std::vector<int> volleyFrames;
    long long last = sounds(SoundType::SHOOT_MISSILE);
    for (int f = 1; f <= 60; ++f) {
        frames(1);
        // A changed counter marks this frame as one with a volley. The 60 frames hold five of
        // them, since the sixth would come at frame 66.
        if (sounds(SoundType::SHOOT_MISSILE) != last) volleyFrames.push_back(f);
        last = sounds(SoundType::SHOOT_MISSILE);
    }
    EXPECT_EQ(volleyFrames, (std::vector<int>{1, 14, 27, 40, 53}));
    // Each missile's picture follows it from its first frame on.
    EXPECT_EQ(missile(0).m_Missile->position().y, missile(0).posY);
}

TEST_F(Missiles, InMoreBricksAllTwentyFlyAndAVolleyWithoutSlotsIsSilent) {
    loadField(Layout::MORE_BRICKS, Difficulty::NORMAL);
    startPlaying();
    item(0).effectWithItemType(4);
    // The last of the ten is at 1 + 9 * 13 = 118, and ten pairs fill all 20 slots before the first
    // missile has left.
    frames(118);  // ten volleys: frames 1, 14, ..., 118
    EXPECT_EQ(MissileClass::countActiveMissiles(), 20);
    EXPECT_EQ(sounds(SoundType::SHOOT_MISSILE), 10);
    frames(13);  // the eleventh volley finds no slot
    // The timer restarts even though nothing could be fired, so the next attempt is a full 13
    // frames away.
    EXPECT_EQ(racket().tempTime, 0.0f);
    EXPECT_EQ(MissileClass::countActiveMissiles(), 20);
    EXPECT_EQ(sounds(SoundType::SHOOT_MISSILE), 10);
    // Once the first pair has left, volleys fire again.
    for (int f = 0; f < 200 && missile(0).status == 1; ++f) frames(1);
    ASSERT_EQ(missile(0).status, 0);
    EXPECT_GT(missile(0).posY, 1.5f * Global::m_LimitY);
    // Any 13 frames in a row contain one volley attempt, so it doesn't matter at which point of
    // the cycle the loop stopped.
    frames(13);
    EXPECT_EQ(sounds(SoundType::SHOOT_MISSILE), 11);
}

TEST_F(Missiles, FrameStepWithItemsAndMissilesAllocatesNothing) {
    loadField(Layout::NORMAL, Difficulty::EXTREMELY_EASY);
    for (int i = 5; i < 40; ++i) {
        // Codes repeat every 12 rows: row 2 gets code 3, row 10 the unbreakable 11, row 12 code 1.
        // The field of 35 by 28 blocks gives the missiles plenty to break.
        for (int j = 2; j < 30; ++j) placeBlock(i, j, 1 + j % 12);
    }
    startPlaying();
    racket().setMissileStatus();
    racket().setMagnetStatus();
    ItemClass::addItemByRewardAdWithItemType(2);
    frames(60);  // the ad network's start-up answers, which are not the game's, have arrived
    // Counting starts after the warm-up, so memory taken by setting up and by the first frames is
    // left out.
    AllocationCounter::start();
    frames(300);
    EXPECT_EQ(AllocationCounter::stop(), 0);
    // An item must have been caught during the run, or a count of zero would say little about item
    // handling.
    EXPECT_GT(sounds(SoundType::GET_ITEM), 0);
}
