// The player's rules for the space phase: launch the first probes and more whenever none are
// left, buy trust with
// yomi and maximum trust with honor, and spread the trust over the probes' design by shares that
// follow what the probes lack now (see designProbes).
#include <array>
#include <cmath>

#include "Player.h"
#include "core/GameController.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

using platform::ui::Object;

namespace {

// Probes launched by hand at first: replication does the rest.
constexpr double kProbesLaunched = 10;

struct DesignValue {
    double share;  // of the trust points owned
    double value;
    Object* raise;
    Object* lower;
};

}  // namespace

bool Player::launchProbes(GameController& g, Hands& hands) {
    if (g.spaceFlag != 1 || (g.probeCount >= 1 && g.probeLaunchLevel >= kProbesLaunched)) return false;
    return hands.tap(g.btnMakeProbe);
}

// Trust while it can be had: yomi buys nothing else the probes need as much. Maximum trust
// whenever the honor is there.
bool Player::buyTrust(GameController& g, Hands& hands) {
    if (g.spaceFlag != 1) return false;
    return hands.tap(g.btnIncreaseMaxTrustElement) || hands.tap(g.btnIncreaseProbeTrustElement);
}

// The design's shares, of the trust points owned: a point each for speed, exploration and the
// three kinds of building first, as nothing is found, harvested, drawn or made without them; of
// the rest, hazard remediation and self-replication alike, until the probes number a billion,
// and then exploration and speed gain what replication no longer needs; combat a fifth once the
// probes can fight. The value furthest below its share is raised; with no point free, one above
// its share by a whole point is lowered to make room.
bool Player::designProbes(GameController& g, Hands& hands) {
    if (g.spaceFlag != 1) return false;
    const double trust = g.probeTrust;
    const bool combat = g.projectList && g.projectList->project131 && g.projectList->project131->flag == 1;
    const double basics = std::min(trust, 5.0);
    const double rest = trust - basics;
    const double fight = combat ? std::floor(rest / 5) : 0;
    const double grow = rest - fight;
    const bool many = g.probeCount >= 1e9;
    const double perBasic = basics / 5;
    std::array<DesignValue, 8> values = {{
        {perBasic + (many ? grow / 6 : 0), double(g.probeSpeed), g.btnRaiseProbeSpeedElement,
         g.btnLowerProbeSpeedElement},
        {perBasic + (many ? grow / 6 : 0), g.probeNav, g.btnRaiseProbeNavElement, g.btnLowerProbeNavElement},
        {many ? grow / 6 : grow / 2, g.probeRep, g.btnRaiseProbeRepElement, g.btnLowerProbeRepElement},
        {many ? grow / 2 : grow / 2, g.probeHaz, g.btnRaiseProbeHazElement, g.btnLowerProbeHazElement},
        {perBasic, g.probeFac, g.btnRaiseProbeFacElement, g.btnLowerProbeFacElement},
        {perBasic, g.probeHarv, g.btnRaiseProbeHarvElement, g.btnLowerProbeHarvElement},
        {perBasic, g.probeWire, g.btnRaiseProbeWireElement, g.btnLowerProbeWireElement},
        {fight, g.probeCombat, g.btnRaiseProbeCombatElement, g.btnLowerProbeCombatElement},
    }};
    const DesignValue* lowest = nullptr;
    const DesignValue* highest = nullptr;
    for (const DesignValue& v : values) {
        if (!lowest || v.value - v.share < lowest->value - lowest->share) lowest = &v;
        if (!highest || v.value - v.share > highest->value - highest->share) highest = &v;
    }
    if (lowest->value - lowest->share > -0.5) return false;
    if (Hands::canTap(lowest->raise)) return hands.tap(lowest->raise);
    return highest->value - highest->share >= 1 && hands.tap(highest->lower);
}
