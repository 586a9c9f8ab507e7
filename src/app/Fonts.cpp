/*
 * Turns font files into baked ImGui fonts and chooses one of them for each text. Fonts::load reads
 * the files into memory, and bake makes a FontSet from them with an entry for every size in
 * kSizes, whose font is null unless that size was asked for. FontSet::pick and sizeFor choose by
 * the same distance rule, so sizes collected from a tree of objects before baking are those that
 * pick looks for later. A size that pick wants but finds unbaked goes into missing_, which a later
 * bake can take up.
 */
#include "app/Fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/Log.h"

namespace app {
namespace {

// Latin letters, general punctuation (dashes, ellipsis), currency, arrows, mathematical signs,
// geometric shapes and a few symbols (the warning sign).
const ImWchar kTextRanges[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                               0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
// Large sizes are only used for headings, the clip counter and titles.
const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};

// The sizes each face is baked at, in pixels at 100 %.
const std::array<std::vector<float>, 4> kSizes = {{{12, 15, 20, 28, 40}, {12, 15, 20, 28, 48}, {15}, {15}}};

// How far a baked size is from the one asked for: one at or above it is preferred, as shrinking
// blurs less than growing.
float distance(float baked, float pixels) {
    // For 18 pixels, 20 is 2 away and 15 counts as 4.5, so 20 wins; for 16, 15 counts as 1.5
    // against 4 and wins.
    return baked >= pixels ? baked - pixels : (pixels - baked) * 1.5f;
}

// Of the face's sizes at `scale`, the one drawn for a text of `pixels`.
FontSize sizeFor(Face face, float pixels, float scale) {
    // The strict comparison below keeps the smaller size on a tie: for 17 pixels at scale 1, both
    // 15 and 20 come out at 3, and 15 stays. pick breaks ties the same way, and the two must
    // agree.
    FontSize best{face, 0};
    float bestDistance = 1e9f;
    for (float base : kSizes[size_t(face)]) {
        const float d = distance(std::round(base * scale), pixels);
        if (d < bestDistance) {
            bestDistance = d;
            best.base = base;
        }
    }
    return best;
}

// Reads the whole file into `out` and checks its first four bytes. `error` may be null.
bool readFont(const std::string& path, std::vector<unsigned char>& out, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error)
            *error = "Font file not found: " + path +
                     "\nInstall the Debian package fonts-dejavu-core, or name another font file as "
                     "\"fontRegular\" / \"fontBold\" in settings.json.";
        return false;
    }
    // Opening at the end makes tellg the file's length; a failed tellg gives -1, which becomes an
    // empty buffer and is refused below.
    out.resize(size_t(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
    // TrueType (0x00010000 or "true") or OpenType ("OTTO"); anything else would fail deep inside
    // the font builder.
    const bool known = in && out.size() > 12 &&
                       (std::memcmp(out.data(), "\x00\x01\x00\x00", 4) == 0 ||
                        std::memcmp(out.data(), "true", 4) == 0 || std::memcmp(out.data(), "OTTO", 4) == 0);
    if (!known) {
        if (error) *error = "Not a TrueType font file: " + path;
        // An empty buffer is what dataOf takes as a sign to fall back to another face.
        out.clear();
        return false;
    }
    return true;
}

// The atlas keeps pointers to both `data` and `ranges`, so neither may be freed or resized while
// it can still be built from them.
ImFont* add(ImFontAtlas& atlas, std::vector<unsigned char>& data, float pixels, const ImWchar* ranges) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay ours, so the atlas can be rebuilt
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    return atlas.AddFontFromMemoryTTF(data.data(), int(data.size()), pixels, &config, ranges);
}

// Keeps the list free of duplicates, since pick reports the same missing size each time a text
// asks for it.
void note(std::vector<FontSize>& sizes, FontSize size) {
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
}

void collectShown(const platform::ui::Object& o, float scale, std::vector<FontSize>& sizes) {
    // A hidden object hides its children too, so the whole branch is left out.
    if (!o.visible || o.neverDrawn) return;
    if (o.hasText && !o.text.empty()) {
        const Face face = faceForName(o.text.font, false);
        const float pixels = o.text.fontSize * scale;
        note(sizes, sizeFor(face, pixels, scale));
        // Markup can switch to bold inside a text, which then needs the bold face at the same size
        // as well.
        if (o.text.str().find("<b>") != std::string::npos) {
            const bool mono = face == Face::Mono || face == Face::MonoBold;
            note(sizes, sizeFor(mono ? Face::MonoBold : Face::Bold, pixels, scale));
        }
    }
    for (const platform::ui::Object* c : o.children()) collectShown(*c, scale, sizes);
}

}  // namespace

Face faceForName(std::string_view name, bool bold) {
    const bool mono = name.find("Mono") != std::string_view::npos;
    bold = bold || name.find("Bold") != std::string_view::npos;
    if (mono) return bold ? Face::MonoBold : Face::Mono;
    return bold ? Face::Bold : Face::Regular;
}

// Chooses among all sizes of the face, baked or not, so that a better size is noted even while
// another is drawn. Returns null when the face has no entries or nothing suitable is baked.
ImFont* FontSet::pick(Face face, float pixels) const {
    const auto& list = faces_[size_t(face)];
    const Baked* best = nullptr;
    for (const Baked& b : list)
        if (!best || distance(b.pixels, pixels) < distance(best->pixels, pixels)) best = &b;
    if (!best) return nullptr;
    if (best->font) return best->font;
    const FontSize size{face, best->base};
    note(missing_, size);
    // Until it is baked, the nearest baked size stands in, of another face if need be.
    ImFont* standIn = nullptr;
    float standInDistance = 1e9f;
    // The face's own list comes first and the comparison is strict, so at equal distance its font
    // wins over the regular one.
    for (const auto* faceList : {&list, &faces_[size_t(Face::Regular)]})
        for (const Baked& b : *faceList)
            if (b.font && distance(b.pixels, pixels) < standInDistance) {
                standInDistance = distance(b.pixels, pixels);
                standIn = b.font;
            }
    return standIn;
}

std::vector<FontSize> FontSet::baked() const {
    std::vector<FontSize> sizes;
    for (size_t face = 0; face < faces_.size(); ++face)
        for (const Baked& b : faces_[face])
            if (b.font) sizes.push_back({Face(face), b.base});
    return sizes;
}

std::vector<FontSize> sizesShown(const platform::ui::Object& root, float scale) {
    // Starting with the regular 15 keeps the list from being empty, even when no text is visible.
    std::vector<FontSize> sizes{sizeFor(Face::Regular, 15 * scale, scale)};
    collectShown(root, scale, sizes);
    return sizes;
}

bool Fonts::load(const std::string& regularPath, const std::string& boldPath, const std::string& monoPath,
                 const std::string& monoBoldPath, std::string* error) {
    if (!readFont(regularPath, regular_, error) || !readFont(boldPath, bold_, error)) return false;
    // Errors of the two mono files are dropped here, as dataOf has a substitute for each.
    std::string ignored;
    if (!readFont(monoPath, mono_, &ignored))
        platform::logInfo("No mono font at " + monoPath + "; using " + regularPath);
    if (!readFont(monoBoldPath, monoBold_, &ignored)) monoBold_.clear();
    return true;
}

std::vector<unsigned char>& Fonts::dataOf(Face face) {
    switch (face) {
        case Face::Regular:
            return regular_;
        case Face::Bold:
            return bold_;
        case Face::Mono:
            return mono_.empty() ? regular_ : mono_;
        case Face::MonoBold:
            break;
    }
    // Bold mono falls back to plain mono, and without that to bold, which load requires.
    return monoBold_.empty() ? (mono_.empty() ? bold_ : mono_) : monoBold_;
}

FontSet Fonts::bake(ImFontAtlas& atlas, float scale, const std::vector<FontSize>& sizes) {
    // This frees the atlas's fonts, so the pointers in a FontSet baked into it earlier must not be
    // used any more.
    atlas.Clear();
    FontSet set;
    set.scale = scale;
    for (size_t f = 0; f < kSizes.size(); ++f) {
        const Face face = Face(f);
        for (float base : kSizes[f]) {
            const float pixels = std::round(base * scale);
            // Exact comparison of floats works because the bases asked for are copied from kSizes,
            // never calculated.
            const bool wanted = std::find(sizes.begin(), sizes.end(), FontSize{face, base}) != sizes.end();
            // The glyph range depends on the unscaled base, so 28, 40 and 48 get the short one at
            // any scale.
            ImFont* font = wanted ? add(atlas, dataOf(face), std::round(pixels * density_),
                                        base >= 24 ? kLargeRanges : kTextRanges)
                                  : nullptr;
            // Rounding makes this differ from 1 / density: 15 pixels at density 1.5 are baked at
            // 23, and 15 / 23 brings them back to exactly 15.
            if (font && density_ != 1) font->Scale = pixels / std::round(pixels * density_);
            set.faces_[f].push_back({base, pixels, font});
        }
    }
    atlas.Build();
    return set;
}

// Needs a current ImGui context, unlike bake.
FontSet Fonts::build(float scale) {
    std::vector<FontSize> every;
    for (size_t f = 0; f < kSizes.size(); ++f)
        for (float base : kSizes[f]) every.push_back({Face(f), base});
    return bake(*ImGui::GetIO().Fonts, scale, every);
}

}  // namespace app
