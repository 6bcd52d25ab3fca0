#include "game/MyStages/CustomStagePlay.h"

#include "game/Constants.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"

void CustomStagePlay::keepPlayersState(GC& gc) {
    m_Layout = static_cast<int32_t>(gc.m_Layout);
    m_Difficulty = static_cast<int32_t>(gc.m_DifficultyStatus);
    m_LifeNum = Global::lifeNum;
}

void CustomStagePlay::start(GC& gc, const StageGrid& grid) {
    if (grid.rows() != StageGrid::ROWS || grid.columns() != StageGrid::COLUMNS) return;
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

void CustomStagePlay::resume(GC& gc, const StageGrid& grid) {
    keepPlayersState(gc);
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
