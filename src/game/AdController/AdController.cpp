#include "game/AdController/AdController.h"

#include "game/GameControllerScript.h"

bool AdController::isInPlayingState() {
    return GC::m_GameController != nullptr &&
           GC::m_GameController->m_CurrentGameState == GC::GameState::PLAY_____PLAYING;
}
