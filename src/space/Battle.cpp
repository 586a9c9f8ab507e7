#include "space/Battle.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "space/CombatManager.h"

namespace {

// floor() for the field's coordinates, without the library call the baseline instruction set needs.
int floorToInt(float v) {
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
}

float heldTo(float v, float limit) {
    return v > limit ? limit : v < -limit ? -limit : v;
}

}  // namespace

std::span<const int> Battle::cell(int gx, int gy) const {
    if (gx < 0 || gy < 0 || gx >= gridWidth_ || gy >= gridHeight_ || cellStart_.empty()) return {};
    const size_t k = cellIndex(gx, gy);
    return {cellShips_.data() + cellStart_[k], size_t(cellStart_[k + 1] - cellStart_[k])};
}

void Battle::SideSums::add(const Ship& s, double sign) {
    n += sign;
    vx += sign * double(s.vx);
    vy += sign * double(s.vy);
    x += sign * double(s.x);
    y += sign * double(s.y);
}

void Battle::battleRestart() {
    ships_.clear();
    explosions_.clear();
    steps_ = 0;
    m.numShips = m.numLeftShips = m.numRightShips = 0;
    gridWidth_ = std::max(0, m.battleGRID_WIDTH);
    gridHeight_ = std::max(0, m.battleGRID_HEIGHT);
    const size_t cells = size_t(gridWidth_) * size_t(gridHeight_);
    cellStart_.assign(cells + 1, 0);
    cellFill_.assign(cells, 0);
    sums_.assign(cells * 2, SideSums{});

    // Everything a step needs is made here, so a step allocates nothing.
    const double left = std::max(0.0, std::ceil(m.battleLEFTSHIPS));
    const double right = std::max(0.0, std::ceil(m.battleRIGHTSHIPS));
    ships_.reserve(size_t(left + right));
    explosions_.reserve(size_t(left + right));
    cellShips_.assign(size_t(left + right), 0);
    cellTeams_.assign(size_t(left + right), 0);

    // Sides take turns, a drifter first; a side that is complete leaves the rest to the other.
    // Ships are made while a side is below its size, so a size that is no whole number ends too.
    auto missing = [&](int team) {
        return team == 0 ? m.numLeftShips < m.battleLEFTSHIPS : m.numRightShips < m.battleRIGHTSHIPS;
    };
    int team = missing(1) ? 1 : 0;
    while (missing(0) || missing(1)) {
        ships_.emplace_back();
        m.numShips += 1;
        InitShip(ships_.back(), team);
        (team == 0 ? m.numLeftShips : m.numRightShips) += 1;
        if (missing(1 - team)) team = 1 - team;
    }
}

void Battle::InitShip(Ship& s, int team) {
    platform::Random& random = m.engine().random();
    const float r1 = random.value(), r2 = random.value(), r3 = random.value(), r4 = random.value();
    s.alive = true;
    s.team = team;
    s.gx = s.gy = 0;
    s.x = m.battleWIDTH * (r1 * 0.2f);
    s.y = m.battleHEIGHT * r2;
    s.vx = r3 * m.battleMAXSPEED;
    s.vy = r4 - 0.5f;
    if (team == 1) {
        s.vx = -s.vx;
        s.x += m.battleWIDTH * 0.8f;
    }
}

void Battle::step(const CombatStrengths& strengths) {
    ++steps_;
    UpdateGrid();
    MoveShips();
    DoCombat(strengths);
}

void Battle::UpdateGrid() {
    // A stable counting sort: each cell keeps its ships in list order.
    const int maxX = gridWidth_ - 3, maxY = gridHeight_ - 3;
    std::fill(cellStart_.begin(), cellStart_.end(), 0);
    for (Ship& s : ships_) {
        if (!s.alive) continue;
        s.gx = std::clamp(floorToInt(s.x * m.battleINV_GRID_WIDTH), 0, std::max(0, maxX));
        s.gy = std::clamp(floorToInt(s.y * m.battleINV_GRID_HEIGHT), 0, std::max(0, maxY));
        ++cellStart_[cellIndex(s.gx, s.gy) + 1];
    }
    for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    std::copy(cellStart_.begin(), cellStart_.end() - 1, cellFill_.begin());
    for (size_t i = 0; i < ships_.size(); ++i) {
        const Ship& s = ships_[i];
        if (!s.alive) continue;
        const size_t at = size_t(cellFill_[cellIndex(s.gx, s.gy)]++);
        cellShips_[at] = int(i);
        cellTeams_[at] = int8_t(s.team);
    }
}

void Battle::MoveShips() {
    const float W = m.battleWIDTH, H = m.battleHEIGHT, maxSpeed = m.battleMAXSPEED;
    // The ships are pulled towards their mean position, itself drawn to the field's middle.
    float sumX = 0, sumY = 0;
    int live = 0;
    for (const Ship& s : ships_)
        if (s.alive) {
            sumX += s.x;
            sumY += s.y;
            ++live;
        }
    if (live == 0) return;
    const float cx = sumX / float(live) * 0.8f + W * 0.5f * 0.2f;
    const float cy = sumY / float(live) * 0.8f + H * 0.5f * 0.2f;

    // What every cell holds of each side, summed: a ship rushes at all the enemies of a cell at
    // once. The sums follow each ship as it moves, so a ship sees where the ships after it in the
    // list have gone. They are kept in double precision; only the sum's order of rounding differs
    // from adding the enemies one by one.
    std::fill(sums_.begin(), sums_.end(), SideSums{});
    for (const Ship& s : ships_)
        if (s.alive) sums_[sideIndex(s)].add(s, 1);

    for (size_t i = ships_.size(); i-- > 0;) {
        Ship& s = ships_[i];
        if (!s.alive) continue;
        const Ship before = s;
        s.vx += (cx - s.x) * 0.0001f;
        s.vy += (cy - s.y) * 0.0001f;
        int friends = 0;
        for (int row = std::max(s.gy - 1, 0); row <= std::min(s.gy + 1, gridHeight_ - 1); ++row)
            for (int col = std::max(s.gx - 1, 0); col <= std::min(s.gx + 1, gridWidth_ - 1); ++col) {
                const size_t k = cellIndex(col, row);
                const int first = cellStart_[k], end = cellStart_[k + 1];
                if (end - first < 2) continue;
                // Rush at enemies and match their motion.
                const SideSums& e = sums_[k * 2 + size_t(1 - s.team)];
                if (e.n > 0) {
                    s.vx += float(0.2 * (e.vx + e.x - e.n * double(s.x)));
                    s.vy += float(0.2 * (e.vy + e.y - e.n * double(s.y)));
                }
                // Push away from the first few friends met (the ship itself among them).
                for (int j = first; j < end && friends < 3; ++j) {
                    if (cellTeams_[size_t(j)] != s.team) continue;
                    const Ship& q = ships_[size_t(cellShips_[size_t(j)])];
                    ++friends;
                    s.vx += q.vx * 0.01f + (q.x - s.x) * -0.1f;
                    s.vy += q.vy * 0.01f + (q.y - s.y) * -0.1f;
                }
            }
        s.vx = heldTo(s.vx, maxSpeed);
        s.vy = heldTo(s.vy, maxSpeed);
        s.x += s.vx;
        s.y += s.vy;
        if (s.x > W - 16) {
            s.x = W - 16;
            s.vx = -maxSpeed;
        } else if (s.x < 12) {
            s.x = 12;
            s.vx = maxSpeed;
        }
        if (s.y > H) {
            s.y = H;
            s.vy = -maxSpeed;
        } else if (s.y < 0) {
            s.y = 0;
            s.vy = maxSpeed;
        }
        SideSums& own = sums_[sideIndex(s)];
        own.add(before, -1);
        own.add(s, 1);
    }
}

void Battle::DoCombat(const CombatStrengths& k) {
    platform::Random& random = m.engine().random();
    const double threshold = double(m.battleDEATH_THRESHOLD);
    const double playerThreshold = double(m.battleDEATH_THRESHOLD + k.speedBonus);
    for (int row = 0; row < gridHeight_; ++row)
        for (int col = 0; col < gridWidth_; ++col) {
            const std::span<const int> c = cell(col, row);
            if (c.size() < 2) continue;
            int left = 0, right = 0;
            for (int i : c)
                if (ships_[size_t(i)].alive) ++(ships_[size_t(i)].team == 0 ? left : right);
            if (left == 0 || right == 0) continue;
            const double L = left, R = right;
            for (int i : c) {
                Ship& s = ships_[size_t(i)];
                const double u = double(random.value());
                const bool dies =
                    s.team == 1
                        ? (L / R) * 0.5 * (k.probeCombatBaseRate * k.probeCombat * u + k.probeCombat * 0.1) >
                              threshold
                        : (R / L) * 0.5 * (k.drifterCombat * u) > playerThreshold;
                if (dies) Die(s);
            }
        }
    checkForBattleEnd();
}

void Battle::Die(Ship& s) {
    s.alive = false;
    (s.team == 0 ? m.numLeftShips : m.numRightShips) -= 1;
    m.shipLost(s.team);
    explosions_.push_back({s.x, s.y, 0});
}

void Battle::checkForBattleEnd() {
    // Once the battle has ended the rules below have no battle left to count.
    if (m.numLeftShips <= 0 || m.numRightShips <= 0) {
        m.bookHonor();
        m.battleEndDelay += 1;
    } else if (m.numLeftShips <= 4 || m.numRightShips <= 4) {
        m.battleClock += 1;
        if (m.battleClock > 2000) return endBattle();
    }
    if (m.battleEndDelay >= m.battleEndTimer) return endBattle();
    m.masterBattleClock += 1;
    if (m.masterBattleClock >= 8000) endBattle();
}

void Battle::endBattle() {
    m.battleEnded();
    ships_.clear();
    battleTakingPlace = false;
}

void Battle::ageExplosions(float dt) {
    for (Explosion& e : explosions_) e.age += dt;
    std::erase_if(explosions_, [](const Explosion& e) { return e.age > smallTimer; });
}
