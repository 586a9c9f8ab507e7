#pragma once
// A screen object of the retained screen model: named, shown or hidden, with optional parts
// (text, button, image, slider, drop-down). Nothing here knows pixels; the front end reads the
// tree and turns input into taps. The tree itself (parents, children, templates, the holding
// area) is kept by the screen that owns the objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace platform::ui {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

class Button {
public:
    using Action = std::function<void()>;
    bool usable = true;
    bool outline = true;
    bool pressed = false;  // the pressed look, while a pointer holds it down
    void addTap(Action a) { taps_.push_back(std::move(a)); }
    void removeAllTaps() { taps_.clear(); }
    bool hasTaps() const { return !taps_.empty(); }
    // A player's tap: does nothing when the button is not usable.
    bool tap() {
        if (!usable) return false;
        auto actions = taps_;  // an action may replace the button's actions
        for (auto& a : actions) a();
        return true;
    }

private:
    std::vector<Action> taps_;
};

class Image {
public:
    Color color;
    std::string sprite;
};

// A value control whose value can be set with or without telling its listeners.
template <class T>
class ValueControl {
public:
    using Listener = std::function<void(T)>;
    T value() const { return value_; }
    void setValue(T v, bool notify = true) {
        value_ = v;
        if (!notify) return;
        auto listeners = listeners_;
        for (auto& l : listeners) l(v);
    }
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }

private:
    T value_{};
    std::vector<Listener> listeners_;
};

class Slider : public ValueControl<float> {
public:
    float minValue = 0, maxValue = 1;
};

class Dropdown : public ValueControl<int> {
public:
    std::vector<std::string> options;
};

class Object {
public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool visible = true;

    // Parts; the has-flags say which ones the object really has.
    Text text;
    Button button;
    Image image;
    Slider slider;
    Dropdown dropdown;
    bool hasText = false;
    bool hasButton = false;
    bool hasImage = false;
    bool hasSlider = false;
    bool hasDropdown = false;

private:
    std::string name_;
};

}  // namespace platform::ui
