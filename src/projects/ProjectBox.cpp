/*
 * Registers, once per screen, the template that builds a project's box: a stacked container
 * holding one button with text, and a Blink that sits on the container.
 */
#include "projects/ProjectBox.h"

#include "platform/ui/Screen.h"
#include "view/Blink.h"

void registerProjectBoxTemplate(platform::ui::Screen& screen) {
    if (screen.findTemplate(kProjectBoxTemplate)) return;
    screen.registerTemplate(
        kProjectBoxTemplate,
        [](platform::ui::Screen& s, platform::ui::Object& parent) -> platform::ui::Object& {
            platform::ui::Object& box = s.create("ProjectBox", &parent);
            box.arrangement = platform::ui::Arrangement::Stacked;
            box.padding = 2;
            platform::ui::Object& button = s.create("ProjectButton", &box);
            button.hasButton = true;
            button.hasText = true;
            button.preferredHeight = 54;
            button.text.color = {0, 0, 0, 1};
            Blink& blink = box.add<Blink>();
            // Both targets are the button, so the text and the flash belong to the child, not the
            // box.
            blink.objectText = &button;
            blink.thingToFlash = &button;
            return box;
        });
}
