#pragma once

// The two-by-two payoff table of one tournament. Each value is what a player earns for the pair
// of moves in its name, own move first: valueAB is what A earns against B. The game is symmetric.
struct PayoffGrid {
    double valueAA = 0;
    double valueAB = 0;
    double valueBA = 0;
    double valueBB = 0;
};
