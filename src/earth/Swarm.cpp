// The swarm: the harvester and wire drones together. Once swarm computing is on, the slider gives
// part of their effort to thought, which adds up to gifts of computing capacity, spent on
// processors and memory. With nothing left to harvest the swarm grows bored, and with the two
// kinds out of balance disorganized; either stops the gifts until it is cured.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

namespace {

using platform::ui::Object;

constexpr double kBoredAfter = 30000;    // steps with nothing to harvest
constexpr double kDisorganizedAt = 100;  // the imbalance counter's limit
constexpr double kBalanced = 1.5;        // the largest ratio of the two kinds' counts that is balanced
constexpr std::string_view kNoGift = "Next gift in: Infinity hours";

bool bought(const Project* p) {
    return p && p->flag == 1;
}

// A cure's button and its price: shown while the swarm needs it, usable while it can be paid.
void showCure(Object* button, Object* cost, bool needed, bool affordable, double price,
              std::string_view unit) {
    for (Object* e : {button, cost})
        if (e) e->visible = needed;
    if (!needed) return;
    if (button) button->button.usable = affordable;
    if (cost) cost->text.setNumber(format::appendWithCommas, price, 0, {}, unit);
}

void hideCure(Object* button, Object* cost) {
    for (Object* e : {button, cost})
        if (e) e->visible = false;
}

}  // namespace

void GameController::SwarmSliderAdjust() {
    if (swarmSliderDivElement) sliderPos = double(swarmSliderDivElement->slider.value() * 200.0f);
}

void GameController::updateSwarm() {
    if (swarmGifts < 0 || std::isnan(swarmGifts)) swarmGifts = 0;
    if (swarmFlag == 1) SwarmSliderAdjust();

    const double drones = harvesterLevel + wireDroneLevel;
    if (availableMatter == 0 && drones >= 1)
        boredomLevel += 1;
    else if (availableMatter > 0 && boredomLevel > 0)
        boredomLevel -= 1;
    const double ratio =
        std::max(harvesterLevel + 1, wireDroneLevel + 1) / std::min(harvesterLevel + 1, wireDroneLevel + 1);
    if (ratio < kBalanced && disorgCounter > 1)
        disorgCounter -= 0.01;
    else if (ratio > kBalanced)
        disorgCounter += std::min(ratio / 10000, 0.01);

    // A bored swarm cannot become disorganized, nor a disorganized one bored.
    const bool shows = writesScreen();
    if (boredomLevel >= kBoredAfter && disorgFlag != 1) {
        boredomFlag = 1;
        if (boredomMsg == 0) {
            displayMessage("No matter to harvest. Inactivity has caused the Swarm to become bored");
            boredomMsg = 1;
        }
    }
    if (boredomFlag == 1) swarmStatusText_ = "Bored";
    if (shows)
        showCure(btnEntertainSwarmElement, swarmEntertainCostElement, boredomFlag == 1,
                 entertainCost <= creativity, entertainCost, " creat");
    if (disorgCounter >= kDisorganizedAt && boredomFlag != 1) {
        disorgFlag = 1;
        if (disorgMsg == 0) {
            displayMessage("Imbalance between Harvester and Wire Drone levels has disorganized the Swarm");
            disorgMsg = 1;
        }
    }
    if (disorgFlag == 1) swarmStatusText_ = "Disorganized";
    if (shows)
        showCure(btnSynchSwarmElement, synchCostElement, disorgFlag == 1, synchCost <= yomi, synchCost,
                 " yomi");

    const double size = std::floor(drones);
    const bool computing = projectList && bought(projectList->project126);
    auto writeGifts = [this, computing] {
        if (!swarmGiftsElement) return;
        if (computing)
            swarmGiftsElement->text.setNumber(format::appendWithCommas, swarmGifts, 0);
        else
            swarmGiftsElement->text.set("");
    };
    if (shows) {
        if (swarmSizeElement) swarmSizeElement->text.setNumber(format::appendCruncher, size, 2);
        writeGifts();
    }

    if (giftCountdown <= 0) {
        double gift = std::nearbyint(std::log10(size) * sliderPos / 100);
        // No drones and no thought make log10(0) × 0, which is no number: a gift is at least 1.
        if (!(std::isfinite(gift) && gift > 0)) gift = 1;
        nextGift = gift;
        swarmGifts += gift;
        if (shows) {
            writeGifts();
            // The gifts' row: its label beside the number.
            Object* row = swarmGiftsElement ? swarmGiftsElement->parent() : nullptr;
            if (Object* label = row ? row->child("Label") : nullptr) label->text.set("Swarm Gifts:");
        }
        if (milestoneFlag < 15)
            displayMessage("The swarm has generated a gift of " + format::plain(gift) +
                           " additional computational capacity");
        giftBits = 0;
        // Counted down again from a whole period: otherwise a swarm that stops being active at
        // once would give a gift in every step.
        giftCountdown = giftPeriod;
    }

    double status = powMod == 0 ? 6 : 0;
    if (spaceFlag == 1 && !(projectList && bought(projectList->project130))) status = 9;
    if (size == 0) status = 7;
    if (size == 1) status = 8;
    swarmStatus = status;

    bool counting = false;
    if (swarmFlag == 0) {
        swarmStatus = boredomFlag == 1 ? 3 : 6;
    } else if (boredomFlag == 1) {
        swarmStatus = 3;
    } else if (status == 0 && disorgFlag != 1) {
        const double rate = std::log(size) * (sliderPos / 100) * double(artifacts().swarmMult);
        giftBits += rate;
        giftBitGenerationRate = rate;
        giftCountdown = (giftPeriod - giftBits) / rate;
        swarmStatusText_ = "Active";
        counting = std::isfinite(giftCountdown);
    }
    if (swarmStatus == 6) swarmStatusText_ = "Sleeping";
    if (swarmStatus == 8) swarmStatusText_ = "Lonely";
    if (swarmStatus == 9) swarmStatusText_ = "NO RESPONSE...";

    if (!shows) return;
    if (swarmStatusElement) swarmStatusElement->text.set(swarmStatusText_);
    if (giftCountdownElement) {
        if (counting)
            giftCountdownElement->text.setNumber(format::appendDuration, giftCountdown, 0, "Next gift in: ");
        else
            giftCountdownElement->text.set(kNoGift);
    }
}

void GameController::synchSwarm() {
    // Two taps in one frame must not pay twice what only one can.
    if (!(synchCost <= yomi)) return;
    yomi -= synchCost;
    UpdateYomiDisplay();
    disorgMsg = 0;
    disorgCounter = 0;
    disorgFlag = 0;
    hideCure(btnSynchSwarmElement, synchCostElement);
}

void GameController::entertainSwarm() {
    if (!(entertainCost <= creativity)) return;
    boredomLevel = 0;
    boredomMsg = 0;
    boredomFlag = 0;
    creativity -= entertainCost;
    entertainCost += 10000;
    hideCure(btnEntertainSwarmElement, swarmEntertainCostElement);
}
