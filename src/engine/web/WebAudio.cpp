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

// Sounds at the same volume share one gain on its way to the speakers, which mixes them as
// a gain each would: a field of balls starts a few sounds every frame, and making and
// connecting a node is a good part of what a sound costs the page.
EM_JS(void, brickstorm_js_audio_play, (int id, float volume), {
    var a = Module['brickstormAudio'];
    var node = a.ctx.createBufferSource();
    node.buffer = a.buffers[id];
    a.gains = a.gains || new Map();
    var gain = a.gains.get(volume);
    if (!gain) {
        gain = a.ctx.createGain();
        gain.gain.value = volume;
        gain.connect(a.ctx.destination);
        if (a.gains.size < 32) a.gains.set(volume, gain);
    }
    node.connect(gain);
    node.start();
    a.started++;
});

// A loop rises from silence and follows its volume over a few tens of milliseconds: a step in
// a gain is heard as a click.
EM_JS(void, brickstorm_js_audio_loop, (int handle, int id, float volume), {
    var a = Module['brickstormAudio'];
    a.loops = a.loops || {};
    var node = a.ctx.createBufferSource();
    node.buffer = a.buffers[id];
    node.loop = true;
    var gain = a.ctx.createGain();
    gain.gain.value = 0;
    gain.gain.setTargetAtTime(volume, a.ctx.currentTime, 0.02);
    node.connect(gain);
    gain.connect(a.ctx.destination);
    node.start();
    a.loops[handle] = { node: node, gain: gain };
    a.started++;
});

EM_JS(void, brickstorm_js_audio_loop_volume, (int handle, float volume), {
    var a = Module['brickstormAudio'];
    var loop = a.loops && a.loops[handle];
    if (loop) loop.gain.gain.setTargetAtTime(volume, a.ctx.currentTime, 0.02);
});

EM_JS(void, brickstorm_js_audio_loop_stop, (int handle), {
    var a = Module['brickstormAudio'];
    var loop = a.loops && a.loops[handle];
    if (!loop) return;
    // Down to silence first, then gone: the caller has faded it already, this is the last bit.
    loop.gain.gain.setTargetAtTime(0, a.ctx.currentTime, 0.01);
    loop.node.stop(a.ctx.currentTime + 0.08);
    delete a.loops[handle];
});

}  // namespace

namespace engine {

bool WebAudioOutput::unlocked() { return brickstorm_js_audio_running() != 0; }
int WebAudioOutput::startedCount() { return brickstorm_js_audio_started(); }

int WebAudioOutput::bufferFor(const AudioClip& clip) {
    Uploaded& entry = m_Buffers[&clip];
    // A clip freed and another allocated at the same address must not play the old sound.
    if (entry.id == 0 || entry.samples != clip.samples.size()) {
        entry.id = m_NextId++;
        entry.samples = clip.samples.size();
        brickstorm_js_audio_upload(entry.id, clip.samples.data(), static_cast<int>(clip.samples.size()),
                                   clip.sampleRate);
    }
    return entry.id;
}

void WebAudioOutput::play(const AudioClip& clip, float volume, const void* source) {
    (void)source;  // the engine's sources already decide what may overlap
    if (clip.samples.empty() || clip.sampleRate <= 0 || !unlocked()) return;
    brickstorm_js_audio_play(bufferFor(clip), volume);
}

WebAudioOutput::Loop* WebAudioOutput::loopOf(const void* source) {
    for (Loop& loop : m_Loops) {
        if (loop.source == source) return &loop;
    }
    return nullptr;
}

// Unlike an effect, music asked for before the first tap is kept and starts with the first
// frame after it: its source says its volume every frame.
void WebAudioOutput::playLooping(const AudioClip& clip, float volume, const void* source) {
    if (clip.samples.empty() || clip.sampleRate <= 0 || source == nullptr) return;
    stop(source);
    Loop* loop = loopOf(nullptr);
    if (loop == nullptr) return;  // more loops than the page keeps: this one stays silent
    *loop = Loop{source, &clip, volume, m_NextHandle++, false};
    startIfUnlocked(*loop);
}

void WebAudioOutput::startIfUnlocked(Loop& loop) {
    if (loop.started || !unlocked()) return;
    brickstorm_js_audio_loop(loop.handle, bufferFor(*loop.clip), loop.volume);
    loop.started = true;
}

void WebAudioOutput::setVolume(const void* source, float volume) {
    Loop* loop = source != nullptr ? loopOf(source) : nullptr;
    if (loop == nullptr) return;
    const bool changed = volume != loop->volume;
    loop->volume = volume;
    if (!loop->started) {
        startIfUnlocked(*loop);
    } else if (changed) {
        brickstorm_js_audio_loop_volume(loop->handle, volume);
    }
}

void WebAudioOutput::stop(const void* source) {
    Loop* loop = source != nullptr ? loopOf(source) : nullptr;
    if (loop == nullptr) return;
    if (loop->started) brickstorm_js_audio_loop_stop(loop->handle);
    *loop = Loop{};
}

}  // namespace engine
