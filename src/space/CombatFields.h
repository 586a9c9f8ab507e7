#pragma once
// Every value field of the combat manager, declared once, in the order its saved record holds
// them. From this table come the members of CombatManager and their initial values, its saved
// record and the fields a loaded game takes back; the kinds are those of the game state's table
// (core/StateFields.h). References to screen objects, ships and the battle are not part of it.
//
//   X(type, name, initial value, kind)
//
// Four names stand in the game state's table too, each with a life of its own there:
//   attackSpeed, attackSpeedMod - restored with the game state; here saved and never used
//   battleEndTimer - the combat manager's end-of-battle clock, restored here; the game state's
//                    is saved and never read back
//   threnodyTitle - restored here; the game state's is the name of the last battle lost, which
//                   the threnody project's title shows, and it is not read back
#include <cstdint>
#include <string>
#include <vector>

#include "core/StateFields.h"

struct BattleColor {
    float r = 1, g = 1, b = 1, a = 1;

    template <class V>
    void visitFields(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

inline constexpr BattleColor kPlayerShips{1, 1, 1, 1}, kDrifterShips{0, 0, 0, 1},
    kExplosion{1, 0.55f, 0.1f, 1};

// The 105 place names battles are named after, in order.
StringList battlePlaceNames();

#define ORVANDEL_COMBAT_FIELDS(X)                                                                \
    X(bool, saveGameDummy, false, SavedOnly) /* an inert scratch copy that loading reads into */ \
    /* the battle field and its ships */                                                         \
    X(float, battleWIDTH, 310, SavedOnly)                                                        \
    X(float, battleHEIGHT, 150, SavedOnly)                                                       \
    X(int32_t, battleGRID_WIDTH, 31, SavedOnly)                                                  \
    X(int32_t, battleGRID_HEIGHT, 15, SavedOnly)                                                 \
    X(float, battleINV_GRID_WIDTH, 1 / (battleWIDTH / float(battleGRID_WIDTH)), SavedOnly)       \
    X(float, battleINV_GRID_HEIGHT, 1 / (battleHEIGHT / float(battleGRID_HEIGHT)), SavedOnly)    \
    X(double, battleLEFTSHIPS, 200, SavedOnly)                                                   \
    X(double, battleRIGHTSHIPS, 200, SavedOnly)                                                  \
    X(float, battleMAXSPEED, 0.5f, SavedOnly)                                                    \
    X(float, battleDEATH_THRESHOLD, 0.5f, SavedOnly)                                             \
    X(BattleColor, battleLEFTCOLOR, kPlayerShips, SavedOnly)                                     \
    X(BattleColor, battleRIGHTCOLOR, kDrifterShips, SavedOnly)                                   \
    X(BattleColor, battleEXPLODECOLOR, kExplosion, SavedOnly)                                    \
    X(double, numShips, 0, SavedOnly)                                                            \
    X(double, numLeftShips, 0, SavedOnly)                                                        \
    X(double, numRightShips, 0, SavedOnly)                                                       \
    X(double, probeCombatBaseRate, 0.15, SavedOnly)                                              \
    X(double, attackSpeed, 0, SavedOnly)                                                         \
    X(double, battleSpeed, 0, Restored)                                                          \
    X(double, attackSpeedMod, 0, SavedOnly)                                                      \
    /* the battles fought and the clocks that end them */                                        \
    X(double, battleID, 0, Restored)                                                             \
    X(std::string, battleName, "foo", Restored)                                                  \
    X(double, maxBattles, 0, Restored)                                                           \
    X(double, battleClock, 0, Restored)                                                          \
    X(double, battleAlarm, 0, Restored)                                                          \
    X(double, outcomeTimer, 0, Restored)                                                         \
    X(double, drifterCombat, 1.75, Restored)                                                     \
    X(double, warTrigger, 1000000, Restored) /* drifters needed before battles start */          \
    X(double, unitSize, 0, Restored)         /* real probes per ship in the current battle */    \
    X(double, driftersKilled, 0, Restored)                                                       \
    X(double, battleEndDelay, 0, Restored)                                                       \
    X(double, battleEndTimer, 100, Restored)                                                     \
    X(double, masterBattleClock, 0, Restored)                                                    \
    /* honor */                                                                                  \
    X(double, honorCount, 0, Restored) /* 1 once the current battle's honor has been booked */   \
    X(std::string, threnodyTitle, "Durenstein 1", Restored)                                      \
    X(double, bonusHonor, 0, Restored)                                                           \
    X(double, honorReward, 0, Restored)                                                          \
    /* battle names: per place name, the number the next battle of that name gets */             \
    X(StringList, battleNames, battlePlaceNames(), SavedOnly)                                    \
    X(DoubleList, battleNumbers, (DoubleList(battleNames.size(), 1.0)), Restored)                \
    X(float, interval, 0, SavedOnly)
