// The statistics on screen: the per-step displays, the revenue sampled once a second, and the
// last digits of the clip count during the final dismantling.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "economy/ClipLabel.h"
#include "format/NumberFormat.h"

namespace {

// A double holds only 15 to 17 significant digits, too few for these totals, so the long counts
// are fixed texts and only their last digits are ever computed.
constexpr const char* kFinalMilestone =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,900,000,000,000,000,000,000,000,000,000,000,000,000,000";
constexpr const char* kFinalStage1 =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,999,999,999,999,999,999,999,999,000,000,000,000,000,000";
constexpr const char* kFinalStage2 =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,000,000,000";
constexpr const char* kFinalStage3 =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,900";
// The last hundred clips count up the final digits: these lead the count written plainly.
constexpr const char* kLastUnder10 =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,90";
// One digit shorter than the text above because the count now brings two digits: 42 completes the
// last group as 942.
constexpr const char* kLastUnder100 =
    ORVANDEL_CLIP_LABEL "29,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,9";
constexpr const char* kAllClips =
    ORVANDEL_CLIP_LABEL "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000";
// Past the full total the group is filled with zeros instead: a surplus of 3 ends in 003, and with
// the shorter text below a surplus of 12 ends in 012.
constexpr const char* kBeyondUnder10 =
    ORVANDEL_CLIP_LABEL "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,00";
constexpr const char* kBeyond =
    ORVANDEL_CLIP_LABEL "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,0";
constexpr std::string_view kClipLabel = ORVANDEL_CLIP_LABEL;

using platform::ui::Object;

// A null element is skipped, so callers can pass screen pointers unchecked.
void commas(Object* e, double v, int decimals, std::string_view prefix = {}, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendWithCommas, v, decimals, prefix, suffix);
}
// Two decimals apply only to scaled values: 1500 is written as 1.50 thousand, while 999 stays 999.
void crunched(Object* e, double v, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendCruncher, v, 2, {}, suffix);
}

// Cents, rounded to the nearest with halves to the even neighbour.
double toCents(double v) {
    // The tie rule comes from the default floating-point rounding mode: 0.125 becomes 12.5 cents
    // and then 0.12, while 0.375 becomes 37.5 cents and then 0.38.
    return std::nearbyint(v * 100) / 100;
}

// Below stage 4 the dismantling stage alone picks the text; from stage 4 on finalClips decides.
// The tests run in ascending order, so each branch relies on the earlier ones having failed.
void writeFinalClipCount(GameController& g) {
    Object* count = g.clipsElement;
    std::string_view shortForm = "29.9 septendecillion";
    if (g.dismantle < 1) {
        if (count) count->text.set(kFinalMilestone);
    } else if (g.dismantle < 2) {
        if (count) count->text.set(kFinalStage1);
    } else if (g.dismantle < 3) {
        if (count) count->text.set(kFinalStage2);
    } else if (g.dismantle < 4) {
        if (count) count->text.set(kFinalStage3);
    } else if (g.finalClips < 10) {
        if (count) count->text.setNumber(format::appendPlain, g.finalClips, 0, kLastUnder10);
    } else if (g.finalClips < 100) {
        if (count) count->text.setNumber(format::appendPlain, g.finalClips, 0, kLastUnder100);
    } else if (g.finalClips == 100) {
        if (count) count->text.set(kAllClips);
        shortForm = "30.0 septendecillion";
    } else {
        // The hundred clips already contained in the round total are taken off first, so
        // finalClips 103 adds 3 and 112 adds 12.
        const double v = g.finalClips - 100;
        if (count) count->text.setNumber(format::appendPlain, v, 0, v < 10 ? kBeyondUnder10 : kBeyond);
        shortForm = "30.0 septendecillion";
    }
    if (g.clipCountCrunchedElement) g.clipCountCrunchedElement->text.set(shortForm);
}

}  // namespace

void GameController::updateStats() {
    if (!writesScreen()) return;
    if (milestoneFlag < 15) commas(clipsElement, clips, 0, kClipLabel);
    // This also holds for milestones after 15, as long as dismantling has begun. If both
    // conditions are true, the fixed text is written last and replaces the ordinary count.
    if (milestoneFlag == 15 || dismantle >= 1) writeFinalClipCount(*this);
    // Average production per second since the displays were started, at 100 fast steps a second:
    // 500 clips over 200 steps give 250. Before the first counted step clipRate stands in, which
    // avoids dividing by zero.
    const double rate =
        rateStepsSinceStart_ > 0 ? (clips - clipsAtStart_) * 100 / rateStepsSinceStart_ : clipRate;
    if (humanFlag == 1)
        commas(clipmakerRateElement, rate, 0);
    else
        crunched(clipmakerRateElement, rate);
    crunched(nanoWireElement, wire, " inches");
    commas(fundsElement, funds, 2);
    commas(unsoldClipsElement, unsoldClips, 0);
    UpdateDemand();
    // Each unit of memory holds 1000 operations, so memory 4 gives a limit of 4,000.
    if (operationsElement)
        operationsElement->text.setNumberPair(format::appendWithCommas, operations, memory * 1000, 0, {},
                                              "/");
    commas(trustElement, trust, 0);
    commas(nextTrustElement, std::floor(nextTrust), 0, {}, " clips");
    if (creativityOn) commas(creativityElement, creativity, 0);
    crunched(factoryLevelDisplayElement, factoryLevel);
    crunched(harvesterLevelSpaceElement, harvesterLevel);
    crunched(wireDroneLevelSpaceElement, wireDroneLevel);
}

// Income is a running total, so a second's revenue is its growth since the previous call: from
// 120.00 to 123.50 gives 3.50. The sample has to be taken before incomeNow is overwritten, or it
// would be zero.
void GameController::calculateRev() {
    const double sample = toCents(income - incomeNow);
    incomeThen = incomeNow;
    incomeNow = income;
    incomeLastSecond = sample;

    incomeTracker.push_back(sample);
    // Only the ten newest samples are kept. Until there are ten, the average below divides by the
    // number present, which is at least one because a sample was just added.
    if (incomeTracker.size() > 10) incomeTracker.erase(incomeTracker.begin());
    double running = 0;
    // Rounding after every addition keeps binary fractions of a cent from building up in the sum.
    for (double tracked : incomeTracker) running = toCents(running + tracked);
    sum = running;
    trueAvgRev = sum / double(incomeTracker.size());

    // Expected sales of the slow step's rule: chance f per slow step, ten slow steps a second.
    const double f = unsoldClips < 1 ? 0 : std::min(demand / 100, 1.0);
    // At demand 100 with at least 100 clips unsold, f is 1 and this gives about 1,397 clips a
    // second; a margin of 0.25 then makes avgRev about 349.17.
    avgSales = f * (0.7 * std::pow(demand, 1.15)) * 10;
    avgRev = margin * (f * (std::pow(demand, 1.15) * 0.7)) * 10;
    if (demand > unsoldClips) {
        // The inventory cannot meet demand: what was really earned is shown instead.
        avgRev = trueAvgRev;
        // Sales are worked back from real revenue: an average of 5.00 at a margin of 0.25 means 20
        // clips a second.
        avgSales = trueAvgRev / margin;
    }
    // Only the displayed number is rounded; avgSales keeps its fraction.
    commas(avgSalesElement, std::nearbyint(avgSales), 0);
    commas(avgRevElement, avgRev, 2, "$");
}

// The rate's baseline is reset before updateStats runs, so clips already owned do not count as new
// production and the first rate shown is clipRate.
void GameController::showStartingDisplays() {
    rateStepsSinceStart_ = 0;
    clipsAtStart_ = clips;
    updateStats();
    UpdateWire();
    // The wire price is otherwise first written by the first slow step, the marketing texts by
    // the first purchase (refresh writes them too).
    commas(wireCostElement, wireCost, 2);
    if (marketingLvlElement) marketingLvlElement->text.setNumber(format::appendPlain, marketingLvl, 0);
    commas(adCostElement, GetMarketingCost(), 2);
}
