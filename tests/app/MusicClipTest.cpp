/*
 * Checks the synthesized music by its length, peak, quiet ends and changes in loudness, then the
 * bytes of a WAV file. The second test uses five samples of its own, so every size in the header
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/MusicClip.h"

namespace app {
namespace {

TEST(MusicClip, IsASlowClipThatNeverClipsAndEndsInSilence) {
    const std::vector<int16_t> samples = synthesizeThrenody();
    const double seconds = double(samples.size()) / kMusicSampleRate;
    EXPECT_GT(seconds, 30);
    EXPECT_LT(seconds, 60);
    int peak = 0;
    // As an int, -32768 becomes 32768 and fails the clipping check below; 16 bits could not hold
    // it.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 16000);  // audible
    EXPECT_LT(peak, 32767);  // never clipped
    // Starts and ends quietly: no click at either end.
    EXPECT_LT(std::abs(int(samples.front())), 200);
    EXPECT_LT(std::abs(int(samples.back())), 200);
    // Notes with rests between phrases: the loudness changes over time rather than droning.
    double quietest = 1e9, loudest = 0;
    // Measures windows of a quarter second. The last three seconds are left out, since a fading
    // end would supply a quiet window even for a drone.
    for (size_t start = 0; start + kMusicSampleRate / 4 < samples.size() - kMusicSampleRate * 3;
         start += kMusicSampleRate / 4) {
        double sum = 0;
        for (size_t i = start; i < start + kMusicSampleRate / 4; ++i) sum += double(samples[i]) * samples[i];
        const double rms = std::sqrt(sum / (kMusicSampleRate / 4));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_GT(loudest, quietest * 2);
}

TEST(MusicClip, WavFileHasACorrectHeader) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
    const std::vector<uint8_t> wav = wavFile(samples, 22050);
    // Here 44 + 5 * 2 = 54 bytes, so the size at byte 4 is 46 and the one at byte 40 is 10.
    ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
    auto u32 = [&](size_t at) {
        return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
               uint32_t(wav[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes on one channel.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), samples.size() * 2);
    EXPECT_EQ(int16_t(u16(44 + 3 * 2)), 32767);
    EXPECT_EQ(int16_t(u16(44 + 4 * 2)), -32768);
}

}  // namespace
}  // namespace app
