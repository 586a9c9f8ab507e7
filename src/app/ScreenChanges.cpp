/*
 * Hashes a tree of screen objects, parents before their children, into three running folds that
 * one recursive walk fills together: looksOf returns them apart, lookOf mixes them into one
 * number. Object addresses go in, so results compare only within one run and while the objects
 * live.
 */
#include "app/ScreenChanges.h"

#include <cstring>
#include <functional>

namespace app {
namespace {

using platform::ui::Object;

struct Fold {
    uint64_t h = 0xcbf29ce484222325ull;

    // The old state enters again through the shift, so the order of the values counts, not just
    // their set.
    void add(uint64_t v) { h = (h ^ v) * 0x100000001b3ull ^ (h >> 31); }
    void add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(uint64_t(bits));
    }
    void add(const std::string& s) { add(uint64_t(std::hash<std::string>{}(s))); }
    void add(const platform::ui::Color& c) {
        for (float part : {c.r, c.g, c.b, c.a}) add(part);
    }
};

void fold(const Object& o, Fold& f, Fold& texts, Fold& fades) {
    f.add(uint64_t(reinterpret_cast<uintptr_t>(&o)));
    // Folded before the return below, so that hiding or showing an object still changes the
    // result.
    f.add(uint64_t(o.visible) | uint64_t(o.neverDrawn) << 1);
    if (!o.visible || o.neverDrawn) return;
    for (float v : {o.position.x, o.position.y, o.size.x, o.size.y, o.preferredWidth, o.preferredHeight,
                    o.heightPerWidth, o.spacing, o.padding, o.rotation})
        f.add(v);
    f.add(uint64_t(o.arrangement));
    if (o.hasText) {
        // The version stands in for the words, which are not read here.
        texts.add(uint64_t(reinterpret_cast<uintptr_t>(&o)) ^ uint64_t(o.text.version()));
        f.add(o.text.color);
        f.add(o.text.fontSize);
        f.add(o.text.font);
    }
    if (o.hasButton) {
        const auto& b = o.button;
        f.add(uint64_t(b.usable) | uint64_t(b.outline) << 1 | uint64_t(b.pressed) << 2);
    }
    if (o.hasImage) {
        for (float part : {o.image.color.r, o.image.color.g, o.image.color.b}) f.add(part);
        fades.add(uint64_t(reinterpret_cast<uintptr_t>(&o)));
        fades.add(o.image.color.a);
        f.add(o.image.sprite);
    }
    if (o.hasSlider) {
        f.add(o.slider.value());
        f.add(uint64_t(o.slider.usable));
    }
    if (o.hasDropdown) {
        // The low bit is the usable flag: entry 3, usable, gives 7.
        f.add(uint64_t(o.dropdown.value()) << 1 | uint64_t(o.dropdown.usable));
        f.add(uint64_t(o.dropdown.options.size()));
    }
    f.add(uint64_t(o.children().size()));
    for (const Object* c : o.children()) fold(*c, f, texts, fades);
}

}  // namespace

Look looksOf(const Object& root) {
    Fold f, texts, fades;
    fold(root, f, texts, fades);
    return {f.h, texts.h, fades.h};
}

uint64_t lookOf(const Object& root) {
    const Look look = looksOf(root);
    // With no text or image shown, both folds keep the same seed; unequal multipliers stop them
    // cancelling out.
    return look.shape ^ (look.texts * 0x9e3779b97f4a7c15ull) ^ (look.fades * 0xc2b2ae3d27d4eb4full);
}

}  // namespace app
