/*
 * Turns the engine's notices into card objects, keyed by notice id so that a card survives changes
 * to the others. sync rebuilds the order only after a change, and find searches the cards in that
 * order.
 */
#include "app/NoticeBoard.h"

#include "view/ScreenLook.h"

namespace app {
namespace {

using platform::ui::Object;

// The caller owns the result and the parent gets no ownership, so both must be kept together, as
// in a Card.
std::unique_ptr<Object> textIn(Object& parent, std::string name, std::string_view text) {
    auto o = std::make_unique<Object>(std::move(name));
    o->setParent(&parent);
    o->hasText = true;
    o->text.set(text);
    o->preferredHeight = look::kLineHeight;
    return o;
}

}  // namespace

void NoticeBoard::sync(platform::Notices& notices) {
    // Two boards may carry the same version number, so the board's address is compared too.
    if (synced_ == &notices && version_ == notices.version()) return;
    synced_ = &notices;
    version_ = notices.version();
    std::map<uint64_t, Card> kept;
    order_.clear();
    for (const platform::Notice& n : notices.shown()) {
        auto it = cards_.find(n.id);
        Card card;
        if (it != cards_.end()) {
            card = std::move(it->second);
        } else {
            card.panel = std::make_unique<Object>("Notice");
            Object& p = *card.panel;
            p.arrangement = platform::ui::Arrangement::Stacked;
            p.hasImage = true;
            p.image.color = look::kNoticeBack;
            p.padding = 6;
            p.spacing = 4;
            card.title = textIn(p, "NoticeTitle", "<b>" + n.title + "</b>");
            card.text = textIn(p, "NoticeText", n.text);
            card.dismiss = textIn(p, "NoticeDismiss", "Dismiss");
            card.dismiss->hasButton = card.dismiss->hasImage = true;
            card.dismiss->preferredHeight = look::kButtonHeight;
            // The tap keeps the id rather than the position, because positions shift as older
            // notices go.
            platform::Notices* board = &notices;
            const uint64_t id = n.id;
            card.dismiss->button.addTap([board, id] { board->dismiss(id); });
        }
        // Renumbered at each rebuild: when the oldest of three cards goes, NoticeDismiss1 becomes
        // NoticeDismiss0.
        card.dismiss->setName("NoticeDismiss" + std::to_string(order_.size()));
        order_.push_back(card.panel.get());
        kept.emplace(n.id, std::move(card));
    }
    // Cards whose notices are gone are destroyed here; order_ already points only at kept ones.
    cards_ = std::move(kept);
}

Object* NoticeBoard::find(std::string_view name) const {
    for (Object* card : order_)
        if (Object* found = card->find(name)) return found;
    return nullptr;
}

}  // namespace app
