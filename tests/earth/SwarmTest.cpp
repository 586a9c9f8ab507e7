// The swarm: the slider, progress towards gifts and the countdown's text, the gifts themselves,
// boredom and disorganization (never both), the cures and the status the panel shows.
#include <gtest/gtest.h>

#include <cmath>

#include "EarthFixture.h"
#include "format/NumberFormat.h"

namespace {

using platform::ui::Object;

class Swarm : public EarthFixture {
  protected:
    // Ten drones with power to spare, swarm computing on at the slider's middle.
    void SetUp() override {
        EarthFixture::SetUp();
        g->harvesterLevel = 5;
        g->wireDroneLevel = 5;
        g->farmLevel = 10;
        startSwarm(0.5f);
    }
    const char* const kGift = "The swarm has generated a gift of 1 additional computational capacity";
};

TEST_F(Swarm, ProgressTowardsAGiftAndItsCountdown) {
    fast(1);
    EXPECT_EQ(g->sliderPos, 100);
    EXPECT_EQ(g->swarmStatus, 0);
    EXPECT_EQ(text(g->swarmStatusElement), "Active");
    EXPECT_DOUBLE_EQ(g->giftBits, std::log(10.0));  // ln 10 a step for ten drones
    const double countdown = (125000 - g->giftBits) / std::log(10.0);
    EXPECT_DOUBLE_EQ(g->giftCountdown, countdown);
    EXPECT_EQ(text(g->giftCountdownElement), "Next gift in: " + format::timeCruncher(countdown));
    EXPECT_EQ(text(g->giftCountdownElement), "Next gift in: 0 hours 9 minutes 2 seconds");
    EXPECT_EQ(text(g->swarmSizeElement), "10");

    // The slider reads in single precision; at full work the swarm makes no progress at all.
    g->swarmSliderDivElement->slider.setValue(0.3f);
    fast(1);
    EXPECT_EQ(g->sliderPos, double(0.3f * 200.0f));
    g->swarmSliderDivElement->slider.setValue(0);
    const double bits = g->giftBits;
    fast(1);
    EXPECT_EQ(g->giftBits, bits);
    EXPECT_EQ(text(g->giftCountdownElement), "Next gift in: Infinity hours");
}

TEST_F(Swarm, AGiftComesWhenTheProgressIsCompleteAndTheCountdownStartsAgain) {
    g->giftBits = 124998;
    fast(1);  // the progress is complete: the countdown is at or below nothing
    EXPECT_LE(g->giftCountdown, 0);
    EXPECT_EQ(countLog(kGift), 0);
    fast(1);
    EXPECT_EQ(g->swarmGifts, 1);  // log10 10 at the middle
    EXPECT_EQ(g->nextGift, 1);
    EXPECT_EQ(countLog(kGift), 1);
    EXPECT_DOUBLE_EQ(g->giftBits, std::log(10.0));
    EXPECT_EQ(text(g->swarmGiftsElement), "1");
    EXPECT_EQ(text(g->swarmGiftsElement->parent()->child("Label")), "Swarm Gifts:");

    // A swarm that falls asleep right after a gift gives no other: the countdown starts again
    // from a whole period, though it is recomputed only while the swarm is active.
    g->giftCountdown = 0;
    g->farmLevel = 0;  // no power: the swarm sleeps
    fast(5);
    EXPECT_EQ(g->swarmGifts, 2);
    EXPECT_EQ(g->giftCountdown, g->giftPeriod);
    EXPECT_EQ(text(g->swarmStatusElement), "Sleeping");
    EXPECT_EQ(text(g->giftCountdownElement), "Next gift in: Infinity hours");

    // Gifts buy processors and memory now, one each.
    fast(1);
    ASSERT_TRUE(g->memoryElement->parent()->find("Button")->button.usable);
    g->addMem();
    EXPECT_EQ(g->swarmGifts, 1);
}

// A gift is the tens in the swarm's size times the share of thought, to the nearest whole number
// with halves to the even one, and at least one.
TEST_F(Swarm, AGiftGrowsWithTheSwarmAndItsThought) {
    struct Case {
        double eachKind;  // harvester drones, and as many wire drones
        float slider;     // thought's share, 0 to 1
        double gift;
    };
    const Case cases[] = {
        {500000, 1.0f, 12},                          // a million drones all thinking: 6 × 2
        {500000, 0.5f, 6},    {5000000, 0.75f, 10},  // 7 × 1.5 = 10.5, to the even 10
        {500, 0.75f, 4},                             // 3 × 1.5 = 4.5, to the even 4
        {50000, 0.25f, 2},                           // 5 × 0.5 = 2.5, to the even 2
        {50000000, 0.25f, 4},                        // 8 × 0.5
        {5, 0.05f, 1},                               // 0.1, and never less than one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eachKind);
        g->harvesterLevel = g->wireDroneLevel = c.eachKind;
        g->swarmSliderDivElement->slider.setValue(c.slider);
        g->swarmGifts = 0;
        g->giftCountdown = 0;
        logLines.clear();
        fast(1);
        EXPECT_EQ(g->nextGift, c.gift);
        EXPECT_EQ(g->swarmGifts, c.gift);
        const std::string message = "The swarm has generated a gift of " +
                                    format::formatWithCommas(c.gift, 0) +
                                    " additional computational capacity";
        EXPECT_EQ(countLog(message), 1) << message;
    }
}

TEST_F(Swarm, AGiftOfNoDronesAndNoThoughtIsOne) {
    g->harvesterLevel = g->wireDroneLevel = 0;
    g->swarmSliderDivElement->slider.setValue(0);
    g->giftCountdown = 0;
    fast(2);
    // log10(0) × 0 is no number; it is one gift, and the next step keeps it.
    EXPECT_EQ(g->nextGift, 1);
    EXPECT_EQ(g->swarmGifts, 1);
    EXPECT_EQ(g->swarmStatus, 7);
    // No message once the universe is all clips.
    g->milestoneFlag = 15;
    g->giftCountdown = 0;
    fast(1);
    EXPECT_EQ(g->swarmGifts, 2);
    EXPECT_EQ(countLog(kGift), 1);
}

TEST_F(Swarm, BoredomAndDisorganizationExcludeEachOther) {
    // Boredom: nothing left to harvest for 30,000 steps; each step with matter takes one away.
    g->boredomLevel = 10;
    fast(3);
    EXPECT_EQ(g->boredomLevel, 7);
    g->availableMatter = 0;
    g->boredomLevel = 29998;
    fast(1);
    EXPECT_EQ(g->boredomFlag, 0);
    fast(2);
    EXPECT_EQ(g->boredomFlag, 1);
    EXPECT_EQ(g->swarmStatus, 3);
    EXPECT_EQ(text(g->swarmStatusElement), "Bored");
    EXPECT_EQ(text(g->giftCountdownElement), "Next gift in: Infinity hours");
    EXPECT_EQ(countLog("No matter to harvest. Inactivity has caused the Swarm to become bored"), 1);
    EXPECT_TRUE(g->btnEntertainSwarmElement->visible);
    EXPECT_EQ(text(g->swarmEntertainCostElement), "10,000 creat");
    EXPECT_FALSE(g->btnEntertainSwarmElement->button.usable);
    EXPECT_FALSE(g->btnSynchSwarmElement->visible);

    // A bored swarm does not become disorganized, however unbalanced.
    g->harvesterLevel = 1;
    g->wireDroneLevel = 100;
    g->disorgCounter = 150;
    fast(1);
    EXPECT_EQ(g->disorgFlag, 0);

    // Once entertained it can: the counter was already past its limit.
    g->creativity = 10000;
    fast(1);
    EXPECT_TRUE(g->btnEntertainSwarmElement->button.usable);
    g->btnEntertainSwarmElement->button.tap();
    EXPECT_EQ(g->boredomFlag, 0);
    EXPECT_EQ(g->creativity, 0);
    EXPECT_EQ(g->entertainCost, 20000);
    EXPECT_FALSE(g->btnEntertainSwarmElement->visible);
    g->availableMatter = 1;
    fast(1);
    EXPECT_EQ(g->disorgFlag, 1);
    EXPECT_EQ(text(g->swarmStatusElement), "Disorganized");
    EXPECT_EQ(text(g->synchCostElement), "5,000 yomi");
    EXPECT_EQ(countLog("Imbalance between Harvester and Wire Drone levels has disorganized the Swarm"), 1);
    // ...and a disorganized one does not become bored.
    g->availableMatter = 0;
    g->boredomLevel = 40000;
    fast(1);
    EXPECT_EQ(g->boredomFlag, 0);
}

TEST_F(Swarm, TheBalanceOfTheTwoKinds) {
    struct Case {
        double harvesters, wireDrones, counterBefore, counterAfter;
    };
    const Case cases[] = {
        {1, 2, 50, 50},            // exactly 1.5: neither rises nor falls
        {2, 2, 50, 49.99},         // balanced: falls
        {2, 2, 1, 1},              // ...but not below 1
        {1, 10, 50, 50 + 5.5e-4},  // 11 / 2 = 5.5: rises by a ten-thousandth of the ratio
        {0, 500, 50, 50.01},       // at most a hundredth a step
    };
    for (const Case& c : cases) {
        g->harvesterLevel = c.harvesters;
        g->wireDroneLevel = c.wireDrones;
        g->disorgCounter = c.counterBefore;
        g->updateSwarm();
        EXPECT_DOUBLE_EQ(g->disorgCounter, c.counterAfter) << c.harvesters << " and " << c.wireDrones;
    }
}

TEST_F(Swarm, TheCuresAreOnlyPaidWithWhatTheyCost) {
    g->disorgFlag = 1;
    g->yomi = 4999;
    g->synchSwarm();  // two taps in one frame would get here with nothing left
    EXPECT_EQ(g->disorgFlag, 1);
    EXPECT_EQ(g->yomi, 4999);
    g->yomi = 5000;
    g->disorgCounter = 120;
    g->synchSwarm();
    EXPECT_EQ(g->yomi, 0);
    EXPECT_EQ(g->disorgFlag, 0);
    EXPECT_EQ(g->disorgCounter, 0);
    EXPECT_EQ(g->synchCost, 5000);
    g->synchSwarm();
    EXPECT_EQ(g->yomi, 0);

    g->boredomFlag = 1;
    g->creativity = 9999;
    g->entertainSwarm();
    EXPECT_EQ(g->boredomFlag, 1);
    EXPECT_EQ(g->creativity, 9999);
}

TEST_F(Swarm, TheStatusTheSwarmShows) {
    struct Case {
        const char* name;
        double drones, swarmFlag, spaceFlag;
        double status;
        const char* text;
    };
    const Case cases[] = {
        {"active", 10, 1, 0, 0, "Active"},
        {"one drone", 1, 1, 0, 8, "Lonely"},
        {"no drones keep the text before", 0, 1, 0, 7, "Lonely"},
        {"in space, until the swarm is rebooted", 10, 1, 1, 9, "NO RESPONSE..."},
        {"without swarm computing", 10, 0, 0, 6, "Sleeping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->harvesterLevel = c.drones;
        g->wireDroneLevel = 0;
        g->swarmFlag = c.swarmFlag;
        g->spaceFlag = c.spaceFlag;
        fast(1);
        EXPECT_EQ(g->swarmStatus, c.status);
        EXPECT_EQ(text(g->swarmStatusElement), c.text);
    }
    g->projectList->project130->flag = 1;
    g->swarmFlag = 1;
    g->spaceFlag = 1;
    g->harvesterLevel = 10;
    fast(1);
    EXPECT_EQ(g->swarmStatus, 0);
}

}  // namespace
