#pragma once
// The front end's own settings (window, text size, frame time cap, fonts), kept as JSON in the
// config directory. The game's lasting values live in the preference store, not here.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Settings {
    // Window geometry in screen coordinates; no position means "let the window system choose".
    std::optional<int> windowX, windowY;
    int windowWidth = 1280;
    int windowHeight = 800;
    bool maximized = false;
    bool fullscreen = false;
    int uiScalePercent = 0;  // 0: follow the display's DPI
    // One frame's elapsed time is capped here, so a stall (a suspended laptop) does not run
    // minutes of game at once.
    double maxFrameSeconds = 1.0 / 3.0;
    std::string fontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string fontMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    std::string fontMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    // Accessibility, set in the menu: every text at a contrast of 7:1 or more; no blinking, fading
    // or sliding; the battle's two sides in colours that colour-blind eyes tell apart.
    bool highContrast = false;
    bool reducedMotion = false;
    bool colourBlindBattle = false;
    // A tap that takes machines apart, answers the drifters or leaves the universe asks first.
    bool askBeforeCostly = true;
    // The music's loudness, 0 to 1, from the menu's slider.
    double musicVolume = 1;
    // How the big counters are written: "game", "scientific", "engineering" or "letters".
    std::string numberNotation = "game";

    static std::filesystem::path defaultPath();  // <config dir>/settings.json

    // Missing file: defaults. A value that is absent, of the wrong type or out of range keeps its
    // default; *warning says what was ignored.
    static Settings load(const std::filesystem::path& path, std::string* warning = nullptr);
    static Settings fromJson(const std::string& text, std::string* warning = nullptr);
    std::string toJson() const;
    // Writes a temporary file and renames it over the old one; false (and *error) on failure.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
};

}  // namespace app
