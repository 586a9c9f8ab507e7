// The wire displays. Buying wire and its drifting price come with the wire market.
#include "core/GameController.h"
#include "format/NumberFormat.h"

void GameController::UpdateWire() {
    const std::string_view unit = wire == 1 ? " inch" : " inches";
    if (wireElement) wireElement->text.setNumber(format::appendWithCommas, wire, 0, {}, unit);
    if (wireProductionDivElement) wireProductionDivElement->text.setNumber(format::appendWithCommas, wire, 0, {}, unit);
}
