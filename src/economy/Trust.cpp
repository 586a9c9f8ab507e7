// Trust, processors and memory. Each clip target passed grants one point of trust, the next target
// following the Fibonacci sequence times 1000; trust caps processors plus memory. After the
// hypnodrones the swarm's gifts pay for them instead.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

double GameController::processorsInEffect() const {
    return processorsArtifactAdd2 + (processors + double(artifacts().processorsAdd));
}

void GameController::calculateTrust() {
    // At most one point per fast step, even when a jump in clips passes several targets.
    if (!(clips > nextTrust - 1)) return;
    trust += 1;
    displayMessage("Production target met: TRUST INCREASED, additional processor/memory capacity granted");
    const double oldFib1 = fib1;
    const double oldFib2 = fib2;
    fib1 = oldFib2;
    fib2 = oldFib1 + oldFib2;
    nextTrust = fib2 * 1000;
}

void GameController::addProc() {
    // Only trust or gifts are checked here; the button's availability compares with what is owned.
    if (!(trust > 0) && !(swarmGifts > 0)) return;
    processors += 1;
    const double p = processors;
    creativitySpeed = std::log10(p) * std::pow(p, 1.1) + p - 1;
    recalcCreativity2();
    if (processorsElement) processorsElement->text.setNumber(format::appendPlain, processorsInEffect(), 0);
    displayMessage(creativityOn ? "Processor added, operations (or creativity) per sec increased"
                                : "Processor added, operations per sec increased");
    if (humanFlag == 0) swarmGifts -= 1;
}

void GameController::addMem() {
    if (!(trust > 0) && !(swarmGifts > 0)) return;
    displayMessage("Memory added, max operations increased");
    memory += 1;
    if (memoryElement) memoryElement->text.setNumber(format::appendPlain, memory, 0);
    if (humanFlag == 0) swarmGifts -= 1;
}

void GameController::UpdateMemoryProcessorText() {
    if (memoryElement && memoryElement->hasText)
        memoryElement->text.setNumber(format::appendPlain, memory, 0);
    if (processorsElement && processorsElement->hasText)
        processorsElement->text.setNumber(format::appendPlain, processorsInEffect(), 0);
}
