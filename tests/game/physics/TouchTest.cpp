#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

// Touches run through the real path: the scenario's pointer on the headless backend, the
// camera's conversion and the game controller's touchUpdate.
class Touch : public PhysicsFixture {
protected:
    // Play running with a ball that sits still, so nothing ends the stage meanwhile.
    void playing(int controlType) {
        SettingsPanelScript::m_ControlTypeIndex = controlType;
        putBlock(0, 0);
        putBall(5, 0.0f, 0.0f, 0.0f, 0.0f);
        gc().setCurrentGameState(State::PLAY_____PLAYING);
    }
    void at(const char* command, float x, float y) {
        script(std::string(command) + " " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n");
    }
    void down(float x, float y = -15.0f) { at("touch-down-world", x, y); }
    void moveTo(float x, float y = -15.0f) { at("touch-move-world", x, y); }
    void up() { script("touch-up\nframes 1\n"); }
    float racketX() { return racket().posX; }
};

TEST_F(Touch, AbsoluteControlPutsTheRacketUnderTheFingerEvenPastTheWall) {
    playing(0);
    down(-11.8f);
    EXPECT_NEAR(racketX(), -11.8f, 1e-4f);  // nothing clamps it to the wall at -11.25
    moveTo(3.0f);
    EXPECT_NEAR(racketX(), 3.0f, 1e-4f);
    moveTo(5.0f, -5.0f);  // above the touch limit
    EXPECT_NEAR(racketX(), 3.0f, 1e-4f);
}

TEST_F(Touch, RelativeControlMovesTwiceTheFingerAfterTheFirstMovement) {
    playing(1);
    down(0.0f);
    EXPECT_EQ(gc().m_TouchingStatus, 1);
    moveTo(1.0f);
    EXPECT_EQ(gc().m_TouchingStatus, 2);
    EXPECT_EQ(racketX(), 0.0f);  // the movement that starts the drag does not move the racket
    moveTo(2.0f);
    EXPECT_NEAR(racketX(), 2.0f, 1e-4f);
    moveTo(1.5f);
    EXPECT_NEAR(racketX(), 1.0f, 1e-4f);
    up();
    EXPECT_EQ(gc().m_TouchingStatus, 0);
}

TEST_F(Touch, RelativeControlKeepsTheRacketWithinTheScreen) {
    playing(1);
    Global::m_ScreenWidth = 23.7f;
    struct Case {
        float target;    // where twice the finger's travel would put the racket
        float expected;  // where it ends
    };
    const Case cases[] = {{12.5f, 11.85f}, {11.8515f, 11.8515f}, {11.853f, 11.85f},
                          {-11.853f, -11.85f}, {-11.8515f, -11.8515f}, {-40.0f, -11.85f}, {0.0f, 0.0f}};
    down(0.0f);
    moveTo(0.01f);
    float finger = 0.01f;
    for (const Case& c : cases) {
        finger += (c.target - racketX()) / 2.0f;
        moveTo(finger);
        EXPECT_NEAR(racketX(), c.expected, 2e-4f) << c.target;
    }
}

TEST_F(Touch, RelativeControlMovesByTheChosenDragSensitivityWithinTheSameLimits) {
    struct Case {
        int sensitivity;
        float moved;  // racket travel for one world unit of finger travel
    };
    for (const Case c : {Case{100, 1.0f}, Case{125, 1.25f}, Case{200, 2.0f}, Case{275, 2.75f}, Case{300, 3.0f}}) {
        PlayerOptions::g_DragSensitivity = c.sensitivity;
        playing(1);
        racket().posX = 0.0f;
        Global::m_ScreenWidth = 23.7f;
        down(0.0f);
        moveTo(0.5f);
        moveTo(1.5f);
        EXPECT_NEAR(racketX(), c.moved, 1e-4f) << c.sensitivity;
        moveTo(15.0f);  // far past the edge: held at half the screen, as with any sensitivity
        EXPECT_EQ(racketX(), 0.5f * 23.7f) << c.sensitivity;
        up();
    }
}

TEST_F(Touch, RelativeDragResumesFromBelowTheLimitWithTheTravelMadeAbove) {
    playing(1);
    down(0.0f);
    moveTo(0.5f);
    moveTo(1.0f);
    const float before = racketX();
    moveTo(3.0f, -5.0f);
    EXPECT_EQ(racketX(), before);
    moveTo(3.0f);
    EXPECT_NEAR(racketX(), before + 4.0f, 1e-4f);
}

TEST_F(Touch, OtherControlTypesNeverMoveTheRacketButStillLaunch) {
    SettingsPanelScript::m_ControlTypeIndex = 2;
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    down(4.0f);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    EXPECT_EQ(activeBalls(), 1);
    moveTo(6.0f);
    EXPECT_EQ(racketX(), 0.0f);
}

TEST_F(Touch, LaunchNeedsATouchBelowTheLimit) {
    SettingsPanelScript::m_ControlTypeIndex = 0;
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    down(4.0f, -9.4f);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(racketX(), 0.0f);
    up();
    down(4.0f, -9.6f);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    EXPECT_NEAR(racketX(), 4.0f, 1e-4f);
    EXPECT_NEAR(ball(0).posX, racketX(), 1e-5f);  // launched from where the finger put the racket
}

TEST_F(Touch, RelativeDragGoesOnSeamlesslyAfterTheLaunchingTouch) {
    SettingsPanelScript::m_ControlTypeIndex = 1;
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    down(0.0f);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    EXPECT_EQ(gc().m_TouchingStatus, 1);
    moveTo(1.0f);
    moveTo(2.0f);
    EXPECT_NEAR(racketX(), 2.0f, 1e-4f);
}

TEST_F(Touch, EveryLifeStartsWithAGoThroughBallInTheEasiestDifficulty) {
    loadEmpty(GC::Layout::NORMAL, GC::Difficulty::EXTREMELY_EASY);
    putBlock(0, 0);
    Global::lifeNum = 3;
    for (int life = 0; life < 2; ++life) {
        gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
        down(-2.0f);
        EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        EXPECT_EQ(activeBalls(), 0);
        EXPECT_EQ(BallClass::m_BallClassByRewardAd[0]->status, 1);
        EXPECT_EQ(BallClass::m_BallClassByRewardAd[0]->goThroughStatus, 1);
        up();
        BallClass::m_BallClassByRewardAd[0]->setStatusAndVisible(0);
        frames(1);
        EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    }
}

TEST_F(Touch, EditorUsesTheMouseAndTheEscapeKey) {
    script("editor on\n");
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    down(3.0f, 2.0f);  // above world height 0: no launch
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    up();
    down(3.0f, -5.0f);  // above the touch limit, but below 0: launches
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    EXPECT_EQ(racketX(), 0.0f);  // the launch does not move the racket in the editor
    up();
    moveTo(-4.0f, 10.0f);  // the racket follows the mouse, pressed or not, at any height
    EXPECT_NEAR(racketX(), -4.0f, 1e-4f);
    script("escape\nframes 1\n");
    EXPECT_EQ(gc().m_CurrentGameState, State::PAUSE);
    script("right-click\nframes 1\n");
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
}

}  // namespace
