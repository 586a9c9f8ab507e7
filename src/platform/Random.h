#pragma once
#include <cstdint>

namespace platform {

// The game's only source of chance. Deterministic under a seed (xoshiro128**).
class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // Uniform in [0, 1], both ends included, single precision.
    float value();
    // Uniform whole number in [a, b); a when b <= a.
    int range(int a, int b);
    // Uniform in [a, b], single precision.
    float range(float a, float b);

    uint32_t nextU32();

  private:
    uint32_t s_[4];
};

}  // namespace platform
