// The aim line before a launch: what it finds above the waiting ball, what it shows there, and
// that it is only a picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PhysicsFixture.h"
#include "game/Effects/Effects.h"
#include "game/PlayerOptions.h"
#include "sim/PlayStateHash.h"

namespace {

using Stop = AimLine::Stop;

class AimLineTest : public PhysicsFixture {
protected:
    void TearDown() override { PlayerOptions::g_AimLine = 1; }

    void waitWithRacketAt(float x) {
        racket().posX = x;
        gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
        frames(1);
    }
    const AimLine& aimLine() { return Effects::instance()->aimLine(); }
    std::vector<const engine::GameObject*> shown(const std::string& name) {
        std::vector<const engine::GameObject*> found;
        for (const auto& o : engine().scene().objects()) {
            if (o->name() == name && o->activeSelf()) found.push_back(o.get());
        }
        return found;
    }
    float highestDot() {
        float y = -1e9f;
        for (const engine::GameObject* dot : shown("AimDot")) y = std::max(y, dot->position().y);
        return y;
    }
};

TEST_F(AimLineTest, TheLineStopsAtTheFirstCellTheBallsWidthWouldMeetGoingStraightUp) {
    struct Block {
        int i, j, code;
    };
    struct Case {
        const char* what;
        float racketX;
        std::vector<Block> blocks;
        Stop stop;
        int column, row;
    };
    // Column 22 is the middle one, from -0.25 to 0.25; a ball of radius 0.2 at x 0 meets only
    // it, at x 0.2 it reaches into column 23 as well.
    const Case cases[] = {
        {"nothing above", 0.0f, {}, Stop::TOP_WALL, -1, -1},
        {"a block above", 0.0f, {{22, 10, 4}}, Stop::BREAKABLE, 22, 10},
        {"the lower of two", 0.0f, {{22, 10, 4}, {22, 30, 1}}, Stop::BREAKABLE, 22, 30},
        {"steel under a block", 0.0f, {{22, 10, 4}, {22, 30, 11}}, Stop::UNBREAKABLE, 22, 30},
        {"blocks either side, clear of the ball", 0.0f, {{21, 30, 1}, {23, 30, 11}}, Stop::TOP_WALL, -1, -1},
        {"a column the ball's edge reaches", 0.2f, {{22, 10, 1}, {23, 30, 11}}, Stop::UNBREAKABLE, 23, 30},
        {"of two at one height, the nearer", 0.2f, {{22, 30, 1}, {23, 30, 11}}, Stop::BREAKABLE, 22, 30},
    };
    for (const Case& c : cases) {
        BlockClass::removeAllBlocks();
        for (const Block& b : c.blocks) putBlock(b.i, b.j, b.code);
        waitWithRacketAt(c.racketX);
        const AimLine::Target& t = aimLine().target();
        EXPECT_EQ(t.stop, c.stop) << c.what;
        EXPECT_EQ(t.column, c.column) << c.what;
        EXPECT_EQ(t.row, c.row) << c.what;
        const float end = c.row < 0 ? Global::m_LimitY : cell(c.column, c.row).posY - 0.25f;
        EXPECT_FLOAT_EQ(t.endY, end) << c.what;
        // The dots go up to it and not past it, straight above the ball.
        ASSERT_FALSE(shown("AimDot").empty()) << c.what;
        EXPECT_LE(highestDot(), end) << c.what;
        EXPECT_GT(highestDot(), end - 1.0f) << c.what;
        for (const engine::GameObject* dot : shown("AimDot")) EXPECT_FLOAT_EQ(dot->position().x, c.racketX) << c.what;
        // The block met is marked: lit when it breaks, a cross when it never does.
        const std::vector<const engine::GameObject*> marks = shown("AimMark");
        if (c.stop == Stop::TOP_WALL) {
            EXPECT_TRUE(marks.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(marks.size(), 1u) << c.what;
        EXPECT_EQ(marks[0]->sprite(), c.stop == Stop::BREAKABLE ? "aim_lit" : "aim_cross") << c.what;
        EXPECT_FLOAT_EQ(marks[0]->position().x, cell(c.column, c.row).posX) << c.what;
        EXPECT_FLOAT_EQ(marks[0]->position().y, cell(c.column, c.row).posY) << c.what;
        EXPECT_GT(marks[0]->position().z, 0.0f) << c.what << ": over the block";
    }
}

// What a player sees at once on the first normal stage: the middle hits steel, the gap at the
// left lets the ball through to the top wall.
TEST_F(AimLineTest, OnTheFirstNormalStageTheMiddleHitsSteelAndTheLeftGapReachesTheTopWall) {
    gc().mySetGameMode(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
    gc().loadStage(0);
    waitWithRacketAt(0.0f);
    const AimLine::Target middle = aimLine().target();
    EXPECT_EQ(middle.stop, Stop::UNBREAKABLE);
    ASSERT_GE(middle.column, 0);
    EXPECT_EQ(cell(middle.column, middle.row).couldBreakFlag, 0);
    ASSERT_EQ(shown("AimMark").size(), 1u);
    EXPECT_EQ(shown("AimMark")[0]->sprite(), "aim_cross");

    waitWithRacketAt(-Global::m_LimitX + 1.0f);
    EXPECT_EQ(aimLine().target().stop, Stop::TOP_WALL);
    EXPECT_TRUE(shown("AimMark").empty());
    EXPECT_GT(highestDot(), Global::m_LimitY - 1.0f) << "the dots run up to the top wall";
}

TEST_F(AimLineTest, ItFollowsTheRacketOnlyWhileTheBallWaitsAndTheSettingHidesIt) {
    putBlock(22, 30, 1);
    putBlock(30, 20, 11);
    waitWithRacketAt(0.0f);
    EXPECT_EQ(aimLine().target().column, 22);
    // Column 30 is centred at 4.
    racket().posX = 4.0f;
    frames(1);
    EXPECT_EQ(aimLine().target().column, 30);
    EXPECT_EQ(shown("AimMark")[0]->sprite(), "aim_cross");
    for (const engine::GameObject* dot : shown("AimDot")) EXPECT_FLOAT_EQ(dot->position().x, 4.0f);

    PlayerOptions::g_AimLine = 0;
    frames(1);
    EXPECT_TRUE(shown("AimDot").empty());
    EXPECT_TRUE(shown("AimMark").empty());
    EXPECT_FALSE(aimLine().shown());
    PlayerOptions::g_AimLine = 1;
    frames(1);
    EXPECT_TRUE(aimLine().shown());

    script("touch-down-world 0 -15\nframes 1\ntouch-up");
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    EXPECT_TRUE(shown("AimDot").empty()) << "gone with the launch";
    EXPECT_TRUE(shown("AimMark").empty());
}

// Only a picture: shown or not, the wait, the launch and what follows are the same bit for
// bit, random draws included, and the frames that draw it allocate nothing.
TEST_F(AimLineTest, ShownOrNotPlayIsTheSameAndItsFramesAllocateNothing) {
    uint64_t hashes[2] = {};
    for (int on : {1, 0}) {
        startGame();
        engine().random().seed(99u);
        PlayerOptions::g_AimLine = on;
        gc().mySetGameMode(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        gc().loadStage(0);
        gc().loadStage(0);
        waitWithRacketAt(-3.0f);
        frames(60);
        AllocationCounter::start();
        for (int f = 0; f < 60; ++f) {
            racket().posX = -3.0f + 0.1f * static_cast<float>(f);  // the line follows, frame by frame
            frames(1);
        }
        EXPECT_EQ(AllocationCounter::stop(), 0) << on;
        EXPECT_EQ(aimLine().shown(), on == 1);
        script("touch-down-world 0 -15\nframes 1\ntouch-up\nframes 120");
        hashes[on] = PlayStateHash::now();
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "the aim line changed play";
}

}  // namespace
