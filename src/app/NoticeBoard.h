#pragma once
// The engine's notices on screen: each a pale amber card under the log band with what happened
// in bold, what to do below it, and a button that dismisses it. A notice stays until then. The
// cards are screen objects of the window's own, made when the notices change.
#include <map>
#include <memory>
#include <vector>

#include "platform/Notices.h"
#include "platform/ui/Object.h"

namespace app {

class NoticeBoard {
  public:
    // Brings the cards up to date with `notices` (cheap while nothing changed).
    void sync(platform::Notices& notices);
    // The cards, oldest first.
    const std::vector<platform::ui::Object*>& cards() const { return order_; }
    // "NoticeDismiss0" is the dismiss button of the oldest card, and so on.
    platform::ui::Object* find(std::string_view name) const;

  private:
    struct Card {
        std::unique_ptr<platform::ui::Object> panel, title, text, dismiss;
    };
    std::map<uint64_t, Card> cards_;
    std::vector<platform::ui::Object*> order_;
    const platform::Notices* synced_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace app
