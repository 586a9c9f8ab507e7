#include "app/Fonts.h"

#include <imgui.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace app {
namespace {

// Latin letters, general punctuation (dashes, ellipsis), arrows, mathematical signs (×, −),
// geometric shapes and a few symbols (the warning sign).
const ImWchar kTextRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                               0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
const ImWchar kCounterRanges[] = {0x0020, 0x00FF, 0};

bool readFont(const std::string& path, std::vector<unsigned char>& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "Font file not found: " + path +
                     "\nInstall the Debian package fonts-dejavu-core, or name another font file as "
                     "\"fontRegular\" / \"fontBold\" in settings.json.";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // TrueType (0x00010000 or "true") or OpenType ("OTTO"); anything else would fail deep in the
    // font builder.
    const bool known = out.size() > 12 &&
                       (std::memcmp(out.data(), "\x00\x01\x00\x00", 4) == 0 ||
                        std::memcmp(out.data(), "true", 4) == 0 || std::memcmp(out.data(), "OTTO", 4) == 0);
    if (!known) {
        if (error) *error = "Not a TrueType font file: " + path;
        return false;
    }
    return true;
}

ImFont* add(std::vector<unsigned char>& data, float size, const ImWchar* ranges) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay ours, so the atlas can be rebuilt
    config.OversampleH = 2;
    config.OversampleV = 1;
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(data.data(), int(data.size()), size, &config, ranges);
}

}  // namespace

bool Fonts::load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
    return readFont(regularPath, regular_, error) && readFont(boldPath, bold_, error);
}

FontSet Fonts::build(float scale) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    FontSet set;
    set.scale = scale;
    set.regular = add(regular_, kTextSize * scale, kTextRanges);
    set.bold = add(bold_, kTextSize * scale, kTextRanges);
    set.heading = add(bold_, kHeadingSize * scale, kTextRanges);
    set.counter = add(bold_, kCounterSize * scale, kCounterRanges);
    set.small = add(regular_, kSmallSize * scale, kTextRanges);
    atlas->Build();
    return set;
}

}  // namespace app
