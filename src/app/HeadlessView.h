#pragma once
// The screen view without a window: a game scene, an ImGui context with the real fonts and no
// renderer. Frames are laid out and drawn into ImGui's lists exactly as in the window; tests and
// the frame benchmark drive it with pointer events in window coordinates.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Fonts.h"
#include "app/Panels.h"
#include "app/ScreenView.h"
#include "app/Settings.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

struct ImGuiContext;

namespace app {

class HeadlessView {
  public:
    // A fresh game in `dataDir` (made when missing), shown in a window of width × height.
    HeadlessView(const std::filesystem::path& dataDir, float width, float height, uint64_t seed = 1,
                 float scale = 1, int scene = 1);
    ~HeadlessView();

    // One game frame of `dt` seconds, then one drawn frame (NewFrame to Render).
    void frame(float dt = 1.0f / 60.0f);
    // Only the drawn frame: what the window does between two game frames when nothing changed.
    void drawOnly();
    void resize(float width, float height);
    // Text and controls at `scale` (1 = 100 %), as Ctrl + and Ctrl - change them in the window.
    void setScale(float scale);

    // Clicks at the middle of `object` as drawn; false when it is not on screen.
    bool click(const platform::ui::Object* object);

    // The window's own views over the game, drawn from now on after the game's screen.
    Panels& panels();

    platform::Engine& engine() { return *engine_; }
    ScreenView& view() { return view_; }
    platform::PrefStore& prefs() { return *prefs_; }
    const FontSet& fonts() const { return fontSet_; }
    float width() const { return width_; }
    float height() const { return height_; }

  private:
    std::unique_ptr<platform::PrefStore> prefs_;
    std::unique_ptr<platform::Engine> engine_;
    ImGuiContext* context_ = nullptr;
    Fonts fonts_;
    FontSet fontSet_;
    ScreenView view_;
    Settings settings_;
    std::unique_ptr<Panels> panels_;
    float width_, height_;
};

}  // namespace app
