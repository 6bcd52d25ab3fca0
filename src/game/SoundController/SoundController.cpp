#include "game/SoundController/SoundController.h"

SoundController* SoundController::m_Instance = nullptr;

SoundController::~SoundController() {
    if (m_Instance == this) m_Instance = nullptr;
}

void SoundController::playSound(SoundType _type) {
    const int t = static_cast<int>(_type);
    if (t >= 0 && t < SOUND_TYPE_COUNT) ++m_PlayedCount[t];
}
