#pragma once
// The last drawn frame as JSON, for scripts and window tests: every drawn node with its object's
// name, its rectangle and where its own text went, in window pixels.
#include <nlohmann/json.hpp>

#include "app/ScreenView.h"
#include "app/ViewWindow.h"

namespace app {

// {"width":W,"height":H,"columns":N,"scroll":Y,"nodes":[{"name":…,"parent":i,"rect":[x,y,w,h],
//  "text":[x,y,w,h],"shows":…,"shown":true,"control":true},…]}; "text" only for a node that shows
//  text, "shows" a drop-down's label, "shown" whether its middle lies inside what it is clipped to,
//  "control" for a button, a drop-down or a slider, "focused" on the control the keys focused (its
//  ring drawn). An open view of the window's own (help, statistics, saves, ...) and the message
//  history come last, each as a node named "View:" and its title, with its rectangle. A script's
//  layout adds "controls": {name: [x,y,w,h]} of the window's own view that is open, and "tip": the
//  text of the tip shown.
nlohmann::json describeLayout(const ScreenView& view, const ViewPlace* shownView = nullptr);

}  // namespace app
