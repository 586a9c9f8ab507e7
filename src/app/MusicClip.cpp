#include "app/MusicClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

struct Note {
    int midi;  // 0: rest
    double beats;
};

// Four-beat bars; the chord of each bar is held underneath.
constexpr Note kMelody[] = {
    {69, 2},   {72, 1},   {71, 1},           // Am
    {69, 2},   {65, 2},                      // F
    {67, 1.5}, {64, 0.5}, {67, 1}, {69, 1},  // C
    {64, 4},                                 // E
    {69, 2},   {72, 1},   {74, 1},           // Am
    {72, 2},   {69, 2},                      // F
    {65, 1},   {67, 1},   {69, 1}, {65, 1},  // Dm
    {64, 2},   {68, 2},                      // E
    {69, 4},                                 // Am
    {0, 2},
};
// Chord tones (MIDI) of each bar, played low and soft.
constexpr int kChords[][3] = {
    {45, 52, 57}, {41, 48, 53}, {48, 52, 55}, {40, 47, 52}, {45, 52, 57},
    {41, 48, 53}, {38, 45, 50}, {40, 47, 52}, {45, 52, 57},
};
constexpr double kSecondsPerBeat = 60.0 / 58.0;  // a slow walk

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A soft tone: the fundamental with a little of its octave and twelfth, a slow attack and a long
// decay, so notes blend like a struck and held string.
double tone(double f, double t, double length) {
    if (t < 0 || t > length + 1.2) return 0;
    const double attack = std::min(1.0, t / 0.08);
    const double decay = std::exp(-t * 0.9);
    const double release = t > length ? std::exp(-(t - length) * 5.0) : 1.0;
    const double w = 2.0 * std::numbers::pi * f * t;
    return attack * decay * release * (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w));
}

}  // namespace

std::vector<int16_t> synthesizeThrenody(int sampleRate) {
    double totalBeats = 0;
    for (const Note& n : kMelody) totalBeats += n.beats;
    const double seconds = totalBeats * kSecondsPerBeat + 2.0;  // room for the last note to ring
    const size_t count = size_t(seconds * sampleRate);
    std::vector<double> mix(count, 0.0);

    auto add = [&](double f, double start, double length, double gain) {
        const size_t first = size_t(start * sampleRate);
        const size_t last = std::min(count, size_t((start + length + 1.2) * sampleRate));
        for (size_t i = first; i < last; ++i)
            mix[i] += gain * tone(f, double(i) / sampleRate - start, length);
    };

    double beat = 0;
    for (const Note& n : kMelody) {
        if (n.midi > 0) add(frequency(n.midi), beat * kSecondsPerBeat, n.beats * kSecondsPerBeat, 0.42);
        beat += n.beats;
    }
    const double bar = 4 * kSecondsPerBeat;
    for (size_t b = 0; b < std::size(kChords); ++b)
        for (int midi : kChords[b]) add(frequency(midi), double(b) * bar, bar, 0.12);

    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? 0.7 / peak : 0;
    const double fade = 1.5 * sampleRate;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double tail = std::min(1.0, double(count - i) / fade);
        samples[i] = int16_t(std::lround(std::clamp(mix[i] * gain * tail, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

}  // namespace app
