/*
 * Keeps one table row per sound source, found by the source's address; a null address marks a free
 * row, so lookups must not match it.
 */
#include "engine/headless/AudioRecorder.h"

#include <algorithm>

namespace engine {

void AudioRecorder::record(const AudioClip& clip, float volume, const void* source, bool looping) {
    ++m_Starts;
    m_LastStarted = &clip;
    Playing* slot = nullptr;
    for (Playing& p : m_Playing) {
        if (p.source == source) {
            slot = &p;
            break;
        }
        // Remember the first free row but search on: after an earlier source stops, this source's
        // own row may lie further down.
        if (slot == nullptr && p.source == nullptr) slot = &p;
    }
    // With all 64 rows held by other sources, the start is counted but gets no row.
    if (slot != nullptr) *slot = Playing{source, &clip, volume, looping};
}

void AudioRecorder::setVolume(const void* source, float volume) {
    for (Playing& p : m_Playing) {
        if (p.source == source && p.source != nullptr) p.volume = volume;
    }
}

void AudioRecorder::stop(const void* source) {
    for (Playing& p : m_Playing) {
        if (p.source == source) p = Playing{};
    }
}

const AudioRecorder::Playing* AudioRecorder::playing(const void* source) const {
    for (const Playing& p : m_Playing) {
        if (p.source == source && p.source != nullptr) return &p;
    }
    return nullptr;
}

float AudioRecorder::loudestLoop() const {
    float loudest = 0.0f;
    for (const Playing& p : m_Playing) {
        if (p.source != nullptr && p.looping) loudest = std::max(loudest, p.volume);
    }
    return loudest;
}

}  // namespace engine
