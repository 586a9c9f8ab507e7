/*
 * Gives ImGui a fixed light style for one scope: the constructor pushes colours, spacings and a
 * font, and the destructor pops as many again. ImGui keeps these on stacks, so instances must
 * nest, and a window begun under one should end before it is destroyed. The constants also serve
 * code that draws without an instance, such as the shade behind a view.
 */
#pragma once
// The look of the window's own views (statistics, help, settings, the error report): the game's
// black on white, every text at 7:1 or more on what it lies on, sizes following the UI scale.
// A PanelLook pushes ImGui's colours and spacings for as long as it lives.
#include <imgui.h>

#include "app/Fonts.h"

namespace app {

class PanelLook {
  public:
    static constexpr ImU32 kPaper = IM_COL32(255, 255, 255, 255);
    static constexpr ImU32 kInk = IM_COL32(0, 0, 0, 255);
    // Dark grey at 64 still stands at about 10:1 on white.
    static constexpr ImU32 kLabel = IM_COL32(64, 64, 64, 255);  // axis labels and notes
    static constexpr ImU32 kPlot = IM_COL32(246, 246, 246, 255);
    static constexpr ImU32 kGrid = IM_COL32(170, 170, 170, 255);
    static constexpr ImU32 kFrame = IM_COL32(118, 118, 118, 255);  // a control's edge: 4.5:1 on white
    static constexpr ImU32 kLine = IM_COL32(20, 60, 160, 255);
    static constexpr ImU32 kButton = IM_COL32(225, 225, 225, 255);
    static constexpr ImU32 kButtonHover = IM_COL32(205, 215, 240, 255);
    static constexpr ImU32 kButtonDown = IM_COL32(185, 185, 185, 255);
    // An alpha of 110 out of 255 covers about 43 %, so the game stays visible underneath.
    static constexpr ImU32 kShade = IM_COL32(0, 0, 0, 110);  // over the game behind a view
    // NoBringToFrontOnFocus keeps a click on such a window from raising it above the others.
    static constexpr ImGuiWindowFlags kFullScreen = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                    ImGuiWindowFlags_NoSavedSettings |
                                                    ImGuiWindowFlags_NoBringToFrontOnFocus;
    static constexpr ImGuiWindowFlags kPanel = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                               ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize |
                                               ImGuiWindowFlags_AlwaysAutoResize;

    // Lengths are multiplied by the scale while border widths stay at one pixel: at scale 2 the
    // window padding is 32 by 24.
    explicit PanelLook(const FontSet& fonts) {
        const float s = fonts.scale;
        const ImVec4 paper = ImGui::ColorConvertU32ToFloat4(kPaper);
        const ImVec4 ink = ImGui::ColorConvertU32ToFloat4(kInk);
        const ImVec4 button = ImGui::ColorConvertU32ToFloat4(kButton);
        const ImVec4 hover = ImGui::ColorConvertU32ToFloat4(kButtonHover);
        const ImVec4 down = ImGui::ColorConvertU32ToFloat4(kButtonDown);
        const std::pair<ImGuiCol, ImVec4> colours[] = {
            {ImGuiCol_WindowBg, paper},
            {ImGuiCol_ChildBg, paper},
            {ImGuiCol_PopupBg, paper},
            {ImGuiCol_Text, ink},
            {ImGuiCol_TitleBg, button},
            {ImGuiCol_TitleBgActive, button},
            {ImGuiCol_Button, button},
            {ImGuiCol_ButtonHovered, hover},
            {ImGuiCol_ButtonActive, down},
            {ImGuiCol_FrameBg, button},
            {ImGuiCol_FrameBgHovered, hover},
            {ImGuiCol_FrameBgActive, down},
            {ImGuiCol_CheckMark, ink},
            {ImGuiCol_Border, ImGui::ColorConvertU32ToFloat4(kFrame)},
            {ImGuiCol_ScrollbarBg, paper},
            {ImGuiCol_ScrollbarGrab, down},
            {ImGuiCol_Separator, down},
            {ImGuiCol_TableHeaderBg, button},
            {ImGuiCol_TableRowBgAlt, ImGui::ColorConvertU32ToFloat4(kPlot)},
        };
        for (const auto& [which, colour] : colours) ImGui::PushStyleColor(which, colour);
        // Taken from the table itself, so a colour added there is popped without a change here.
        colours_ = int(std::size(colours));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {16 * s, 12 * s});
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8 * s, 4 * s});
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8 * s, 6 * s});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 3 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 12 * s);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
        // Counted by hand: it must equal the number of PushStyleVar calls above. Too low leaves
        // styles behind for later windows, too high pops some that belong to other code.
        vars_ = 7;
        ImGui::PushFont(fonts.pick(Face::Regular, 15 * s));
    }
    ~PanelLook() {
        ImGui::PopFont();
        ImGui::PopStyleVar(vars_);
        ImGui::PopStyleColor(colours_);
    }
    // A copy would pop the same entries a second time.
    PanelLook(const PanelLook&) = delete;
    PanelLook& operator=(const PanelLook&) = delete;

  private:
    int colours_ = 0, vars_ = 0;
};

}  // namespace app
