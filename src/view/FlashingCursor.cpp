/*
 * Writes a saved text followed by a coloured bar into its own object, and swaps the bar's colour
 * on a timer.
 */
#include "view/FlashingCursor.h"

#include "platform/Sequence.h"

void FlashingCursor::show(std::string_view cursor) {
    shown_.assign(savedText_);
    shown_.append(cursor);
    object().text.set(shown_);
}

void FlashingCursor::SetText(std::string_view newText) {
    savedText_.assign(newText);
    AddCursor();
    timer = 0;
}

void FlashingCursor::AddCursor() {
    show(lineString);
}

void FlashingCursor::RemoveCursor() {
    show(spaceString);
}

void FlashingCursor::update(float dt) {
    if (object().text.empty()) return;
    timer += dt;
    if (timer > 0.25f) {
        timer = 0;
        // cursorOn tells what this tick draws, not what is on the screen now. Under reduced motion
        // the white bar is drawn every time.
        if (cursorOn || platform::reducedMotion())
            AddCursor();
        else
            RemoveCursor();
        cursorOn = !cursorOn;
    }
}
