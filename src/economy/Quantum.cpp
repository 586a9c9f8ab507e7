// Quantum computing: ten chips, each a sine wave of its own frequency, switched on one by one by
// the photonic chip project. A tap on the compute button sums the chips' current values into a
// burst of operations; what does not fit in memory becomes temporary operations that fade.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {
constexpr int kNegativeBurstArtifact = 47;
}

void GameController::InitQChipList() {
    qChips.clear();
    for (double seed : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) qChips.emplace_back(seed, 0, 0);
}

void GameController::quantumCompute() {
    if (qChips.empty()) InitQChipList();
    qClock += 0.01;
    // The waves are read only between frames (a tap, a save), never by a step: the last step of a
    // batch makes them, with the chips' looks. Once the chips are being taken apart, the
    // dismantling alone sets them.
    if (!writesScreen() || dismantle >= 5) return;
    for (size_t i = 0; i < qChips.size(); ++i) {
        qChip& chip = qChips[i];
        // An inactive chip's wave is sin(0), which is 0: no need to ask the sine for it.
        chip.value = chip.active == 0 ? 0.0 : std::sin(qClock * chip.waveSeed * chip.active);
        SetOpacityAtValue(int(i), float(chip.value));
    }
}

void GameController::SetOpacityAtValue(int i, float value) {
    platform::ui::Object* chip = i >= 0 && i < int(qChipElements.size()) ? qChipElements[size_t(i)] : nullptr;
    // The alpha is the wave value itself, negative values included.
    if (chip) chip->image.color.a = value;
}

void GameController::qComp() {
    if (qChips.empty() || qChips[0].active == 0) {
        playText(qCompDisplayElement, "Need Photonic Chips", false);
        return;
    }
    double wave = 0;
    for (const qChip& chip : qChips) wave += chip.value;
    wave *= double(artifacts().qopsMult);

    double q = std::ceil(wave * 360);
    const double room = memory * 1000 - standardOps;
    if (q > room) {
        // The part above the limit shrinks the more temporary operations are already held.
        opFade = 0.01;
        tempOps = tempOps + std::ceil(q / (tempOps / 100 + 5)) - room;
        opFadeTimer = 0;
        q = room;
    }
    if (artifacts().IsArtifactActive(kNegativeBurstArtifact) && q < 0) {
        q = -q;
        wave = -wave;
    }
    standardOps += q;
    playText(qCompDisplayElement, "qOps: " + format::formatWithCommas(std::ceil(wave * 360), 0), true);
}
