/*
 * Turns one 64-bit seed into a repeatable stream of numbers. reseed fills the four state words,
 * nextU32 advances them, and value and both ranges draw from it, so an extra draw anywhere shifts
 * all later results.
 */
#include "platform/Random.h"

namespace platform {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    // splitmix64 maps distinct inputs to distinct outputs, so a and b differ and the state is
    // never all zero, which nextU32 could not leave.
    const uint64_t a = splitmix64(x), b = splitmix64(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, and 0 and 1 both reachable.
    const uint32_t k = nextU32() >> 8;
    return float(k) / 16777215.0f;
}

int Random::range(int a, int b) {
    // Returns without a draw, so the sequence stays where it was.
    if (b <= a) return a;
    const uint32_t span = uint32_t(int64_t(b) - int64_t(a));
    // Rejection keeps every value equally likely.
    const uint32_t limit = uint32_t(-span) % span;
    // With span 10, limit is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the 4294967290 left
    // divide evenly by 10.
    uint32_t r;
    do r = nextU32();
    while (r < limit);
    return int(int64_t(a) + int64_t(r % span));
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace platform
