// The release of the hypnodrones: four screen objects flash one after another over a full-screen
// overlay, for 132 ticks of the blinking component.
#include "core/GameController.h"
#include "view/Blink.h"

void GameController::hypnoDroneEvent() {
    if (!hypnoDroneEventDivElement) return;
    Blink* blink = hypnoDroneEventDivElement->get<Blink>();
    if (!blink) {
        blink = &hypnoDroneEventDivElement->add<Blink>();
        const auto& parts = hypnoDroneEventDivElement->children();
        platform::ui::Object** slots[] = {&blink->h1, &blink->h2, &blink->h3, &blink->h4};
        for (size_t i = 0; i < 4 && i < parts.size(); ++i) *slots[i] = parts[i];
        blink->overlay = hypnoDroneEventDivElement;
    }
    blink->ReleaseTheHypno();
}
