#pragma once

#include <memory>

class ScenarioHost;
class ScenarioRunner;

// The autoplay bot: a player with one finger. It taps to launch, then keeps the finger down
// below the touch limit and slides it so that the racket meets the lowest falling ball,
// choosing where on the racket to take it so the ball heads for a breakable block. It looks
// at the field as a player looks at the screen and changes nothing but the finger, with
// whichever control type is chosen: with the relative one it slides and, at the screen's
// edge, lifts and re-places its finger; in the editor, where the racket follows the mouse,
// it keeps the mouse over where the racket should be. Everything it does follows from the game state, so a
// run repeats exactly from the same seed.
class Bot {
public:
    explicit Bot(ScenarioHost& host) : m_Host(host) {}

    void setEnabled(bool enabled);
    bool enabled() const { return m_Enabled; }
    // Called before every frame.
    void beforeFrame();

    // Where the bot wants the racket's centre this frame, for tests.
    float targetX() const { return m_TargetX; }

private:
    void waitForLaunch();
    void play();
    void steer(float racketX);
    bool inEditor() const;
    void putFinger(float worldX);
    float fingerY() const;
    float chooseLaunchX();
    float chooseRacketX(float crossX);
    float scorePath(float x, float y, float dirX, float dirY) const;

    ScenarioHost& m_Host;
    bool m_Enabled = false;
    bool m_FingerDown = false;
    float m_FingerX = 0.0f;
    float m_TargetX = 0.0f;
    // The last aim, kept while the ball it was made for stays on the same course.
    int m_AimSlot = -1;
    float m_AimCrossX = 0.0f;
    float m_AimRacketX = 0.0f;
    // Turns where ties go, so a ball that finds no block does not repeat one path forever.
    int m_Catches = 0;
    int m_Launches = 0;
};

// The script command "bot on|off" and the frame hook that runs the bot.
void registerBotCommands(ScenarioRunner& runner, ScenarioHost& host);
