/*
 * Checks how items are drawn by chance, dropped from broken blocks, given as gifts, moved, pulled
 * by the magnet, caught and lost. The tests place an item by hand or make the game create one,
 * then either call a single ItemClass method or run whole frames when the order of updates
 * matters. Dropped and given items live in two separate pools of ten slots, and those pools, the
 * weights, the lives and the random generator are shared state. A load rewrites the weights, so a
 * test that counts on a draw seeds the generator after loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ItemsFixture.h"
#include "engine/Random.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/Item.h"

using Layout = GC::Layout;
using Difficulty = GC::Difficulty;

namespace {
const char* layoutName(Layout l) {
    switch (l) {
        case Layout::NORMAL: return "NORMAL";
        case Layout::EASY: return "EASY";
        case Layout::MORE_BRICKS: return "MORE_BRICKS";
        case Layout::HARD: return "HARD";
    }
    return "?";
}
}  // namespace

using Items = ItemsFixture;

TEST_F(Items, WeightsOfEachDifficultyAreNormalisedAtTheStageLoad) {
    struct Case {
        Difficulty difficulty;
        float shares[ItemClass::ITEM_TYPE_NUM_MAX];
    };
    // Each share is a weight over the sum of the weights, rounded to three places, hence the
    // tolerance of 0.0005. Weights of 1, 0.1 and 1 add up to 2.1, which gives 0.476, 0.048 and
    // 0.476; the third row divides by 3.5.
    const Case cases[] = {
        {Difficulty::NORMAL, {0, 0.476f, 0, 0, 0, 0.048f, 0.476f, 0}},
        {Difficulty::EASY, {0, 0.476f, 0, 0, 0, 0.048f, 0.476f, 0}},
        {Difficulty::EXTREMELY_EASY, {0, 0.286f, 0, 0.057f, 0.286f, 0.029f, 0.286f, 0.057f}},
    };
    for (const Case& c : cases) {
        loadField(Layout::NORMAL, c.difficulty);
        float sum = 0.0f;
        for (int t = 0; t < ItemClass::ITEM_TYPE_NUM_MAX; ++t) {
            EXPECT_NEAR(ItemClass::g_ItemKakurituKikakuka[t], c.shares[t], 0.0005f)
                << "difficulty " << static_cast<int>(c.difficulty) << " type " << t;
            sum += ItemClass::g_ItemKakurituKikakuka[t];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-6f);
    }
}

TEST_F(Items, TypeDrawFallsBackToSpeedWhenNoWeightCoversTheDraw) {
    // Only a quarter of [0, 1] is covered: everything above it must come back as type 0,
    // never as the last or the largest type.
    for (float& w : ItemClass::g_ItemKakurituKikakuka) w = 0.0f;
    ItemClass::g_ItemKakurituKikakuka[7] = 0.25f;
    engine().random().seed(99);
    int sevens = 0;
    const int draws = 4000;
    for (int k = 0; k < draws; ++k) {
        const int t = ItemClass::getItemTypeRandom();
        ASSERT_TRUE(t == 0 || t == 7) << t;
        sevens += t == 7 ? 1 : 0;
    }
    // 1,000 of the 4,000 draws are expected to be 7. The standard deviation of the share is about
    // 0.007, so 0.03 allows a little over four of them.
    EXPECT_NEAR(static_cast<double>(sevens) / draws, 0.25, 0.03);
}

TEST_F(Items, DropsFollowTheSeededDrawsInOrder) {
    // The drop chance is drawn first, the type only for a drop; a replay of the same seed on a
    // private generator must predict every drop and its type.
    loadField(Layout::NORMAL, Difficulty::EASY);
    const uint32_t seed = 20240611u;
    engine().random().seed(seed);
    engine::Random mirror(seed);
    int drops = 0;
    for (int k = 0; k < 3000; ++k) {
        ItemClass::addItemWithIndexXIndexY(3, 4);
        int expectedType = -1;
        bool nearBoundary = false;
        if (mirror.range(0, 100) < 20) {
            // Drawn only inside the branch, as the game does. One draw too many or too few on
            // either side would put the two generators out of step and fail the later attempts.
            const double u = mirror.value();
            const double multi = 1.0 / 2.1, life = 1.1 / 2.1;  // multi-ball, then life, then split
            // The table is walked in type order, so multi-ball covers up to 0.476, life up to
            // 0.524 and split the rest: a draw of 0.5 gives type 5.
            expectedType = u < multi ? 1 : u < life ? 5 : 6;
            nearBoundary = std::fabs(u - multi) < 1e-5 || std::fabs(u - life) < 1e-5;
        }
        const bool dropped = item(0).status == 1;
        ASSERT_EQ(dropped, expectedType >= 0) << "attempt " << k;
        if (!dropped) continue;
        ++drops;
        // The table's boundaries are float sums; a draw right on one may go either way.
        if (!nearBoundary) {
            ASSERT_EQ(item(0).type, expectedType) << "attempt " << k;
        }
        item(0).setStatusAndVisible(0);
    }
    // About 600 drops are expected from 3,000 tries at 20 percent; the bound makes sure the
    // comparison above was not made on a handful.
    EXPECT_GT(drops, 450);
}

TEST_F(Items, DropStartsAtTheBrokenCellWithTheLayoutsSizeAndSpeed) {
    struct Case {
        Layout layout;
        float size, vY;
    };
    const Case cases[] = {{Layout::NORMAL, 0.9f, -2.0f}, {Layout::HARD, 0.9f, -2.0f}, {Layout::MORE_BRICKS, 1.5f, -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(layoutName(c.layout));
        loadField(c.layout, Difficulty::EASY);
        const BlockClass& b = placeBlock(7, 3);
        // The 20 is the drop chance in percent that EASY uses. The seed has to be set right before
        // the break, since any draw in between would use up the one that was chosen to drop.
        engine().random().seed(seedWithDrops(20, {true}));
        BlockClass::breakBlock(7, 3);
        const ItemClass& it = item(0);
        ASSERT_EQ(it.status, 1);
        EXPECT_EQ(b.status, 0);
        EXPECT_EQ(it.posX, b.posX);
        EXPECT_EQ(it.posY, b.posY);
        EXPECT_FLOAT_EQ(it.posZ, -0.01f);
        EXPECT_EQ(it.vX, 0.0f);
        EXPECT_EQ(it.vY, c.vY);
        EXPECT_EQ(it.width, c.size);
        EXPECT_EQ(it.height, c.size);
        EXPECT_TRUE(it.m_Item->activeSelf());
        EXPECT_EQ(it.m_Item->position().x, b.posX);
        EXPECT_EQ(it.m_Item->position().y, b.posY);
        EXPECT_EQ(it.m_Item->position().z, 0.01f);
        EXPECT_EQ(it.m_Item->localScale().x, c.size);
        EXPECT_EQ(it.m_Item->localScale().y, c.size);
    }
}

TEST_F(Items, EleventhDropIsLostButItsTypeIsStillDrawn) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    // Every slot is taken, and each item's posY equals its slot number, so an overwritten item
    // would show by its height.
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) placeItem(item(s), 1, -5.0f, static_cast<float>(s));
    const uint32_t seed = seedWithDrops(5, {true});
    engine().random().seed(seed);
    ItemClass::addItemWithIndexXIndexY(10, 10);
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) {
        EXPECT_EQ(item(s).posY, static_cast<float>(s));
        EXPECT_EQ(item(s).type, 1);
    }
    EXPECT_EQ(ItemClass::countActiveGivenItems(), 0);
    // Exactly the chance and the type were drawn.
    engine::Random mirror(seed);
    mirror.range(0, 100);
    mirror.value();
    // Both generators must now give the same next value. Skipping the type draw when the pool is
    // full would shift each later drop of a seeded game.
    EXPECT_EQ(engine().random().value(), mirror.value());
}

TEST_F(Items, GivenItemIsThreeTimesLargerAndFasterFromTheCentreLine) {
    struct Case {
        Layout layout;
        float size, vY;
    };
    // Three times the values of an ordinary drop: 0.9 and -2 become 2.7 and -6, and in MORE_BRICKS
    // 1.5 and -5 become 4.5 and -15.
    const Case cases[] = {{Layout::NORMAL, 2.7f, -6.0f}, {Layout::EASY, 2.7f, -6.0f}, {Layout::MORE_BRICKS, 4.5f, -15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(layoutName(c.layout));
        loadField(c.layout, Difficulty::NORMAL);
        engine().random().seed(7);
        ItemClass::addItemByRewardAdWithItemType(4);
        const ItemClass& it = givenItem(0);
        ASSERT_EQ(it.status, 1);
        EXPECT_EQ(it.type, 4);
        EXPECT_EQ(it.posX, 0.0f);
        EXPECT_FLOAT_EQ(it.posY, Global::m_LimitY - 5.25f);
        EXPECT_FLOAT_EQ(it.width, c.size);
        EXPECT_FLOAT_EQ(it.height, c.size);
        EXPECT_EQ(it.vY, c.vY);
        EXPECT_EQ(it.m_Item->sprite(), it.m_Item->getComponent<Item>()->m_Sprite_Missile);
        EXPECT_FLOAT_EQ(it.m_Item->localScale().x, c.size);
        EXPECT_EQ(ItemClass::countActiveItems(), 0);
        // A gift draws nothing.
        engine::Random mirror(7);
        EXPECT_EQ(engine().random().value(), mirror.value());
    }
}

TEST_F(Items, GiftsTakeTheFirstFreeSlotAndAFullPoolRefuses) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) ItemClass::addItemByRewardAdWithItemType(s % 8);
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) EXPECT_EQ(givenItem(s).type, s % 8);
    // A slot in the middle is freed, so taking the first free one can be told from adding at the
    // end. The new type 7 replaces the 4 that stood there.
    givenItem(4).setStatusAndVisible(0);
    ItemClass::addItemByRewardAdWithItemType(7);
    EXPECT_EQ(givenItem(4).type, 7);
    EXPECT_EQ(givenItem(4).status, 1);
    // With every slot taken, a gift changes nothing.
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) givenItem(s).posY = -100.0f + static_cast<float>(s);
    ItemClass::addItemByRewardAdWithItemType(3);
    for (int s = 0; s < ItemClass::ITEM_NUM_MAX; ++s) {
        EXPECT_EQ(givenItem(s).posY, -100.0f + static_cast<float>(s));
        EXPECT_EQ(givenItem(s).type, s == 4 ? 7 : s % 8);
    }
    EXPECT_EQ(ItemClass::countActiveItems(), 0);
}

TEST_F(Items, SpriteAndTextureNumberFollowTheType) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    ItemClass& it = item(0);
    const Item& pictures = *it.m_Item->getComponent<Item>();
    const std::string* bySprite[] = {&pictures.m_Sprite_SpeedUp, &pictures.m_Sprite_MultiBall,
                                     &pictures.m_Sprite_WideRacket, &pictures.m_Sprite_Magnet,
                                     &pictures.m_Sprite_Missile, &pictures.m_Sprite_Life,
                                     &pictures.m_Sprite_SplitBall, &pictures.m_Sprite_GoThroughBall};
    for (int t = 0; t < ItemClass::ITEM_TYPE_NUM_MAX; ++t) {
        it.setSprite(t);
        EXPECT_EQ(it.m_Item->sprite(), *bySprite[t]) << t;
        EXPECT_EQ(ItemClass::convertItemTypeToTexNum(t), t + 21);
    }
    // A known picture is set first, so that an unknown type can be seen to leave the sprite as it
    // was; the texture number has no such memory and falls to 0.
    it.setSprite(5);
    for (int t : {-1, 8, 100}) {
        it.setSprite(t);
        EXPECT_EQ(it.m_Item->sprite(), pictures.m_Sprite_Life) << t;
        EXPECT_EQ(ItemClass::convertItemTypeToTexNum(t), 0) << t;
    }
}

TEST_F(Items, EffectsOfTheRacketPowersAndTheLife) {
    struct Case {
        int type;
        float width;
        int magnet, missile, large, lifeDelta;
    };
    const Case cases[] = {
        {2, 8.0f, 0, 0, 1, 0}, {3, 4.0f, 1, 0, 0, 0}, {4, 4.0f, 0, 1, 0, 0},
        {5, 4.0f, 0, 0, 0, 1}, {8, 4.0f, 0, 0, 0, 0}, {-1, 4.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        loadField(Layout::NORMAL, Difficulty::NORMAL);
        Global::lifeNum = 3;
        item(0).effectWithItemType(c.type);
        EXPECT_EQ(racket().width, c.width);
        EXPECT_EQ(racket().magnetStatus, c.magnet);
        EXPECT_EQ(racket().missileStatus, c.missile);
        EXPECT_EQ(racket().largeRacketStatus, c.large);
        EXPECT_EQ(Global::lifeNum, 3 + c.lifeDelta);
    }
}

TEST_F(Items, LifeItemIsConsumedWithItsSoundAlsoWhenLivesAreFull) {
    struct Case {
        int livesBefore, livesAfter;
    };
    // Lives stop at 50. The last case starts there: the count cannot rise, but the item must still
    // be used up and heard.
    for (const Case c : {Case{3, 4}, Case{49, 50}, Case{50, 50}}) {
        SCOPED_TRACE(c.livesBefore);
        loadField(Layout::NORMAL, Difficulty::NORMAL);
        Global::lifeNum = c.livesBefore;
        const long long before = sounds(SoundType::GET_ITEM);
        placeItem(item(0), 5, racket().posX, racket().posY);
        item(0).move();
        EXPECT_EQ(item(0).status, 0);
        EXPECT_FALSE(item(0).m_Item->activeSelf());
        EXPECT_EQ(Global::lifeNum, c.livesAfter);
        EXPECT_EQ(sounds(SoundType::GET_ITEM), before + 1);
    }
}

TEST_F(Items, CatchBoxIncludesItsEdges) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    // Binary fractions everywhere, so the edges meet exactly.
    racket().posX = 0.5f;
    racket().posY = -8.5f;
    racket().width = 4.0f;
    racket().height = 0.75f;
    struct Case {
        float dx, dy;
        int caught;
    };
    // The reach is half of each size added together: 4 / 2 + 1 / 2 = 2.5 across and 0.75 / 2 + 1 /
    // 2 = 0.875 up and down. Equality counts as a catch, and the cases that miss lie 1/128 farther
    // out.
    const Case cases[] = {{2.5f, 0, 1},    {-2.5f, 0, 1}, {2.5078125f, 0, 0}, {-2.5078125f, 0, 0},
                          {0, 0.875f, 1}, {0, -0.875f, 1}, {0, 0.8828125f, 0}, {0, -0.8828125f, 0}};
    for (const Case& c : cases) {
        placeItem(item(0), 8, racket().posX + c.dx, racket().posY + c.dy, 1.0f);
        EXPECT_EQ(item(0).checkCollideWithRacket(), c.caught) << c.dx << "," << c.dy;
    }
}

TEST_F(Items, LossLineIsTwoAndAHalfBelowTheRacketInEveryLayout) {
    for (Layout layout : {Layout::NORMAL, Layout::EASY, Layout::HARD, Layout::MORE_BRICKS}) {
        SCOPED_TRACE(layoutName(layout));
        loadField(layout, Difficulty::NORMAL);
        const float x = racket().posX + 10.0f;  // beside the racket, never caught
        struct Case {
            float depth;
            int status;
        };
        for (const Case c : {Case{2.45f, 1}, Case{2.55f, 0}}) {
            placeItem(item(0), 1, x, racket().posY - c.depth);
            item(0).move();
            EXPECT_EQ(item(0).status, c.status) << c.depth;
            EXPECT_EQ(item(0).m_Item->activeSelf(), c.status == 1);
        }
    }
}

TEST_F(Items, ItemFallsOneStepPerFrameWhilePlaying) {
    loadField(Layout::MORE_BRICKS, Difficulty::EASY);
    startPlaying();
    ItemClass::addItemByRewardAdWithItemType(1);
    const float y0 = givenItem(0).posY;
    frames(30);
    float expected = y0;
    // Adds step by step as the game does, so rounding builds up the same way. Each step is 15 / 60
    // = 0.25, which makes 7.5 over the 30 frames.
    for (int k = 0; k < 30; ++k) expected += -15.0f * (1.0f / 60.0f);
    EXPECT_FLOAT_EQ(givenItem(0).posY, expected);
    EXPECT_EQ(givenItem(0).m_Item->position().y, givenItem(0).posY);
}

class MagnetTable : public ItemsFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(MagnetTable, ItemPastTheRacketTurnsBackAndIsCaught) {
    for (const bool magnet : {true, false}) {
        SCOPED_TRACE(magnet ? "magnet" : "no magnet");
        loadField(GetParam(), Difficulty::NORMAL);
        startPlaying();
        Global::lifeNum = 3;
        if (magnet) racket().setMagnetStatus();
        const long long before = sounds(SoundType::GET_ITEM);
        // Two below the racket is past it but still above the loss line at 2.5, so without the
        // magnet the item is lost within the next frames.
        placeItem(item(0), 5, racket().posX + 1.0f, racket().posY - 2.0f, ItemClass::g_ITEM_WIDTH);
        item(0).vY = ItemClass::g_ItemVelocityY;
        frames(1);
        if (magnet) {
            EXPECT_GT(item(0).vY, 0.0f);
            // hypot takes the speed whatever the direction: a fall at 2 turns into a pull at 10, a
            // fall at 5 into one at 25.
            EXPECT_NEAR(std::hypot(item(0).vX, item(0).vY), 5.0f * std::fabs(ItemClass::g_ItemVelocityY), 1e-4);
        }
        frames(60);
        EXPECT_EQ(item(0).status, 0);
        // The status is 0 whether the item was caught or lost, so the extra life and the sound are
        // what tell the two apart.
        EXPECT_EQ(Global::lifeNum, magnet ? 4 : 3);
        EXPECT_EQ(sounds(SoundType::GET_ITEM), before + (magnet ? 1 : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, MagnetTable, ::testing::Values(Layout::NORMAL, Layout::MORE_BRICKS),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

TEST_F(Items, MagnetOnTheRacketsCentreDoesNotBlowUp) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    racket().setMagnetStatus();
    placeItem(item(0), 8, racket().posX, racket().posY);
    // The item sits exactly on the racket's centre, so the distance to it is zero and a plain
    // division of zero by it would give NaN. The method is called directly because move would
    // catch an item placed here.
    item(0).changeVelocity();
    EXPECT_TRUE(std::isfinite(item(0).vX));
    EXPECT_TRUE(std::isfinite(item(0).vY));
}

TEST_F(Items, ItemsCaughtInOneFrameApplyInPoolAndSlotOrder) {
    // A wide-racket item widens the racket at once, so an item beside the racket is caught in
    // the same frame only if it is updated after the wide one.
    struct Case {
        const char* name;
        bool wideGiven;
        int wideSlot;
        bool otherGiven;
        int otherSlot;
        bool otherCaught;
    };
    // The dropped pool is updated before the given one, and each pool from slot 0 up. So a gift
    // that widens comes too late even for a dropped item in slot 9.
    const Case cases[] = {
        {"dropped wide, then given", false, 0, true, 0, true},
        {"dropped other first, given wide later", true, 0, false, 9, false},
        {"lower dropped slot widens", false, 3, false, 5, true},
        {"higher dropped slot widens", false, 5, false, 3, false},
        {"lower given slot widens", true, 2, true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadField(Layout::NORMAL, Difficulty::NORMAL);
        startPlaying();
        Global::lifeNum = 3;
        ItemClass& wide = c.wideGiven ? givenItem(c.wideSlot) : item(c.wideSlot);
        ItemClass& other = c.otherGiven ? givenItem(c.otherSlot) : item(c.otherSlot);
        // Half of this width counts in both the distance and the reach. A dropped item of 0.9
        // stands 2 + 0.5 + 0.45 = 2.95 from the centre: the normal racket reaches 2 + 0.45 = 2.45
        // and misses, the doubled one reaches 4.45 and catches.
        const float otherWidth = c.otherGiven ? 2.7f : 0.9f;
        placeItem(wide, 2, racket().posX, racket().posY);
        // Its near edge 0.5 beyond the normal racket's end, well inside the doubled one.
        placeItem(other, 5, racket().posX + 2.0f + 0.5f + otherWidth * 0.5f, racket().posY, otherWidth);
        const long long before = sounds(SoundType::GET_ITEM);
        // One frame only: in a second one the racket would be wide from the start and the order
        // would no longer matter.
        frames(1);
        EXPECT_EQ(racket().width, 8.0f);
        EXPECT_EQ(wide.status, 0);
        EXPECT_EQ(other.status, c.otherCaught ? 0 : 1);
        EXPECT_EQ(Global::lifeNum, c.otherCaught ? 4 : 3);
        EXPECT_EQ(sounds(SoundType::GET_ITEM), before + (c.otherCaught ? 2 : 1));
    }
}

TEST_F(Items, LosingALifeFreesTheDroppedItemsOnly) {
    loadField(Layout::NORMAL, Difficulty::NORMAL);
    startPlaying();
    Global::lifeNum = 3;
    placeItem(item(2), 1, -6.0f, 0.0f);
    ItemClass::addItemByRewardAdWithItemType(6);
    // With no ball left, the next frame takes a life. The gift must outlast that, while the
    // dropped item in slot 2 is freed.
    for (auto& ball : BallClass::m_BallClass) ball->setStatusAndVisible(0);
    frames(1);
    EXPECT_EQ(Global::lifeNum, 2);
    EXPECT_EQ(item(2).status, 0);
    EXPECT_EQ(givenItem(0).status, 1);
}

TEST_F(Items, ScriptKeysAndOperations) {
    // The commands run in order on one shared state. 0.2857143 is 1 / 3.5, the share of type 4
    // here; count.items stays at 1 because it leaves out the gift; the missiles start at 3 and -3,
    // a quarter of the racket's width of 12 on each side.
    script(R"(push GC mySetGameMode MORE_BRICKS EXTREMELY_EASY
push GC loadStage 0
expect ItemClass.g_ItemKakurituKikakuka[4] == 0.2857143
push ItemClass addItemByRewardAdWithItemType 4
expect ItemClass.m_ItemClassByRewardAd[0].type == 4
expect ItemClass.m_ItemClassByRewardAd[0].width == 4.5
expect ItemClass.m_ItemClassByRewardAd[0].vY == -15
expect ItemClass.m_ItemClassByRewardAd[0].status == 1
set ItemClass.m_ItemClass[3].status 1
expect count.items == 1
push ItemClass effectWithItemType 4
expect RacketClass.m_RacketClass.missileStatus == 1
push RacketClass setToLargeRacket
expect RacketClass.m_RacketClass.width == 12
push RacketClass setMagnetStatus
expect RacketClass.m_RacketClass.magnetStatus == 1
push MissileClass launchMissile
expect MissileClass.m_MissileClass[0].posX == 3
expect MissileClass.m_MissileClass[1].posX == -3
expect MissileClass.m_MissileClass[1].status == 1
expect count.sounds.SHOOT_MISSILE == 1)");
    EXPECT_TRUE(ItemClass::m_ItemClass[3]->m_Item->activeSelf());
    // Columns run from 0 to 90 and rows from 0 to 99, so column 91 is refused and the last cell,
    // 90 and 99, is accepted.
    EXPECT_FALSE(m_Runner->runLine("push ItemClass addItemWithIndexXIndexY 91 0", 1));
    EXPECT_TRUE(m_Runner->runLine("push ItemClass addItemWithIndexXIndexY 90 99", 2));
}
