#pragma once
// The fonts of the screen: DejaVu Sans, Sans Bold and (for the message log) Sans Mono, each baked
// at the few sizes the screen uses. A text asks for a face and a size; the nearest of those sizes
// is drawn scaled to the size asked for. Only the sizes in use are baked: those the first screen
// shows at start, each other one when a text first asks for it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Object.h"

struct ImFont;
struct ImFontAtlas;

namespace app {

enum class Face { Regular, Bold, Mono, MonoBold };

// The model's font names: "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono" (others: Regular).
Face faceForName(std::string_view fontName, bool bold);

// One face at one of the sizes the screen is drawn with (pixels at 100 %).
struct FontSize {
    Face face = Face::Regular;
    float base = 15;
    bool operator==(const FontSize&) const = default;
};

class FontSet {
  public:
    // The font for a text of `pixels`. One whose size is not baked yet is noted in missing(), and
    // the nearest baked font stands in for it.
    ImFont* pick(Face face, float pixels) const;
    float scale = 1;  // pixels per layout unit

    std::vector<FontSize> baked() const;
    const std::vector<FontSize>& missing() const { return missing_; }

  private:
    friend class Fonts;
    struct Baked {
        float base;
        float pixels;
        ImFont* font;
    };
    std::array<std::vector<Baked>, 4> faces_;
    mutable std::vector<FontSize> missing_;
};

// The sizes the texts shown under `root` are drawn with at `scale`, and the default font's.
std::vector<FontSize> sizesShown(const platform::ui::Object& root, float scale);

class Fonts {
  public:
    // Reads the font files. Regular and bold must be there: false with *error naming the missing
    // file. A missing mono face falls back to the regular one.
    bool load(const std::string& regularPath, const std::string& boldPath, const std::string& monoPath,
              const std::string& monoBoldPath, std::string* error);
    // Bakes `sizes` into `atlas` for `scale` (1 = 100 %). It needs no ImGui context, so it may run
    // on another thread while none exists. The caller makes the GL texture.
    FontSet bake(ImFontAtlas& atlas, float scale, const std::vector<FontSize>& sizes);
    // Every size the screen uses, into ImGui's own atlas.
    FontSet build(float scale);
    // Device pixels per window pixel: each size is baked that much larger and drawn back down.
    void setDensity(float density) { density_ = density; }

  private:
    std::vector<unsigned char>& dataOf(Face face);

    std::vector<unsigned char> regular_, bold_, mono_, monoBold_;
    float density_ = 1;
};

}  // namespace app
