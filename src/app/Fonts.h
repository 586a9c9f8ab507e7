#pragma once
// The fonts of the screen: DejaVu Sans, Sans Bold and (for the message log) Sans Mono, each baked
// at the few sizes the screen uses and rebuilt when the UI scale changes. A text asks for a face
// and a size; the nearest baked size is drawn scaled to the size asked for.
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace app {

enum class Face { Regular, Bold, Mono, MonoBold };

// The model's font names: "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono" (others: Regular).
Face faceForName(std::string_view fontName, bool bold);

class FontSet {
  public:
    ImFont* pick(Face face, float pixels) const;
    float scale = 1;  // pixels per layout unit

  private:
    friend class Fonts;
    struct Baked {
        float pixels;
        ImFont* font;
    };
    std::array<std::vector<Baked>, 4> faces_;
};

class Fonts {
  public:
    // Reads the font files. Regular and bold must be there: false with *error naming the missing
    // file. A missing mono face falls back to the regular one.
    bool load(const std::string& regularPath, const std::string& boldPath, const std::string& monoPath,
              const std::string& monoBoldPath, std::string* error);
    // Fills ImGui's font atlas for `scale` (1 = 100 %). The caller rebuilds the GL texture.
    FontSet build(float scale);

  private:
    std::vector<unsigned char> regular_, bold_, mono_, monoBold_;
};

}  // namespace app
