// The answers the game gives to play, and what they must never do: change play, allocate in
// the frame, or outgrow their pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PhysicsFixture.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/Effects/Effects.h"
#include "game/Object/ColorTable.h"
#include "game/Object/ItemClass.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

// Holds copies, not references, so a list taken now keeps its values after more frames have moved,
// faded or hidden the display objects.
struct Shown {
    std::string sprite;
    engine::Vec3 position;
    engine::Color color;
};

// The tests arrange a stage, step whole frames and then read back what the scene would draw. The
// two switches they change are globals that outlive a test, so the fixture has to put them back.
class EffectsTest : public PhysicsFixture {
protected:
    // gtest calls this even when an ASSERT has left the test body early, so a failing test cannot
    // pass its switches on to the next one.
    void TearDown() override {
        PlayerOptions::g_ReduceMotion = 0;
        Effects::g_Enabled = true;
    }

    // The effects as they will be drawn: their display objects that are shown.
    std::vector<Shown> shown(const std::string& sprite = "") {
        std::vector<Shown> found;
        for (const auto& o : engine().scene().objects()) {
            // A particle's display object stays in the scene while unused, so the name alone is
            // not enough: only an active one counts as shown.
            if (o->name() != "Particle" || !o->activeSelf()) continue;
            if (!sprite.empty() && o->sprite() != sprite) continue;
            found.push_back({o->sprite(), o->position(), o->color()});
        }
        return found;
    }
    // The reference cast throws std::bad_cast if the platform is not the headless one. The figure
    // is a running count, so tests take it beforehand and compare the difference.
    int vibrations() { return dynamic_cast<engine::HeadlessPlatform&>(engine().platform()).vibrations(); }
    engine::Vec2 racketDrawScale() { return racket().m_Racket->drawScale(); }

    void play() { gc().setCurrentGameState(State::PLAY_____PLAYING); }
    // A ball one frame from a block above it.
    void ballUnder(int i, int j) {
        // This helper and ballOnRacket both place ball 0. A test that wants both hits in the same
        // frame must place one of the balls itself under another index.
        const BlockClass& b = cell(i, j);
        putBall(0, b.posX, b.posY - 0.5f, 0.0f, 13.0f);
    }
    // A ball one frame above the racket's middle, coming down.
    void ballOnRacket() { putBall(0, racket().posX, racket().posY + 0.6f, 0.0f, -13.0f); }
};

TEST_F(EffectsTest, ABrokenBlockBurstsInItsColourAndAnUnbreakableOneFlashes) {
    putBlock(20, 30, 4);  // orange
    putBlock(10, 30, 11);
    // Ball 1, because ballUnder takes ball 0; both blocks are then hit in the same single frame.
    putBall(1, cell(10, 30).posX, cell(10, 30).posY - 0.5f, 0.0f, 13.0f);
    ballUnder(20, 30);
    play();
    frames(1);
    ASSERT_EQ(cell(20, 30).status, 0);
    ASSERT_EQ(cell(10, 30).status, 1);
    const std::vector<Shown> fragments = shown("fragment");
    ASSERT_EQ(fragments.size(), static_cast<size_t>(Effects::FRAGMENTS_PER_BURST));
    const engine::Color orange = colorForCode(4);
    for (const Shown& f : fragments) {
        // Green over red is compared instead of the channels, so a fragment may be brighter or
        // darker than its block. For example, (1.0, 0.5) dimmed to (0.8, 0.4) still gives 0.5.
        EXPECT_NEAR(f.color.g / f.color.r, orange.g / orange.r, 0.02f);
        EXPECT_LT(std::fabs(f.position.x - cell(20, 30).posX), 0.5f);
        EXPECT_GT(f.position.z, 0.0f) << "in front of the blocks";
    }
    const std::vector<Shown> flashes = shown("flash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_FLOAT_EQ(flashes[0].position.x, cell(10, 30).posX);
    // All of it is gone within a second.
    frames(60);
    EXPECT_TRUE(shown().empty());
}

TEST_F(EffectsTest, TheRacketSquashesInTheDrawingOnly) {
    // Copied before the hit. The object's own scale must come out unchanged, while the squash
    // shows in drawScale alone.
    const engine::Vec3 scale = racket().m_Racket->localScale();
    ballOnRacket();
    play();
    frames(1);
    ASSERT_GT(ball().vY, 0.0f) << "the ball has left the racket";
    EXPECT_LT(racketDrawScale().y, 1.0f);
    EXPECT_GT(racketDrawScale().x, 1.0f);
    EXPECT_FLOAT_EQ(racket().m_Racket->localScale().x, scale.x);
    EXPECT_FLOAT_EQ(racket().m_Racket->localScale().y, scale.y);
    // The cast drops any part of a frame, so one is added to get past the end: a squash of 0.12
    // seconds would be 7.2 frames, cut to 7 and raised to 8.
    frames(static_cast<long>(Effects::SQUASH_SECONDS * 60.0f) + 1);
    EXPECT_FLOAT_EQ(racketDrawScale().x, 1.0f);
    EXPECT_FLOAT_EQ(racketDrawScale().y, 1.0f);
}

TEST_F(EffectsTest, ACaughtItemSparklesAndBuzzesALostBallLeavesAMarkALostLifeShakes) {
    putBlock(20, 5);  // keeps the stage from clearing
    ItemClass::addItemByRewardAdWithItemType(1);
    ItemClass& item = *ItemClass::m_ItemClassByRewardAd[0];
    // The item is laid just over the racket, so the catch happens in the same frame as the ball's
    // loss below.
    item.posX = racket().posX;
    item.posY = racket().posY + 0.3f;
    // Past the line below the racket: it goes in this frame.
    putBall(0, 5.0f, racket().posY + BallClass::g_BallDeletePosFromRacket - 0.1f, 0.0f, -13.0f);
    const int buzzesBefore = vibrations();
    play();
    frames(1);
    EXPECT_EQ(item.status, 0) << "caught";
    EXPECT_EQ(shown("spark").size(), static_cast<size_t>(Effects::SPARKS_PER_CATCH));
    ASSERT_EQ(shown("ring").size(), 1u);
    EXPECT_NEAR(shown("ring")[0].position.x, 5.0f, 0.01f);
    // A catch and a lost ball fall in this one frame, yet the count rises by one: a lost ball that
    // is not the last leaves its ring without a buzz.
    EXPECT_EQ(vibrations(), buzzesBefore + 1);

    // The multi-ball's balls and the first one gone: the life is lost.
    for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) ball(i).setStatusAndVisible(0);
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(vibrations(), buzzesBefore + 2);
    // The life went in the frame before; the camera's offset is read one frame later, once the
    // shake has moved it.
    frames(1);
    const engine::Vec2 shake = engine().mainCamera().drawOffset;
    // Absolute values are added so that opposite offsets cannot cancel: (-0.1, 0.1) would sum to
    // zero without them.
    EXPECT_GT(std::fabs(shake.x) + std::fabs(shake.y), 0.0f);
    frames(static_cast<long>(Effects::SHAKE_SECONDS * 60.0f) + 1);
    EXPECT_FLOAT_EQ(engine().mainCamera().drawOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(engine().mainCamera().drawOffset.y, 0.0f);
}

TEST_F(EffectsTest, ReducedMotionKeepsTheScreenStillAndOffMeansNothingAtAll) {
    struct Case {
        int reduceMotion;
        bool enabled;
        bool bursts, marks, buzz;
    };
    // Reduced motion drops the fragments but keeps the ring and the buzz; with the effects off
    // none of the three may appear. Flash, squash and shake are absent in both cases, so they have
    // no column.
    const Case cases[] = {{1, true, false, true, true}, {0, false, false, false, false}};
    for (const Case& c : cases) {
        PlayerOptions::g_ReduceMotion = c.reduceMotion;
        Effects::g_Enabled = c.enabled;
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        putBlock(20, 30);
        putBlock(10, 30, 11);
        // Once the block at (20, 30) breaks, this one is the breakable block left, which keeps the
        // stage from clearing before the life is lost.
        putBlock(30, 5);
        ballUnder(20, 30);
        putBall(1, cell(10, 30).posX, cell(10, 30).posY - 0.5f, 0.0f, 13.0f);
        // With balls 0 and 1 under the blocks, ball 2 on the racket and ball 3 past the lost line,
        // one frame sets off every cause the checks below look at.
        putBall(2, racket().posX, racket().posY + 0.6f, 0.0f, -13.0f);
        putBall(3, -5.0f, racket().posY + BallClass::g_BallDeletePosFromRacket - 0.1f, 0.0f, -13.0f);
        const int buzzesBefore = vibrations();
        play();
        frames(1);
        ASSERT_EQ(cell(20, 30).status, 0) << c.reduceMotion;
        // Comparing with the expected flag tests both directions: fragments that are missing fail
        // as well as fragments that should not be there.
        EXPECT_EQ(!shown("fragment").empty(), c.bursts) << c.reduceMotion;
        EXPECT_TRUE(shown("flash").empty()) << c.reduceMotion;
        EXPECT_FLOAT_EQ(racketDrawScale().y, 1.0f) << c.reduceMotion;
        EXPECT_EQ(!shown("ring").empty(), c.marks) << c.reduceMotion;
        // A lost life: a buzz where vibration is on, never a shake.
        for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) ball(i).setStatusAndVisible(0);
        // One frame to lose the life and one more in which a shake would show, so a zero offset is
        // not just read too early.
        frames(2);
        EXPECT_EQ(vibrations() > buzzesBefore, c.buzz) << c.reduceMotion;
        EXPECT_FLOAT_EQ(engine().mainCamera().drawOffset.x, 0.0f) << c.reduceMotion;
    }
}

TEST_F(EffectsTest, BurstsStartedInOneFrameAreCapped) {
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);  // a stage on, nothing moving
    // The codes run 1, 2, 3, 4 and start again, so the row mixes block kinds.
    for (int i = 0; i < 45; ++i) putBlock(i, 20, 1 + i % 4);
    // No frame is stepped between the breaks, so all 45 count against a single frame's cap. The
    // test needs that cap to be below 45.
    for (int i = 0; i < 45; ++i) BlockClass::breakBlock(i, 20);
    EXPECT_EQ(shown("fragment").size(), static_cast<size_t>(Effects::BURSTS_PER_FRAME * Effects::FRAGMENTS_PER_BURST));
    // The cap is per frame: the next frame's breaks burst again.
    frames(1);
    // The first frame's fragments are still alive after one step, so the three new bursts add to
    // them instead of replacing them.
    for (int i = 0; i < 3; ++i) {
        putBlock(i, 21);
        BlockClass::breakBlock(i, 21);
    }
    EXPECT_EQ(shown("fragment").size(),
              static_cast<size_t>((Effects::BURSTS_PER_FRAME + 3) * Effects::FRAGMENTS_PER_BURST));
}

TEST(ParticlePoolTest, AFullPoolDropsWhatComesAndHoldsItsSize) {
    engine::HeadlessPlatform platform("");
    // The pool needs a scene to put its objects in but nothing drawn, so an engine with an empty
    // backend is enough and no game is loaded.
    struct NoBackend : engine::Backend {
        void beginFrame(engine::Engine&) override {}
        void endFrame(engine::Engine&) override {}
    } backend;
    engine::Engine engine(backend, platform);
    ParticlePool pool;
    pool.create(engine.scene());
    // Counted after create, so the pool's own objects are included; equality later shows that
    // spawning reuses them and adds none.
    const size_t objects = engine.scene().objectCount();
    ParticlePool::Spawn s;
    s.life = 1.0f;
    // The last 100 spawns find no free place. They must be counted as dropped, and must not push
    // out particles that are still living.
    for (int i = 0; i < ParticlePool::CAPACITY + 100; ++i) pool.spawn(s);
    EXPECT_EQ(pool.active(), ParticlePool::CAPACITY);
    EXPECT_EQ(pool.peak(), ParticlePool::CAPACITY);
    EXPECT_EQ(pool.dropped(), 100);
    EXPECT_EQ(engine.scene().objectCount(), objects);
    // With a life of 1.0, everything is still alive at 0.6 and gone at 1.2, after the second
    // update.
    pool.update(0.6f);
    EXPECT_EQ(pool.active(), ParticlePool::CAPACITY);
    pool.update(0.6f);
    EXPECT_EQ(pool.active(), 0);
}

// FNV-1a over the play state: blocks, balls and the racket.
uint64_t playHash() {
    uint64_t h = 0xcbf29ce484222325ull;
    // Hashes the raw bytes, so floats must agree to the last bit; a difference too small for a
    // tolerance to catch still changes the result. The order of the calls matters too, so both
    // runs must add the values in the same sequence.
    auto add = [&](const auto& v) {
        unsigned char bytes[sizeof(v)];
        std::memcpy(bytes, &v, sizeof(v));
        for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
    };
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) add(BlockClass::m_BlockClass[j][i]->status);
    }
    for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
        const BallClass& b = *BallClass::m_BallClass[k];
        add(b.status);
        add(b.posX);
        add(b.posY);
        add(b.vX);
    }
    add(RacketClass::m_RacketClass->posX);
    return h;
}

TEST_F(EffectsTest, AtTheBallLimitTheEffectsAllocateNothingStayInTheirPoolAndLeavePlayAlone) {
    // 1,800 balls over a dense field of breakable and unbreakable blocks, with missiles: every
    // kind of effect at once, for five seconds.
    uint64_t hashes[2] = {};
    for (bool enabled : {true, false}) {
        startGame();  // the same start for both runs
        Effects::g_Enabled = enabled;
        // Seeded after the start, so both runs enter the field with the generator in the same
        // state whatever loading drew from it.
        engine().random().seed(7u);
        denseFieldAtTheBallLimit();
        racket().setMissileStatus();
        play();
        frames(60);  // the effects' pool at its working size
        Effects& effects = *Effects::instance();
        // Forgets the warm-up's peak, so the figure checked below belongs to the measured frames.
        effects.particles().resetPeak();
        const long long broken = Effects::g_BrokenForClear;
        int most = 0;
        AllocationCounter::start();
        // Stepped one frame at a time to sample the pool after each. Only plain numbers are
        // touched inside the loop, so the test adds no allocations of its own to the count.
        for (int f = 0; f < 300; ++f) {
            frames(1);
            most = std::max(most, effects.particles().active());
        }
        // The counter has to stop before shown() is called, since that builds a vector of strings
        // and would be counted.
        EXPECT_EQ(AllocationCounter::stop(), 0) << enabled;
        EXPECT_EQ(!shown("glow").empty(), enabled) << "the missiles' trails";
        ASSERT_EQ(activeBalls(), BallClass::g_BALL_NUM_MAX) << "the racket's width keeps every ball";
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING) << "blocks are left";
        // The counter is a running total, so the difference is used. Over 600 in 300 frames means
        // more than two blocks a frame, which shows the run was busy enough to prove something.
        EXPECT_GT(Effects::g_BrokenForClear - broken, 600) << enabled;
        // The peak counts those born and gone within a frame too.
        EXPECT_LE(effects.particles().peak(), ParticlePool::CAPACITY);
        // The samples see only the ends of frames, so the peak may be above the highest of them
        // but never below.
        EXPECT_GE(effects.particles().peak(), most);
        if (enabled) {
            EXPECT_GT(most, 1000) << "a busy pool";
        } else {
            EXPECT_EQ(most, 0);
        }
        hashes[enabled ? 1 : 0] = playHash();
    }
    // Both runs share seed, field and frame count, so only the effects can tell them apart. An
    // effect that moved a ball or touched a block would show here.
    EXPECT_EQ(hashes[0], hashes[1]) << "the effects changed play";
}

TEST_F(EffectsTest, TheGhostBallWaitsWhereTheBallWillStart) {
    for (GC::Difficulty d : {GC::Difficulty::NORMAL, GC::Difficulty::EXTREMELY_EASY}) {
        loadEmpty(GC::Layout::NORMAL, d);
        putBlock(20, 5);
        // Off the middle, so a ghost that ignored the racket's position would not pass.
        racket().posX = 3.0f;
        gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
        frames(1);
        const engine::GameObject* ghost = engine().scene().find("GhostBall");
        ASSERT_NE(ghost, nullptr);
        ASSERT_TRUE(ghost->activeSelf());
        float x = 0.0f;
        float y = 0.0f;
        // Fills x and y with the launch point for a ball of radius 0.2, the same radius that gives
        // the width of 0.4 checked below.
        BallClass::launchPosition(0.2f, x, y);
        EXPECT_FLOAT_EQ(ghost->position().x, x);
        EXPECT_FLOAT_EQ(ghost->position().y, y);
        EXPECT_LT(ghost->color().a, 1.0f);
        // A real ball's picture and size, breathing in and out.
        EXPECT_EQ(ghost->sprite(), ball(0).m_Ball->sprite());
        EXPECT_FLOAT_EQ(ghost->localScale().x, 2.0f * 0.2f);
        // The extremes start outside the expected range, so the first sample replaces both.
        float smallest = 10.0f;
        float largest = 0.0f;
        for (int f = 0; f < 40; ++f) {
            frames(1);
            smallest = std::min(smallest, ghost->drawScale().x);
            largest = std::max(largest, ghost->drawScale().x);
        }
        EXPECT_GE(smallest, 1.0f) << "never smaller than a ball";
        EXPECT_GT(largest - smallest, 0.05f) << "it pulses";
        // The easiest difficulty launches a go-through ball, which is yellow.
        EXPECT_EQ(ghost->color().b < 0.5f, d == GC::Difficulty::EXTREMELY_EASY);
        // The finger goes down, is held for a frame and is lifted; that launches the ball and the
        // ghost must be hidden.
        script("touch-down-world 0 -15\nframes 1\ntouch-up");
        EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        EXPECT_FALSE(ghost->activeSelf());
    }
}

// The field's ground and the faint line where balls are lost go with the field in play: the
// line at the height where a ball is lost, the ground's darker part starting there.
TEST_F(EffectsTest, InPlayTheLineWhereBallsAreLostLiesAtTheirDeletionHeight) {
    struct Case {
        GC::Layout layout;
        const char* ground;
    };
    for (const Case c : {Case{GC::Layout::NORMAL, "field_play"}, Case{GC::Layout::MORE_BRICKS, "field_play_more"}}) {
        loadEmpty(c.layout, GC::Difficulty::NORMAL);
        gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
        frames(1);
        const engine::GameObject* line = engine().scene().find("LostLine");
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(line->activeSelf());
        EXPECT_FLOAT_EQ(line->position().y, racket().posY + BallClass::g_BallDeletePosFromRacket);
        // The limit is the distance from the middle to one wall, hence twice that for the full
        // width.
        EXPECT_FLOAT_EQ(line->localScale().x, 2.0f * Global::m_LimitX) << "wall to wall";
        EXPECT_EQ(Global::m_BackPlate->sprite(), c.ground);
        // A ball just above the line stays in play, one just below it is lost.
        play();
        // The balls start 0.05 either side of the line and are almost at rest, so their position
        // decides the outcome and not the frame's movement.
        putBall(0, 0.0f, line->position().y + 0.05f, 0.0f, -0.01f);
        putBall(1, 2.0f, line->position().y - 0.05f, 0.0f, -0.01f);
        frames(1);
        EXPECT_EQ(ball(0).status, 1);
        EXPECT_EQ(ball(1).status, 0);
    }
    // The line and the play ground belong to a stage, so leaving for the menu must hide the one
    // and bring back the plain picture for the other.
    gc().setCurrentGameState(State::MAIN_MENU);
    frames(1);
    EXPECT_FALSE(engine().scene().find("LostLine")->activeSelf());
    EXPECT_EQ(Global::m_BackPlate->sprite(), "field");
}

}  // namespace
