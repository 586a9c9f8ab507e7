/*
 * Gives a new combat record its starting values and walks its fields for whatever visitor is
 * passed in. The visitor gets each field's name and a reference to it, so one that reads and one
 * that fills the record can share a single list. BattleColor offers the same walk for its four
 * parts, which lets a visitor descend into a colour. Since the names are written out as texts,
 * renaming a member leaves the saved name alone, while editing the text changes it.
 */
#pragma once
// The combat manager's public value fields, as its saved record holds them, in the record's
// order. References to screen objects, ships and the battle are not part of it. The combat
// manager, when it comes, holds these fields (derive it from this record) and the save writes it.
#include <cstdint>
#include <string>
#include <vector>

// The brace lists in CombatRecord fill these members by position, so {1, 0.55f, 0.1f, 1} means r
// 1, g 0.55, b 0.1, a 1; reordering them would change the colours without an error.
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

// The 105 place names battles are named after, in order.
std::vector<std::string> battlePlaceNames();

struct CombatRecord {
    bool saveGameDummy = false;
    float battleWIDTH = 310, battleHEIGHT = 150;
    int32_t battleGRID_WIDTH = 31, battleGRID_HEIGHT = 15;
    // One divided by the width of a grid cell: 310 / 31 is 10, so this is 0.1, and 150 / 15 gives
    // the height the same. Members are initialized in the order they are declared, so the sizes
    // and grid counts must stay above. The value is worked out once; a later change of battleWIDTH
    // does not reach it.
    float battleINV_GRID_WIDTH = 1 / (battleWIDTH / float(battleGRID_WIDTH));
    float battleINV_GRID_HEIGHT = 1 / (battleHEIGHT / float(battleGRID_HEIGHT));
    double battleLEFTSHIPS = 200, battleRIGHTSHIPS = 200;
    float battleMAXSPEED = 0.5f, battleDEATH_THRESHOLD = 0.5f;
    BattleColor battleLEFTCOLOR{1, 1, 1, 1};
    BattleColor battleRIGHTCOLOR{0, 0, 0, 1};
    BattleColor battleEXPLODECOLOR{1, 0.55f, 0.1f, 1};
    double numShips = 0, numLeftShips = 0, numRightShips = 0;
    double probeCombatBaseRate = 0.15;
    double attackSpeed = 0, battleSpeed = 0, attackSpeedMod = 0;
    double battleID = 0;
    std::string battleName = "foo";
    double maxBattles = 0, battleClock = 0, battleAlarm = 0, outcomeTimer = 0;
    double drifterCombat = 1.75;
    double warTrigger = 1000000;
    double unitSize = 0, driftersKilled = 0;
    double battleEndDelay = 0, battleEndTimer = 100, masterBattleClock = 0;
    double honorCount = 0;
    std::string threnodyTitle = "Durenstein 1";
    double bonusHonor = 0, honorReward = 0;
    // Must stay above battleNumbers, whose starting value takes its length from this list and
    // pairs with it by index.
    std::vector<std::string> battleNames = battlePlaceNames();
    // Per place name, the number the next battle of that name gets.
    std::vector<double> battleNumbers = std::vector<double>(battleNames.size(), 1.0);
    float interval = 0;

    template <class V>
    void visitFields(V& v) {
        // A field added above must be added here too, at its place in the record's order, or
        // visitors never see it.
        v("saveGameDummy", saveGameDummy);
        v("battleWIDTH", battleWIDTH);
        v("battleHEIGHT", battleHEIGHT);
        v("battleGRID_WIDTH", battleGRID_WIDTH);
        v("battleGRID_HEIGHT", battleGRID_HEIGHT);
        v("battleINV_GRID_WIDTH", battleINV_GRID_WIDTH);
        v("battleINV_GRID_HEIGHT", battleINV_GRID_HEIGHT);
        v("battleLEFTSHIPS", battleLEFTSHIPS);
        v("battleRIGHTSHIPS", battleRIGHTSHIPS);
        v("battleMAXSPEED", battleMAXSPEED);
        v("battleDEATH_THRESHOLD", battleDEATH_THRESHOLD);
        v("battleLEFTCOLOR", battleLEFTCOLOR);
        v("battleRIGHTCOLOR", battleRIGHTCOLOR);
        v("battleEXPLODECOLOR", battleEXPLODECOLOR);
        v("numShips", numShips);
        v("numLeftShips", numLeftShips);
        v("numRightShips", numRightShips);
        v("probeCombatBaseRate", probeCombatBaseRate);
        v("attackSpeed", attackSpeed);
        v("battleSpeed", battleSpeed);
        v("attackSpeedMod", attackSpeedMod);
        v("battleID", battleID);
        v("battleName", battleName);
        v("maxBattles", maxBattles);
        v("battleClock", battleClock);
        v("battleAlarm", battleAlarm);
        v("outcomeTimer", outcomeTimer);
        v("drifterCombat", drifterCombat);
        v("warTrigger", warTrigger);
        v("unitSize", unitSize);
        v("driftersKilled", driftersKilled);
        v("battleEndDelay", battleEndDelay);
        v("battleEndTimer", battleEndTimer);
        v("masterBattleClock", masterBattleClock);
        v("honorCount", honorCount);
        v("threnodyTitle", threnodyTitle);
        v("bonusHonor", bonusHonor);
        v("honorReward", honorReward);
        v("battleNames", battleNames);
        v("battleNumbers", battleNumbers);
        v("interval", interval);
    }
};
