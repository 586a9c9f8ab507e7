#pragma once
// The game's one music clip, made here from simple tones: a slow, sad melody in A minor over a
// soft low chord, played when the game asks for its music. Nothing is read from disk.
#include <cstdint>
#include <vector>

namespace app {

constexpr int kMusicSampleRate = 22050;

// Mono 16-bit samples at kMusicSampleRate.
std::vector<int16_t> synthesizeThrenody(int sampleRate = kMusicSampleRate);
// The same samples as a RIFF/WAVE file in memory (PCM, mono, 16 bit).
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace app
