#include "engine/web/WebAudio.h"

#include <emscripten.h>

namespace {

// The context itself is made by the page script on the first gesture (js/audio.js).
EM_JS(int, brickstorm_js_audio_running, (), {
    var a = Module['brickstormAudio'];
    return a && a.ctx && a.ctx.state === 'running' ? 1 : 0;
});

EM_JS(int, brickstorm_js_audio_started, (), {
    var a = Module['brickstormAudio'];
    return a ? a.started : 0;
});

EM_JS(void, brickstorm_js_audio_upload, (int id, const float* samples, int count, int rate), {
    var a = Module['brickstormAudio'];
    var buffer = a.ctx.createBuffer(1, Math.max(count, 1), rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    a.buffers[id] = buffer;
});

EM_JS(void, brickstorm_js_audio_play, (int id, float volume), {
    var a = Module['brickstormAudio'];
    var node = a.ctx.createBufferSource();
    node.buffer = a.buffers[id];
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    node.connect(gain);
    gain.connect(a.ctx.destination);
    node.start();
    a.started++;
});

}  // namespace

namespace engine {

bool WebAudioOutput::unlocked() { return brickstorm_js_audio_running() != 0; }
int WebAudioOutput::startedCount() { return brickstorm_js_audio_started(); }

void WebAudioOutput::play(const AudioClip& clip, float volume, const void* source) {
    (void)source;  // the engine's sources already decide what may overlap
    if (clip.samples.empty() || clip.sampleRate <= 0 || !unlocked()) return;
    Uploaded& entry = m_Buffers[&clip];
    // A clip freed and another allocated at the same address must not play the old sound.
    if (entry.id == 0 || entry.samples != clip.samples.size()) {
        entry.id = m_NextId++;
        entry.samples = clip.samples.size();
        brickstorm_js_audio_upload(entry.id, clip.samples.data(), static_cast<int>(clip.samples.size()),
                                   clip.sampleRate);
    }
    brickstorm_js_audio_play(entry.id, volume);
}

}  // namespace engine
