#pragma once
// The window's memory of the message log: the game shows its last five messages, and the window
// keeps the last few hundred, shown on demand in a scrolling panel over the columns. The panel
// and its button are screen objects of the window's own, drawn like the game's.
#include <deque>
#include <memory>
#include <string>

#include "platform/ui/Object.h"

class GameController;
namespace platform {
class PrefStore;
}

namespace app {

class LogHistory {
  public:
    static constexpr size_t kKept = 400;

    LogHistory();
    ~LogHistory();
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    // Listens to `game`'s messages (a new game after a reset or a load is listened to anew; its
    // first lines, written before, come from its own log). Call once a frame.
    void follow(GameController* game);
    // Keeps the messages in `store` (the game's preference store) under kStoreKey, so that they
    // are there again after a restart; the first call takes back what the store kept.
    void keepIn(platform::PrefStore* store);
    static constexpr const char* kStoreKey = "MESSAGE_HISTORY";
    void add(const std::string& message);
    const std::deque<std::string>& messages() const { return messages_; }

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    // The button in the log band that opens and closes the panel.
    platform::ui::Object& button() { return *button_; }
    // The panel: a title row with its close button, then the lines (the panel's last child).
    platform::ui::Object& panel() { return *panel_; }
    platform::ui::Object& lines() { return *lines_; }

    // How far the lines are scrolled up from their end, in pixels; 0 shows the newest.
    float scrollFromEnd = 0;

  private:
    void refreshLines();

    std::deque<std::string> messages_;
    GameController* game_ = nullptr;
    platform::PrefStore* store_ = nullptr;
    bool open_ = false;
    bool linesStale_ = true;
    std::unique_ptr<platform::ui::Object> button_, panel_, title_, heading_, close_, lines_;
};

}  // namespace app
