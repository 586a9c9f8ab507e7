#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "PersistFixture.h"
#include "core/Scenes.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

using nlohmann::json;

struct RestoredCollector {
    json out = json::object();
    template <class T>
    void operator()(const char* name, T& v, FieldKind kind) {
        if (kind != FieldKind::Restored) return;
        if constexpr (std::is_floating_point_v<T>)
            out[name] = std::isnan(v) ? json("NaN") : json(double(v));
        else
            out[name] = json(v);
    }
};

// Moves every combat field away from its start.
struct ChangeEveryField {
    void operator()(const char*, double& v, FieldKind) { v = v * 2 + 1; }
    void operator()(const char*, float& v, FieldKind) { v = v * 2 + 1; }
    void operator()(const char*, int32_t& v, FieldKind) { v += 3; }
    void operator()(const char*, bool& v, FieldKind) { v = !v; }
    void operator()(const char*, std::string& v, FieldKind) { v += " (changed)"; }
    void operator()(const char*, BattleColor& v, FieldKind) { v.r = 0.25f; }
    void operator()(const char*, DoubleList& v, FieldKind) { v.assign(3, 7.0); }
    void operator()(const char*, StringList& v, FieldKind) { v = {"Nowhere"}; }
};

// Every combat field by name: its value, and whether loading restores it.
struct CombatSnapshot {
    json out = json::object();
    json restored = json::object();
    template <class T>
    void operator()(const char* name, T& v, FieldKind kind) {
        if constexpr (std::is_same_v<T, BattleColor>)
            out[name] = {v.r, v.g, v.b, v.a};
        else
            out[name] = v;
        restored[name] = kind == FieldKind::Restored;
    }
};

CombatSnapshot snapshot(CombatManager& c) {
    CombatSnapshot s;
    c.visitAllFields(s);
    return s;
}

class Load : public PersistFixture {
  protected:
    json columns() const {
        json all = json::array();
        for (int i = 0; i < 4; ++i) {
            json names = json::array();
            for (auto* o : g->objectController->GetColumn(i)) names.push_back(o->name());
            all.push_back(names);
        }
        return all;
    }
    json shownProjects() const {
        json list = json::array();
        for (const Project* p : g->activeProjects)
            list.push_back({p->id, p->priceTag, p->element && p->element->button.usable});
        return list;
    }
    // Every field a load takes back, by name.
    json restoredFields() {
        RestoredCollector c;
        g->visitAllFields(c);
        return c.out;
    }
    // A business game some way in: computing, projects bought and shown, the investment engine.
    void playSomeBusiness() {
        g->clips = 2000;
        fast(2);  // computing is unlocked and its panel revealed
        g->memory = 10;
        g->standardOps = 15000;
        g->funds = 5;
        fast(1);  // the AutoClipper panel appears
        g->trust = 9;
        g->nextTrust = 1e18;
        fast(2);
        for (Project* p : {g->projectList->project42, g->projectList->project21, g->projectList->project3}) {
            ASSERT_NE(p->element, nullptr) << p->id;
            ASSERT_TRUE(p->element->button.tap()) << p->id;
        }
        g->clipmakerLevel = 3;
        g->standardOps = 100;  // leaves some projects shown but not affordable
        fast(3);
    }
};

TEST_F(Load, MidBusinessGameComesBackAsItWas) {
    playSomeBusiness();
    const json columnsBefore = columns();
    const json projectsBefore = shownProjects();
    const json fieldsBefore = restoredFields();
    ASSERT_FALSE(projectsBefore.empty());
    ASSERT_TRUE(saves->SaveGame(0));

    reload();
    EXPECT_EQ(countLog("Loaded data from slot 0"), 1);
    EXPECT_EQ(columns(), columnsBefore);
    EXPECT_EQ(shownProjects(), projectsBefore);
    const json fieldsAfter = restoredFields();
    for (auto it = fieldsBefore.begin(); it != fieldsBefore.end(); ++it)
        EXPECT_EQ(fieldsAfter[it.key()], it.value()) << it.key();
    EXPECT_EQ(g->projectList->project42->flag, 1);
    EXPECT_EQ(g->projectList->project42->uses, 0);
}

TEST_F(Load, CombatTakesBackTheFieldsItsTableRestores) {
    CombatManager fresh(*engine);
    const CombatSnapshot start = snapshot(fresh);
    ChangeEveryField change;
    g->combat->visitAllFields(change);
    const CombatSnapshot saved = snapshot(*g->combat);
    ASSERT_TRUE(saves->SaveGame(0));

    reload();
    ASSERT_NE(g->combat, nullptr);
    EXPECT_EQ(g->saveManager->combat, g->combat);
    const CombatSnapshot loaded = snapshot(*g->combat);
    // No battle survives a load: its clocks come back as the end of a battle leaves them, and a
    // short list of numbers per name is filled up with 1s.
    json expected = saved.out;
    for (const char* clock : {"battleClock", "battleEndDelay", "masterBattleClock", "honorCount"})
        expected[clock] = 0;
    json numbers = saved.out["battleNumbers"];
    while (numbers.size() < 105) numbers.push_back(1.0);
    expected["battleNumbers"] = numbers;
    std::set<std::string> restored;
    for (auto it = saved.out.begin(); it != saved.out.end(); ++it) {
        ASSERT_NE(it.value(), start.out[it.key()]) << it.key() << " was not changed";
        const bool back = saved.restored[it.key()];
        if (back) restored.insert(it.key());
        EXPECT_EQ(loaded.out[it.key()], back ? expected[it.key()] : start.out[it.key()]) << it.key();
    }
    // The combat fields the loading rules name.
    const std::set<std::string> named = {
        "battleNumbers",  "battleSpeed",       "unitSize",    "driftersKilled", "battleEndDelay",
        "battleEndTimer", "masterBattleClock", "honorCount",  "threnodyTitle",  "bonusHonor",
        "honorReward",    "maxBattles",        "battleClock", "battleAlarm",    "outcomeTimer",
        "drifterCombat",  "warTrigger",        "battleID",    "battleName"};
    EXPECT_EQ(restored, named);
}

TEST_F(Load, RepeatedRevealsReplayOnceInOrderOfFirstAppearance) {
    ASSERT_TRUE(saves->SaveGame(0));
    json screen = json::parse(prefs->getString("OBJECTS_0"));
    screen["listOfAllDisplayCalls"] = {8, 5, 8, 0};
    prefs->setString("OBJECTS_0", screen.dump());
    reload();
    EXPECT_EQ(g->objectController->listOfAllDisplayCalls, (std::vector<int32_t>{8, 5, 0}));
}

TEST_F(Load, FinishedGameReplaysNoReveal) {
    g->milestoneFlag = 16;
    g->layoutManager->ShowClippers();
    ASSERT_TRUE(saves->SaveGame(0));
    reload();
    EXPECT_TRUE(g->objectController->listOfAllDisplayCalls.empty());
    EXPECT_EQ(columns(), json::parse(R"([["wireProductionDivElement"],[],[],[]])"));
}

TEST_F(Load, TheClipRateShownRightAfterALoadCountsOnlyClipsMadeSinceTheLoad) {
    g->clipRate = 31;  // the last second before quitting, clicked by hand
    g->clipRateTracker = 40;
    g->clipRateTemp = 12;
    ASSERT_TRUE(saves->SaveGame(0));
    reload();
    EXPECT_EQ(g->clipRate, 31);  // the rule's own rate comes back as it was saved
    fast(10);
    EXPECT_EQ(g->clipmakerRateElement->text.str(), "0");  // nothing was made since
    g->wire = 100;
    g->clipClick(1);
    g->clipClick(1);
    fast(11);  // two clips in the twenty steps since the load: ten a second
    EXPECT_EQ(g->clipmakerRateElement->text.str(), "10");
    fast(40);  // the window closes; from then on the shown rate is the rule's
    EXPECT_EQ(g->clipRate, 14);
    EXPECT_EQ(g->clipmakerRateElement->text.str(), "14");
}

TEST_F(Load, UnreadableSlotIsKeptReportedAndNotOverwritten) {
    g->clips = 777;
    ASSERT_TRUE(saves->SaveGame(0));
    const std::string kept = prefs->getString("PROJECTS_0");
    prefs->setString("GAMECONTROLLER_0", "{\"clips\": \"many\"");  // cut short and of the wrong type
    reload();
    EXPECT_EQ(g->clips, 0);  // a fresh game
    EXPECT_GE(countErrors(), 1);
    bool told = false;
    for (auto& [kind, line] : logLines) told = told || line.find("could not be read") != std::string::npos;
    EXPECT_TRUE(told);
    std::string prefix;
    for (const std::string& key : prefs->keys())
        if (key.rfind("UNREADABLE_", 0) == 0 && key.find("PROJECTS_0") != std::string::npos)
            prefix = key.substr(0, key.size() - std::string("PROJECTS_0").size());
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(prefs->getString(prefix + "PROJECTS_0"), kept);
    EXPECT_EQ(prefs->getString(prefix + "GAMECONTROLLER_0"), "{\"clips\": \"many\"");
    // The next autosave writes a new slot and leaves the kept copy alone.
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(inFile(prefix + "GAMECONTROLLER_0"), "{\"clips\": \"many\"");
}

TEST_F(Load, ResetStartsAfreshAndKeepsLevelsAndSound) {
    g->clips = 555;
    g->ClickSoundOff();
    g->prestigeU = 2;  // levels are stored with every save
    g->prestigeS = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    g->PromptResetGame();
    EXPECT_EQ(g->modalConfirmText->text.str(), "Reset");
    g->modalConfirmButton->button.tap();
    engine->frame(0.0f);
    engine->startPending();
    g = GameController::game();
    EXPECT_EQ(g->clips, 0);
    EXPECT_EQ(g->prestigeU, 2);
    EXPECT_EQ(g->prestigeS, 1);
    EXPECT_FALSE(g->soundOn);
    EXPECT_FALSE(g->saveManager->HasSavedGame(0));
    // The deleted slot is gone from the file too, so quitting now cannot bring it back.
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    EXPECT_EQ(inFile("soundOn"), "0");
}

TEST_F(Load, CancelledResetLeavesTheGame) {
    g->clips = 555;
    g->ShowMenu();
    g->PromptResetGame();
    EXPECT_FALSE(g->nonModalMenuParent->visible);
    EXPECT_TRUE(g->modalParent->visible);
    g->modalCancelButton->button.tap();
    EXPECT_TRUE(g->nonModalMenuParent->visible);
    EXPECT_FALSE(g->modalParent->visible);
    engine->frame(0.0f);
    EXPECT_EQ(GameController::game(), g);
    EXPECT_EQ(g->clips, 555);
}

}  // namespace
