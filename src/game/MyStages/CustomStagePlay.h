#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/MyStages/StageGrid.h"

class GC;

// TEST: a player's grid played at once in the normal layout's rules (lives, items and missiles
// as in any stage, at the difficulty last chosen), apart from the stage sets: no progress, no
// best times, no ad pacing, and the player's lives as they were once it ends. The attempt
// ends when the field is cleared, when the last life is lost, or when the player leaves the
// stage (the pause panel's menu); the end hook then says which, and the screens go back to
// the editor. Without a hook the game goes to the main menu.
class CustomStagePlay {
public:
    enum class Outcome : int32_t { NONE = 0, CLEARED = 1, GAME_OVER = 2, LEFT = 3 };
    using EndHook = std::function<void(Outcome)>;

    // Set once by the screens; called on the main thread, inside the frame that ended the
    // attempt, after the game's own state is put back. The hook changes the screen.
    void setEndHook(EndHook hook) { m_EndHook = std::move(hook); }

    // Starts the TEST: the grid on the field, the game in PLAY_____START. The name is the one
    // the list shows (a stage from a code or a file has none, and is called "YOUR STAGE").
    void start(GC& gc, const StageGrid& grid, const std::string& name = std::string());
    bool active() const { return m_Active; }
    // What the play screen calls the stage under TEST, in upper case: "STAGE 3".
    const char* title() const { return m_Title.data(); }
    // The grid being played (or last played).
    const StageGrid& grid() const { return m_Grid; }
    Outcome lastOutcome() const { return m_LastOutcome; }
    // Attempts ended since the game started: a screen that looks once a frame sees each end.
    uint64_t attemptsEnded() const { return m_AttemptsEnded; }

    // The game controller's side: the attempt ends with `outcome`.
    void finish(GC& gc, Outcome outcome);
    // A resumed game (CONTINUE) of a custom stage: active again on `grid`, with the mode and
    // lives to go back to at its end as the resumed game finds them.
    void resume(GC& gc, const StageGrid& grid);

private:
    void keepPlayersState(GC& gc);
    void setTitle(const std::string& name);

    StageGrid m_Grid;
    // Kept in fixed storage: the play screen reads it every stage start without allocating.
    static constexpr size_t TITLE_BYTES = 32;
    std::array<char, TITLE_BYTES> m_Title{};
    bool m_Active = false;
    Outcome m_LastOutcome = Outcome::NONE;
    uint64_t m_AttemptsEnded = 0;
    EndHook m_EndHook;
    // What the player had before the TEST, put back at its end.
    int32_t m_Layout = 0;
    int32_t m_Difficulty = 0;
    int32_t m_LifeNum = 0;
};
