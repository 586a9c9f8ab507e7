/*
 * Keeps a button's text colour, background and outline in step with the pointer and with its
 * usable flag. Pointer events draw the pressed and released looks, and update draws the change
 * between usable and unusable. Every entry point first calls takeOwnParts, so the button pointer
 * is set before it is used, even if an event comes before start.
 */
#include "view/ButtonBehavior.h"

void buttonBehavior::takeOwnParts() {
    platform::ui::Object& o = object();
    if (!myButton) myButton = &o.button;
    if (!text && o.hasText) text = &o.text;
    if (!back && o.hasImage) back = &o.image;
    // The button must be found first, since both pictures fall back to its own.
    if (unpressed.empty()) unpressed = myButton->unpressedSprite;
    if (pressed.empty()) pressed = myButton->pressedSprite;
}

void buttonBehavior::start() {
    takeOwnParts();
}

void buttonBehavior::pointerDown(const platform::ui::PointerEvent&) {
    takeOwnParts();
    if (!myButton->usable) return;
    myButton->pressed = true;
    if (text) text->color = kPressedText;
    if (back) back->sprite = pressed;
}

void buttonBehavior::pointerUp(const platform::ui::PointerEvent&) {
    takeOwnParts();
    if (!myButton->usable) return;
    myButton->pressed = false;
    if (text) text->color = platform::ui::kBlack;
    if (back) back->sprite = unpressed;
}

void buttonBehavior::update(float) {
    takeOwnParts();
    // Only a change of state is drawn, so a text colour set elsewhere stays until the next change.
    if (myButton->usable && !outlineIsOn) {
        myButton->outline = true;
        if (text) text->color = platform::ui::kBlack;
        outlineIsOn = true;
    } else if (!myButton->usable && outlineIsOn) {
        myButton->outline = false;
        if (text) text->color = kUnusableText;
        outlineIsOn = false;
    }
}
