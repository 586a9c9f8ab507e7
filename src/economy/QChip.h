#pragma once
// One quantum chip: a sine wave of its own frequency that adds to bursts of operations while on.
struct qChip {
    double waveSeed = 0;  // the chip's frequency
    double value = 0;     // its current wave value
    double active = 0;    // 0 off, 1 on: the wave is multiplied by it

    qChip() = default;
    qChip(double seed, double wave, double on) : waveSeed(seed), value(wave), active(on) {}

    template <class V>
    void visitFields(V& v) {
        v("waveSeed", waveSeed);
        v("value", value);
        v("active", active);
    }
};
