/*
 * Turns the view's node list into JSON, one entry per node in the same order. Parents are given as
 * indices into that list, so no node may be skipped or moved, and the extra views are added after
 * the last one.
 */
#include "app/LayoutDump.h"

namespace app {
namespace {

nlohmann::json box(const Rect& r) {
    return nlohmann::json::array({r.x, r.y, r.w, r.h});
}

}  // namespace

nlohmann::json describeLayout(const ScreenView& view, const ViewPlace* shownView) {
    nlohmann::json nodes = nlohmann::json::array();
    for (const Node& n : view.nodes()) {
        nlohmann::json node = {{"name", n.object->name()}, {"parent", n.parent}, {"rect", box(n.rect)}};
        if (n.text) node["text"] = box({n.content.x, n.content.y, n.text->width, n.text->height});
        if (n.object->hasDropdown) {
            const auto& d = n.object->dropdown;
            const int v = d.value();
            // A value outside the options shows the caption: with three options, -1 and 3 both do.
            node["shows"] = v >= 0 && v < int(d.options.size()) ? d.options[size_t(v)] : d.caption;
        }
        // Only the middle counts: a node from y 90 to 130 clipped at 100 has its middle at 110 and
        // is not shown.
        node["shown"] = n.clip.contains(n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2);
        if (n.object->hasButton || n.object->hasDropdown || n.object->hasSlider) node["control"] = true;
        if (n.object == view.focused() && view.focusShown()) node["focused"] = true;
        nodes.push_back(std::move(node));
    }
    auto addView = [&](const std::string& title, const Rect& r) {
        nodes.push_back({{"name", "View:" + title}, {"parent", -1}, {"rect", box(r)}, {"shown", true}});
    };
    if (const Rect* history = view.historyRect()) addView("Message history", *history);
    if (shownView) addView(shownView->title, shownView->rect);
    return {{"width", view.width()},
            {"height", view.height()},
            {"columns", view.columns()},
            {"scroll", view.scrollOffset()},
            {"nodes", std::move(nodes)}};
}

}  // namespace app
