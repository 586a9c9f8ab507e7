/*
 * Estimates what a bet on each strategy earns by playing imagined tournaments and averaging the
 * awards, then picks the highest average. One Coin serves all the runs, so the throws differ from
 * run to run while the final answer stays repeatable. Within a run the last two moves carry over
 * from one pairing to the next, starting from the grid's hMove and vMove.
 */
#include "TourneyPick.h"

#include <cstdint>

namespace {

constexpr int kImaginedRuns = 24;  // RANDOM's play is averaged over this many imagined tournaments
// The same coding as hMove and vMove in the grid, so the moves can be compared directly.
constexpr double A = 1, B = 2;

// A small deterministic coin for RANDOM (xorshift), so the guess is the same on every run.
struct Coin {
    // Must not be zero: xorshift would then stay at zero and each throw would be tails.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    bool heads() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (state >> 11) & 1;
    }
};

// The name points into the caller's pool, which must outlive the seat. pos is 1 for the horizontal
// player and 2 for the vertical one.
struct Seat {
    const std::string* name;
    double score = 0;
    double pos = 1;
};

// Returns 1 to 4 for aa, ab, ba and bb. Ties go to the earlier one: aa = ab = 5 with the others
// lower gives 1.
int biggestPayoff(const TourneyGrid& g) {
    if (g.aa >= g.ab && g.aa >= g.ba && g.aa >= g.bb) return 1;
    if (g.ab >= g.aa && g.ab >= g.ba && g.ab >= g.bb) return 2;
    if (g.ba >= g.aa && g.ba >= g.ab && g.ba >= g.bb) return 3;
    return 4;
}

// How each strategy moves, as its name tells the player.
double move(const std::string& name, double pos, double hPrev, double vPrev, const TourneyGrid& g,
            Coin& coin) {
    const int f = biggestPayoff(g);
    if (name == "A100") return A;
    if (name == "B100") return B;
    // In a payoff's name the first letter is the earner's own move and the second the opponent's.
    // GREEDY plays the first letter of the biggest payoff.
    if (name == "GREEDY") return f == 1 || f == 2 ? A : B;
    // GENEROUS plays the second letter, the move that lets the opponent earn the biggest payoff;
    // MINIMAX below plays the opposite one.
    if (name == "GENEROUS") return f == 1 || f == 3 ? A : B;
    if (name == "MINIMAX") return f == 1 || f == 3 ? B : A;
    if (name == "TIT FOR TAT") return pos == 1 ? vPrev : hPrev;
    if (name == "BEAT LAST") {
        const double other = pos != 1 ? hPrev : vPrev;
        // Picks the better answer to the other side's last move; equal payoffs give B.
        if (other == A) return g.aa > g.ba ? A : B;
        return g.ab > g.bb ? A : B;
    }
    return coin.heads() ? A : B;  // RANDOM
}

// One imagined tournament: every pairing in the game's order, ten games each.
std::vector<double> imagine(const std::vector<std::string>& pool, const TourneyGrid& g, Coin& coin) {
    const int n = int(pool.size());
    std::vector<Seat> seats;
    for (const auto& name : pool) seats.push_back({&name});
    double hMove = g.hMove, vMove = g.vMove;
    int counter = 0;
    for (int r = 0; r < n * n; ++r) {
        int h = 0, v = r;
        if (r >= n - 1) {
            counter = (counter + 1) % n;
            h = r / n;
            v = counter;
        }
        seats[size_t(h)].pos = 1;
        // When a strategy meets itself, h equals v and this write wins, so both of its moves are
        // made with pos 2.
        seats[size_t(v)].pos = 2;
        for (int game = 0; game < 10; ++game) {
            // Copied before either side moves, so the vertical player cannot react to the
            // horizontal move of the same game.
            const double hPrev = hMove, vPrev = vMove;
            hMove = move(*seats[size_t(h)].name, seats[size_t(h)].pos, hPrev, vPrev, g, coin);
            vMove = move(*seats[size_t(v)].name, seats[size_t(v)].pos, hPrev, vPrev, g, coin);
            double hGain = g.bb, vGain = g.bb;
            if (hMove == A && vMove == A)
                hGain = vGain = g.aa;
            else if (hMove == A)
                hGain = g.ab, vGain = g.ba;
            else if (vMove == A)
                hGain = g.ba, vGain = g.ab;
            seats[size_t(h)].score += hGain;
            seats[size_t(v)].score += vGain;
        }
    }
    std::vector<double> awards;
    for (const Seat& s : seats) {
        int beaten = 0;
        // Only a strictly lower score counts as beaten; a tie counts for neither.
        for (const Seat& o : seats) beaten += &o != &s && o.score < s.score;
        // A score of 300 with 5 beaten gives 1500. With none or one beaten the factor is 1, so the
        // score itself remains.
        awards.push_back(double(beaten > 1 ? beaten : 1) * s.score);
    }
    return awards;
}

}  // namespace

std::vector<double> expectedAwards(const std::vector<std::string>& pool, const TourneyGrid& grid) {
    std::vector<double> sum(pool.size(), 0.0);
    Coin coin;
    for (int run = 0; run < kImaginedRuns; ++run) {
        const auto awards = imagine(pool, grid, coin);
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += awards[i] / kImaginedRuns;
    }
    return sum;
}

int bestPick(const std::vector<std::string>& pool, const TourneyGrid& grid) {
    const auto awards = expectedAwards(pool, grid);
    int best = 0;
    // The strict comparison keeps the earliest of equal awards.
    for (size_t i = 1; i < awards.size(); ++i)
        if (awards[i] > awards[size_t(best)]) best = int(i);
    return best;
}
