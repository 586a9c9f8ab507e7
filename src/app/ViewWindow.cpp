#include "app/ViewWindow.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/PanelLook.h"
#include "app/TextLayout.h"

namespace app {
namespace {

constexpr float kMargin = 8;  // between a view and the window's edges, in layout units

}  // namespace

void takeScroll(float& scroll, ViewPlace& place, const char* title) {
    if (scroll != 0) {
        // ImGui keeps a scroll target within the window's range.
        ImGui::SetScrollY(std::max(0.0f, ImGui::GetScrollY() + scroll));
        scroll = 0;
    }
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    place = {title, {pos.x, pos.y, size.x, size.y}, true};
}

ViewWindow::ViewWindow(const char* title, const FontSet& fonts, float width, float height,
                       float preferredWidth, float& scroll, ViewPlace& place) {
    const float s = fonts.scale;
    const float margin = kMargin * s;
    const float w = std::max(1.0f, std::min(preferredWidth * s, width - 2 * margin));
    const float most = std::max(1.0f, height - 2 * margin);
    ImGui::SetNextWindowPos({width / 2, height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    // As wide as chosen here; as tall as its content, up to the window, scrolling beyond.
    ImGui::SetNextWindowSizeConstraints({w, 0}, {w, most});
    // ImGui fits a window to its content a fraction of a pixel short at some text sizes, and then
    // shows a scroll bar for nothing: there is one only when the content is taller than the room.
    ImGuiWindowFlags flags = PanelLook::kPanel;
    if (const ImGuiWindow* last = ImGui::FindWindowByName(title))
        if (last->ContentSize.y + 2 * ImGui::GetStyle().WindowPadding.y + last->TitleBarHeight() <= most)
            flags |= ImGuiWindowFlags_NoScrollbar;
    ImGui::Begin(title, nullptr, flags);
    takeScroll(scroll, place, title);
    width_ = ImGui::GetContentRegionAvail().x;
}

ViewWindow::~ViewWindow() {
    ImGui::End();
}

namespace {

TextLayout laidOut(const FontSet& fonts, std::string_view text, Face face, float room) {
    TextStyle style;
    style.face = face;
    style.pixels = 15 * fonts.scale;
    style.color = platform::ui::kBlack;
    TextLayout t;
    layoutText(fonts, std::string(text), style, room, t);
    return t;
}

}  // namespace

ImVec2 tipSize(const FontSet& fonts, std::string_view text, float width) {
    const TextLayout t = laidOut(fonts, text, Face::Regular, width);
    return {t.width, t.height};
}

void viewText(const FontSet& fonts, std::string_view text, Face face, float indent, float width) {
    const float room = width > 0 ? width : std::max(1.0f, ImGui::GetContentRegionAvail().x - indent);
    const TextLayout t = laidOut(fonts, text, face, room);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (const TextPiece& p : t.pieces)
        list->AddText(p.font, t.pixels, {std::round(at.x + indent + p.x), std::round(at.y + p.y)}, p.color,
                      p.text.data(), p.text.data() + p.text.size());
    ImGui::Dummy({indent + t.width, std::max(t.height, 1.0f)});
}

bool checkbox(const FontSet& fonts, const char* label, bool* value) {
    ImGui::PushID(label);
    bool changed = ImGui::Checkbox("##box", value);
    ImGui::PopID();
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    // The label's first line in the middle of the box, as ImGui's own label would be.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + ImGui::GetStyle().FramePadding.y);
    viewText(fonts, label);
    if (ImGui::IsItemClicked()) {
        *value = !*value;
        changed = true;
    }
    return changed;
}

bool radio(const FontSet& fonts, const char* label, bool chosen) {
    ImGui::PushID(label);
    bool clicked = ImGui::RadioButton("##choice", chosen);
    ImGui::PopID();
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + ImGui::GetStyle().FramePadding.y);
    viewText(fonts, label);
    clicked |= ImGui::IsItemClicked();
    return clicked && !chosen;
}

void sameLineIfFits(float itemWidth) {
    const float right = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + itemWidth;
    const float limit = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (right <= limit + 0.5f) ImGui::SameLine();
}

float buttonWidth(const char* label) {
    return ImGui::CalcTextSize(label, nullptr, true).x + 2 * ImGui::GetStyle().FramePadding.x;
}

}  // namespace app
