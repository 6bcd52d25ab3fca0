/*
 * Checks a set of ball slots twice over: first alone, as a 200-slot container queried and walked
 * over ranges, then as the live set that BallClass keeps beside its two ball pools. The second
 * half reads each ball's status as the truth and compares the set and the counts with it. Each
 * case there loads an emptied stage, makes one kind of change through game code or a script, and
 * then runs the same comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "game/Object/BallSlotSet.h"
#include "game/SaveController/PlaySnapshot.h"

namespace {

TEST(BallSlotSet, NextAndCountKeepToTheirRangeAcrossWords) {
    BallSlotSet<200> set;
    // The slots crowd the multiples of 64: 63 and 64 are neighbours across one, and 127 lies just
    // before the next.
    for (int slot : {0, 5, 63, 64, 127, 130, 199}) set.put(slot, true);
    set.put(5, false);
    set.put(6, false);  // clearing a slot that is not in the set leaves the rest alone
    struct Case {
        // Ranges are half-open, and next gives back end when it finds nothing. So 65 to 127 yields
        // 127 with a count of 0, because slot 127 is outside, while 65 to 128 yields the same 127
        // with a count of 1.
        int from, end, next, count;
    };
    const Case cases[] = {
        {0, 200, 0, 6},   {1, 200, 63, 5}, {63, 64, 63, 1},  {64, 200, 64, 4}, {65, 127, 127, 0},
        {65, 128, 127, 1}, {128, 199, 130, 1}, {131, 199, 199, 0}, {131, 200, 199, 1}, {200, 200, 200, 0},
        {1, 63, 63, 0},   {0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.next(c.from, c.end), c.next) << c.from << " to " << c.end;
        EXPECT_EQ(set.count(c.from, c.end), c.count) << c.from << " to " << c.end;
        EXPECT_EQ(set.any(c.from, c.end), c.count > 0) << c.from << " to " << c.end;
    }
    EXPECT_TRUE(set.contains(199));
    EXPECT_FALSE(set.contains(5));
}

TEST(BallSlotSet, AWalkSeesWhatItsVisitsChange) {
    // As a walk over every slot would: a slot taken out ahead is not visited, one put in ahead
    // is, and the range's ends hold within a word and across words.
    BallSlotSet<200> set;
    for (int slot : {1, 2, 63, 64, 70, 150, 199}) set.put(slot, true);
    std::vector<int> visited;
    // Slot 1 lies before the start and 199 is the excluded end, so neither may be visited although
    // both are in the set.
    set.forEach(2, 199, [&](int slot) {
        visited.push_back(slot);
        if (slot == 2) set.put(63, false);
        if (slot == 64) set.put(65, true);
        if (slot == 70) set.put(69, true);  // behind the walk: not visited
    });
    EXPECT_EQ(visited, (std::vector<int>{2, 64, 65, 70, 150}));
    visited.clear();
    // Slot 2 is still in the set but is this range's end, so only 1 is added; the next walk adds
    // 199, the last slot.
    set.forEach(0, 2, [&](int slot) { visited.push_back(slot); });
    set.forEach(199, 200, [&](int slot) { visited.push_back(slot); });
    EXPECT_EQ(visited, (std::vector<int>{1, 199}));
}

// Whatever writes a ball's status, the set of balls in play says the same of every slot of
// both pools, and the counts read from it are those of the statuses.
class BallsInPlaySet : public PhysicsFixture {
protected:
    // Lists every slot where set and status differ, so a failed comparison with the empty string
    // names the slots at fault.
    static std::string disagreements() {
        std::string slots;
        const BallClass::InPlaySet& set = BallClass::inPlay();
        for (int i = 0; i < BallClass::BALL_NUM_MAX_FOR_HAIRETU; ++i) {
            // Only status 1 counts as in play; a ball with status 2 must be absent from the set.
            if (set.contains(i) != (ball(i).status == 1)) slots += " main " + std::to_string(i);
        }
        for (int i = 0; i < BallClass::BALL_NUM_MAX_BY_REWARD_AD; ++i) {
            const bool inPlay = BallClass::m_BallClassByRewardAd[i]->status == 1;
            // Both pools share one set: go-through ball i sits at GO_THROUGH_FIRST_BIT + i.
            if (set.contains(BallClass::GO_THROUGH_FIRST_BIT + i) != inPlay) slots += " go-through " + std::to_string(i);
        }
        return slots;
    }
    static int goThroughBalls() {
        int n = 0;
        for (const auto& b : BallClass::m_BallClassByRewardAd) n += b->status == 1 ? 1 : 0;
        return n;
    }
    void expectAgreement(const std::string& when) {
        EXPECT_EQ(disagreements(), "") << when;
        EXPECT_EQ(BallClass::countGoThroughBalls(), goThroughBalls()) << when;
        // activeBalls counts the main pool only, so the go-through balls are added to match a
        // count over both.
        EXPECT_EQ(BallClass::countActiveBalls(), activeBalls() + goThroughBalls()) << when;
        EXPECT_EQ(BallClass::anyActiveBall(), activeBalls() + goThroughBalls() > 0) << when;
    }
};

TEST_F(BallsInPlaySet, AgreesWithTheStatusesAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"launched and split",
         [] {
             BallClass::launchBall(1);
             BallClass::launchMultiBall();
             BallClass::splitBalls();
             BallClass::splitBalls();
         }},
        {"go-through balls launched and split",
         [] {
             for (int k = 0; k < 3; ++k) BallClass::launchGoThroughBallByRewardAd();
             BallClass::splitBallsByRewardAd();
         }},
        {"balls lost below the racket in a frame",
         [] {
             // One unit beneath the height at which balls are deleted, so the two falling balls
             // are lost in this single update while ball 64, rising from height 0, stays. Slots 64
             // and 65 are neighbours, so removing one must not disturb the other.
             const float below = racket().posY + BallClass::g_BallDeletePosFromRacket - 1.0f;
             putBall(3, 0.0f, below, 0.0f, -5.0f);
             putBall(64, 1.0f, 0.0f, 0.0f, 5.0f);
             putBall(65, 1.0f, below, 0.0f, -5.0f);
             BallClass::timerUpdateAll();
             EXPECT_EQ(ball(3).status, 0);
             EXPECT_EQ(ball(65).status, 0);
             EXPECT_EQ(ball(64).status, 1);
         }},
        {"statuses written by a script",
         [this] {
             // The script assigns the status field by name instead of calling setStatusAndVisible,
             // and the set must still follow.
             script(
                 "set BallClass.m_BallClass[7].status 1\n"
                 "set BallClass.m_BallClass[1799].status 1\n"
                 "set BallClass.m_BallClass[8].status 2\n"
                 "set BallClass.m_BallClassByRewardAd[99].status 1\n");
         }},
        {"a snapshot put back",
         [] {
             BallClass::launchBall(1);
             BallClass::splitBalls();
             BallClass::launchGoThroughBallByRewardAd();
             std::vector<uint8_t> snapshot;
             PlaySnapshot::capture(snapshot, GC::GameState::PLAY_____PLAYING, GC::GameState::PLAY_____PLAYING, 0);
             // After the capture, one ball of each pool is taken out and ball 100 is added, so the
             // restore has to both put slots back and clear one.
             ball(0).setStatusAndVisible(0);
             putBall(100, 0.0f, 0.0f, 1.0f, 1.0f);
             BallClass::m_BallClassByRewardAd[0]->setStatusAndVisible(0);
             PlaySnapshot::restoreExactly(snapshot.data(), snapshot.size());
             EXPECT_EQ(ball(0).status, 1);
             EXPECT_EQ(ball(100).status, 0);
         }},
        {"the pools emptied for a new stage",
         [this] {
             BallClass::launchBall(1);
             BallClass::splitBalls();
             BallClass::launchGoThroughBallByRewardAd();
             gc().loadStage(0);
             // Agreement alone would also hold if balls had survived the load, so emptiness is
             // checked separately.
             EXPECT_FALSE(BallClass::anyActiveBall());
         }},
    };
    for (const Case& c : cases) {
        // Loading a stage empties both pools, so no case inherits balls from the one before.
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        c.change();
        expectAgreement(c.name);
    }
}

}  // namespace
