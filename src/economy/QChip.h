#pragma once
// One quantum chip: it oscillates from its seed and adds to bursts of operations while active.
struct qChip {
    double waveSeed = 0;
    double value = 0;
    bool active = false;

    template <class V>
    void visitFields(V& v) {
        v("waveSeed", waveSeed);
        v("value", value);
        v("active", active);
    }
};
