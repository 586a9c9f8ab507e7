/*
 * Checks what a started game holds in its controller's fields and which of them pass from one
 * controller to another. The fixture loads the scene and runs the pending starts, so the tests
 * begin with a live, registered controller on which no step has run. Further controllers come in
 * two forms: one added to the engine, which finds the place taken, and copies built with true as
 * second argument, which stay out of play and serve as plain holders of values. The field table
 * ties this together, giving each field a name and a kind that says whether a reload brings it
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/GameFixture.h"
#include "core/InitialValues.h"

namespace {

using GameState = GameFixture;

TEST_F(GameState, FreshGameValues) {
    EXPECT_EQ(g->clips, 0);
    EXPECT_EQ(g->funds, 0);
    EXPECT_EQ(g->margin, 0.25);
    EXPECT_EQ(g->wire, 1000);
    EXPECT_EQ(g->wireCost, 20);
    EXPECT_EQ(g->demand, 5);
    EXPECT_EQ(g->trust, 2);
    EXPECT_EQ(g->processors, 1);
    EXPECT_EQ(g->memory, 1);
    EXPECT_EQ(g->humanFlag, 1);
    EXPECT_EQ(g->pick, 10);
    EXPECT_TRUE(g->soundOn);
    EXPECT_EQ(g->threnodyTitle, "Durenstein 1");
    EXPECT_EQ(g->worldObjectScaleOverride, 2.0f);
    EXPECT_TRUE(g->initialized);
    // No frame has run yet, so the 2 comes from the start itself; a controller whose start does
    // nothing keeps 0.
    EXPECT_EQ(g->vertUpdate, 2);
}

TEST_F(GameState, FreshDataOverridesInitialisers) {
    // The controller's own initial value for the swarm's price is 10000; a fresh game makes it 5000.
    EXPECT_EQ(GameController(*engine, true).synchCost, 10000);
    EXPECT_EQ(g->synchCost, 5000);
    EXPECT_EQ(g->foundMatter, g->availableMatter);
    EXPECT_EQ(g->availableMatter, 6e27);
    EXPECT_EQ(g->totalMatter, 3e55);
    // The price rule tested below gives the same 500 for a probeTrust of 0, as 1 to any power is
    // 1.
    EXPECT_EQ(g->probeTrustCost, 500);
    EXPECT_EQ(g->resetFlag, 2);
    EXPECT_TRUE(g->incomeTracker.empty());
    EXPECT_TRUE(g->stocks.empty());
}

// The rule raises probeTrust plus one, so 3 enters as 4. Filling in the fresh data again keeps the
// probeTrust set here and derives the price from it.
TEST_F(GameState, ProbeTrustPriceFollowsSinglePrecisionRule) {
    g->probeTrust = 3;
    g->initialValues->InitializeFreshData();
    // floor(500 * 4^1.4700000286102295) = floor(3837.36...)
    EXPECT_EQ(g->probeTrustCost, 3837);
}

// The index is the number meant, whatever the list's name says: oneToTen[9] is nine,
// elevenToNineteen[0] is ten, and multipleOfTen[2] is twenty, with blanks at 0 and 1.
TEST_F(GameState, WordLists) {
    ASSERT_EQ(g->alphabet.size(), 26u);
    EXPECT_EQ(g->alphabet.front(), "A");
    EXPECT_EQ(g->alphabet.back(), "Z");
    ASSERT_EQ(g->oneToTen.size(), 10u);
    EXPECT_EQ(g->oneToTen[0], "zero");
    EXPECT_EQ(g->oneToTen[9], "nine");
    ASSERT_EQ(g->elevenToNineteen.size(), 10u);
    EXPECT_EQ(g->elevenToNineteen[0], "ten");
    EXPECT_EQ(g->elevenToNineteen[9], "nineteen");
    ASSERT_EQ(g->multipleOfTen.size(), 10u);
    EXPECT_EQ(g->multipleOfTen[0], "");
    EXPECT_EQ(g->multipleOfTen[1], "");
    EXPECT_EQ(g->multipleOfTen[2], "twenty");
    EXPECT_EQ(g->multipleOfTen[9], "ninety");
    ASSERT_EQ(g->placeValue.size(), 101u);
    EXPECT_EQ(g->placeValue[0], "");
    EXPECT_EQ(g->placeValue[1], " thousand ");
    EXPECT_EQ(g->placeValue[2], " million ");
    EXPECT_EQ(g->placeValue[100], " centillion");
    ASSERT_EQ(g->choiceANames.size(), 17u);
    ASSERT_EQ(g->choiceBNames.size(), 17u);
    EXPECT_EQ(g->choiceANames[5], "raise_price");
    EXPECT_EQ(g->choiceBNames[3], "back_down");
    EXPECT_EQ(g->choiceANames[16], "attack");
    EXPECT_EQ(g->choiceBNames[16], "decay");
}

// The second controller's start runs in startPending, after the fixture's has registered, so it
// must switch itself off and leave game() alone.
TEST_F(GameState, OnlyOneLiveControllerRegisters) {
    auto& second = engine->add<GameController>();
    engine->startPending();
    EXPECT_EQ(GameController::game(), g);
    EXPECT_FALSE(second.enabled);
    EXPECT_FALSE(second.initialized);
}

// Start and update are called by hand here. A live controller would run many fast steps in a frame
// of one second, so ticks at 0 shows that update returned without stepping.
TEST_F(GameState, InertCopyTakesNoPart) {
    GameController copy(*engine, true);
    copy.start();
    copy.update(1.0f);
    EXPECT_EQ(GameController::game(), g);
    EXPECT_FALSE(copy.initialized);
    EXPECT_EQ(copy.ticks, 0);
    EXPECT_EQ(copy.vertUpdate, 0);
}

// Fields of all three kinds are set to values the running game does not have, so a field copied by
// mistake shows up as a difference.
TEST_F(GameState, CopyRestoredTakesOnlyRestoredFields) {
    GameController saved(*engine, true);
    saved.clips = 77;             // restored
    saved.income = 55;            // saved, not restored
    saved.timer = 0.5f;           // not saved
    saved.probeSpeed = 1.25f;     // restored, single precision
    saved.alreadyDismantled = 3;  // saved, not restored
    saved.stocks.push_back(Stock{"1", "AB", 10, 5, 50, 0, 0});
    g->copyRestoredFrom(saved);
    EXPECT_EQ(g->clips, 77);
    EXPECT_EQ(g->income, 0);
    EXPECT_EQ(g->timer, 0.0f);
    EXPECT_EQ(g->probeSpeed, 1.25f);
    EXPECT_EQ(g->alreadyDismantled, 0);
    ASSERT_EQ(g->stocks.size(), 1u);
    EXPECT_EQ(g->stocks[0].symbol, "AB");
}

// Every field of the table is reachable by name, with the kind the saved record needs.
struct KindCounter {
    int restored = 0, savedOnly = 0, notSaved = 0;
    std::vector<std::string> names;
    // A template, because the table hands over fields of many types; only the name and kind matter
    // here.
    template <class T>
    void operator()(const char* name, T&, FieldKind kind) {
        names.push_back(name);
        (kind == FieldKind::Restored ? restored : kind == FieldKind::SavedOnly ? savedOnly : notSaved)++;
    }
};

// Looks up one name in the table. The kind stays empty if no field matches, which compares unequal
// to every FieldKind, so a misspelt name fails its check. It keeps only a reference to the name,
// which must outlive it.
struct KindFinder {
    const std::string& wanted;
    std::optional<FieldKind> kind;
    template <class T>
    void operator()(const char* n, T&, FieldKind k) {
        if (wanted == n) kind = k;
    }
};

TEST_F(GameState, FieldNamesAreUniqueAndKindsAsSaved) {
    KindCounter k;
    g->visitAllFields(k);
    std::vector<std::string> sorted = k.names;
    std::sort(sorted.begin(), sorted.end());
    // Sorting brings equal names side by side, so finding no equal neighbours proves that all are
    // different.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a field is declared twice";
    auto kindOf = [&](const std::string& name) {
        KindFinder f{name, std::nullopt};
        g->visitAllFields(f);
        return f.kind;
    };
    EXPECT_EQ(kindOf("clips"), FieldKind::Restored);
    EXPECT_EQ(kindOf("income"), FieldKind::SavedOnly);
    EXPECT_EQ(kindOf("timer"), FieldKind::NotSaved);
    EXPECT_EQ(kindOf("slowTimer"), FieldKind::NotSaved);
    EXPECT_EQ(kindOf("textMessage1"), FieldKind::NotSaved);
    EXPECT_EQ(kindOf("prestigeU"), FieldKind::SavedOnly);
    EXPECT_EQ(kindOf("soundOn"), FieldKind::SavedOnly);
    EXPECT_EQ(kindOf("probeTrustCost"), FieldKind::Restored);
    // The lookup compares whole names, so the triple p has to match the table's spelling.
    EXPECT_EQ(kindOf("clippperCost"), FieldKind::Restored);
}

}  // namespace
