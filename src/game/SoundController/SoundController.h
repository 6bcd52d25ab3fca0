#pragma once

#include <array>

#include "engine/Component.h"

enum class SoundType : int { BALL_COLLISION = 0, GET_ITEM = 1, SHOOT_MISSILE = 2 };

// Plays the game's sound effects on two groups of channels.
class SoundController : public engine::Component {
public:
    static SoundController* m_Instance;
    static SoundController* instance() { return m_Instance; }
    static constexpr int SOUND_TYPE_COUNT = 3;

    ~SoundController() override;
    void onCreated() override { m_Instance = this; }

    void playSound(SoundType _type);

    int m_SoundFlag = 0;
    int soundFlag() const { return m_SoundFlag; }
    void setSoundFlag(int flag) { m_SoundFlag = flag; }

    // Sounds started, by type, for the simulator and the tests.
    std::array<long long, SOUND_TYPE_COUNT> m_PlayedCount{};
};
