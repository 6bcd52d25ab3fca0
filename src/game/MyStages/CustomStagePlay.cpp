#include "game/MyStages/CustomStagePlay.h"

#include <cctype>

#include "game/Constants.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"

void CustomStagePlay::keepPlayersState(GC& gc) {
    m_Layout = static_cast<int32_t>(gc.m_Layout);
    m_Difficulty = static_cast<int32_t>(gc.m_DifficultyStatus);
    m_LifeNum = Global::lifeNum;
}

// Names are printable ASCII of at most 24 characters; anything longer is cut at the storage.
void CustomStagePlay::setTitle(const std::string& name) {
    const std::string shown = name.empty() ? std::string("YOUR STAGE") : name;
    size_t i = 0;
    for (; i < shown.size() && i + 1 < TITLE_BYTES; ++i) {
        m_Title[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[i])));
    }
    m_Title[i] = '\0';
}

void CustomStagePlay::start(GC& gc, const StageGrid& grid, const std::string& name) {
    if (grid.rows() != StageGrid::ROWS || grid.columns() != StageGrid::COLUMNS) return;
    setTitle(name);
    // A TEST started from inside a TEST goes back to what the player had before the first.
    if (!m_Active) keepPlayersState(gc);
    m_Grid = grid;
    m_Active = true;
    gc.mySetGameMode(GC::Layout::NORMAL, gc.m_DifficultyStatus);
    Global::lifeNum = Constants::LIFE_NUM_DEFAULT;
    // The stage number is the normal layout's own: its slot is read, never written.
    gc.loadStage(gc.getStageNum(GC::Layout::NORMAL, gc.m_DifficultyStatus), 0);
    gc.setCurrentGameState(GC::GameState::PLAY_____START);
}

// The snapshot keeps the grid and not the name.
void CustomStagePlay::resume(GC& gc, const StageGrid& grid) {
    keepPlayersState(gc);
    setTitle(std::string());
    m_Grid = grid;
    m_Active = true;
}

void CustomStagePlay::finish(GC& gc, Outcome outcome) {
    if (!m_Active) return;
    m_Active = false;
    m_LastOutcome = outcome;
    ++m_AttemptsEnded;
    gc.mySetGameMode(static_cast<GC::Layout>(m_Layout), static_cast<GC::Difficulty>(m_Difficulty));
    Global::lifeNum = m_LifeNum;
    if (m_EndHook) {
        m_EndHook(outcome);
    } else if (outcome != Outcome::LEFT) {
        gc.setCurrentGameState(GC::GameState::MAIN_MENU);
    }
}
