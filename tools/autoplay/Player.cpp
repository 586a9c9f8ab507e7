#include "Player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TourneyPick.h"
#include "core/GameController.h"
#include "economy/RaiseLowerPriceButtons.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"
#include "view/WorldObject.h"

using platform::ui::Object;

namespace {

// The first factory and the first solar farm of the Earth phase.
constexpr double kEarthStart = 100000000 + 10000000;
// A machine or marketing is bought when it pays for itself within this many seconds.
constexpr double kPaybackHorizon = 900;
// Processors are kept at half the memory up to this many before memory grows further.
constexpr double kProcessorsKept = 10;
// The hand stops making clips once the machines make this many per second.
constexpr double kHandClipsUntil = 40;

bool shownProject(const Project* p) {
    return p->element && p->element->shown();
}

// Expected clips sold per second at a demand (in percent), by the public's rule: a sale in a slow
// step with chance demand / 100, of floor(0.7 demand^1.15) clips.
double salesAt(double demand) {
    const double chance = std::min(demand / 100, 1.0);
    return chance * std::floor(0.7 * std::pow(demand, 1.15)) * 10;
}

// The least demand that sells `wanted` clips per second.
double demandFor(double wanted) {
    double low = 0, high = 1;
    while (salesAt(high) < wanted && high < 1e30) high *= 2;
    for (int i = 0; i < 80; ++i) {
        const double mid = (low + high) / 2;
        (salesAt(mid) >= wanted ? high : low) = mid;
    }
    return high;
}

RaiseLowerPriceButtons* priceButtons(const GameController& g) {
    Object* row = masterOf(g.btnLowerPriceElement);
    return row ? row->get<RaiseLowerPriceButtons>() : nullptr;
}

Object* investButton(const GameController& g, const char* name) {
    return g.investmentEngineElement ? g.investmentEngineElement->find(name) : nullptr;
}

}  // namespace

Player::Wants Player::wants(const GameController& g) {
    Wants w;
    for (const Project* p : g.activeProjects) {
        const Price price = p->priceNow(g);
        const bool creativity = price.creat <= g.creativity, yomi = price.yomi <= g.yomi;
        const bool trust = price.trust <= g.trust, money = price.funds <= g.funds + g.bankroll;
        const bool things = price.clips <= g.unusedClips && price.power <= g.storedPower;
        const bool othersMet = creativity && yomi && trust && things;
        w.opsWanted = std::max(w.opsWanted, price.ops);
        if (price.ops > 0 && othersMet && money) {
            w.opsReady = std::max(w.opsReady, price.ops);
            if (price.ops <= g.memory * 1000) w.opsSaved = std::max(w.opsSaved, price.ops);
        }
        const bool allButClips =
            creativity && yomi && trust && money && price.ops <= g.operations && price.power <= g.storedPower;
        if (price.clips > 0 && allButClips) w.clipsSaved = std::max(w.clipsSaved, price.clips);
        if (price.funds > 0 && othersMet && (w.moneyReady == 0 || price.funds < w.moneyReady))
            w.moneyReady = price.funds;
        w.yomiShort = w.yomiShort || !yomi;
        w.creativityShort = w.creativityShort || (!creativity && price.creat <= 1000);
    }
    return w;
}

// Waiting, with no wire, clips or money left, for the offer of a spool from headquarters.
bool Player::begging(const GameController& g) const {
    return completionist && g.compFlag == 1 && g.projectList && g.projectList->project2 &&
           g.projectList->project2->flag == 0;
}

// The release is offered, but creativity is still being gathered for the projects before it.
bool Player::holdingRelease(const GameController& g) const {
    if (!completionist || !g.projectList) return false;
    const ProjectList& p = *g.projectList;
    if (!p.project70 || p.project70->flag == 0) return false;
    for (const Project* q : {p.project118, p.project119, p.project219})
        if (q && q->flag == 0) return true;
    return false;
}

void Player::play(GameController& g, Hands& hands) {
    now_ = g.ticks / 100;
    seenWirePrice_ =
        seenWirePrice_ == 0 ? g.wireCost : seenWirePrice_ + (g.wireCost - seenWirePrice_) * 0.002;
    frameIndex_ = (frameIndex_ + 1) % clickedInFrame_.size();
    clickedInFrame_[frameIndex_] = false;
    wants_ = wants(g);
    activateArtifacts(g, hands) || pauseTournaments(g, hands) || buyProjects(g, hands) ||
        buyTrust(g, hands) || designProbes(g, hands) || launchProbes(g, hands) || keepWire(g, hands) ||
        spendTrust(g, hands) || cureSwarm(g, hands) || steerSwarm(g, hands) || powerMachines(g, hands) ||
        leaveEarth(g, hands) || buildMachines(g, hands) || setPrice(g, hands) || moveMoney(g, hands) ||
        runTournaments(g, hands) || upgradeInvestments(g, hands) || computeQuantum(g, hands) ||
        makeClipsByHand(g, hands);
}

void Player::newGame() {
    Player fresh;
    fresh.completionist = completionist;
    fresh.playsOn = playsOn;
    fresh.exile = exile;
    fresh.playsGames = playsGames;
    fresh.onBought = std::move(onBought);
    *this = std::move(fresh);
}

double Player::machineRate(const GameController& g) const {
    return g.clipperBoost * g.clipmakerLevel + g.megaClipperBoost * g.megaClipperLevel * 500;
}

double Player::production(const GameController& g) const {
    const double hand = double(std::count(clickedInFrame_.begin(), clickedInFrame_.end(), true));
    const bool wireComing = g.wire >= 1 || (g.wireBuyerFlag == 1 && g.wireBuyerStatus == 1);
    return (wireComing ? machineRate(g) : 0) + hand;
}

double Player::revenue(const GameController& g) const {
    return production(g) * g.margin;
}

// The drifters' offer is answered one way only; after the exile, the universe next door is the
// one world taken.
bool Player::refuses(const GameController& g, const Project& p) const {
    const std::string_view n = std::string_view(p.id).substr(std::string_view("projectButton").size());
    const bool newWorld = n == "200" || n == "201" || n == "221" || n == "222";
    switch (exile) {
        case Exile::Accept:
            if (playsGames) return n == "148" || (newWorld && n != worldChosen(g));
            return n == "148" || (newWorld && n != "200");
        case Exile::Reject:
            return n == "147";
        default:
            return n == "147" || n == "148";
    }
}

bool Player::rejected(const GameController& g) {
    return g.projectList && g.projectList->project148 && g.projectList->project148->flag == 1;
}

// With a save due after the rejection, the automatic tournaments are switched off, so that the one
// under way can end and the game be saved between tournaments.
bool Player::pauseTournaments(GameController& g, Hands& hands) {
    if (!holdTournaments || exile != Exile::Reject || !rejected(g) || g.autoTourneyStatus != 1) return false;
    return hands.tap(g.btnAutoTourneyControl);
}

// Every project is bought as soon as its box can be tapped, the release of the hypnodrones too.
bool Player::buyProjects(GameController& g, Hands& hands) {
    const bool holding = holdingRelease(g) || (playsOn && g.unusedClips < kEarthStart);
    // A save due after the rejection is made before anything is taken apart.
    const bool keepingAll = holdTournaments && exile == Exile::Reject && rejected(g);
    for (Project* p : g.activeProjects) {
        if (holding && p->id == "projectButton35") continue;
        if (refuses(g, *p) || (keepingAll && p->id == "projectButton210")) continue;
        if (!shownProject(p) || !hands.tap(p->element)) continue;
        // A tap the project's own check refused leaves its box in place.
        if (g.GetIndexOfActiveProject(p->id) < 0 && onBought) onBought(*p);
        return true;
    }
    return false;
}

// Wire is bought before it runs out, and ahead of need when the price is low.
bool Player::keepWire(GameController& g, Hands& hands) {
    if (begging(g)) return false;
    const double rate = production(g);
    const bool buyer = g.wireBuyerFlag == 1 && g.wireBuyerStatus == 1;
    // Money in the investment engine is no use to an idle factory: its cash is taken out.
    if (g.wire < rate * 5 + 1 && g.funds < g.wireCost && g.bankroll >= 1 &&
        hands.tap(investButton(g, "btnInvestWithdraw")))
        return true;
    if (!Hands::canTap(g.btnBuyWireElement)) return false;
    const bool runningOut = !buyer && g.wire < rate * 5 + 1;
    const bool cheap = g.wireCost <= seenWirePrice_ - 3 && g.wire < std::max(rate * 120, 1000.0);
    return (runningOut || cheap) && hands.tap(g.btnBuyWireElement);
}

// Trust goes to memory while a project that could be bought asks for more operations than memory
// holds, and to processors otherwise; processors are kept at half the memory, up to ten, so that
// operations keep coming while memory grows.
bool Player::spendTrust(GameController& g, Hands& hands) {
    if (!Hands::canTap(g.btnAddMemElement) || !Hands::canTap(g.btnAddProcElement)) return false;
    // After the release gifts are scarce: memory for any project shown, however far off its other prices.
    const double ready = g.humanFlag == 1 ? wants_.opsReady : wants_.opsWanted;
    const double needed = std::max(ready, g.strategyEngineFlag == 1 ? g.tourneyCost : 0.0);
    const bool moreMemory =
        g.memory * 1000 < needed && g.processors >= std::min(g.memory / 2, kProcessorsKept);
    return hands.tap(moreMemory ? g.btnAddMemElement : g.btnAddProcElement);
}

// The price follows production: sales should take what is made and keep a small stock, so the
// price is set to the dearest cent at which the expected sales do that.
bool Player::setPrice(GameController& g, Hands& hands) {
    if (now_ < nextPriceLook_) return false;
    RaiseLowerPriceButtons* buttons = priceButtons(g);
    if (!buttons || g.margin <= 0 || g.demand <= 0) return false;
    const double made = production(g);
    const double keep = std::max(made * 3, 20.0);
    const double wanted = made + (g.unsoldClips - keep) / 10;
    // Nothing made and nothing to sell: the price does not matter yet.
    if (wanted <= 0) {
        nextPriceLook_ = now_ + 1;
        return false;
    }
    // Demand falls in proportion to the price, so the demand a price brings is known from now.
    const double best = std::max(std::floor(g.demand * g.margin / demandFor(wanted) * 100) / 100, 0.01);
    Object* button = nullptr;
    if (best > g.margin + 0.005) button = buttons->raiseButton();
    if (best < g.margin - 0.005) button = buttons->lowerButton();
    if (!button) {
        nextPriceLook_ = now_ + 1;
        return false;
    }
    if (!hands.tap(button)) return false;
    // Far from the right price the player keeps clicking; close to it, waits to see the effect.
    nextPriceLook_ = now_ + (std::fabs(best - g.margin) > 0.03 ? 0.0 : 0.5);
    return true;
}

// Machines and marketing are bought when they pay for themselves soon enough; idle money is
// invested; and once the investment engine holds enough for a project, its cash is taken out as
// it comes until the project can be paid.
bool Player::moveMoney(GameController& g, Hands& hands) {
    const double price = wants_.moneyReady;
    const double wealth = g.funds + g.portTotal;
    if (price > 0 && wealth >= price) cashingIn_ = true;
    if (price == 0 || wealth < price * 0.9) cashingIn_ = false;
    if (cashingIn_) return g.bankroll >= 1 && hands.tap(investButton(g, "btnInvestWithdraw"));

    // Revenue grows with marketing in proportion, and with production by less: a dearer price
    // must sell the extra clips, the more so while demand is below 100%.
    const double income = revenue(g);
    const double made = std::max(production(g), 1.0);
    const double share = g.demand >= 100 ? 1 - 1 / 1.15 : 1 - 1 / 2.15;
    struct Option {
        Object* button;
        double cost;
        double gain;  // dollars per second it adds
    };
    std::vector<Option> options = {
        {g.btnMakeClipperElement, g.clipperCost, income * share * g.clipperBoost / made},
        {g.btnExpandMarketingelement, g.GetMarketingCost(), income * 0.1},
    };
    if (g.megaClipperFlag == 1)
        options.push_back({g.btnMakeMegaClipperElement, g.megaClipperCost,
                           income * share * g.megaClipperBoost * 500 / made});
    // Idle money earns nothing until the investment engine runs; from then on a purchase must pay
    // back soon enough to beat it. While saving for a project, only what pays back before the
    // saving is done is worth it.
    double horizon = g.investmentEngineFlag == 1 ? kPaybackHorizon : 1e300;
    if (price > 0 && income > 0) horizon = std::min(horizon, (price - wealth) / income);
    const double reserve = g.wire < production(g) * 60 + 100 ? g.wireCost : 0;
    const Option* best = nullptr;
    for (const Option& o : options) {
        if (!o.button || !o.button->shown()) continue;
        if (o.gain <= 0 || o.cost / o.gain > horizon) continue;
        if (!best || o.cost / o.gain < best->cost / best->gain) best = &o;
    }
    if (begging(g)) {
        // Every cent goes into machines, so that none is left for wire.
        for (const Option& o : options)
            if (o.cost <= g.funds && hands.tap(o.button)) return true;
        return false;
    }
    if (best) return g.funds - best->cost >= reserve && hands.tap(best->button);  // else saving for it
    // Nothing worth buying: money beyond half a minute of sales goes to the investment engine,
    // while enough wire is in stock for the sales to pay for the next spool.
    const bool wireStocked =
        g.wire >= production(g) * 30 || (g.wireBuyerFlag == 1 && g.funds > g.wireCost * 4);
    if (g.investmentEngineFlag == 1 && wireStocked && g.funds >= std::max(income * 30, 1000.0))
        return hands.tap(investButton(g, "btnInvestDeposit"));
    return false;
}

// Tournaments earn yomi. One is run as soon as operations allow while a project waits for yomi,
// and otherwise when operations are full, unless a project waits for the creativity that full
// operations bring. Operations a project is about to be bought with are not spent. The bet is the
// one the player expects to earn the most yomi on the grid shown.
bool Player::runTournaments(GameController& g, Hands& hands) {
    if (g.strategyEngineFlag != 1 || !g.s) return false;
    if (g.tourneyInProg == 1 && Hands::canTap(g.btnRunTournamentElement)) {
        const std::array<double, 7> grid = {
            g.aa, g.ab, g.ba, g.bb, g.hMove, g.vMove, double(g.s->strats.size())};
        if (bet_.empty() || grid != betGrid_) {
            std::vector<std::string> pool;
            for (const Strat* st : g.s->strats) pool.push_back(st->name);
            bet_ = pool[size_t(bestPick(pool, {g.aa, g.ab, g.ba, g.bb, g.hMove, g.vMove}))];
            betGrid_ = grid;
        }
        const std::string& name = bet_;
        const bool picked = g.pick >= 0 && g.pick < double(g.s->allStrats.size()) &&
                            g.s->allStrats[size_t(g.pick)]->name == name;
        if (picked) return hands.tap(g.btnRunTournamentElement);
        const auto& options =
            g.stratPickerElement ? g.stratPickerElement->dropdown.options : std::vector<std::string>{};
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i] == name) return hands.select(g.stratPickerElement, int(i));
        return false;
    }
    // Gathering creativity, the completionist switches automatic tournaments off.
    const bool holding = holdingRelease(g) && !wants_.yomiShort;
    if (holding && g.autoTourneyFlag == 1 && g.autoTourneyStatus == 1)
        return hands.tap(g.btnAutoTourneyControl);
    const bool automatic = g.autoTourneyFlag == 1 && g.autoTourneyStatus == 1 && g.resultsFlag == 1;
    if (holdTournaments || automatic || !Hands::canTap(g.btnNewTournamentElement)) return false;
    if (wants_.opsSaved > 0 && g.operations - g.tourneyCost < wants_.opsSaved) return false;
    const bool full = g.operations >= g.memory * 1000;
    const bool run = wants_.yomiShort || (full && !wants_.creativityShort && !holding);
    return run && hands.tap(g.btnNewTournamentElement);
}

// The investment engine is upgraded with yomi the shown projects do not need, and its risk is set
// to the level that grows money fastest at the engine's chance of a gain.
bool Player::upgradeInvestments(GameController& g, Hands& hands) {
    if (g.investmentEngineFlag != 1) return false;
    // Each level swings prices harder: its gains outgrow its losses only above a chance of gain.
    const int wantedRisk = g.stockGainThreshold > 0.55 ? 2 : g.stockGainThreshold > 0.51 ? 1 : 0;
    if (g.investRiskElement && g.investRiskElement->dropdown.value() != wantedRisk &&
        hands.select(g.investRiskElement, int(wantedRisk)))
        return true;
    if (wants_.yomiShort) return false;
    return hands.tap(g.btnImproveInvestmentsElement);
}

// The quantum chips are tapped while their waves add up to a gain (the chips shine) and memory has room.
bool Player::computeQuantum(GameController& g, Hands& hands) {
    if (g.qFlag != 1 || g.qChips.empty() || g.qChips[0].active != 1) return false;
    if (g.operations >= g.memory * 1000) return false;
    double sum = 0;
    for (const qChip& c : g.qChips) sum += c.value;
    return sum > 0 && hands.tap(g.btnQcomputeElement);
}

// Clips by hand until the machines make enough, and once the machines are taken apart, the last.
bool Player::makeClipsByHand(GameController& g, Hands& hands) {
    if (g.wire < 1) return false;
    if (g.dismantle < 4 && (g.humanFlag != 1 || machineRate(g) >= kHandClipsUntil)) return false;
    if (!hands.tap(g.btnMakePaperclipElement)) return false;
    clickedInFrame_[frameIndex_] = true;
    ++handClicks_;
    return true;
}
