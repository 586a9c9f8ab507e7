#include "app/BattleView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/Accessibility.h"
#include "core/GameController.h"
#include "space/CombatManager.h"

namespace app {
namespace {

constexpr float kShipHalf = 1.8f;      // a ship is 3.6 × 3.6 field units
constexpr float kFlashHalf = 4.0f;     // the explosion's own image
constexpr float kFragmentHalf = 0.8f;  // each of its four fragments

template <class C>
ImU32 colourOf(const C& c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * alpha});
}

// A grey that stands out from the side's colour: light around dark ships, dark around light ones.
ImU32 outlineFor(const platform::ui::Color& c) {
    const float light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return light < 0.5f ? IM_COL32(185, 185, 195, 255) : IM_COL32(70, 70, 80, 255);
}

}  // namespace

void drawBattle(ImDrawList* list, const Node& field, const CombatManager& combat, float scale) {
    const Rect& r = field.rect;
    const float W = combat.battleWIDTH, H = combat.battleHEIGHT;
    if (r.w <= 0 || r.h <= 0 || W <= 0 || H <= 0) return;
    // The whole field in the middle of its rectangle, as large as fits; y runs up in the field.
    const float k = std::min(r.w / W, r.h / H);
    const float ox = r.x + (r.w - W * k) / 2, oy = r.y + (r.h - H * k) / 2;
    const float x0 = std::max(r.x, field.clip.x), y0 = std::max(r.y, field.clip.y);
    const float x1 = std::min(r.right(), field.clip.right()), y1 = std::min(r.bottom(), field.clip.bottom());
    if (x1 <= x0 || y1 <= y0) return;
    list->PushClipRect({x0, y0}, {x1, y1}, true);
    list->AddRect({ox, oy}, {ox + W * k, oy + H * k}, IM_COL32(60, 66, 90, 255), 0, 0, std::max(1.0f, scale));
    auto square = [&](float x, float y, float half, ImU32 colour) {
        const float sx = ox + x * k, sy = oy + (H - y) * k, h = std::max(half * k, 0.75f * scale);
        list->AddRectFilled({sx - h, sy - h}, {sx + h, sy + h}, colour);
    };

    // Explosions stand behind the ships.
    const ImU32 fragment = colourOf(combat.battleEXPLODECOLOR);
    for (const Explosion& e : combat.currentBattle.explosions()) {
        if (e.age <= Battle::bigTimer)
            square(e.x, e.y, kFlashHalf, colourOf(combat.battleEXPLODECOLOR, 0.85f));
        const float t = std::min(e.age / Battle::smallTimer, 1.0f);
        for (const auto& corner : Battle::kFragmentCorners)
            square(e.x + corner[0] * t, e.y + corner[1] * t, kFragmentHalf, fragment);
    }

    // Each ship stands behind those made before it: the list is drawn from its end. The sides'
    // colours are the accessibility settings' choice.
    const BattleColours sides = battleColours();
    const ImU32 fill[2] = {colourOf(sides.probes), colourOf(sides.drifters)};
    const ImU32 outline[2] = {outlineFor(sides.probes), outlineFor(sides.drifters)};
    const float edge = std::max(1.0f, std::round(scale)) / k;  // one pixel, in field units
    const auto& ships = combat.currentBattle.ships();
    for (size_t i = ships.size(); i-- > 0;) {
        const Ship& s = ships[i];
        if (!s.alive) continue;
        const size_t side = s.team == 0 ? 0 : 1;
        square(s.x, s.y, kShipHalf + edge, outline[side]);
        square(s.x, s.y, kShipHalf, fill[side]);
    }
    list->PopClipRect();
}

uint64_t battleLook(const GameController* g) {
    const CombatManager* combat = g ? g->combat : nullptr;
    if (!combat || !combat->battleBack || !combat->battleBack->shown() || g->dismantle >= 1) return 0;
    const Battle& b = combat->currentBattle;
    uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    add(uint64_t(b.battleTakingPlace));
    add(uint64_t(b.steps()));
    add(uint64_t(b.ships().size()));
    for (const Explosion& e : b.explosions()) {
        uint32_t bits;
        std::memcpy(&bits, &e.age, sizeof bits);
        add(bits);
    }
    return h;
}

}  // namespace app
