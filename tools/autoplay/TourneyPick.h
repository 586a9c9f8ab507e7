#pragma once
// The player's bet in a tournament: with the payoff grid on screen and the strategies' names
// saying how each one moves, the player thinks the tournament through and bets on the strategy
// expected to earn the most yomi (its score, times the number of strategies it beats).
#include <string>
#include <vector>

struct TourneyGrid {
    double aa = 0, ab = 0, ba = 0, bb = 0;
    double hMove = 1, vMove = 1;  // the last moves played, which the next games remember
};

// Index into `pool` (strategy names in pool order) of the best bet; 0 for an empty pool.
// RANDOM's coin is thrown by the player's own imagination, never the game's random source.
int bestPick(const std::vector<std::string>& pool, const TourneyGrid& grid);

// The expected award of betting on each member of the pool, in pool order.
std::vector<double> expectedAwards(const std::vector<std::string>& pool, const TourneyGrid& grid);
