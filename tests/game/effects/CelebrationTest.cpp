// What the clear, the game over and the caught items show: the clear's confetti and figures,
// the glow that sets falling items apart from balls, the cap on the marks of lost balls; all
// of it drawing only, without allocating in the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PhysicsFixture.h"
#include "engine/Ui.h"
#include "game/Effects/Effects.h"
#include "game/Object/ItemClass.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/BestTimes.h"
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/PlayPanelScript.h"

namespace {

// The tests place blocks, balls and items by hand and step single frames, so each figure expected
// on the panels can be worked out at 60 frames a second.
class CelebrationTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // A record left from an earlier test would turn an expected NEW BEST into BEST. The reset
        // comes once per test, so records do build up between the rounds of one test.
        BestTimes::instance().reset();
    }
    void TearDown() override {
        // Both settings are static and outlive the test. The confetti test ends with effects off,
        // and a failed ASSERT can leave it at any case, so they are put back here.
        PlayerOptions::g_ReduceMotion = 0;
        Effects::g_Enabled = true;
    }

    int shownNamed(const std::string& name) {
        int n = 0;
        for (const auto& o : engine().scene().objects()) n += o->name() == name && o->activeSelf() ? 1 : 0;
        return n;
    }
    // Particles share one object name, so the ring sprite is what tells the mark of a lost ball
    // from the others.
    int shownRings() {
        int n = 0;
        for (const auto& o : engine().scene().objects()) {
            n += o->name() == "Particle" && o->activeSelf() && o->sprite() == "ring" ? 1 : 0;
        }
        return n;
    }
    void play() { gc().setCurrentGameState(State::PLAY_____PLAYING); }
    // A ball one frame from the block above it.
    void ballUnder(int slot, int i, int j) { putBall(slot, cell(i, j).posX, cell(i, j).posY - 0.5f, 0.0f, 13.0f); }
    // A stage start as the level panel makes it: the play panel counts the blocks and the
    // figures start.
    void startStage() { gc().setCurrentGameState(State::PLAY_____START); }
    // The player's touch: the first ball leaves the racket.
    void launch() {
        script("touch-down-world 0 -15\nframes 1\ntouch-up");
        // An ASSERT in a helper returns from the helper only; the test that called it goes on.
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    }
    std::string clearText(const char* name) {
        return engine().scene().find(std::string("ClearPanelScript/m_ClearPicture/") + name)->getComponent<engine::Text>()->text;
    }
    std::string gameOverText(const char* name) {
        return engine().scene().find(std::string("GameOverPanelScript/m_GameOverPicture/") + name)->getComponent<engine::Text>()->text;
    }
};

TEST_F(CelebrationTest, AClearThrowsConfettiFromTheLastBrokenBlockUnlessMotionIsReducedOrEffectsAreOff) {
    struct Case {
        const char* name;
        int reduceMotion;
        bool enabled;
        int pieces;
    };
    const Case cases[] = {
        {"as set up", 0, true, Confetti::PIECES},
        {"reduced motion", 1, true, 0},
        {"effects off", 0, false, 0},
    };
    for (const Case& c : cases) {
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        PlayerOptions::g_ReduceMotion = c.reduceMotion;
        Effects::g_Enabled = c.enabled;
        putBlock(20, 30, 4);
        // The ball's centre is 0.5 below the block's. Less the block's half height of 0.25 and the
        // ball's radius of 0.2, the gap is 0.05, and a speed of 13 covers about 0.22 in one frame,
        // so the only block breaks in the next frame and the stage clears.
        ballUnder(0, 20, 30);
        play();
        frames(1);
        ASSERT_EQ(gc().m_CurrentGameState, State::CLEAR_____START) << c.name;
        EXPECT_EQ(shownNamed("Confetti"), c.pieces) << c.name;
        // After their first frame the pieces must still sit on the broken block's centre. In the
        // cases without confetti this loop checks nothing, and the count above does the work.
        for (const auto& o : engine().scene().objects()) {
            if (o->name() != "Confetti" || !o->activeSelf()) continue;
            EXPECT_NEAR(o->position().x, cell(20, 30).posX, 1e-4f) << c.name;
            EXPECT_NEAR(o->position().y, cell(20, 30).posY, 1e-4f) << c.name;
        }
        // Gone by the time the clear picture comes.
        frames(static_cast<long>(Confetti::SECONDS * 60.0f) + 1);
        // The wait is the confetti's life in frames, cut to a whole number, plus one frame to make
        // up for the cut.
        EXPECT_EQ(shownNamed("Confetti"), 0) << c.name;
    }
}

TEST_F(CelebrationTest, HundredsOfLostBallsLeaveNoMoreMarksThanTheCapAndTheMarksFadeFasterWhenMany) {
    putBlock(20, 5);  // keeps the stage from clearing
    putBall(0, 0.0f, 0.0f, 0.0f, 0.0f);  // at rest: keeps the life
    play();
    int most = 0;
    for (int f = 0; f < 60; ++f) {
        for (int k = 1; k <= 30; ++k) {
            // Each ball starts 0.1 below the line where balls are deleted and moves down, so it is
            // lost in the next frame and its slot can be used again. That makes 30 losses a frame;
            // at 0.6 s, or 36 frames, a mark, about 1,080 marks would show at once without a cap.
            putBall(k, -10.0f + 0.6f * static_cast<float>(k), racket().posY + BallClass::g_BallDeletePosFromRacket - 0.1f,
                    0.0f, -13.0f);
        }
        frames(1);
        // The peak may come in any frame, so the highest count is kept, not the last.
        most = std::max(most, shownRings());
    }
    EXPECT_LE(most, Effects::LOST_MARKS_SHOWN_MAX);
    EXPECT_GT(most, Effects::LOST_MARKS_SHOWN_MAX / 2) << "marks still show";
    // Under load the marks last less than the 0.6 s a lone one does.
    frames(30);
    // 30 frames are 0.5 s. Marks from the last losses would still show if they had kept the full
    // 0.6 s.
    EXPECT_EQ(shownRings(), 0);
}

TEST_F(CelebrationTest, FallingItemsHaveAGoldGlowAndOutlineThatFollowThemAndBallsNeverHave) {
    putBlock(20, 5);
    putBall(0, 0.0f, 0.0f, 0.0f, 0.0f);
    const Effects& effects = *Effects::instance();
    play();
    frames(1);
    for (int slot = 0; slot < Effects::ITEM_HALOS; ++slot) {
        EXPECT_FALSE(effects.itemHalo(slot)->activeSelf()) << "no item, no glow: " << slot;
    }
    ItemClass::addItemByRewardAdWithItemType(3);
    const ItemClass& item = *ItemClass::m_ItemClassByRewardAd[0];
    frames(1);
    const int slot = ItemClass::ITEM_NUM_MAX;  // the given items come after the dropped ones
    for (const engine::GameObject* mark : {effects.itemHalo(slot), effects.itemOutline(slot)}) {
        ASSERT_TRUE(mark->activeSelf());
        // The mark has to be placed after the item has moved in the same frame, or it would trail
        // by one frame's fall.
        EXPECT_NEAR(mark->position().x, item.posX, 1e-4f);
        EXPECT_NEAR(mark->position().y, item.posY, 1e-4f);
        EXPECT_LT(mark->position().z, 0.01f) << "behind the item";
        EXPECT_GT(mark->position().z, 0.0f) << "in the items' band, over the balls";
        const engine::Color c = mark->color();
        EXPECT_GT(c.r - c.b, 0.5f) << "gold, which a white ball never is";
        EXPECT_GT(mark->localScale().x, item.width) << "larger than the item";
    }
    ItemClass::m_ItemClassByRewardAd[0]->setStatusAndVisible(0);
    frames(1);
    EXPECT_FALSE(effects.itemHalo(slot)->activeSelf());
    EXPECT_FALSE(effects.itemOutline(slot)->activeSelf());
}

// The figures and the records they make, through three clears of the same stage and two
// game overs.
TEST_F(CelebrationTest, TheClearShowsTheStagesFiguresAndTheBestTimeAndTheGameOverTheShareCleared) {
    struct Clear {
        long framesBeforeLast;  // after the launch's; the stage's play time is these and the last
        const char* time;
        const char* best;
    };
    // Each time is framesBeforeLast plus the last frame: 59 + 1 = 60 frames, or 1.00 s. The order
    // matters: the slower second clear must leave the record alone, and the faster third must
    // replace it.
    const Clear clears[] = {
        {59, "TIME 0:01.00", "NEW BEST"},
        {119, "TIME 0:02.00", "BEST 0:01.00"},
        {29, "TIME 0:00.50", "NEW BEST"},
    };
    for (const Clear& c : clears) {
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        putBlock(20, 30);
        putBlock(24, 30);
        putBlock(5, 10);  // broken last
        startStage();
        launch();
        ballUnder(0, 20, 30);
        ballUnder(1, 24, 30);
        // Six resting balls in slots 2 to 7, with those in slots 0 and 1, make the eight that MOST
        // BALLS expects.
        for (int k = 2; k < 8; ++k) putBall(k, -8.0f + static_cast<float>(k), -5.0f, 0.0f, 0.0f);  // at rest
        frames(c.framesBeforeLast);
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        // Ball 0 is moved under the last block only now, so the clear falls exactly on the next
        // frame.
        ballUnder(0, 5, 10);
        frames(1);
        ASSERT_EQ(gc().m_CurrentGameState, State::CLEAR_____START);
        EXPECT_EQ(clearText("time"), c.time);
        EXPECT_EQ(clearText("blocks"), "BLOCKS 3");
        EXPECT_EQ(clearText("mostBalls"), "MOST BALLS 8");
        EXPECT_EQ(clearText("best"), c.best);
    }
    // The third clear's 29 + 1 frames.
    EXPECT_EQ(BestTimes::instance().record(0, 0, 0).frames, 30);

    struct Loss {
        int broken;  // of four
        const char* cleared;
        const char* best;
    };
    // One block of four is 25%. The loss with nothing broken comes second, to show that a worse
    // result keeps the record.
    const Loss losses[] = {{1, "25% CLEARED", "NEW BEST 25%"}, {0, "0% CLEARED", "BEST 25%"}};
    for (const Loss& l : losses) {
        loadEmpty(GC::Layout::EASY, GC::Difficulty::NORMAL);
        for (int i = 0; i < 4; ++i) putBlock(10 + 4 * i, 30);
        // Must follow the blocks, since the start counts them and the share cleared is taken from
        // that total.
        startStage();
        if (l.broken > 0) ballUnder(0, 10, 30);
        // With no lives left, losing the last ball ends the game.
        Global::lifeNum = 0;
        play();
        frames(1);
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) ball(k).setStatusAndVisible(0);
        frames(1);
        ASSERT_EQ(gc().m_CurrentGameState, State::GAME_OVER_____START);
        EXPECT_EQ(gameOverText("cleared"), l.cleared);
        EXPECT_EQ(gameOverText("best"), l.best);
    }
}

TEST_F(CelebrationTest, CatchesWithTheirLabelsAndTheRowOfRunningEffectsAllocateNothingInTheFrame) {
    putBlock(20, 5);
    putBall(0, 0.0f, 0.0f, 0.0f, 0.0f);
    startStage();
    play();
    // Lets the stage start settle, so that what it allocates is not counted.
    frames(60);
    AllocationCounter::start();
    for (int type = 0; type < ItemClass::ITEM_TYPE_NUM_MAX; ++type) {
        ItemClass::addItemByRewardAdWithItemType(type);
        ItemClass& item = *ItemClass::m_ItemClassByRewardAd[0];
        item.posX = racket().posX;
        // Just above the racket, so the item falls onto it well within the 20 frames and slot 0 is
        // free for the next type.
        item.posY = racket().posY + 0.3f;
        frames(20);
    }
    // The counter stops before the checks, which may allocate strings of their own.
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(engine().scene().find("PlayPanelScript/m_LevelText/magnet")->activeInHierarchy()) << "the catches ran";
}

}  // namespace
