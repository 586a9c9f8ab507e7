/*
 * Keeps notices in posting order, raising the version only when the list really changes.
 */
#include "platform/Notices.h"

#include <algorithm>

namespace platform {

uint64_t Notices::post(std::string title, std::string text, std::string owner) {
    // The owner is not compared, so a repeat from another owner leaves the notice with its first.
    for (const Notice& n : shown_)
        if (n.title == title && n.text == text) return n.id;
    shown_.push_back({nextId_++, std::move(title), std::move(text), std::move(owner)});
    ++version_;
    return shown_.back().id;
}

void Notices::dismiss(uint64_t id) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [id](const Notice& n) { return n.id == id; });
    if (it == shown_.end()) return;
    shown_.erase(it);
    ++version_;
}

void Notices::dismissOwnedBy(const std::string& owner) {
    // An empty owner matches nothing; three notices removed together raise the version by one.
    if (std::erase_if(shown_, [&](const Notice& n) { return !owner.empty() && n.owner == owner; }) > 0)
        ++version_;
}

}  // namespace platform
