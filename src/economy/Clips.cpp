// Making clips, selling them, the price buttons, marketing and demand.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "economy/ClipLabel.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

constexpr std::string_view kClipPrefix = ORVANDEL_CLIP_LABEL;
constexpr int kTenfoldClipsArtifact = 49;  // its activation multiplies the clips by ten

void setCommas0(platform::ui::Object* e, double value, std::string_view prefix = {},
                std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendWithCommas, value, 0, prefix, suffix);
}

}  // namespace

void GameController::ClickMakePaperclip() {
    clipClick(1);
}

void GameController::clipClick(double number) {
    if (dismantle >= 4) finalClips += 1;
    if (wire >= 0) {
        // Never less than nothing, whatever is asked for (a power factor below zero would).
        const double amount = std::max(0.0, wire < number ? wire : number);
        wire -= amount;
        unsoldClips += amount;
        clips += amount;
        unusedClips += amount;
        if (!writesScreen()) return;
        if (dismantle < 1 && humanFlag == 0) {
            if (transWireElement) transWireElement->text.setNumber(format::appendCruncher, wire, 2);
            if (nanoWireElement)
                nanoWireElement->text.setNumber(format::appendCruncher, wire, 2, {}, " inches");
        }
        if (milestoneFlag < 15) setCommas0(clipsElement, clips, kClipPrefix);
        UpdateWire();
        setCommas0(unsoldClipsElement, unsoldClips);
    }
    // The whole inches left, in the unit the dismantling shows them in.
    if (dismantle >= 4 && writesScreen()) setCommas0(transWireElement, wire, {}, " inches");
}

void GameController::SetClipText(const std::string& text) {
    if (clipsElement) clipsElement->text.set(std::string(kClipPrefix) + text);
}

void GameController::sellClips(double clipsDemanded) {
    if (!(unsoldClips > 0)) return;
    double revenue;
    if (unsoldClips < clipsDemanded) {
        // The inventory runs out; funds keep their fractions of a cent here.
        clipsSold += unsoldClips;
        revenue = std::floor(unsoldClips * margin * 1000) / 1000;
        funds = funds + revenue;
        unsoldClips = 0;
    } else {
        clipsSold += clipsDemanded;
        revenue = std::floor(margin * clipsDemanded * 1000) / 1000;
        unsoldClips -= clipsDemanded;
        funds = std::floor((revenue + funds) * 100) / 100;
    }
    transaction = revenue;
    income += revenue;
}

void GameController::raisePrice() {
    margin = std::nearbyint((margin + 0.01) * 100) / 100;
    UpdateMargin();
    UpdateDemand();
}

void GameController::lowerPrice() {
    if (!(margin >= 0.01)) return;
    const double lowered = std::nearbyint((margin - 0.01) * 100) / 100;
    // A price of nothing would make demand infinite: one cent is the floor.
    if (lowered < 0.01) return;
    margin = lowered;
    UpdateMargin();
    UpdateDemand();
}

void GameController::UpdateMargin() {
    if (marginElement) marginElement->text.setNumber(format::appendWithCommas, margin, 2, "$");
}

void GameController::UpdateDemand() {
    setCommas0(demandElement, demand * 10, {}, "%");
}

void GameController::calculateDemand() {
    // The level changes only on a purchase; the power is kept for it rather than made every step.
    if (!(marketingPowLevel_ == marketingLvl)) {
        marketingPowLevel_ = marketingLvl;
        marketingPow_ = std::pow(1.1, marketingLvl - 1);
    }
    marketing = marketingPow_;
    const double d = demandBoost * (marketingEffectiveness * (marketing * (0.8 / margin)));
    demand = d + prestigeU * (d / 10);
}

double GameController::GetMarketingCost() const {
    const float mult = artifacts().marketingCostMult;
    const double exponent = marketingLvl - 1;
    // A whole power of two is exact either way; ldexp spares the step's pow.
    const double power = exponent == std::floor(exponent) && std::fabs(exponent) < 1000
                             ? std::ldexp(1.0, int(exponent))
                             : std::pow(2.0, exponent);
    return power * 100 / double(mult);
}

void GameController::buyAds() {
    const double price = GetMarketingCost();
    if (!(price <= funds)) return;
    marketingLvl += 1;
    funds -= price;
    if (adCostElement) adCostElement->text.setNumber(format::appendWithCommas, GetMarketingCost(), 2);
    UpdateStockMoneys();
    setCommas0(marketingLvlElement, marketingLvl);
}

void GameController::doubleDaradevodu() {
    if (doublePaperclipHappened) return;
    doublePaperclipHappened = true;
    const double c = clips;
    unsoldClips += 9 * c;
    unusedClips += 9 * c;
    clips = 10 * c;
    displayMessage(artifacts().GetArtifactName(kTenfoldClipsArtifact) + " activated, Paperclip count 10x");
}
