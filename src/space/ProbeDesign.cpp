// The probe design: trust points bought with yomi up to a maximum that honor raises, shared out
// over eight design values, and the launch of probes by hand.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

namespace {

// A raise spends a free point at once, so two raises within one fast step cannot both pass.
template <class T>
bool raise(GameController& g, T& value) {
    // The test refuses once every trust point is in use: with 4 of 5 spent one raise passes and
    // brings it to 5, and the next returns false with nothing changed, so callers leave their text
    // alone.
    if (!(g.probeUsedTrust < g.probeTrust)) return false;
    value += 1;
    g.probeUsedTrust += 1;
    return true;
}

template <class T>
bool lower(GameController& g, T& value) {
    // A value at zero has no point to give back. Otherwise the point returns to the free ones at
    // once, so another value can be raised with it straight away.
    if (!(value > 0)) return false;
    value -= 1;
    g.probeUsedTrust -= 1;
    return true;
}

// A design value with its artifact bonus, written plainly.
void showValue(platform::ui::Object* e, double value, float bonus) {
    // The artifact bonus is added for the text alone; the design value itself holds nothing but
    // the points spent on it, which keeps countProbeDesignPoints right. A null element is skipped.
    if (e) e->text.setNumber(format::appendPlain, value + double(bonus), 0);
}

}  // namespace

// Rebuilds the total from the eight design values instead of trusting the running count that raise
// and lower keep. A ninth design value would have to be added to this sum too.
void GameController::countProbeDesignPoints() {
    probeUsedTrust =
        probeNav + double(probeSpeed) + probeRep + probeHaz + probeFac + probeHarv + probeWire + probeCombat;
}

void GameController::increaseProbeTrust() {
    // A balance equal to the price is enough, but trust already at maxTrust blocks the purchase
    // whatever the balance.
    if (!(yomi >= probeTrustCost && probeTrust < maxTrust)) return;
    yomi -= probeTrustCost;
    UpdateYomiDisplay();
    probeTrust += 1;
    // The next price follows from the trust just reached, so the increment has to come first.
    // Going from 1 to 2 gives 3^1.47 × 500 = 2513.8, floored to 2513. UpdateTrustDisplay comes
    // after both, because it writes the trust and the price.
    probeTrustCost = std::floor(std::pow(probeTrust + 1, 1.47) * 500);
    UpdateTrustDisplay();
    displayMessage("WARNING: Risk of value drift increased");
}

// Exchanges honor for ten more points of room. maxTrustCost is left as it was, so this method asks
// the same price each time; the points themselves must still be bought with yomi.
void GameController::increaseMaxTrust() {
    if (!(honor >= maxTrustCost)) return;
    honor -= maxTrustCost;
    maxTrust += 10;
    UpdateTrustDisplay();
    displayMessage("Maximum trust increased, probe design space expanded");
    UpdateHonorDisplay();
}

void GameController::raiseProbeSpeed() {
    // Speed is single precision, and so is its text.
    if (raise(*this, probeSpeed) && probeSpeedDisplayElement)
        probeSpeedDisplayElement->text.set(format::plainFloat(probeSpeed + artifacts().probeSpeedMult));
}
void GameController::lowerProbeSpeed() {
    // lower stands first in the condition, so the point is given back even while there is no text
    // element to show it.
    if (lower(*this, probeSpeed) && probeSpeedDisplayElement)
        probeSpeedDisplayElement->text.set(format::plainFloat(probeSpeed + artifacts().probeSpeedMult));
}
void GameController::raiseProbeNav() {
    if (raise(*this, probeNav))
        showValue(probeExplorationElement, probeNav, artifacts().probeExplorationMult);
}
void GameController::lowerProbeNav() {
    if (lower(*this, probeNav))
        showValue(probeExplorationElement, probeNav, artifacts().probeExplorationMult);
}
void GameController::raiseProbeRep() {
    if (raise(*this, probeRep)) showValue(probeRepDisplayElement, probeRep, artifacts().probeReplicationMult);
}
void GameController::lowerProbeRep() {
    if (lower(*this, probeRep)) showValue(probeRepDisplayElement, probeRep, artifacts().probeReplicationMult);
}
void GameController::raiseProbeHaz() {
    if (raise(*this, probeHaz)) showValue(probeHazDisplayElement, probeHaz, artifacts().probeHazardMult);
}
void GameController::lowerProbeHaz() {
    if (lower(*this, probeHaz)) showValue(probeHazDisplayElement, probeHaz, artifacts().probeHazardMult);
}
// The three production values have no bonus.
void GameController::raiseProbeFac() {
    if (raise(*this, probeFac)) showValue(probeFacDisplayElement, probeFac, 0);
}
void GameController::lowerProbeFac() {
    if (lower(*this, probeFac)) showValue(probeFacDisplayElement, probeFac, 0);
}
void GameController::raiseProbeHarv() {
    if (raise(*this, probeHarv)) showValue(probeHarvDisplayElement, probeHarv, 0);
}
void GameController::lowerProbeHarv() {
    if (lower(*this, probeHarv)) showValue(probeHarvDisplayElement, probeHarv, 0);
}
void GameController::raiseProbeWire() {
    if (raise(*this, probeWire)) showValue(probeWireDisplayElement, probeWire, 0);
}
void GameController::lowerProbeWire() {
    if (lower(*this, probeWire)) showValue(probeWireDisplayElement, probeWire, 0);
}
void GameController::raiseProbeCombat() {
    // Without the project list or the project, combat counts as not researched. The check comes
    // before raise, so a refusal spends no trust point.
    if (!(projectList && projectList->project131 && projectList->project131->flag == 1)) {
        displayMessage("Research combat capabilities first");
        return;
    }
    if (raise(*this, probeCombat))
        showValue(probeCombatDisplayElement, probeCombat, artifacts().probeCombatMult);
}
// Taking points out needs no research, unlike putting them in.
void GameController::lowerProbeCombat() {
    if (lower(*this, probeCombat))
        showValue(probeCombatDisplayElement, probeCombat, artifacts().probeCombatMult);
}

void GameController::makeProbe() {
    // One clip more than the price is needed: the price itself is not enough.
    if (!(unusedClips > probeCost)) return;
    // The launch is paid in full and counted twice: in probeLaunchLevel, which holds launches by
    // hand, and in probeCount, which spawnProbes also raises for probes born by replication.
    unusedClips -= probeCost;
    probeLaunchLevel += 1;
    probeCount += 1;
    if (probesLaunchedDisplayElement)
        probesLaunchedDisplayElement->text.setNumber(format::appendWithCommas, probeLaunchLevel, 0);
    if (probeCostDisplayElement)
        probeCostDisplayElement->text.setNumber(format::appendCruncher, probeCost, 2, {}, " clips");
}

void GameController::UpdateTrustDisplay() {
    if (probeTrustDisplayElement) {
        // Three numbers in one text: made again only when one of them, or the text, changed.
        platform::ui::Text& text = probeTrustDisplayElement->text;
        // The comparison covers the three numbers, and the version catches a text that was set
        // elsewhere since this method last wrote it.
        const double shown[3] = {probeUsedTrust, probeTrust, maxTrust};
        if (text.version() != trustTextVersion_ || !std::equal(shown, shown + 3, trustShown_)) {
            trustText_.clear();
            format::appendWithCommas(trustText_, probeUsedTrust, 0);
            trustText_ += " / ";
            format::appendWithCommas(trustText_, probeTrust, 0);
            trustText_ += " (";
            format::appendWithCommas(trustText_, maxTrust, 0);
            trustText_ += " Max)";
            text.set(trustText_);
            // Read after the text is set, since setting it may move the version on; an earlier
            // value would make the next call build the text again.
            trustTextVersion_ = text.version();
            std::copy(shown, shown + 3, trustShown_);
        }
    }
    if (probeTrustCostDisplayElement)
        probeTrustCostDisplayElement->text.setNumber(format::appendWithCommas, std::floor(probeTrustCost), 0,
                                                     {}, " yomi");
    if (maxTrustCostDisplay)
        maxTrustCostDisplay->text.setNumber(format::appendWithCommas, std::floor(maxTrustCost), 0, {},
                                            " honor");
}

void GameController::UpdateHonorDisplay() {
    if (honorDisplayElement)
        honorDisplayElement->text.setNumber(format::appendWithCommas, honor, 0, "Honor: ");
}
