#pragma once
// The window's question before a costly tap, drawn as the menu's reset asks: the question in a
// panel over the dimmed screen, Cancel first and the choice that goes ahead in red. Its buttons
// ignore a click for half a second after it opens, so the second click of a double click on the
// box under it does not answer it. The panel is made of the window's own screen objects.
#include <memory>

#include "app/CostlyActions.h"
#include "platform/ui/Object.h"

namespace app {

class QuestionBox {
  public:
    static constexpr double kArmSeconds = 0.5;

    QuestionBox();
    // Asks `question` about a tap on `target`, at `now` (seconds).
    void ask(const Question& question, platform::ui::Object* target, double now);
    bool isOpen() const { return target_ != nullptr; }
    // The tap the question was about, taken once; it is closed then.
    platform::ui::Object* takeTarget();
    void close() { target_ = nullptr; }
    // Its buttons answer from this moment on.
    bool armed(double now) const { return now - openedAt_ >= kArmSeconds; }

    platform::ui::Object& panel() { return *panel_; }
    platform::ui::Object& confirm() { return *confirm_; }
    platform::ui::Object& cancel() { return *cancel_; }
    // "QuestionText", "QuestionConfirm", "QuestionCancel", for scripts.
    platform::ui::Object* find(std::string_view name) const;

  private:
    std::unique_ptr<platform::ui::Object> panel_, text_, buttons_, cancel_, confirm_;
    platform::ui::Object* target_ = nullptr;
    double openedAt_ = -1e9;
};

}  // namespace app
