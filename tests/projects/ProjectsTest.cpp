/*
 * Plays short stretches of the project list on a running game. A project is offered once its
 * trigger holds, its box turns usable once the price can be met, and a tap pays, applies the
 * effect and takes the box away. The buying tests share one pattern: enableProjects() unlocks
 * computing and puts the list on screen, fields of the game are set by hand, fast() lets the game
 * take notice, and tap() buys. Leaving out fast() means working with the offers and boxes of the
 * previous tick. The last two tests drive Blink alone, without a game, to count its ticks.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/GameFixture.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"
#include "view/Blink.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

class Projects : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        list = g->projectList;
        ASSERT_NE(list, nullptr);
    }
    // A project counts as shown from the moment it is in the active list, even while its new box
    // is still flickering and not visible.
    bool shown(const Project* p) const { return g->GetIndexOfActiveProject(p->id) >= 0; }
    // Taps the project's button as a player would; false when it was not there to tap.
    bool tap(Project* p) {
        // A project that has not been offered may have no element yet, so both are checked before
        // the button is touched.
        if (!shown(p) || !p->element) return false;
        // The button itself refuses while it is not usable, so false can also mean that the price
        // is not met.
        return p->element->button.tap();
    }
    void enableProjects() {
        g->compFlag = 1;
        g->projectsFlag = 1;
        g->layoutManager->ShowComputations();  // the project list on screen
        g->nextTrust = 1e18;                   // trust changes only where a test says
    }
    ProjectList* list = nullptr;
};

TEST_F(Projects, CatalogueOrderIsTheSavedOrder) {
    // The order is not by number: 17 comes before 16, and 34 and 70 stand between 26 and 35.
    // Sorting the catalogue would fail here.
    const char* expected[] = {
        "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "10b", "11",  "12",
        "13",  "14",  "15",  "17",  "16",  "18",  "19",  "20",  "21",  "22",  "23",  "24",  "25",
        "26",  "34",  "70",  "35",  "27",  "28",  "29",  "30",  "31",  "41",  "37",  "38",  "42",
        "43",  "44",  "45",  "40",  "40b", "46",  "50",  "51",  "60",  "61",  "62",  "63",  "64",
        "65",  "66",  "100", "101", "102", "110", "111", "112", "118", "119", "120", "121", "125",
        "126", "127", "128", "129", "130", "131", "132", "133", "134", "135", "140", "141", "142",
        "143", "144", "145", "146", "147", "148", "200", "201", "210", "211", "212", "213", "214",
        "215", "216", "217", "218", "219", "220", "221", "222", "223"};
    // Both lists are indexed with the same i below, so a difference in length must end the test
    // first.
    ASSERT_EQ(list->projects.size(), std::size(expected));
    std::set<std::string> ids;
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list->projects[i].id, std::string("projectButton") + expected[i]) << i;
        ids.insert(list->projects[i].id);
        EXPECT_EQ(list->projects[i].uses, 1);
        EXPECT_EQ(list->projects[i].flag, 0);
    }
    EXPECT_EQ(ids.size(), std::size(expected));
    // The named members point at elements of the list itself, so those elements must not move once
    // the members are set.
    EXPECT_EQ(list->project10b, &list->projects[10]);
    EXPECT_EQ(list->FindProjectById("projectButton40b"), list->project40b);
    // An unknown id gives null and exactly one log line, so callers have to check the result.
    EXPECT_EQ(list->FindProjectById("projectButton999"), nullptr);
    EXPECT_EQ(countLog("PROJECT NOT FOUND: projectButton999"), 1);
}

TEST_F(Projects, BusinessTitlesAndTagsBuiltWithTheCatalogue) {
    int titled = 0;
    for (const Project& p : list->projects) {
        if (p.title.empty()) continue;
        ++titled;
        EXPECT_EQ(p.title.back(), ' ') << p.id;
    }
    // The sum is 100, the length of the whole catalogue, so no project may be without a title.
    EXPECT_EQ(titled, 51 + 15 + 11 + 23);  // business, Earth, space and the ending
    // The prices of 40b and 51 rise with each purchase; these are their tags before the first.
    EXPECT_EQ(list->project40b->priceTag, "($1,000,000)");
    EXPECT_EQ(list->project51->priceTag, "(10,000 ops)");
    EXPECT_EQ(list->project133->priceTag, "(50,000 creat, 20,000 yomi)");
    EXPECT_EQ(list->project133->title, "Threnody for the Heroes of Durenstein 1 ");
}

TEST_F(Projects, NothingIsOfferedWhileComputingIsLocked) {
    g->clipmakerLevel = 5;  // project 1's trigger holds
    // The trigger holds through all of this and still nothing may be offered.
    fast(3);
    EXPECT_TRUE(g->activeProjects.empty());
    // A trigger that already holds is looked at again, so unlocking computing is enough and
    // clipmakerLevel need not change.
    g->compFlag = 1;
    fast(1);
    EXPECT_TRUE(shown(list->project1));
}

TEST_F(Projects, ShownProjectsStayAndFollowTheirCost) {
    enableProjects();
    g->clipmakerLevel = 1;
    fast(1);
    ASSERT_TRUE(shown(list->project1));
    // The use is spent when the project is offered, not when it is bought. That keeps it from
    // being offered twice.
    EXPECT_EQ(list->project1->uses, 0);
    g->clipmakerLevel = 0;  // the trigger no longer holds: the box stays
    fast(1);
    EXPECT_TRUE(shown(list->project1));
    EXPECT_FALSE(list->project1->element->button.usable);
    EXPECT_FALSE(list->project1->element->button.outline);
    EXPECT_EQ(list->project1->element->text.color, (platform::ui::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(tap(list->project1));
    // The price is 750 ops, so 1000 held is enough to turn the box usable on the next tick.
    g->memory = 1;
    g->standardOps = 1000;
    fast(1);
    EXPECT_TRUE(list->project1->element->button.usable);
    EXPECT_EQ(list->project1->element->text.color, (platform::ui::Color{0, 0, 0, 1}));
    EXPECT_EQ(list->project1->element->text.str(),
              "<b>Improved AutoClippers </b> (750 ops)\nIncreases AutoClipper performance 25%");
}

TEST_F(Projects, NewBoxFlickersIntoView) {
    enableProjects();
    g->clipmakerLevel = 1;
    fast(1);
    platform::ui::Object* button = list->project1->element;
    ASSERT_NE(button, nullptr);
    // The box exists at once but starts hidden; the flicker brings it in.
    EXPECT_FALSE(button->visible);
    int switches = 0;
    bool last = button->visible;
    // At 60 frames a second a tick falls on every second frame: 13 switches in about 0.43 s.
    for (int frame = 0; frame < 60; ++frame) {
        engine->frame(1.0f / 60.0f);
        switches += button->visible != last;
        last = button->visible;
    }
    // The number has to be odd: from hidden, an even number of switches would leave the box hidden
    // again.
    EXPECT_EQ(switches, 13);
    EXPECT_TRUE(button->visible);
}

TEST_F(Projects, AutoClipperBoostsFollowEachOther) {
    enableProjects();
    g->clipmakerLevel = 1;
    g->memory = 10;
    g->standardOps = 10000;
    fast(1);
    // Its trigger waits for project 1 to be bought, not merely offered.
    EXPECT_FALSE(shown(list->project4));
    ASSERT_TRUE(tap(list->project1));
    EXPECT_DOUBLE_EQ(g->clipperBoost, 1.25);
    EXPECT_FALSE(shown(list->project1));
    fast(1);
    EXPECT_TRUE(shown(list->project4));
    EXPECT_FALSE(shown(list->project5));
    ASSERT_TRUE(tap(list->project4));
    fast(1);
    ASSERT_TRUE(tap(list->project5));
    // The boosts are added, not multiplied: 1 + 0.25 + 0.5 + 0.75 = 2.5, where multiplying would
    // give about 3.28.
    EXPECT_DOUBLE_EQ(g->clipperBoost, 2.5);
    EXPECT_EQ(g->boostLvl, 3);
    EXPECT_EQ(countLog("AutoClippper performance boosted by another 75%"), 1);
}

TEST_F(Projects, WireExtrusionChainWritesTheNewSpoolLength) {
    enableProjects();
    g->wirePurchase = 1;
    g->memory = 100;
    // Each length builds on the one before: 1500 * 1.75 = 2625, * 2 = 5250, * 3 = 15750, * 11 =
    // 173250. The projects therefore have to be bought in this order, with logs[i] belonging to
    // chain[i].
    const char* logs[] = {
        "Wire extrusion technique improved, 1500 supply from every spool",
        "Wire extrusion technique optimized, 2625 supply from every spool",
        "Using microlattice shapecasting techniques we now get 5250 supply from every spool",
        "Using spectral froth annealment we now get 15750 supply from every spool",
        "Using quantum foam annealment we now get 173250 supply from every spool",
    };
    Project* chain[] = {list->project7, list->project8, list->project9, list->project10, list->project10b};
    for (size_t i = 0; i < 5; ++i) {
        // Only the last project gets a raised wire cost, since it waits for that as well as for
        // the one before it.
        if (chain[i] == list->project10b) g->wireCost = 125;
        // Refilled in every round, as each purchase takes from it.
        g->standardOps = 50000;
        fast(1);
        ASSERT_TRUE(tap(chain[i])) << i;
        EXPECT_EQ(countLog(logs[i]), 1) << logs[i];
    }
    EXPECT_EQ(g->wireSupply, 173250);
}

TEST_F(Projects, GiftsRepeatUntilTrustReachesOneHundred) {
    enableProjects();
    // Two below the limit: project 40 brings trust to 99, and the repeating gift 40b brings it to
    // 100.
    g->trust = 98;
    g->clips = 101000000;
    g->funds = 1e9;
    fast(1);
    ASSERT_TRUE(tap(list->project40));
    EXPECT_EQ(g->trust, 99);
    fast(1);
    ASSERT_TRUE(shown(list->project40b));
    EXPECT_EQ(list->project40b->priceTag, "($1,000,000)");
    // At 99 the gift brings trust to 100 and does not come back.
    ASSERT_TRUE(tap(list->project40b));
    EXPECT_EQ(g->trust, 100);
    // The amount doubles with each gift, from 1,000,000 to 2,000,000, even when no further gift
    // will be offered.
    EXPECT_EQ(g->bribe, 2000000);
    fast(2);
    EXPECT_FALSE(shown(list->project40b));

    g->trust = 97;
    // Having reached 100, the gift did not get its use back, so the test restores it by hand.
    // usesChanged() has to follow, to tell the list of a change made from outside.
    list->project40b->uses = 1;
    list->usesChanged();
    fast(1);
    ASSERT_TRUE(tap(list->project40b));  // 97 -> 98: comes back at twice the price
    fast(1);
    EXPECT_TRUE(shown(list->project40b));
    EXPECT_EQ(list->project40b->priceTag, "($4,000,000)");
}

TEST_F(Projects, PhotonicChipsRepeatWithRisingPrices) {
    enableProjects();
    g->memory = 100;
    // Marks project 50 as bought without buying it, which is what lets 51 be offered.
    list->project50->flag = 1;
    for (int chip = 0; chip < 10; ++chip) {
        g->standardOps = 100000;
        fast(1);
        ASSERT_TRUE(shown(list->project51)) << chip;
        // The price rises by 5,000 with each chip: 10,000 for the first, 25,000 for the fourth,
        // 55,000 for the tenth. The 100,000 set in each round covers them all.
        EXPECT_EQ(list->project51->priceTag,
                  "(" + format::formatWithCommas(10000 + 5000 * chip, 0) + " ops)");
        ASSERT_TRUE(tap(list->project51));
        EXPECT_TRUE(g->qChips[size_t(chip)].active);
    }
    // This is the number of chips bought, one past the index of the last.
    EXPECT_EQ(g->nextQchip, 10);
    fast(2);
    EXPECT_FALSE(shown(list->project51));  // the tenth chip was the last
}

TEST_F(Projects, ATapThatCanNoLongerBePaidDoesNothing) {
    enableProjects();
    g->clipmakerLevel = 1;
    g->memory = 1;
    g->standardOps = 1000;
    fast(1);
    ASSERT_TRUE(list->project1->element->button.usable);
    g->standardOps = 100;  // spent by another tap in the same frame
    // No fast() follows to bring operations in line with standardOps, so both are set here. The
    // button stays usable from the last tick, which means the purchase itself has to look at the
    // price again.
    g->operations = 100;
    // The result is left unused: whether the button takes the tap does not matter, only that
    // nothing is bought and the box stays.
    tap(list->project1);
    EXPECT_EQ(list->project1->flag, 0);
    EXPECT_TRUE(shown(list->project1));
}

TEST_F(Projects, ReleasingTheHypnoDronesEndsTheBusinessPhase) {
    enableProjects();
    g->trust = 100;
    g->creativity = 200000;
    g->clipmakerLevel = 10;
    g->megaClipperLevel = 2;
    g->investmentEngineFlag = 1;
    list->project40->flag = 1;
    list->project70->flag = 1;
    // The gift is offered only below 100 trust, while project 35 is tapped at 100. Trust therefore
    // drops to 99 for one tick and then goes back up.
    g->trust = 99;
    fast(1);  // 40b and 219 are shown
    ASSERT_TRUE(shown(list->project40b));
    ASSERT_TRUE(shown(list->project219));
    g->trust = 100;
    fast(1);
    // An unusual amount, easy to recognise when it turns up again as nanoWire.
    g->wire = 345;
    ASSERT_TRUE(tap(list->project35));
    EXPECT_EQ(g->humanFlag, 0);
    EXPECT_EQ(g->trust, 0);
    EXPECT_EQ(g->clipmakerLevel, 0);
    EXPECT_EQ(g->megaClipperLevel, 0);
    EXPECT_EQ(g->nanoWire, 345);
    EXPECT_EQ(g->investmentEngineFlag, 0);
    EXPECT_FALSE(shown(list->project40b));
    EXPECT_FALSE(shown(list->project219));
    // The two boxes are withdrawn, not bought, so their flags must stay 0.
    EXPECT_EQ(list->project40b->flag, 0);
    EXPECT_EQ(list->project219->flag, 0);
    EXPECT_EQ(countLog("Releasing the HypnoDrones "), 1);
    EXPECT_EQ(countLog("All of the resources of Earth are now available for clip production"), 1);
    // The manufacturing column replaces the business panels.
    auto& column0 = g->objectController->GetColumn(0);
    ASSERT_FALSE(column0.empty());
    EXPECT_EQ(column0[0]->name(), "Manufacturing");
    // The release sequence flashes over the whole screen for 132 ticks, then clears.
    EXPECT_TRUE(g->hypnoDroneEventDivElement->visible);
    // At a thirtieth of a second each frame is one tick, so 140 frames cover the 132 ticks with
    // eight to spare.
    for (int frame = 0; frame < 140; ++frame) engine->frame(1.0f / 30.0f);
    EXPECT_FALSE(g->hypnoDroneEventDivElement->visible);
}

TEST_F(Projects, StrategyProjectsGrowThePool) {
    enableProjects();
    g->memory = 100;
    list->project20->flag = 1;
    g->strategyEngineFlag = 1;
    Project* chain[] = {list->project60, list->project61, list->project62, list->project63,
                        list->project64, list->project65, list->project66};
    for (Project* p : chain) {
        g->standardOps = 100000;
        fast(1);
        ASSERT_TRUE(tap(p)) << p->id;
    }
    // Seven projects add one strategy each to the one already in the pool.
    ASSERT_EQ(g->s->strats.size(), 8u);
    EXPECT_EQ(g->s->strats.back()->name, "BEAT LAST");
    EXPECT_EQ(countLog("BEAT LAST added to strategy pool"), 1);
    // The tournament starts at 1000 and costs 1000 more for each strategy added, 8000 in the end.
    EXPECT_EQ(g->tourneyCost, 1000 + 7 * 1000);
    fast(1);
    EXPECT_TRUE(shown(list->project119));  // Theory of Mind needs the eighth strategy
}

}  // namespace

namespace {

// The release sequence at 30 frames a second: every frame is a tick, 132 of them.
TEST(ReleaseSequence, LastsOneHundredThirtyTwoTicks) {
    platform::ui::Object overlay("overlay"), h1("h1"), h2("h2"), h3("h3"), h4("h4");
    Blink blink;
    blink.overlay = &overlay;
    blink.h1 = &h1;
    blink.h2 = &h2;
    blink.h3 = &h3;
    blink.h4 = &h4;
    blink.ReleaseTheHypno();
    EXPECT_TRUE(overlay.visible);
    EXPECT_FALSE(h1.visible);
    std::vector<platform::ui::Object*> flashed;
    int frames = 0;
    // The limit ends the loop if the sequence never stops, so the test fails instead of hanging.
    while (blink.blinking && frames < 1000) {
        blink.update(1.0f / 30.0f);
        ++frames;
        // Only a change of heading is noted, so the list shows the order of the four and would
        // also reveal a return to an earlier one.
        if (flashed.empty() || flashed.back() != blink.thingToFlash) flashed.push_back(blink.thingToFlash);
    }
    EXPECT_EQ(frames, 132);
    EXPECT_EQ(blink.tickTimer, 132);
    EXPECT_EQ(flashed, (std::vector<platform::ui::Object*>{&h1, &h2, &h3, &h4}));
    for (auto* o : {&overlay, &h1, &h2, &h3, &h4}) EXPECT_FALSE(o->visible) << o->name();
}

TEST(ReleaseSequence, NormalBlinkAtMostOneTickPerFrame) {
    platform::ui::Object button("button");
    Blink blink;
    blink.thingToFlash = &button;
    // The button has to start hidden: thirteen switches then leave it visible.
    button.visible = false;
    blink.NormalBlink();
    int frames = 0;
    while (blink.blinking && frames < 100) {
        // Half a second is worth 15 ticks at 30 a second. If missed ticks were made up, the whole
        // blink would be over in one frame rather than 13.
        blink.update(0.5f);  // a long frame still makes one tick
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_TRUE(button.visible);
}

}  // namespace
