// Which buttons a player may press, and how a button looks in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/GameFixture.h"
#include "projects/ProjectList.h"
#include "view/ButtonBehavior.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

namespace {

using platform::ui::Object;

// The tests write fields of the game directly, let the game step with fast(1), and then read the
// usable flag that the rules left on the platform button. The step between change and check
// matters, because the flag is recomputed by the step and not by the assignment. Expectations
// therefore describe the state after the last step, and a check placed straight after an
// assignment would see the older state.
class Buttons : public GameFixture {
  protected:
    // Accepts a text element as well as a button, since buttonObjectOf finds the button that
    // belongs to it. EXPECT_NE records a failure but does not leave the function, so the null test
    // in the return is what prevents the dereference. A missing button thus fails the test even
    // where the caller expects false.
    bool usable(Object* element) {
        Object* b = buttonObjectOf(element);
        EXPECT_NE(b, nullptr);
        return b && b->button.usable;
    }
    // The column holds whole rows, not the text elements inside them, so the element is first
    // turned into its row by masterOf. Searching for the element itself would miss it.
    bool inColumnA(Object* element) {
        const auto& column = g->objectController->columnA;
        return std::find(column.begin(), column.end(), masterOf(element)) != column.end();
    }
};

TEST_F(Buttons, FreshGameOnlyMakesClips) {
    fast(1);
    EXPECT_TRUE(usable(g->btnMakePaperclipElement));
    EXPECT_FALSE(usable(g->btnBuyWireElement));
    EXPECT_FALSE(usable(g->btnMakeClipperElement));
    EXPECT_FALSE(usable(g->btnExpandMarketingelement));
    // Trust 2 is not more than one processor and one memory.
    EXPECT_FALSE(usable(g->processorsElement));
    EXPECT_FALSE(usable(g->memoryElement));
    EXPECT_EQ(g->trustElement->text.str(), "2");
    // The step must not have revealed the AutoClippers yet; the next test shows what sets this
    // flag.
    EXPECT_EQ(g->autoClipperFlag, 0);
}

TEST_F(Buttons, FirstFiveDollarsRevealTheAutoClippersWithTheMilestone) {
    g->unsoldClips = 100;
    g->sellClips(20);  // 20 clips at $0.25
    // The exact comparison holds because 0.25 has an exact binary form: 20 * 0.25 is 5 without
    // rounding. It is an ASSERT because the reveal below depends on this balance.
    ASSERT_EQ(g->funds, 5);
    // Selling alone does not reveal the row; the step that follows does.
    EXPECT_FALSE(inColumnA(g->autoClipperDivElement));
    fast(1);
    EXPECT_EQ(g->autoClipperFlag, 1);
    EXPECT_EQ(countLog("AutoClippers available for purchase"), 1);
    EXPECT_TRUE(inColumnA(g->autoClipperDivElement));
    EXPECT_TRUE(inColumnA(g->clipperCostElement));
    // The reveal leaves one entry in this list, which the end of the test uses to prove that it
    // did not happen again.
    EXPECT_EQ(g->objectController->listOfAllDisplayCalls, (std::vector<int32_t>{8}));
    EXPECT_TRUE(usable(g->btnMakeClipperElement));
    EXPECT_FALSE(usable(g->btnBuyWireElement)) << "a spool is $20";
    EXPECT_EQ(g->autoClipperDivElement->text.str(), "") << "the count is written from the next step on";
    fast(1);
    EXPECT_EQ(g->autoClipperDivElement->text.str(), "0");

    // A tap buys one; the count is shown and the button follows the new price.
    buttonObjectOf(g->btnMakeClipperElement)->button.tap();
    // The tap takes effect at once, while the shown count and the button state wait for the next
    // step.
    EXPECT_EQ(g->clipmakerLevel, 1);
    fast(1);
    EXPECT_EQ(g->autoClipperDivElement->text.str(), "1");
    EXPECT_FALSE(usable(g->btnMakeClipperElement));
    // With money available again the step could take the balance for a first milestone, so the
    // list must still hold its single entry afterwards.
    g->funds = 100;
    fast(1);
    EXPECT_EQ(g->objectController->listOfAllDisplayCalls.size(), 1u) << "revealed once";
}

// One row of the price table. The pointers to members let one loop read and write the live game,
// so a price is looked up when it is needed rather than copied when the table is built.
struct PriceCase {
    const char* what;
    Object* GameController::*button;
    double GameController::*price;
    double GameController::*balance;
    // True where a balance equal to the price is enough, false where the balance must be greater
    // than the price.
    bool usableAtExactPrice;
};

TEST_F(Buttons, PriceButtonsFollowTheBalance) {
    // The MegaClipper row needs this flag, because the step does not touch that button while the
    // flag is 0, as the end of the test shows.
    g->megaClipperFlag = 1;
    const PriceCase cases[] = {
        {"wire", &GameController::btnBuyWireElement, &GameController::wireCost, &GameController::funds, true},
        {"AutoClipper", &GameController::btnMakeClipperElement, &GameController::clipperCost,
         &GameController::funds, true},
        {"MegaClipper", &GameController::btnMakeMegaClipperElement, &GameController::megaClipperCost,
         &GameController::funds, true},
        {"investment upgrade", &GameController::btnImproveInvestmentsElement,
         &GameController::investUpgradeCost, &GameController::yomi, true},
        {"max trust", &GameController::btnIncreaseMaxTrustElement, &GameController::maxTrustCost,
         &GameController::honor, true},
        // The launch needs one clip more than the price, and so does its button.
        {"probe", &GameController::btnMakeProbe, &GameController::probeCost, &GameController::unusedClips,
         false},
        {"solar farm", &GameController::btnMakeFarmElement, &GameController::farmCost,
         &GameController::unusedClips, true},
        {"battery", &GameController::btnMakeBatteryElement, &GameController::batteryCost,
         &GameController::unusedClips, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Just under the price in relative terms: a price of 20 gives a balance lower by
        // 0.00000002. This needs a price above zero, since at 0 both balances would be the same
        // and the two checks would contradict each other.
        g->*(c.balance) = g->*(c.price) * (1 - 1e-9);
        fast(1);
        EXPECT_FALSE(usable(g->*(c.button)));
        // The price is assigned, not calculated, so that the balance equals it exactly and the
        // check separates "at least" from "more than".
        g->*(c.balance) = g->*(c.price);
        fast(1);
        EXPECT_EQ(usable(g->*(c.button)), c.usableAtExactPrice);
        // Clearing the balance matters for the last check of this test. The steps of the later
        // cases then see funds of 0 and turn the MegaClipper button off again; with the money left
        // in place it would still be usable when the flag is cleared.
        g->*(c.balance) = 0;
    }
    // Without the MegaClipper project the button is left as it is.
    g->megaClipperFlag = 0;
    // Plenty of money, so that an unusable button can be put down to the flag and not to the
    // balance.
    g->funds = 1e9;
    fast(1);
    EXPECT_FALSE(usable(g->btnMakeMegaClipperElement));
}

TEST_F(Buttons, MarketingAndTheLastInchOfWire) {
    // Exactly the price, which is enough for marketing.
    g->funds = g->GetMarketingCost();
    fast(1);
    EXPECT_TRUE(usable(g->btnExpandMarketingelement));
    // The clip button depends on wire, the marketing button on funds, so both are emptied before
    // the one step.
    g->wire = 0;
    g->funds = 0;
    fast(1);
    EXPECT_FALSE(usable(g->btnMakePaperclipElement));
    EXPECT_FALSE(usable(g->btnExpandMarketingelement));
}

TEST_F(Buttons, ProcessorsAndMemoryNeedSpareTrustOrGifts) {
    // One processor and one memory use 2 of the trust, so 3 leaves one to spend.
    g->trust = 3;
    fast(1);
    EXPECT_TRUE(usable(g->processorsElement));
    EXPECT_TRUE(usable(g->memoryElement));
    buttonObjectOf(g->memoryElement)->button.tap();
    EXPECT_EQ(g->memory, 2);
    fast(1);
    // The tap brought the sum to 1 + 2 = 3, which trust 3 no longer exceeds. One purchase
    // therefore closes both buttons.
    EXPECT_FALSE(usable(g->processorsElement));
    // After the hypnodrones: gifts instead of trust.
    g->humanFlag = 0;
    // Trust is 0 against 3 already used, so the usable button below can come from the gift alone.
    g->trust = 0;
    g->swarmGifts = 1;
    fast(1);
    EXPECT_TRUE(usable(g->memoryElement));
}

// Runs every row button through the same two balances, one step of a double below its price and
// exactly at it, and then checks the buttons that take machines apart.
TEST_F(Buttons, PowerAndDroneRowsFollowTheirPrices) {
    using Price = double (*)(const GameController&);
    // The buttons are looked up by name inside their row, because several rows use the same names,
    // such as plus10.
    struct Case {
        Object* GameController::*row;
        const char* button;
        // A function rather than a field, since the price of 10, 100 or 1000 machines comes from a
        // call on the game. The lambdas capture nothing, which is what lets them convert to this
        // plain function pointer.
        Price price;
    };
    const Case cases[] = {
        {&GameController::farmUpDown, "plus10",
         [](const GameController& game) { return game.GetCostForFarms(10); }},
        {&GameController::farmUpDown, "plus100",
         [](const GameController& game) { return game.GetCostForFarms(100); }},
        {&GameController::batteryUpDown, "plus10",
         [](const GameController& game) { return game.GetCostForBatteries(10); }},
        {&GameController::batteryUpDown, "plus100",
         [](const GameController& game) { return game.GetCostForBatteries(100); }},
        {&GameController::wireDroneDivElement, "produce",
         [](const GameController& game) { return game.wireDroneCost; }},
        {&GameController::wireDroneDivElement, "plus10",
         [](const GameController& game) { return game.GetCostForWireDrones(10); }},
        {&GameController::wireDroneDivElement, "plus100",
         [](const GameController& game) { return game.GetCostForWireDrones(100); }},
        {&GameController::wireDroneDivElement, "plus1k",
         [](const GameController& game) { return game.GetCostForWireDrones(1000); }},
        {&GameController::harvesterDivElement, "produce",
         [](const GameController& game) { return game.harvesterCost; }},
        {&GameController::harvesterDivElement, "plus10",
         [](const GameController& game) { return game.GetCostForHarvesterDrones(10); }},
        {&GameController::harvesterDivElement, "plus100",
         [](const GameController& game) { return game.GetCostForHarvesterDrones(100); }},
        {&GameController::harvesterDivElement, "plus1k",
         [](const GameController& game) { return game.GetCostForHarvesterDrones(1000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string((g->*(c.row))->name()) + " " + c.button);
        Object* button = (g->*(c.row))->find(c.button);
        // Must stop the test here, as the button is dereferenced below.
        ASSERT_NE(button, nullptr);
        // Read once for both checks. Nothing is bought in the loop, so the machine levels behind
        // the price stay as they are.
        const double price = c.price(*g);
        // The largest double below the price. With a gap this small the button rule must arrive at
        // the very same value as the price function, down to the last bit.
        g->unusedClips = std::nextafter(price, 0.0);
        fast(1);
        EXPECT_FALSE(button->button.usable);
        g->unusedClips = price;
        fast(1);
        EXPECT_TRUE(button->button.usable);
    }
    // Taking machines apart needs machines.
    g->unusedClips = 0;
    fast(1);
    for (Object* row : {g->wireDroneDivElement, g->harvesterDivElement})
        EXPECT_FALSE(row->find("disassemble")->button.usable);
    EXPECT_FALSE(usable(g->btnFarmRebootElement));
    EXPECT_FALSE(usable(g->btnBatteryRebootElement));
    // One drone is enough to enable disassembly.
    g->wireDroneLevel = 1;
    g->harvesterLevel = 1;
    g->farmLevel = 2;
    g->batteryLevel = 3;
    fast(1);
    for (Object* row : {g->wireDroneDivElement, g->harvesterDivElement})
        EXPECT_TRUE(row->find("disassemble")->button.usable);
    EXPECT_TRUE(usable(g->btnFarmRebootElement));
    EXPECT_TRUE(usable(g->btnBatteryRebootElement));
}

TEST_F(Buttons, ProbeDesignPointsLimitTheRaiseButtons) {
    Object* const raises[] = {g->btnRaiseProbeSpeedElement, g->btnRaiseProbeNavElement,
                              g->btnRaiseProbeRepElement,   g->btnRaiseProbeHazElement,
                              g->btnRaiseProbeFacElement,   g->btnRaiseProbeHarvElement,
                              g->btnRaiseProbeWireElement,  g->btnRaiseProbeCombatElement};
    // Speed 1, nav 1 and combat 1 add up to 3, so the whole probe trust is spent and no raise
    // button may be usable.
    g->probeTrust = 3;
    g->probeSpeed = 1.0f;
    g->probeNav = 1;
    g->probeCombat = 1;
    fast(1);
    // The step adds up the used trust from the design fields; the test never writes it.
    EXPECT_EQ(g->probeUsedTrust, 3);
    for (Object* raise : raises) EXPECT_FALSE(raise->button.usable) << raise->name();
    EXPECT_TRUE(g->btnLowerProbeSpeedElement->button.usable);
    EXPECT_TRUE(g->btnLowerProbeCombatElement->button.usable);
    // Lowering needs a point in that very property, and this one has none.
    EXPECT_FALSE(g->btnLowerProbeRepElement->button.usable);
    // The sum falls to 2 against a trust of 3, and the one free point enables all eight raise
    // buttons, since it may go to any property.
    g->probeNav = 0;  // one point taken back
    fast(1);
    EXPECT_EQ(g->probeUsedTrust, 2);
    for (Object* raise : raises) EXPECT_TRUE(raise->button.usable) << raise->name();
    EXPECT_FALSE(g->btnLowerProbeNavElement->button.usable);

    // More probe trust: for yomi, and only up to the maximum.
    g->yomi = g->probeTrustCost;
    fast(1);
    EXPECT_TRUE(g->btnIncreaseProbeTrustElement->button.usable);
    // The yomi is not spent, so the maximum is what has to block the button here.
    g->probeTrust = g->maxTrust;
    fast(1);
    EXPECT_FALSE(g->btnIncreaseProbeTrustElement->button.usable);
}

// Leftover texts and a visible panel are planted first, so that the checks prove the step clears
// them and not merely that they started out empty.
TEST_F(Buttons, PanelsOfUnboughtProjectsStayEmpty) {
    g->swarmGiftsElement->text.set("3");
    g->honorDisplayElement->text.set("Honor: 12");
    g->increaseMaxTrustDivElement->visible = true;
    fast(1);
    EXPECT_EQ(g->swarmGiftsElement->text.str(), "");
    // The label of the row has to go as well, or a caption without a number would remain.
    EXPECT_EQ(worldObjectOf(masterOf(g->swarmGiftsElement))->myLabel->text.str(), "");
    EXPECT_EQ(g->honorDisplayElement->text.str(), "");
    EXPECT_FALSE(g->increaseMaxTrustDivElement->visible);
}

TEST_F(Buttons, PanelsOfBoughtProjects) {
    // The flags are set directly, which marks the projects as bought without paying for them or
    // running their effects.
    g->projectList->project126->flag = 1;  // swarm computing
    g->projectList->project121->flag = 1;  // named battles
    g->projectList->project45->flag = 1;   // clip factories
    g->swarmGiftsElement->text.set("3");
    g->honorDisplayElement->text.set("Honor: 12");
    fast(1);
    // The planted texts survive, so with the projects bought this step neither blanks nor rewrites
    // them.
    EXPECT_EQ(g->swarmGiftsElement->text.str(), "3");
    EXPECT_EQ(g->honorDisplayElement->text.str(), "Honor: 12");
    EXPECT_TRUE(g->increaseMaxTrustDivElement->visible);

    // No factory to take apart and no clips to build one with.
    EXPECT_FALSE(g->btnFactoryRebootElement->button.usable);
    EXPECT_FALSE(g->btnMakeFactoryElement->button.usable);
    g->factoryLevel = 1;
    g->unusedClips = g->factoryCost;
    fast(1);
    EXPECT_TRUE(g->btnFactoryRebootElement->button.usable);
    EXPECT_TRUE(g->btnMakeFactoryElement->button.usable);
}

TEST_F(Buttons, TournamentControls) {
    // One short of the 1000 operations that enable the button below.
    g->operations = 999;
    fast(1);
    EXPECT_FALSE(g->btnNewTournamentElement->button.usable);
    g->compFlag = 0;
    g->operations = 1000;
    // Switched off by hand, so that a usable picker afterwards must be the work of the step.
    g->stratPickerElement->dropdown.usable = false;
    fast(1);
    EXPECT_TRUE(g->btnNewTournamentElement->button.usable);
    EXPECT_TRUE(g->stratPickerElement->dropdown.usable);
    g->tourneyInProg = 1;
    g->stratPickerElement->dropdown.usable = false;
    fast(1);
    EXPECT_FALSE(g->btnNewTournamentElement->button.usable);
    EXPECT_FALSE(g->stratPickerElement->dropdown.usable) << "never made unusable here, nor usable mid-game";

    g->autoTourneyFlag = 1;
    // The shown word follows the status, 0 as OFF and 1 as ON, and is written by the step.
    g->autoTourneyStatus = 0;
    fast(1);
    EXPECT_EQ(g->autoTourneyStatusElement->text.str(), "OFF");
    g->autoTourneyStatus = 1;
    fast(1);
    EXPECT_EQ(g->autoTourneyStatusElement->text.str(), "ON");
}

TEST_F(Buttons, RedrawnFramesAndEverySaveUpdateTheButtonsToo) {
    g->wire = 0;
    g->initialized = false;  // even before the game has begun
    // Asks for a redraw, which makes update(0) refresh the buttons although no time passes and the
    // game has not begun.
    g->vertUpdate = 1;
    g->update(0);
    EXPECT_FALSE(usable(g->btnMakePaperclipElement));
    g->wire = 5;
    // The new wire goes unnoticed for 24 slow steps and is picked up on the 25th, so the button
    // may lag behind the game by that much.
    slow(24);
    EXPECT_FALSE(usable(g->btnMakePaperclipElement));
    slow(1);
    EXPECT_TRUE(usable(g->btnMakePaperclipElement));
}

// Drives the look of one button by hand, without a game: the tests call start, update and the
// pointer handlers themselves and read the colours and sprites from the object.
class ButtonLooks : public ::testing::Test {
  protected:
    ButtonLooks() {
        // The look changes text, button and image, so the object gets all three parts before the
        // behaviour is added.
        object.hasText = object.hasButton = object.hasImage = true;
        object.image.sprite = object.button.unpressedSprite;
        look = &object.add<buttonBehavior>();
    }
    Object object{"button"};
    buttonBehavior* look = nullptr;
};

TEST_F(ButtonLooks, PressedUsableAndUnusable) {
    look->start();
    EXPECT_EQ(look->myButton, &object.button);
    look->pointerDown({});
    EXPECT_EQ(object.text.color, (platform::ui::Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(object.image.sprite, "button_pressed");
    look->pointerUp({});
    EXPECT_EQ(object.text.color, platform::ui::kBlack);
    EXPECT_EQ(object.image.sprite, "button");

    object.button.usable = false;
    // Clearing the flag changes nothing on screen by itself; update notices the difference and
    // redraws.
    look->update(0.016f);
    EXPECT_FALSE(object.button.outline);
    EXPECT_EQ(object.text.color, (platform::ui::Color{0.4f, 0.4f, 0.4f, 1}));
    // An unusable button does not react to the pointer.
    look->pointerDown({});
    EXPECT_EQ(object.text.color, (platform::ui::Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(object.image.sprite, "button");
    look->pointerUp({});
    EXPECT_EQ(object.image.sprite, "button");

    // Only a change of state is drawn.
    object.text.color = platform::ui::kWhite;
    look->update(0.016f);
    EXPECT_EQ(object.text.color, platform::ui::kWhite);
    object.button.usable = true;
    look->update(0.016f);
    EXPECT_TRUE(object.button.outline);
    EXPECT_EQ(object.text.color, platform::ui::kBlack);
    EXPECT_TRUE(look->outlineIsOn);
}

TEST_F(Buttons, EveryButtonOfTheScreenHasItsLook) {
    Object* const samples[] = {g->btnMakePaperclipElement, buttonObjectOf(g->btnMakeClipperElement),
                               g->btnQcomputeElement, g->btnNewTournamentElement};
    for (Object* b : samples) EXPECT_NE(b->get<buttonBehavior>(), nullptr) << b->name();
    // On screen, the frames draw the unusable look of the greyed wire button (the screen's
    // components run before the game's steps, so the look follows one frame later).
    engine->frame(0.016f);
    engine->frame(0.016f);
    // A fresh game has no funds for the $20 spool, so this button is sure to be unusable.
    Object* wire = buttonObjectOf(g->btnBuyWireElement);
    ASSERT_TRUE(wire->shown());
    EXPECT_FALSE(wire->button.outline);
    EXPECT_EQ(wire->text.color, buttonBehavior::kUnusableText);
}

}  // namespace
