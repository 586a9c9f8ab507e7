/*
 * Gathers frame time into ticks and on each tick flips the visibility of one object, or holds it
 * shown under reduced motion. NormalBlink and ReleaseTheHypno only reset the counters and choose
 * the mode; the flashing itself happens in update. A normal blink ends by its tick count, while
 * the hypno mode passes its later ticks to sequenceStep, which changes the flashing part and at
 * last hides them all.
 */
#include "view/Blink.h"

#include "platform/Sequence.h"

namespace {

void setShown(platform::ui::Object* o, bool shown) {
    if (o) o->visible = shown;
}

}  // namespace

void Blink::NormalBlink() {
    timer = 0;
    tickTimer = 0;
    longBlinkCounter = 0;
    flashTimeInSeconds = 0.03f;
    blinking = true;
    hypnoBlink = false;
}

void Blink::ReleaseTheHypno() {
    tickTimer = 0;
    timer = 0;
    longBlinkCounter = 0;
    flashTimeInSeconds = 0.032f;
    blinking = true;
    hypnoBlink = true;
    thingToFlash = h1;
    for (auto* h : {h1, h2, h3, h4}) setShown(h, false);
    setShown(overlay, false);
    setShown(overlay, true);
}

void Blink::DisableButton() {
    if (thingToFlash) {
        thingToFlash->button.usable = false;
        thingToFlash->button.outline = false;
    }
    if (objectText) objectText->text.color = {0.5f, 0.5f, 0.5f, 1.0f};
}

void Blink::EnableButton() {
    if (thingToFlash) {
        thingToFlash->button.usable = true;
        thingToFlash->button.outline = true;
    }
    if (objectText) objectText->text.color = {0.0f, 0.0f, 0.0f, 1.0f};
}

void Blink::update(float dt) {
    if (!blinking) return;
    timer += dt;
    // With frames of 0.02 s and an interval of 0.03 s, the second frame brings the timer to 0.04
    // and ticks.
    if (!(timer > flashTimeInSeconds)) return;
    // At most one tick per frame: the excess time is dropped.
    timer = 0;
    tickTimer += 1;
    // Held still for a player who asked for less motion; the sequence keeps its time.
    show = platform::reducedMotion() || !show;
    setShown(thingToFlash, show);
    // At the default length of 12, tick 13 ends a normal blink and is the first to reach
    // sequenceStep.
    if (tickTimer > timerLength) {
        if (hypnoBlink)
            sequenceStep();
        else
            blinking = false;
    }
}

void Blink::sequenceStep() {
    longBlinkCounter += 1;
    // The choice comes after this tick's drawing, so h2 is picked at tick 31 and first drawn at
    // 32. Ticks in the gaps, such as 40 to 45, keep the current part.
    if (tickTimer >= 31 && tickTimer <= 39)
        thingToFlash = h2;
    else if (tickTimer >= 46 && tickTimer <= 54)
        thingToFlash = h3;
    else if (tickTimer >= 56)
        thingToFlash = h4;
    // Counting starts at tick 13, so the 120th step is tick 132, at least 4.2 seconds in.
    if (longBlinkCounter >= 120) {
        show = false;
        blinking = false;
        hypnoBlink = false;
        for (auto* h : {h1, h2, h3, h4, thingToFlash}) setShown(h, false);
        setShown(overlay, false);
    }
}
