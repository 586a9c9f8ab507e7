// The probe design: the probes' trust spent on design points.
#include "core/GameController.h"

void GameController::countProbeDesignPoints() {
    probeUsedTrust =
        probeNav + double(probeSpeed) + probeRep + probeHaz + probeFac + probeHarv + probeWire + probeCombat;
}
