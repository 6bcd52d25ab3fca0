// Writes every sound the game makes at start-up as 16-bit mono WAV files, so they can be heard
// and compared without running the game: the three effects, the feedback sounds and the two
// music loops. brickstorm-write-sounds [folder]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/SoundController/FeedbackSynth.h"
#include "game/SoundController/SoundSynth.h"

namespace {

// Low byte first whatever the host's byte order, as WAV requires: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two bytes per sample on disk, though the clip holds floats in memory.
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second: one channel of two-byte samples, so the rate doubled.
    put32(out, static_cast<uint32_t>(clip.sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : clip.samples) {
        // Without the clamp a sample beyond full scale would not fit 16 bits and would wrap to the
        // opposite sign. The ends become 32767 and -32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    // A failed open shows up here too, because the stream stays failed and the writes above do
    // nothing.
    return static_cast<bool>(out);
}

std::vector<std::shared_ptr<const engine::AudioClip>> everySound() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips = {
        SoundSynth::makeBallClick(), SoundSynth::makeItemChime(), SoundSynth::makeMissileWhoosh()};
    for (const FeedbackSynth::Score& score : FeedbackSynth::everyScore()) clips.push_back(FeedbackSynth::render(score));
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    int failures = 0;
    size_t totalBytes = 0;
    for (const auto& clip : everySound()) {
        // The folder must already exist, since opening a stream creates no directories; clips
        // sharing a name would overwrite each other.
        const std::string path = folder + "/" + clip->name + ".wav";
        if (writeWav(path, *clip)) {
            const size_t bytes = clip->samples.size() * sizeof(float);
            totalBytes += bytes;
            std::printf("%-26s %6.0f ms %8zu samples %9zu bytes in memory\n", path.c_str(),
                        clip->lengthSeconds() * 1000.0, clip->samples.size(), bytes);
        } else {
            // One failed file does not stop the rest; it only turns the exit code to 1.
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    std::printf("all clips: %zu bytes in memory\n", totalBytes);
    return failures == 0 ? 0 : 1;
}
