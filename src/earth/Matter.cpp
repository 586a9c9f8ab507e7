// The Earth's supply chain: harvester drones gather the available matter, wire drones turn what
// was gathered into wire, a gram into an inch. The swarm's slider takes its share of their work
// for thought (200 - sliderPos of 200), and the power factor scales what is left.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

using platform::ui::Object;

// What drones of one kind make in a step, from at most `source`: never less than nothing.
double droneOutput(const GameController& g, double level, float artifactMult, double rate, double source) {
    const double boost = g.droneBoost > 1 ? g.droneBoost * std::floor(level) : 1;
    const double amount =
        boost * g.powMod * std::floor(level * double(artifactMult)) * rate * ((200 - g.sliderPos) / 100);
    return std::max(0.0, std::min(amount, source));
}

void grams(Object* e, double v) {
    if (e) e->text.setNumber(format::appendCruncher, v, 2, {}, " g");
}

// A step's amount as the rate per second the texts show: a hundred steps a second.
void perSecond(Object* e, double amount, std::string_view unit) {
    if (e) e->text.setNumber(format::appendCruncher, amount * 100, 2, "(", unit);
}

}  // namespace

void GameController::acquireMatter() {
    if (availableMatter <= 0) {
        if (!writesScreen()) return;
        // The matter text as the step that used it up wrote it, whether or not that step wrote.
        grams(availableMatterDisplayElement, availableMatter);
        if (mapsElement) mapsElement->text.set("(0 g per sec)");
        return;
    }
    const double amount =
        droneOutput(*this, harvesterLevel, artifacts().harvesterDroneMult, harvesterRate, availableMatter);
    acquiredMatter += amount;
    availableMatter -= amount;
    if (!writesScreen()) return;
    grams(availableMatterDisplayElement, availableMatter);
    grams(acquiredMatterDisplayElement, acquiredMatter);
    perSecond(mapsElement, amount, " g per sec)");
}

void GameController::processMatter() {
    if (acquiredMatter <= 0) {
        if (!writesScreen()) return;
        grams(acquiredMatterDisplayElement, acquiredMatter);  // as for the available matter
        if (wppsElement) wppsElement->text.set("(0 inches per sec)");
        return;
    }
    const double amount =
        droneOutput(*this, wireDroneLevel, artifacts().wireDroneMult, wireDroneRate, acquiredMatter);
    wire += amount;
    acquiredMatter -= amount;
    if (!writesScreen()) return;
    grams(acquiredMatterDisplayElement, acquiredMatter);
    if (nanoWireElement) nanoWireElement->text.setNumber(format::appendCruncher, wire, 2, {}, " inches");
    perSecond(wppsElement, amount, " inches per sec)");
}
