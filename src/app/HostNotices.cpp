#include "app/HostNotices.h"

#include "platform/Log.h"

namespace app {
namespace {

std::vector<HostNotice>& waiting() {
    static std::vector<HostNotice> notices;
    return notices;
}

}  // namespace

void postHostNotice(std::string title, std::string text) {
    platform::logWarning(title + ": " + text);  // in the log too, which outlives the card
    waiting().push_back({std::move(title), std::move(text)});
}

std::vector<HostNotice> takeHostNotices() {
    std::vector<HostNotice> taken;
    taken.swap(waiting());
    return taken;
}

}  // namespace app
