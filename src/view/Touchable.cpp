/*
 * Builds the tap area as a new child of parent and returns it, ready for the caller's tap handler.
 */
#include "view/Touchable.h"

platform::ui::Object& makeTouchable(platform::ui::Screen& screen, platform::ui::Object& parent,
                                    std::string name) {
    platform::ui::Object& o = screen.create(std::move(name), &parent);
    o.hasText = true;  // an empty text: it draws nothing
    o.hasButton = true;
    o.button.outline = false;
    o.add<Touchable>();
    return o;
}
