/*
 * Loads stages in the four layouts and compares the live block field, cell by cell, with the
 * design text in StageData. Further tests check block positions, the main-menu grid and what a
 * play load or a preview load resets and hides. They all set the mode before loading, since the
 * mode fixes the grid size, and then read the static pools and Global.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "brickstorm/StageData.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"

namespace {

using Layout = GC::Layout;

// NORMAL shares the default branch, so any unlisted layout is compared with the NORMAL set too.
StageData::Set setOf(Layout layout) {
    switch (layout) {
        case Layout::EASY: return StageData::Set::EASY;
        case Layout::HARD: return StageData::Set::HARD;
        case Layout::MORE_BRICKS: return StageData::Set::MORE_BRICKS;
        default: return StageData::Set::NORMAL;
    }
}

// The live field must be the design exactly: code 0 and 20 empty, everything else a block of
// that colour code, unbreakable only for code 11.
void expectFieldIsDesign(Layout layout, int design) {
    const StageData::Set set = setOf(layout);
    const char* text = StageData::designText(set, design);
    const int columns = StageData::columns(set);
    for (int j = 0; j < StageData::rows(set); ++j) {
        for (int i = 0; i < columns; ++i) {
            // The text holds the rows one after another without separators. With 45 columns, row 2
            // and column 3 is character 2 * 45 + 3 = 93.
            const int code = StageData::cellCode(text[j * columns + i]);
            const BlockClass& block = *BlockClass::m_BlockClass[j][i];
            const bool live = code != 0 && code != 20;
            ASSERT_EQ(block.status, live ? 1 : 0) << "cell " << j << "," << i;
            ASSERT_EQ(block.m_Block->activeSelf(), live);
            if (live) {
                ASSERT_EQ(block.color, code);
                ASSERT_EQ(block.couldBreakFlag, code == 11 ? 0 : 1);
            }
        }
    }
}

}  // namespace

using StageLoading = GameFixture;

TEST_F(StageLoading, StagesFollowTheCatalogueAndOutOfRangeStagesPlayDesignZero) {
    struct Case {
        Layout layout;
        int stage;
        int design;
    };
    // A stage number is not a design number: the catalogue sends HARD stage 3 to design 58 and
    // EASY stage 97 to design 25. The valid stages are 0 to 107, so -1, 108 and 500 all fall back
    // to design 0.
    const Case cases[] = {{Layout::HARD, 3, 58},       {Layout::NORMAL, 0, 0},   {Layout::EASY, 97, 25},
                          {Layout::MORE_BRICKS, 107, 107}, {Layout::NORMAL, 108, 0}, {Layout::HARD, -1, 0},
                          {Layout::MORE_BRICKS, 500, 0}};
    for (const Case& c : cases) {
        gc().mySetGameMode(c.layout, GC::Difficulty::NORMAL);
        gc().loadStage(c.stage);
        // The helper's assertions report its own lines, so the trace is needed to tell which case
        // failed.
        SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout) << " stage " << c.stage);
        expectFieldIsDesign(c.layout, c.design);
    }
}

TEST_F(StageLoading, StageFiftyTwoOfEverySetLeavesOneBreakableBlock) {
    for (Layout layout : {Layout::NORMAL, Layout::EASY, Layout::HARD, Layout::MORE_BRICKS}) {
        gc().mySetGameMode(layout, GC::Difficulty::NORMAL);
        // Stages count from 0, so stage fifty-two is index 51.
        gc().loadStage(51);
        EXPECT_EQ(BlockClass::countBlocksForClear(), 1) << static_cast<int>(layout);
    }
}

TEST_F(StageLoading, PlayLoadResetsEveryMovingObjectAndPreviewHidesPlateAndRacket) {
    for (Layout layout : {Layout::NORMAL, Layout::MORE_BRICKS}) {
        gc().mySetGameMode(layout, GC::Difficulty::NORMAL);
        // Ball 1799 is the last one within the MORE_BRICKS maximum of 1800. Its status is checked
        // directly below because a reset or count that stops at a smaller maximum would miss it.
        BallClass::m_BallClass[1799]->setStatusAndVisible(1);
        BallClass::m_BallClassByRewardAd[5]->setStatusAndVisible(1);
        ItemClass::m_ItemClassByRewardAd[2]->setStatusAndVisible(1);
        MissileClass::m_MissileClass[19]->setStatusAndVisible(1);
        RacketClass::m_RacketClass->setMissileStatus();
        // This speed is no layout's default, so a load that forgets to restore the speed shows up.
        BallClass::ballSpeed = 1.0f;
        gc().loadStage(4);
        EXPECT_EQ(BallClass::countActiveBalls(), 0);
        EXPECT_EQ(BallClass::m_BallClass[1799]->status, 0);
        EXPECT_EQ(ItemClass::countActiveGivenItems(), 0);
        EXPECT_EQ(MissileClass::countActiveMissiles(), 0);
        EXPECT_EQ(RacketClass::m_RacketClass->missileStatus, 0);
        EXPECT_EQ(BallClass::ballSpeed, layout == Layout::MORE_BRICKS ? 17.0f : 13.0f);
        EXPECT_TRUE(Global::m_BackPlate->activeSelf());
        EXPECT_TRUE(RacketClass::m_RacketClass->m_Racket->activeSelf());
        EXPECT_EQ(RacketClass::m_RacketClass->posY, Global::m_LimitY + Global::g_RacketPosFromLimitY);
    }
    // A second argument of 1 asks for a preview. It hides the plate and the racket, but the
    // racket's status stays 1: only its display object is switched off.
    gc().loadStage(4, 1);
    EXPECT_FALSE(Global::m_BackPlate->activeSelf());
    EXPECT_FALSE(RacketClass::m_RacketClass->m_Racket->activeSelf());
    EXPECT_EQ(RacketClass::m_RacketClass->status, 1);
    EXPECT_GT(BlockClass::countLiveBlocks(), 0);
}

TEST_F(StageLoading, BlocksSitOnTheGridAndNormalStageZeroKeepsItsGapEmpty) {
    gc().mySetGameMode(Layout::NORMAL, GC::Difficulty::NORMAL);
    gc().loadStage(0);
    // Columns are 0.5 apart and centred on zero: 45 columns span 44 * 0.5 = 22 from first to last
    // centre, so they run from -11 to 11. The first row's centre lies 0.25 below the top limit.
    EXPECT_EQ(BlockClass::m_BlockClass[0][0]->posX, -11.0f);
    EXPECT_EQ(BlockClass::m_BlockClass[0][44]->posX, 11.0f);
    EXPECT_EQ(BlockClass::m_BlockClass[0][0]->posY, Global::m_LimitY - 0.25f);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(BlockClass::m_BlockClass[35][i]->status, 0) << i;
    // The cell just after the gap is an unbreakable block, which pins down where the gap ends.
    EXPECT_EQ(BlockClass::m_BlockClass[35][5]->color, 11);
    gc().mySetGameMode(Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    gc().loadStage(0);
    EXPECT_EQ(BlockClass::m_BlockClass[0][0]->posX, -22.5f);
    EXPECT_EQ(BlockClass::m_BlockClass[0][90]->posX, 22.5f);
}

TEST_F(StageLoading, MainMenuGridIsLaidOutWithItsOwnTop) {
    gc().loadStageForMainMenu();
    // The menu's top lies only 25 units above its own plate position, against 50 for a stage, so
    // loading the menu must overwrite the limit a stage left behind.
    EXPECT_EQ(Global::m_LimitY, Global::m_BackPlatePosY_MainMenu + 25.0f);
    EXPECT_FALSE(Global::m_BackPlate->activeSelf());
    EXPECT_EQ(BlockClass::m_BlockClass[0][0]->color, 12);
    EXPECT_EQ(BlockClass::m_BlockClass[19][44]->color, 1);
    // Row 20 is the first one after the twenty bands and must be empty.
    EXPECT_EQ(BlockClass::m_BlockClass[20][0]->status, 0);
    EXPECT_EQ(BlockClass::countLiveBlocks(), 20 * 45);
}
