#include "app/TreePainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/Accessibility.h"
#include "prestige/ArtifactCatalogue.h"
#include "prestige/ArtifactPanel.h"
#include "prestige/ArtifactPicture.h"

namespace app {
namespace {

using platform::ui::Object;

const ImU32 kOutline = IM_COL32(60, 60, 60, 255);
const ImU32 kHotOutline = IM_COL32(20, 60, 140, 255);
const ImU32 kHotFill = IM_COL32(222, 233, 250, 255);
const ImU32 kPressedFill = IM_COL32(186, 203, 230, 255);
const ImU32 kUnusableFill = IM_COL32(236, 236, 236, 255);
const ImU32 kUnusableOutline = IM_COL32(175, 175, 175, 255);
const ImU32 kTrack = IM_COL32(150, 150, 150, 255);

// `c` with black laid over it at `alpha` (0-255).
ImU32 darker(ImU32 c, int alpha) {
    auto part = [&](int shift) { return ((c >> shift) & 0xFF) * unsigned(255 - alpha) / 255; };
    return IM_COL32(part(IM_COL32_R_SHIFT), part(IM_COL32_G_SHIFT), part(IM_COL32_B_SHIFT),
                    c >> IM_COL32_A_SHIFT);
}

ImVec2 tl(const Rect& r) {
    return {r.x, r.y};
}
ImVec2 br(const Rect& r) {
    return {r.x + r.w, r.y + r.h};
}

// Under high contrast each text is made readable on what lies under it: the last solid fill of
// this pass under its middle, else the white page.
std::vector<std::pair<Rect, ImU32>> painted;
std::vector<TextOnFill> textsOnFills, shapesOnFills;
bool recording = false;

bool measuring() {
    return recording || look().highContrast;
}

void fillRect(ImDrawList* list, const Rect& r, ImU32 color, float rounding = 0) {
    color = lookFill(color);
    list->AddRectFilled(tl(r), br(r), color, rounding);
    if (measuring() && (color >> IM_COL32_A_SHIFT) >= 128) painted.push_back({r, color});
}

ImU32 paintedUnder(float x, float y) {
    for (auto it = painted.rbegin(); it != painted.rend(); ++it)
        if (it->first.contains(x, y)) return it->second;
    return IM_COL32_WHITE;
}

// A usable button keeps its own colour (white, or red for a choice that ends the game) and its
// outline while the model shows it (a blinking button flashes it); the pointer over it tints a
// plain one blue and darkens a coloured one; pressed, it is darker still. An unusable button is
// a light outline around grey text, so it reads as a button on white and on the panels' grey.
void paintButton(ImDrawList* list, const Node& node, float s, bool hot) {
    const Object& o = *node.object;
    const Rect& r = node.rect;
    const float rounding = 3 * s;
    const float line = std::max(1.0f, std::floor(s));
    const bool usable = o.button.usable;
    const bool pressed =
        usable && (o.button.pressed || o.pointerHeld ||
                   (!o.button.pressedSprite.empty() && o.image.sprite == o.button.pressedSprite));
    const bool framed = o.hasImage || !o.text.empty();
    if (!framed) return;  // an invisible touch area
    if (!usable) {
        // The model takes the outline off an unusable button; a light one keeps it a button.
        list->AddRect(tl(r), br(r), kUnusableOutline, rounding, 0, line);
        return;
    }
    ImU32 fill = o.hasImage ? toImColor(o.image.color) : 0;
    // The chosen one of a pair (its dot shown) stands pressed in, with a firmer edge.
    bool chosen = false;
    for (const Object* c : o.children())
        chosen |= c->visible && c->hasImage && c->image.sprite == "radio_filled";
    if (chosen) {
        fillRect(list, r, kPressedFill, rounding);
        list->AddRect(tl(r), br(r), kHotOutline, rounding, 0, 2 * line);
        return;
    }
    const bool plain = fill == IM_COL32_WHITE || (fill >> IM_COL32_A_SHIFT) == 0;
    if (pressed)
        fill = plain ? kPressedFill : darker(fill, 60);
    else if (hot)
        fill = plain ? kHotFill : darker(fill, 30);
    if ((fill >> IM_COL32_A_SHIFT) != 0) fillRect(list, r, fill, rounding);
    if (o.button.outline)
        list->AddRect(tl(r), br(r), hot || pressed ? kHotOutline : kOutline, rounding, 0, line);
}

// An artifact's picture, made once per artifact: black as a silhouette, otherwise in its own
// colours, both at the tint's opacity.
const ArtifactPicture* pictureOf(int32_t id) {
    static std::map<int32_t, ArtifactPicture> made;
    if (auto it = made.find(id); it != made.end()) return &it->second;
    for (const PrestigeArtifactTemplate& a : artifactCatalogue())
        if (a.artifactID == id)
            return &made.emplace(id, makeArtifactPicture(id, a.type, a.rarity)).first->second;
    return nullptr;
}

// Under high contrast each cell of the picture stands at 3:1 or more on the tile under it, as a
// graphic that must be made out (its dark edge on a dark square as much as its light middle).
void paintPicture(ImDrawList* list, const Rect& r, const std::string& sprite,
                  const platform::ui::Color& tint) {
    const ArtifactPicture* p = pictureOf(artifactIdOfSprite(sprite));
    if (!p || tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const ImU32 tile = measuring() ? paintedUnder(r.x + r.w / 2, r.y + r.h / 2) : 0;
    constexpr int n = ArtifactPicture::kSize;
    const float cell = std::max(1.0f, std::floor(std::min(r.w, r.h) / n));
    const float x0 = std::round(r.x + (r.w - cell * n) / 2), y0 = std::round(r.y + (r.h - cell * n) / 2);
    const bool silhouette = tint.r == 0 && tint.g == 0 && tint.b == 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const platform::ui::Color& c = p->at(x, y);
            if (c.a <= 0) continue;
            const platform::ui::Color shown =
                silhouette ? platform::ui::Color{0, 0, 0, tint.a}
                           : platform::ui::Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            ImU32 color = toImColor(shown);
            if (tile) {
                color = lookGraphic(color, tile);
                shapesOnFills.push_back({composite(color, tile), tile});
            }
            list->AddRectFilled({x0 + float(x) * cell, y0 + float(y) * cell},
                                {x0 + float(x + 1) * cell, y0 + float(y + 1) * cell}, color);
        }
}

// A tile of the artifact panel: the black box behind a selected one, its picture, and the outline
// of an active one or of an empty place.
void paintTile(ImDrawList* list, const Node& node, float s, bool hot, const ArtifactObjectData& d) {
    const Object& o = *node.object;
    const Rect& r = node.rect;
    const float rounding = 3 * s;
    const float line = std::max(1.0f, std::floor(2 * s));
    if (d.blackBox) fillRect(list, r, IM_COL32(24, 24, 30, 255), rounding);
    const float inset = 4 * s;
    paintPicture(list, {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, o.image.sprite,
                 o.image.color);
    if (d.outlineBox)
        list->AddRect(tl(r), br(r), d.dummy ? IM_COL32(150, 150, 150, 255) : IM_COL32(30, 110, 60, 255),
                      rounding, 0, line);
    else if (hot)
        list->AddRect(tl(r), br(r), kHotOutline, rounding, 0, std::max(1.0f, std::floor(s)));
}

void paintImage(ImDrawList* list, const Node& node, float s) {
    const Object& o = *node.object;
    const Rect& r = node.rect;
    const ImU32 color = toImColor(o.image.color);
    const std::string& sprite = o.image.sprite;
    if (sprite.starts_with("artifact:")) {
        paintPicture(list, r, sprite, o.image.color);
        return;
    }
    if (sprite == "radio_filled") {
        const float radius = std::max(2.0f, std::min(r.w, r.h) / 2 - 1);
        list->AddCircleFilled({r.x + r.w / 2, r.y + r.h / 2}, radius, color);
        return;
    }
    if (sprite == "qchip") {
        // A chip is a square whose opacity is its value; the frame shows where it sits when dark.
        const float side = std::min(r.w, r.h);
        const Rect sq{r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
        fillRect(list, sq, IM_COL32(255, 255, 255, 255));
        if ((color >> IM_COL32_A_SHIFT) != 0) list->AddRectFilled(tl(sq), br(sq), color);
        list->AddRect(tl(sq), br(sq), IM_COL32(170, 170, 170, 255), 0, 0, std::max(1.0f, std::floor(s)));
        return;
    }
    if ((color >> IM_COL32_A_SHIFT) == 0 || r.w <= 0 || r.h <= 0) return;
    fillRect(list, r, color);
}

void paintDropdown(ImDrawList* list, const Node& node, float s, bool hot) {
    const Object& o = *node.object;
    const Rect& r = node.rect;
    const bool usable = o.dropdown.usable;
    fillRect(list, r, !usable ? kUnusableFill : hot ? kHotFill : IM_COL32_WHITE, 3 * s);
    list->AddRect(tl(r), br(r),
                  !usable ? kUnusableOutline
                  : hot   ? kHotOutline
                          : kOutline,
                  3 * s, 0, std::max(1.0f, std::floor(s)));
    const float ax = r.x + r.w - TreeLayout::kDropdownArrow * s * 0.5f - 4 * s;
    const float ay = r.y + r.h / 2;
    const float a = 4 * s;
    list->AddTriangleFilled({ax - a, ay - a / 2}, {ax + a, ay - a / 2}, {ax, ay + a / 2},
                            o.dropdown.usable ? kOutline : kTrack);
}

void paintSlider(ImDrawList* list, const Node& node, float s) {
    const Object& o = *node.object;
    const Rect& r = node.rect;
    const float knob = 7 * s;
    const float left = r.x + knob, right = r.x + r.w - knob;
    const float y = r.y + r.h / 2;
    list->AddLine({left, y}, {right, y}, kTrack, std::max(2.0f, 3 * s));
    const float range = o.slider.maxValue - o.slider.minValue;
    float f = range != 0 ? (o.slider.value() - o.slider.minValue) / range : 0;
    f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0;
    const float kx = left + (right - left) * f;
    list->AddCircleFilled({kx, y}, knob, o.slider.usable ? kOutline : kTrack);
    list->AddCircleFilled({kx, y}, knob - 2 * s, IM_COL32_WHITE);
}

// Turns what was drawn since vertex `first` about the middle of `r`, counterclockwise in degrees
// as the model has it (its y runs up, the window's down).
void turn(ImDrawList* list, int first, const Rect& r, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a), sn = std::sin(a);
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    for (int i = first; i < list->VtxBuffer.Size; ++i) {
        ImVec2& p = list->VtxBuffer[i].pos;
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c + dy * sn, cy - dx * sn + dy * c};
    }
}

// The rectangle that turning by `degrees` about the middle of `r` takes onto `clip`.
ImVec4 unturned(const Rect& clip, const Rect& r, float degrees) {
    const float a = -degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a), sn = std::sin(a);
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ImVec2 p : {ImVec2{clip.x, clip.y}, ImVec2{clip.right(), clip.y},
                           ImVec2{clip.x, clip.bottom()}, ImVec2{clip.right(), clip.bottom()}}) {
        const float dx = p.x - cx, dy = p.y - cy;
        const float x = cx + dx * c + dy * sn, y = cy - dx * sn + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    return {x0, y0, x1, y1};
}

}  // namespace

bool clickable(const Object& o) {
    if (o.hasDropdown) return o.dropdown.usable;
    if (o.hasSlider) return o.slider.usable;
    return o.hasButton && o.button.usable && (o.hasImage || !o.text.empty());
}

void paintText(ImDrawList* list, const TextLayout& text, float x, float y, ImU32 background,
               const ImVec4* cutAt) {
    for (const TextPiece& p : text.pieces) {
        if ((p.color >> IM_COL32_A_SHIFT) == 0) continue;
        const ImU32 color = background ? lookText(p.color, background) : p.color;
        // What the eye gets of a translucent text is its mix with what lies under it.
        if (background) textsOnFills.push_back({composite(color, background), background});
        list->AddText(p.font, text.pixels, {std::round(x + p.x), std::round(y + p.y)}, color, p.text.data(),
                      p.text.data() + p.text.size(), 0, cutAt);
    }
}

const std::vector<TextOnFill>& paintedTexts() {
    return textsOnFills;
}

const std::vector<TextOnFill>& paintedShapes() {
    return shapesOnFills;
}

void recordPaintedTexts(bool on) {
    recording = on;
}

void paintNodes(ImDrawList* list, const std::vector<Node>& nodes, size_t first, size_t last, float s,
                const Object* hot) {
    const Rect* clip = nullptr;
    painted.clear();
    if (first == 0) {
        textsOnFills.clear();
        shapesOnFills.clear();
    }
    for (size_t i = first; i < last; ++i) {
        const Node& node = nodes[i];
        if (node.unpainted) continue;
        if (!node.rect.overlaps(node.clip) && node.rect.h > 0) continue;
        if (node.rect.y > node.clip.bottom() || node.rect.bottom() < node.clip.y) continue;
        if (!clip || clip->x != node.clip.x || clip->y != node.clip.y || clip->w != node.clip.w ||
            clip->h != node.clip.h) {
            if (clip) list->PopClipRect();
            clip = &node.clip;
            list->PushClipRect(tl(*clip), br(*clip), true);
        }
        const Object& o = *node.object;
        if (const ArtifactObjectData* tile = o.get<ArtifactObjectData>())
            paintTile(list, node, s, &o == hot, *tile);
        else if (o.hasButton)
            paintButton(list, node, s, &o == hot);
        else if (o.hasImage)
            paintImage(list, node, s);
        if (o.hasDropdown) paintDropdown(list, node, s, &o == hot);
        if (o.hasSlider) paintSlider(list, node, s);
        if (node.text) {
            const Rect& c = node.content;
            const ImU32 under = measuring() ? paintedUnder(c.x + c.w / 2, c.y + c.h / 2) : 0;
            const int drawnFrom = list->VtxBuffer.Size;
            // A text to be turned is cut where its clip will be once it is turned, not where it
            // is drawn before: the window's clip still cuts the turned glyphs.
            if (o.rotation != 0) {
                // The list's clip (its scissor too) spans both places; the glyphs are cut at the
                // first, which turning takes onto the second.
                const ImVec4 cut = unturned(node.clip, node.rect, o.rotation);
                list->PushClipRect({std::min(cut.x, node.clip.x), std::min(cut.y, node.clip.y)},
                                   {std::max(cut.z, node.clip.right()), std::max(cut.w, node.clip.bottom())},
                                   false);
                paintText(list, *node.text, c.x, c.y, under, &cut);
                list->PopClipRect();
                turn(list, drawnFrom, node.rect, o.rotation);
            } else {
                paintText(list, *node.text, c.x, c.y, under);
            }
        }
    }
    if (clip) list->PopClipRect();
}

}  // namespace app
