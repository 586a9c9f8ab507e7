#include "app/LogHistory.h"

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "platform/PrefStore.h"
#include "view/ScreenLook.h"

namespace app {
namespace {

using platform::ui::Object;

std::unique_ptr<Object> part(std::string name, Object* parent, std::string_view text, bool button) {
    auto o = std::make_unique<Object>(std::move(name));
    o->setParent(parent);
    o->hasText = true;
    o->text.set(text);
    o->preferredHeight = look::kLineHeight;
    if (button) {
        o->hasButton = o->hasImage = true;
        o->preferredHeight = look::kButtonHeight;
    }
    return o;
}

bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

LogHistory::LogHistory() {
    button_ = part("LogHistoryButton", nullptr, "History", true);
    button_->button.addTap([this] { setOpen(!open_); });
    panel_ = std::make_unique<Object>("LogHistory");
    panel_->arrangement = platform::ui::Arrangement::Stacked;
    panel_->hasImage = true;
    panel_->image.color = platform::ui::kBlack;
    panel_->spacing = 6;
    panel_->padding = 6;
    title_ = std::make_unique<Object>("LogHistoryTitle");
    title_->setParent(panel_.get());
    title_->arrangement = platform::ui::Arrangement::Row;
    title_->spacing = 12;
    heading_ = part("LogHistoryHeading", title_.get(), "<b>Message history</b>", false);
    heading_->text.color = platform::ui::kWhite;
    close_ = part("LogHistoryClose", title_.get(), "Close", true);
    close_->button.addTap([this] { setOpen(false); });
    lines_ = part("LogHistoryLines", panel_.get(), "", false);
    lines_->text.font = std::string(look::kMonoFont);
    lines_->text.color = platform::ui::Color{0.67f, 0.67f, 0.67f, 1};
}

LogHistory::~LogHistory() {
    if (game_ && GameController::game() == game_) game_->messageObserver = nullptr;
}

void LogHistory::follow(GameController* game) {
    // A game made anew (a reset loads the screen again) may stand where the last one stood: it
    // is known as new by the observer it does not have yet.
    if (game == game_ && (!game || game->messageObserver)) return;
    game_ = game;
    if (!game) return;
    // What the new game wrote before it was followed: its own five lines, oldest first.
    for (const std::string* m : {&game->textMessage5, &game->textMessage4, &game->textMessage3,
                                 &game->textMessage2, &game->textMessage1})
        if (!blank(*m)) add(*m);
    auto before = std::move(game->messageObserver);
    game->messageObserver = [this, before = std::move(before)](const std::string& m) {
        if (before) before(m);
        add(m);
    };
}

void LogHistory::add(const std::string& message) {
    if (blank(message)) return;  // the spaces that clear the log at a game's start
    messages_.push_back(message);
    while (messages_.size() > kKept) messages_.pop_front();
    linesStale_ = true;
    if (open_) refreshLines();
    if (store_) {
        // Written with the game's next save of the store: a message comes seldom, the list is small.
        nlohmann::json kept = nlohmann::json::array();
        for (const std::string& m : messages_) kept.push_back(m);
        store_->setString(kStoreKey, kept.dump());
    }
}

void LogHistory::keepIn(platform::PrefStore* store) {
    if (store == store_) return;
    store_ = store;
    if (!store) return;
    // What the last run kept comes first; this run's messages so far follow it. A value that is
    // not a list of texts is no history: it is left to be written over.
    const auto kept = nlohmann::json::parse(store->getString(kStoreKey, "[]"), nullptr, false);
    std::deque<std::string> earlier;
    if (kept.is_array())
        for (const auto& m : kept)
            if (m.is_string() && !blank(m.get<std::string>())) earlier.push_back(m.get<std::string>());
    messages_.insert(messages_.begin(), earlier.begin(), earlier.end());
    while (messages_.size() > kKept) messages_.pop_front();
    linesStale_ = true;
    if (open_) refreshLines();
}

void LogHistory::setOpen(bool open) {
    open_ = open;
    scrollFromEnd = 0;
    if (open) refreshLines();
}

void LogHistory::refreshLines() {
    if (!linesStale_) return;
    linesStale_ = false;
    // Oldest first, the newest in white as in the log.
    std::string text;
    for (size_t i = 0; i < messages_.size(); ++i) {
        const bool newest = i + 1 == messages_.size();
        text += newest ? "<color=#FFFFFF>> " : ". ";
        text += messages_[i];
        text += newest ? "</color>" : "\n";
    }
    lines_->text.set(text);
}

}  // namespace app
