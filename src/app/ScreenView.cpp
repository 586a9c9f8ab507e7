#include "app/ScreenView.h"

#include <imgui.h>

#include "platform/Engine.h"

namespace app {

void ScreenView::draw(platform::Engine&, const FontSet& fonts, float width, float height, float) {
    drawn_.clear();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 255));
    list->AddText(fonts.counter, fonts.counter->FontSize, ImVec2(20, 20), IM_COL32_WHITE, "Orvandel");
    if (saveWarning_)
        list->AddText(fonts.small, fonts.small->FontSize, ImVec2(20, 60), IM_COL32(255, 200, 0, 255),
                      "\xE2\x9A\xA0 not saved");
}

std::optional<Rect> ScreenView::visibleRect(const platform::ui::Object* object) const {
    auto it = drawn_.find(object);
    if (it == drawn_.end()) return std::nullopt;
    return it->second;
}

void ScreenView::pointerMoved(float, float) {}
void ScreenView::pointerDown(float, float) {}
void ScreenView::pointerUp(float, float) {}
void ScreenView::pointerLeft() {}
void ScreenView::wheel(float) {}
void ScreenView::toggleMenu() {}

}  // namespace app
