#pragma once

#include <array>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "game/SoundController/SoundFile.h"

// The play objects name the sound types without going through the table's class.
using SoundType = SoundFile::SoundType;

// Plays the game's sound effects on two groups of five channels, one effect per channel at a
// time. A request that finds its group busy is dropped: nothing playing is ever cut off.
class SoundController : public engine::Component {
public:
    static SoundController* m_Instance;
    static SoundController* instance() { return m_Instance; }
    static constexpr int SOUND_TYPE_COUNT = SoundFile::SOUND_TYPE_COUNT;
    static constexpr int AUDIO_SOURCE_NUM_CH0 = 5;
    static constexpr int AUDIO_SOURCE_NUM_CH1 = 5;
    // Each source plays its own effect and stays busy until the clip has ended, so the
    // group sizes really cap the number of effects heard at once.
    static constexpr bool USE_PLAY_ONE_SHOT_FLAG = false;

    ~SoundController() override;
    void onCreated() override { m_Instance = this; }
    void onFirstFrame() override;

    // Inline up to the common case of a busy frame: the group is already known to be full.
    void playSound(SoundType _soundType) {
        const int type = static_cast<int>(_soundType);
        if (type >= 0 && type < SOUND_TYPE_COUNT) ++m_RequestedCount[static_cast<size_t>(type)];
        if (m_SoundFlag == 0) return;
        if (groupFullThisFrame(type)) {
            noEmptySource();
            ++m_DroppedCount;
            return;
        }
        playOnFreeSource(type);
    }
    // `times` requests of one type in a row, as that many calls of playSound would make them:
    // once a request can only be counted (the sound off, or its group found full this frame,
    // which it stays until the clock moves), the rest are counted, dropped and logged at once.
    void playSounds(SoundType _soundType, long long times) {
        const int type = static_cast<int>(_soundType);
        for (; times > 0 && m_SoundFlag != 0 && !groupFullThisFrame(type); --times) playSound(_soundType);
        if (times <= 0) return;
        if (type >= 0 && type < SOUND_TYPE_COUNT) m_RequestedCount[static_cast<size_t>(type)] += times;
        if (m_SoundFlag == 0) return;
        engine::Engine::get().log().debugLiteral(NO_EMPTY_SOURCE, static_cast<size_t>(times));
        m_DroppedCount += times;
    }
    // The first idle source of the type's group; null when the group is busy.
    engine::AudioSource* getEmptyAudioSource(int _audioClipIndex);

    // 0 until the save files are restored; any value but 0 lets sounds play.
    int m_SoundFlag = 0;
    int soundFlag() const { return m_SoundFlag; }
    void setSoundFlag(int flag) { m_SoundFlag = flag; }

    std::array<engine::AudioSource*, AUDIO_SOURCE_NUM_CH0> m_AudioSource_Ch0{};
    std::array<engine::AudioSource*, AUDIO_SOURCE_NUM_CH1> m_AudioSource_Ch1{};

    // For the simulator and the tests: effects really started, by type, and requests
    // dropped because every source of their group was playing.
    std::array<long long, SOUND_TYPE_COUNT> m_PlayedCount{};
    long long m_DroppedCount = 0;
    // Every request of a known type, played or not: what the play logic asked for.
    std::array<long long, SOUND_TYPE_COUNT> m_RequestedCount{};

private:
    // Whether getEmptyAudioSource would skip the search and answer "none" right now.
    bool groupFullThisFrame(int type) const {
        const SoundFile* table = SoundFile::instance();
        const int group = table != nullptr ? table->getAudioSourceChNum(type) : 0;
        return (group == 0 || group == 1) &&
               m_GroupFullAt[static_cast<size_t>(group)] == engine::Engine::get().time().realtimeSinceStartup();
    }
    // One text, so that the log sees a run of drops as one line repeated.
    static constexpr const char* NO_EMPTY_SOURCE = "no empty audio src";
    static void noEmptySource() { engine::Engine::get().log().debugLiteral(NO_EMPTY_SOURCE); }
    void playOnFreeSource(int type);

    // The clock reading at which a group was last found with every source playing. The clock
    // stands still within a frame and a playing source only frees up as it moves, so until
    // the next frame that group is still full: a frame of a thousand collisions looks once.
    std::array<double, 2> m_GroupFullAt{{-1.0, -1.0}};
};
