#pragma once
// A key unique to a screen object: the names from the root down, each with its place among
// same-named siblings ("Screen/ScrollArea/Column1/factoryRow/Cost[1]/Number"), so that rows built
// from one template, whose parts share their names, are told apart.
#include <string>

#include "platform/ui/Object.h"

inline std::string screenKey(const platform::ui::Object& o) {
    const platform::ui::Object* parent = o.parent();
    if (!parent) return o.name();
    int n = 0;
    for (const platform::ui::Object* sibling : parent->children()) {
        if (sibling == &o) break;
        n += sibling->name() == o.name();
    }
    return screenKey(*parent) + "/" + o.name() + (n ? "[" + std::to_string(n) + "]" : "");
}
