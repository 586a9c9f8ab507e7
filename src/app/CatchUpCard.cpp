#include "app/CatchUpCard.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/PanelLook.h"

namespace app {

void drawCatchUpCard(double progress, const FontSet& fonts, float width, float height) {
    const float s = fonts.scale;
    const PanelLook look(fonts);
    const float cardWidth = std::min(width - 24 * s, 360 * s);
    ImGui::SetNextWindowPos({(width - cardWidth) / 2, height / 3});
    ImGui::SetNextWindowSize({cardWidth, 0});
    ImGui::Begin("##catchup", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::TextUnformatted("Catching up on the time away");
    char label[16];
    std::snprintf(label, sizeof label, "%d %%", int(progress * 100));
    ImGui::ProgressBar(float(progress), {-1, 0}, label);
    ImGui::End();
}

}  // namespace app
