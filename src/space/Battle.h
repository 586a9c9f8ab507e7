#pragma once
// The fight of a drifter battle: up to 200 ships of the player's probes starting on the left and
// up to 200 drifter ships on the right flock across a 310 × 150 field, drawn to each other's
// side; every crowded grid cell that holds ships of both sides is a place where ships may die.
// Positions and velocities are single precision, the random draws come in a fixed order, and
// the ships and explosions are plain data: the window draws them, the game never does.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CombatManager;

struct Ship {
    bool alive = true;
    int team = 0;        // 0: the player's probes (left), 1: the drifters (right)
    int gx = 0, gy = 0;  // its cell this step
    float vx = 0, vy = 0;
    float x = 0, y = 0;  // in the field, origin bottom left
};

// Where a ship died: a flash that fades, and four fragments flying to the corners.
struct Explosion {
    float x = 0, y = 0;
    float age = 0;  // seconds since the ship died
};

// How hard each side hits in this step.
struct CombatStrengths {
    double probeCombat = 0;  // the player's combat points with their artifact bonus
    double drifterCombat = 1.75;
    double probeCombatBaseRate = 0.15;
    float speedBonus = 0;  // raises the player's ships' threshold once speed helps defence
};

class Battle {
  public:
    explicit Battle(CombatManager& manager) : m(manager) {}

    // The fragments' corners, in field units from the centre, in the order of the images.
    static constexpr std::array<std::array<float, 2>, 4> kFragmentCorners{
        {{7, 7}, {7, -7}, {-7, -7}, {-7, 7}}};
    static constexpr float smallTimer = 0.5f;  // the fragments' flight, and the explosion's life
    static constexpr float bigTimer = 0.15f;   // the flash at its centre

    double id = 0;
    double clipProbes = 0;     // the sampled probes the player's ships stand for
    double drifterProbes = 0;  // the sampled drifters
    bool battleTakingPlace = false;

    // Every ship of this battle, dead ones included, in the order they were made.
    const std::vector<Ship>& ships() const { return ships_; }
    const std::vector<Explosion>& explosions() const { return explosions_; }
    // Simulation steps since the battle began (also after it ended, until the next one).
    long steps() const { return steps_; }
    // The live ships of cell (gx, gy) as the last grid pass found them, in list order.
    std::span<const int> cell(int gx, int gy) const;

    // A new battle with the manager's side sizes. The ships of the last one are only taken off
    // the field: they are not booked as losses and do not explode.
    void battleRestart();
    // One step of the simulation: grid, movement, combat and the end check.
    void step(const CombatStrengths& strengths);
    void UpdateGrid();
    void MoveShips();
    void DoCombat(const CombatStrengths& strengths);
    void checkForBattleEnd();
    // The battle ends; its survivors leave the field without being counted as losses.
    void endBattle();
    // Explosions age with the frames' time and are gone after smallTimer seconds.
    void ageExplosions(float dt);

  private:
    void InitShip(Ship& ship, int team);
    void Die(Ship& ship);

    // The live ships of one side in one cell, summed as they move.
    struct SideSums {
        double n = 0, vx = 0, vy = 0, x = 0, y = 0;
        void add(const Ship& s, double sign);
    };
    size_t cellIndex(int gx, int gy) const { return size_t(gy) * size_t(gridWidth_) + size_t(gx); }
    size_t sideIndex(const Ship& s) const { return cellIndex(s.gx, s.gy) * 2 + size_t(s.team); }

    CombatManager& m;
    std::vector<SideSums> sums_;
    std::vector<Ship> ships_;
    std::vector<Explosion> explosions_;
    // The grid as one list: cell k holds cellShips_[cellStart_[k] .. cellStart_[k + 1]).
    std::vector<int> cellStart_, cellShips_, cellFill_;
    std::vector<int8_t> cellTeams_;  // the side of each ship in cellShips_
    int gridWidth_ = 0, gridHeight_ = 0;
    long steps_ = 0;
};
