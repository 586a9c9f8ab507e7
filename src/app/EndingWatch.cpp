#include "app/EndingWatch.h"

#include <algorithm>

#include "core/GameController.h"
#include "projects/Project.h"
#include "view/ScreenLook.h"

namespace app {
namespace {

using platform::ui::Object;

// The closing line of the final sequence has been written.
constexpr double kGameOver = 22;

std::unique_ptr<Object> part(std::string name, Object* parent, std::string_view text, bool button) {
    auto o = std::make_unique<Object>(std::move(name));
    o->setParent(parent);
    o->hasText = true;
    o->text.set(text);
    o->preferredHeight = button ? look::kButtonHeight : look::kLineHeight;
    o->hasButton = o->hasImage = button;
    return o;
}

}  // namespace

EndingWatch::EndingWatch() {
    panel_ = std::make_unique<Object>("Ending");
    panel_->arrangement = platform::ui::Arrangement::Stacked;
    panel_->hasImage = true;
    panel_->image.color = look::kNoticeBack;
    panel_->padding = 6;
    panel_->spacing = 4;
    text_ =
        part("EndingText", panel_.get(),
             "<b>This game is over.</b> The menu's Reset Game begins a new one on this square of the map; "
             "the map takes you back to a square you have left.",
             false);
    buttons_ = std::make_unique<Object>("EndingButtons");
    buttons_->setParent(panel_.get());
    buttons_->arrangement = platform::ui::Arrangement::Row;
    buttons_->spacing = 8;
    reset_ = part("EndingReset", buttons_.get(), "Begin anew", true);
    reset_->button.addTap([] {
        if (GameController* g = GameController::game()) {
            g->ShowMenu();
            g->PromptResetGame();
        }
    });
    map_ = part("EndingMap", buttons_.get(), "The map", true);
    map_->button.addTap([] {
        if (GameController* g = GameController::game()) g->ShowPrestigeMap();
    });
}

void EndingWatch::update(GameController& g, bool projectsShown, platform::Notices& notices) {
    over_ = g.milestoneFlag >= kGameOver;
    // Told once while the message's first part is offered; a game that offers it again (loaded
    // at that moment) is told again.
    const bool begun = std::any_of(g.activeProjects.begin(), g.activeProjects.end(),
                                   [](const Project* p) { return p->id == kMessageProject; });
    if (!begun || told_) {
        told_ = begun;
        return;
    }
    told_ = true;
    g.displayMessage("The drifters have sent a message. Read it in the project list, one part at a time.");
    if (!projectsShown)
        notices.post("A message from the drifters",
                     "It waits in the project list, below: scroll down to Projects to read it, one part at a "
                     "time. How the game ends is yours to choose there.");
}

Object* EndingWatch::find(std::string_view name) const {
    return panel_->find(name);
}

}  // namespace app
