// The saved games handed to the import view from outside it, oldest first; one build or the other.
#include <deque>

#include "app/SaveExchange.h"

namespace app {
namespace {

std::deque<Incoming>& waiting() {
    static std::deque<Incoming> incoming;
    return incoming;
}

}  // namespace

void receiveIncoming(Incoming incoming) {
    waiting().push_back(std::move(incoming));
}

bool incomingWaits() {
    return !waiting().empty();
}

std::optional<Incoming> takeIncoming() {
    if (waiting().empty()) return std::nullopt;
    Incoming first = std::move(waiting().front());
    waiting().pop_front();
    return first;
}

}  // namespace app
