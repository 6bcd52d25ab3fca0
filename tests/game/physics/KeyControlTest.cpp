/*
 * Drives the racket, launch, pause, back and menu focus with scripted key, gamepad and touch
 * commands, then checks the resulting state, racket position or focused button. Each test first
 * puts the controller into a state by hand, since the same key means different things in play,
 * while waiting for a launch and on a panel. The commands only queue input, so frames must run
 * before a result can be read. Expected distances come from the speed constant and the current
 * screen width, not from fixed numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PhysicsFixture.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/KeyControl.h"

namespace {

// Keys go through the real path: the scenario's key commands on the headless backend's
// queue, the engine's per-frame input and the game controller's key step.
class Keys : public PhysicsFixture {
protected:
    // A stage in play with a ball that stays put, so nothing ends it meanwhile.
    void playing() {
        // The block and ball go in before the state changes, because the fixture's load leaves the
        // field empty.
        putBlock(0, 0);
        putBall(5, 0.0f, 0.0f, 0.0f, 0.0f);
        gc().setCurrentGameState(State::PLAY_____PLAYING);
    }
    void key(const std::string& name) { script("key " + name + "\nframes 2"); }
    // The frame after key-up lets the release be seen before the next hold. Without it, two holds
    // in a row could merge and the second would not ramp up from the start. That frame adds no
    // movement, so holding for 8 frames moves the racket by exactly 8 steps of the ramp.
    void hold(const std::string& name, int frames) {
        script("key-down " + name + "\nframes " + std::to_string(frames) + "\nkey-up " + name + "\nframes 1");
    }
    State state() { return gc().m_CurrentGameState; }
    // Full speed in world units a frame at the fixed step.
    static float fullStep() {
        // The constant is in screen widths per second, so the width turns it into world units and
        // 60 steps per second into units per frame.
        return KeyControl::RACKET_SPEED_SCREENS_PER_SECOND * Global::m_ScreenWidth / 60.0f;
    }
};

TEST_F(Keys, SteeringRampsUpToASteadySpeed) {
    playing();
    // Eight frames of ramp (1/8 ... 8/8 of full speed), then full speed.
    const float ramp = fullStep() * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8) / 8.0f;
    // The ramp adds up to 36/8 = 4.5 full steps. Twelve frames therefore give 4.5 + 4 = 8.5 full
    // steps, which also shows that a new press starts the ramp again.
    for (const char* right : {"RIGHT", "D", "PAD_RIGHT"}) {
        racket().posX = 0.0f;
        hold(right, 8);
        EXPECT_NEAR(racket().posX, ramp, 1e-4f) << right;
        racket().posX = 0.0f;
        hold(right, 12);
        EXPECT_NEAR(racket().posX, ramp + 4.0f * fullStep(), 1e-4f) << right;
    }
    racket().posX = 0.0f;
    hold("A", 8);
    EXPECT_NEAR(racket().posX, -ramp, 1e-4f);
    // Both ways at once: the racket stands.
    racket().posX = 1.0f;
    // The start at 1 instead of 0 tells a racket that stands still from one that is put back to
    // the centre.
    script("key-down LEFT\nkey-down PAD_RIGHT\nframes 10\nkey-up LEFT\nkey-up PAD_RIGHT\nframes 1");
    EXPECT_EQ(racket().posX, 1.0f);
}

// Both holds last long enough to run into the limit, which is half the screen width: 11.85 for a
// width of 23.7. The comparison is exact because the position is clamped, not approached. The left
// hold is twice as long since it crosses the whole width.
TEST_F(Keys, SteeringStopsAtTheDragControlsLimits) {
    playing();
    Global::m_ScreenWidth = 23.7f;
    hold("RIGHT", 120);
    EXPECT_EQ(racket().posX, 0.5f * 23.7f);
    hold("LEFT", 240);
    EXPECT_EQ(racket().posX, -0.5f * 23.7f);
    EXPECT_EQ(racket().posX, GC::clampRacketX(-30.0f));
}

// Twenty frames would be well past the ramp, so any steering while waiting for the launch would
// show.
TEST_F(Keys, OnlyPlaySteers) {
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    hold("RIGHT", 20);
    EXPECT_EQ(racket().posX, 0.0f);
}

// The stage is loaded afresh for each key, because the launch before it left a ball in the air and
// the state in play, and the count must be exactly one.
TEST_F(Keys, LaunchKeysStartTheBallFromTheRacket) {
    for (const char* launch : {"SPACE", "ENTER", "PAD_A"}) {
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        putBlock(0, 0);
        gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
        key(launch);
        EXPECT_EQ(state(), State::PLAY_____PLAYING) << launch;
        EXPECT_EQ(activeBalls(), 1) << launch;
    }
    loadEmpty(GC::Layout::NORMAL, GC::Difficulty::EXTREMELY_EASY);
    putBlock(0, 0);
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    key("SPACE");
    // This difficulty launches from the go-through pool, so the ball is looked up there and not
    // through activeBalls.
    EXPECT_EQ(BallClass::m_BallClassByRewardAd[0]->goThroughStatus, 1) << "the easiest difficulty's go-through ball";
}

// Covers both editor settings, three keys and two starting states, twelve cases in all. If one
// press were handled twice, the pause would be undone at once and the first check would find the
// old state. The loop ends with the editor on, so the last check with B runs in that mode too.
TEST_F(Keys, PauseKeysPauseAndResumeWhereThePlayerWas) {
    for (const char* editor : {"off", "on"}) {
        script(std::string("editor ") + editor);
        for (const char* pause : {"P", "PAD_START", "ESCAPE"}) {
            for (State from : {State::PLAY_____TOUCH_WAIT, State::PLAY_____PLAYING}) {
                playing();
                gc().setCurrentGameState(from);
                key(pause);
                EXPECT_EQ(state(), State::PAUSE) << pause << " editor " << editor;
                // Exactly one pause: the editor's own Escape path and the keys never both act.
                key(pause);
                EXPECT_EQ(state(), from) << pause << " editor " << editor;
            }
        }
    }
    playing();
    key("P");
    key("PAD_B");
    EXPECT_EQ(state(), State::PLAY_____PLAYING) << "B goes back from the pause panel";
}

// Back goes one level up, not straight to the main menu: layout selection returns to difficulty
// selection. The main menu maps to itself, as there is nowhere further back.
TEST_F(Keys, BackLeavesEachPanelAsItsBackButtonDoes) {
    const std::pair<State, State> cases[] = {
        {State::SETTINGS, State::MAIN_MENU},
        {State::SELECT_DIFFICULTY, State::MAIN_MENU},
        {State::SELECT_LAYOUT, State::SELECT_DIFFICULTY},
        {State::SELECT_LEVEL, State::SELECT_LAYOUT},
        {State::CLEAR_____SHOW_MENU, State::MAIN_MENU},
        {State::GAME_OVER_____SHOW_MENU, State::MAIN_MENU},
        {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, State::CLEAR_____SHOW_MENU},
        {State::MAIN_MENU, State::MAIN_MENU},
    };
    for (const char* back : {"ESCAPE", "PAD_B"}) {
        for (const auto& [from, to] : cases) {
            gc().setCurrentGameState(from);
            key(back);
            EXPECT_EQ(state(), to) << back << " from " << static_cast<int>(from);
        }
    }
    // The item panel is entered from play, so that back has a state to return to.
    playing();
    gc().setCurrentGameState(State::GET_ITEM_____ITEM_SELECT);
    key("ESCAPE");
    EXPECT_EQ(state(), State::PLAY_____PLAYING) << "back to where the item panel was opened";
}

// From a panel's first choice the four directions reach every button it shows.
TEST_F(Keys, TheRingReachesEveryButtonOfEveryMenu) {
    gc().mySetGameMode(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
    const State menus[] = {State::MAIN_MENU,        State::SETTINGS,     State::SELECT_DIFFICULTY,
                           State::SELECT_LAYOUT,    State::SELECT_LEVEL, State::PAUSE,
                           State::GET_ITEM_____ITEM_SELECT, State::CLEAR_____SHOW_MENU,
                           State::GAME_OVER_____SHOW_MENU};
    engine::UiSystem& ui = engine().ui();
    for (State menu : menus) {
        gc().setCurrentGameState(menu);
        key("DOWN");  // shows the ring
        engine::GameObject* start = ui.focused();
        ASSERT_NE(start, nullptr) << static_cast<int>(menu);
        std::set<engine::GameObject*> reached{start};
        // A flood fill over the buttons: the set holds those already found and the vector those
        // whose neighbours are still to be tried.
        std::vector<engine::GameObject*> open{start};
        while (!open.empty()) {
            engine::GameObject* from = open.back();
            open.pop_back();
            for (engine::Vec2 d : {engine::Vec2{1, 0}, engine::Vec2{-1, 0}, engine::Vec2{0, 1}, engine::Vec2{0, -1}}) {
                // Focus goes back to the source before each direction, since a successful move
                // leaves it on the neighbour. A button is queued only when its insert is new, so
                // the walk ends even where moves lead round in a circle.
                ui.setFocus(from);
                if (ui.moveFocus(d) && reached.insert(ui.focused()).second) open.push_back(ui.focused());
            }
        }
        int shown = 0;
        for (const auto& o : engine().scene().objects()) {
            const engine::Button* b = o->getComponent<engine::Button>();
            if (b == nullptr || !b->interactable || !o->activeInHierarchy()) continue;
            ++shown;
            EXPECT_TRUE(reached.count(o.get())) << o->name() << " can't be reached";
        }
        // Guards against passing with nothing checked, as a panel without usable buttons would
        // skip every expectation above.
        EXPECT_GT(shown, 1) << static_cast<int>(menu);
    }
}

TEST_F(Keys, ThePointerPutsTheRingAwayAndTheEditorsMouseTakesTheRacketBack) {
    key("DOWN");
    EXPECT_NE(engine().ui().focused(), nullptr);
    script("touch-down 5 5\nframes 1\ntouch-up\nframes 1");
    EXPECT_EQ(engine().ui().focused(), nullptr);

    script("editor on");
    playing();
    script("touch-move-world 3 -15\nframes 1");
    EXPECT_NEAR(racket().posX, 3.0f, 1e-4f);
    // Starting from 3, the 30 frames give 4.5 + 22 = 26.5 full steps, enough to take the racket
    // past the centre.
    hold("LEFT", 30);
    const float steered = racket().posX;
    EXPECT_LT(steered, 0.0f);
    script("frames 10");
    EXPECT_EQ(racket().posX, steered) << "a mouse at rest leaves the racket to the keys";
    script("touch-move-world 2 -15\nframes 1");
    EXPECT_NEAR(racket().posX, 2.0f, 1e-4f);
}

}  // namespace
