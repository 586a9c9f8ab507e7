#include "app/Fonts.h"

#include <imgui.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace app {
namespace {

// Latin letters, general punctuation (dashes, ellipsis), currency, arrows, mathematical signs,
// geometric shapes and a few symbols (the warning sign).
const ImWchar kTextRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                               0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
// Large sizes are only used for headings, the clip counter and titles.
const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};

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
    // TrueType (0x00010000 or "true") or OpenType ("OTTO"); anything else would fail deep inside
    // the font builder.
    const bool known = out.size() > 12 &&
                       (std::memcmp(out.data(), "\x00\x01\x00\x00", 4) == 0 ||
                        std::memcmp(out.data(), "true", 4) == 0 || std::memcmp(out.data(), "OTTO", 4) == 0);
    if (!known) {
        if (error) *error = "Not a TrueType font file: " + path;
        out.clear();
        return false;
    }
    return true;
}

ImFont* add(std::vector<unsigned char>& data, float pixels, const ImWchar* ranges) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay ours, so the atlas can be rebuilt
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(data.data(), int(data.size()), pixels, &config, ranges);
}

}  // namespace

Face faceForName(std::string_view name, bool bold) {
    const bool mono = name.find("Mono") != std::string_view::npos;
    bold = bold || name.find("Bold") != std::string_view::npos;
    if (mono) return bold ? Face::MonoBold : Face::Mono;
    return bold ? Face::Bold : Face::Regular;
}

ImFont* FontSet::pick(Face face, float pixels) const {
    const auto& list = faces_[size_t(face)];
    ImFont* best = nullptr;
    float bestDistance = 1e9f;
    for (const Baked& b : list) {
        // Prefer a baked size at or above the one asked for: shrinking blurs less than growing.
        const float d = b.pixels >= pixels ? b.pixels - pixels : (pixels - b.pixels) * 1.5f;
        if (d < bestDistance) {
            bestDistance = d;
            best = b.font;
        }
    }
    return best;
}

bool Fonts::load(const std::string& regularPath, const std::string& boldPath, const std::string& monoPath,
                 const std::string& monoBoldPath, std::string* error) {
    if (!readFont(regularPath, regular_, error) || !readFont(boldPath, bold_, error)) return false;
    std::string ignored;
    if (!readFont(monoPath, mono_, &ignored))
        platform::logInfo("No mono font at " + monoPath + "; using " + regularPath);
    if (!readFont(monoBoldPath, monoBold_, &ignored)) monoBold_.clear();
    return true;
}

FontSet Fonts::build(float scale) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    FontSet set;
    set.scale = scale;
    auto bake = [&](Face face, std::vector<unsigned char>& data, std::initializer_list<float> sizes) {
        for (float base : sizes) {
            const float pixels = std::round(base * scale);
            set.faces_[size_t(face)].push_back(
                {pixels, add(data, pixels, base >= 24 ? kLargeRanges : kTextRanges)});
        }
    };
    bake(Face::Regular, regular_, {12, 15, 20, 28, 40});
    bake(Face::Bold, bold_, {12, 15, 20, 28, 48});
    bake(Face::Mono, mono_.empty() ? regular_ : mono_, {15});
    bake(Face::MonoBold, monoBold_.empty() ? (mono_.empty() ? bold_ : mono_) : monoBold_, {15});
    atlas->Build();
    return set;
}

}  // namespace app
