#pragma once
// A screen object of the retained screen model: named, shown or hidden, in a tree, with optional
// parts. Nothing here knows pixels; the front end reads the tree and turns input into taps.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace platform::ui {

class Button {
public:
    using Action = std::function<void()>;
    bool usable = true;
    bool outline = true;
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

class Object {
public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    bool visible = true;
    Text text;
    Button button;
    bool hasText = false;
    bool hasButton = false;

private:
    std::string name_;
};

}  // namespace platform::ui
