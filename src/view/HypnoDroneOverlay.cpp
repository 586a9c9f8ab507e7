// The release of the hypnodrones: four words flash one after another over a full-screen overlay,
// for 132 ticks of the blinking component.
#include "core/GameController.h"
#include "platform/ui/Screen.h"
#include "view/Blink.h"
#include "view/ObjectController.h"

// The first call builds the four words and hangs a Blink on the overlay. Later calls find that
// Blink and go straight to ReleaseTheHypno, so the words are not made twice. With neither a Blink
// nor an object controller, nothing happens.
void GameController::hypnoDroneEvent() {
    if (!hypnoDroneEventDivElement) return;
    platform::ui::Object* overlay = hypnoDroneEventDivElement;
    Blink* blink = overlay->get<Blink>();
    if (!blink && objectController) {
        blink = &overlay->add<Blink>();
        overlay->arrangement = platform::ui::Arrangement::Stacked;
        static const char* const words[] = {"RELEASE", "THE", "HYPNO", "DRONES"};
        // Addresses of the Blink's own fields, so the loop can fill them: i = 2 creates "h3" with
        // the text HYPNO and stores it in blink->h3.
        platform::ui::Object** parts[] = {&blink->h1, &blink->h2, &blink->h3, &blink->h4};
        for (int i = 0; i < 4; ++i) {
            platform::ui::Object& part =
                objectController->screen().create(std::string("h") + char('1' + i), overlay);
            part.hasText = true;
            part.text.set(words[i]);
            part.text.fontSize = 64;
            part.text.color = {0, 0, 0, 1};
            part.preferredHeight = 80;
            part.visible = false;
            *parts[i] = &part;
        }
        blink->overlay = overlay;
    }
    if (blink) blink->ReleaseTheHypno();
}
