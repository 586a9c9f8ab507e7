/*
 * Every action checks that the hands are free and the element usable, then spends the frame
 * through count() before touching the element. A refusal at those checks returns false and spends
 * nothing, so callers can try one action after another. Once spent, the hands stay busy until
 * newFrame() runs.
 */
#include "Hands.h"

#include <algorithm>
#include <cmath>

#include "view/WorldObject.h"

using platform::ui::Object;

void Hands::newFrame(double ticks) {
    busy_ = false;
    // A second is 100 ticks: 250 falls in second 2, and the tally restarts at 300.
    const auto second = int64_t(std::floor(ticks / 100));
    if (second != second_) {
        second_ = second;
        inSecond_ = 0;
    }
}

bool Hands::canTap(Object* element) {
    Object* button = element ? buttonObjectOf(element) : nullptr;
    return button && button->hasButton && button->button.usable && button->shown();
}

// As the window has it: a drop-down opens while its list is usable, whatever its button part says.
bool Hands::canSelect(Object* dropdown) {
    return dropdown && dropdown->hasDropdown && dropdown->shown() && dropdown->dropdown.usable;
}

bool Hands::canSlide(Object* slider) {
    return slider && slider->hasSlider && slider->shown() && slider->slider.usable;
}

bool Hands::tap(Object* element) {
    if (busy_ || !canTap(element)) return false;
    // Counted first, so the frame is spent whatever the button's tap returns.
    count();
    return buttonObjectOf(element)->button.tap();
}

bool Hands::select(Object* dropdown, int index) {
    if (busy_ || !canSelect(dropdown)) return false;
    if (index < 0 || index >= int(dropdown->dropdown.options.size())) return false;
    count();
    dropdown->dropdown.setValue(index, true);
    return true;
}

bool Hands::slide(Object* slider, float value) {
    if (busy_ || !canSlide(slider)) return false;
    count();
    // A value beyond the slider's ends lands on the nearer end.
    slider->slider.setValue(std::clamp(value, slider->slider.minValue, slider->slider.maxValue), true);
    return true;
}

void Hands::count() {
    busy_ = true;
    ++taps_;
    if (++inSecond_ > maxPerSecond_) maxPerSecond_ = inSecond_;
}
