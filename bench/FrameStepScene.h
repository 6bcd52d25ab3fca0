#pragma once
// The scene of the frame-step benchmarks, for Google Benchmark's benches and for the step
// timer that runs the same scene in the WebAssembly build.

#include "game/GameControllerScript.h"
#include "game/Object/BallClass.h"
#include "game/Object/RacketClass.h"
#include "DenseField.h"

namespace bench {

// A stage of the fine grid loaded and in play, its field to be laid by the caller; the
// racket as wide as the field, so no ball is lost and the count stays as set.
inline void enterFineGridPlay() {
    GC& gc = *GC::m_GameController;
    gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    gc.loadStage(0);
    RacketClass::m_RacketClass->width = 100.0f;
}

inline bool stillPlaying(int balls) {
    return BallClass::countActiveBalls() == balls &&
           GC::m_GameController->m_CurrentGameState == GC::GameState::PLAY_____PLAYING;
}

// The dense field in play with `balls` balls placed by `put`, settled into steady play.
inline void enterDenseFieldPlay(int balls, void (*put)(int) = putBalls) {
    GC& gc = *GC::m_GameController;
    enterFineGridPlay();
    if (balls > BallClass::g_BALL_NUM_MAX) BallClass::g_BALL_NUM_MAX = balls;  // beyond the layout's limit: scaling only
    layDenseField();
    put(balls);
    gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
    for (int f = 0; f < 120; ++f) gc.timerUpdate();
}

}  // namespace bench
