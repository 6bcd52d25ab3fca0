#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"

// The table of the game's effects: for each sound type its clip, its volume and the channel
// group that plays it.
class SoundFile : public engine::Component {
public:
    enum class SoundType : int32_t { BALL_COLLISION = 0, GET_ITEM = 1, SHOOT_MISSILE = 2 };
    static constexpr int SOUND_TYPE_COUNT = 3;

    static SoundFile* m_Instance;
    static SoundFile* instance() { return m_Instance; }

    ~SoundFile() override;
    void onCreated() override;

    // One clip per sound type, by the type's value. Filled with the synthesised effects when
    // the component is created; a scene may replace or clear any of them.
    std::vector<std::shared_ptr<const engine::AudioClip>> u_AudioClip;

    // Quiet on purpose: collisions come in bursts, and items and missiles sit on top of them.
    std::array<float, SOUND_TYPE_COUNT> m_Volume{0.2f, 0.1f, 0.05f};
    // Collisions get a group of their own so a shower of them never silences an item.
    std::array<int, SOUND_TYPE_COUNT> m_AudioSourceChNum{1, 0, 0};

    // Empty for an index outside the table.
    const std::shared_ptr<const engine::AudioClip>& getAudioClip(int _audioClipIndex) const;
    // 1.0 for an index outside the table.
    float getVolume(int _audioClipIndex) const;
    // Group 0 for an index outside the table.
    int getAudioSourceChNum(int _audioClipIndex) const {
        if (_audioClipIndex < 0 || static_cast<size_t>(_audioClipIndex) >= m_AudioSourceChNum.size()) return 0;
        return m_AudioSourceChNum[static_cast<size_t>(_audioClipIndex)];
    }
};
