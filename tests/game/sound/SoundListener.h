#pragma once

#include "engine/Engine.h"
#include "engine/headless/AudioRecorder.h"

// Puts a recorder where the sound goes, for as long as it lives: the sources of the scene tell
// it what they play. It must go before the scene does, so it takes itself out.
class SoundListener {
public:
    explicit SoundListener(engine::Engine& engine) : m_Engine(&engine) { engine.setAudioOutput(&m_Recorder); }
    ~SoundListener() { m_Engine->setAudioOutput(nullptr); }
    SoundListener(const SoundListener&) = delete;
    SoundListener& operator=(const SoundListener&) = delete;

    engine::AudioRecorder& recorder() { return m_Recorder; }

private:
    engine::Engine* m_Engine;
    engine::AudioRecorder m_Recorder;
};
