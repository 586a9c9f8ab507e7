/*
 * Builds the text of a tip from the game's state at the moment it is asked for, so the prices and
 * rates in it are current. tooltipFor() recognises a button by comparing its address with the ones
 * the game controller keeps, then looks through the active projects, whose tips projectTip() makes
 * from their price tags. An empty string means that there is nothing to show.
 */
#include "app/Tooltips.h"

#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/Project.h"

namespace app {
namespace {

// Numbers up to 999,999 keep their digits and commas; beyond that numberCruncher() writes them.
// money() switches at the same point, but asks for two decimals below it.
std::string words(double v) {
    return std::fabs(v) > 999999 ? format::numberCruncher(v, 2) : format::formatWithCommas(v, 0);
}
std::string money(double v) {
    return "$" + (std::fabs(v) > 999999 ? format::numberCruncher(v, 2) : format::formatWithCommas(v, 2));
}

// "(2,000 ops, 5,000 creat)": what a project costs, and how much of each the player has.
std::string projectTip(const GameController& g, const Project& p) {
    // A copy is trimmed of the spaces and brackets around it: "(2,000 ops)" becomes "2,000 ops". A
    // project with no price ends up with no tip.
    std::string tag = p.priceTag;
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '(')) tag.erase(0, 1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == ')')) tag.pop_back();
    if (tag.empty()) return {};
    std::string have;
    auto add = [&have](const std::string& part) { have += (have.empty() ? "" : ", ") + part; };
    // The words in the price tell which stocks to list, so a tag with "ops" and "creat" lists
    // both, in this order. Rounding down keeps 1,999.7 operations from reading as 2,000 when that
    // price is not yet met.
    if (tag.find('$') != std::string::npos) add(money(g.funds));
    if (tag.find("ops") != std::string::npos) add(words(std::floor(g.operations)) + " operations");
    if (tag.find("creat") != std::string::npos) add(words(std::floor(g.creativity)) + " creativity");
    if (tag.find("yomi") != std::string::npos) add(words(std::floor(g.yomi)) + " yomi");
    if (tag.find("trust") != std::string::npos) add(words(g.trust) + " trust");
    if (tag.find("clips") != std::string::npos) add(words(g.unusedClips) + " unused clips");
    std::string tip = "Price: " + tag;
    if (!have.empty()) tip += "\nYou have " + have;
    return tip;
}

}  // namespace

std::string tooltipFor(const GameController& g, const platform::ui::Object* o) {
    // Stops a null object here, as it would match the first button pointer below that is null too.
    if (!o) return {};
    const ArtifactManager& a = g.artifacts();
    // The rate shown is the boost times the manager's multiplier: 1.5 and 2 give 3 clips a second.
    if (o == g.btnMakeClipperElement)
        return "An AutoClipper makes " + format::formatWithCommas(g.clipperBoost * double(a.clipperMult), 2) +
               " clips a second from wire, with no click.\nThis one costs " + money(g.clipperCost);
    if (o == g.btnMakeMegaClipperElement)
        return "A MegaClipper makes " + words(500 * g.megaClipperBoost * double(a.megaClipperMult)) +
               " clips a second from wire.\nThis one costs " + money(g.megaClipperCost);
    if (o == g.btnBuyWireElement)
        return "Buys " + words(g.wireSupply) + " inches of wire for " + money(g.wireCost) +
               ".\nEvery clip takes an inch; the price drifts.";
    if (o == g.btnExpandMarketingelement)
        return "Marketing raises demand: more clips sell at the same price.\nThis level costs " +
               money(g.GetMarketingCost());
    if (o == g.btnAddProcElement)
        return "A processor makes operations faster,\nand creativity once memory is full.";
    if (o == g.btnAddMemElement)
        return "Each unit of memory holds 1,000 operations:\na project that costs more needs more.";
    if (o == g.btnQcomputeElement)
        return "Reads the quantum chips: while their waves add up above zero,\nthey give operations, even "
               "beyond memory.";
    if (o == g.btnNewTournamentElement)
        return "Sets up a tournament between the strategies for " + words(g.tourneyCost) + " operations.";
    if (o == g.btnRunTournamentElement)
        return "Plays the tournament: the strategy you picked earns yomi by its place.";
    if (o == g.btnImproveInvestmentsElement)
        return "Upgrades the investment engine for " + words(g.investUpgradeCost) +
               " yomi:\nits trades gain more often.";
    if (o == g.btnMakeFactoryElement)
        return "A clip factory makes clips from wire, powered by the solar farms.";
    if (o == g.btnMakeHarvesterElement)
        return "A harvester drone gathers matter, powered by the solar farms.";
    if (o == g.btnMakeWireDroneElement) return "A wire drone turns gathered matter into wire.";
    if (o == g.btnMakeFarmElement) return "A solar farm powers factories and drones.";
    if (o == g.btnMakeBatteryElement) return "A battery stores what the farms make beyond what is used.";
    if (o == g.btnMakerProbeElement) return "Launches a self-replicating probe into the universe.";
    // Project buttons are found through the active list, so one that has left it gets no tip.
    for (const Project* p : g.activeProjects)
        if (p && p->element == o) return projectTip(g, *p);
    return {};
}

}  // namespace app
