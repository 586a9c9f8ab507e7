#include "app/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Markup.h"

namespace app {

ImU32 toImColor(const platform::ui::Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void layoutText(const FontSet& fonts, const std::string& marked, const TextStyle& style, float wrapWidth,
                TextLayout& out) {
    out.pieces.clear();
    out.pixels = style.pixels;
    out.lineHeight = std::ceil(style.pixels * 1.25f);
    out.width = out.naturalWidth = 0;
    const bool wrap = wrapWidth > 0;
    float x = 0, y = 0;
    float lineWidth = 0;
    float hardX = 0, hardWidth = 0;  // the same line as if it were never wrapped
    bool lineHasText = false;
    const bool mono = style.face == Face::Mono || style.face == Face::MonoBold;

    auto newLine = [&] {
        out.width = std::max(out.width, lineWidth);
        x = 0;
        lineWidth = 0;
        y += out.lineHeight;
        lineHasText = false;
    };
    for (const platform::ui::TextRun& run : platform::ui::parseMarkup(marked)) {
        const Face face = run.bold ? (mono ? Face::MonoBold : Face::Bold) : style.face;
        ImFont* font = fonts.pick(face, style.pixels);
        if (!font) continue;
        platform::ui::Color color = style.color;
        if (run.color) {
            color = *run.color;
            color.a *= style.color.a;  // a fading text fades its coloured parts too
        }
        const ImU32 col = toImColor(color);
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                out.naturalWidth = std::max(out.naturalWidth, hardWidth);
                hardX = hardWidth = 0;
                ++i;
                continue;
            }
            // One word with the spaces after it, or the rest of the line.
            size_t end = i;
            while (end < s.size() && s[end] != '\n' && s[end] != ' ') ++end;
            while (end < s.size() && s[end] == ' ') ++end;
            const char* b = s.data() + i;
            const char* e = s.data() + end;
            const float w = font->CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x;
            if (wrap && lineHasText && x + w > wrapWidth) {
                // The spaces that end the line are not carried onto the next one.
                newLine();
            }
            if (!out.pieces.empty() && out.pieces.back().font == font && out.pieces.back().color == col &&
                out.pieces.back().y == y && lineHasText) {
                out.pieces.back().text.append(b, e);
            } else {
                out.pieces.push_back({font, col, x, y, std::string(b, e)});
            }
            x += w;
            hardX += w;
            // Trailing spaces do not count towards the width a line needs.
            size_t visible = end;
            while (visible > i && s[visible - 1] == ' ') --visible;
            if (visible > i) {
                const float spaces =
                    visible < end ? font->CalcTextSizeA(style.pixels, FLT_MAX, 0, s.data() + visible, e).x
                                  : 0;
                lineWidth = x - spaces;
            }
            // A label's trailing space separates it from the number after it, so it counts here.
            hardWidth = hardX;
            lineHasText = true;
            i = end;
        }
    }
    out.width = std::max(out.width, lineWidth);
    out.naturalWidth = std::max(out.naturalWidth, hardWidth);
    out.height = (out.pieces.empty() && marked.empty()) ? 0 : y + out.lineHeight;
}

bool TextCache::sameInputs(const Entry& e, const FontSet& fonts, const std::string& text,
                           const TextStyle& style) const {
    return e.fonts == &fonts && e.scale == fonts.scale && e.style.face == style.face &&
           e.style.pixels == style.pixels && e.style.color == style.color && e.text == text;
}

float TextCache::natural(const platform::ui::Object* owner, const FontSet& fonts, const std::string& text,
                         const TextStyle& style) {
    auto it = entries_.find(owner);
    if (it != entries_.end() && sameInputs(it->second, fonts, text, style)) {
        it->second.used = frame_;
        return it->second.layout.naturalWidth;
    }
    return get(owner, fonts, text, style, 0).naturalWidth;
}

const TextLayout& TextCache::get(const platform::ui::Object* owner, const FontSet& fonts,
                                 const std::string& text, const TextStyle& style, float wrapWidth) {
    Entry& e = entries_[owner];
    e.used = frame_;
    if (sameInputs(e, fonts, text, style)) {
        // A wrap width the text fits in either way gives the same lines.
        const bool bothFit = (wrapWidth <= 0 || wrapWidth >= e.layout.naturalWidth) &&
                             (e.wrap <= 0 || e.wrap >= e.layout.naturalWidth);
        if (bothFit || e.wrap == wrapWidth) return e.layout;
    }
    e.text = text;
    e.style = style;
    e.wrap = wrapWidth;
    e.fonts = &fonts;
    e.scale = fonts.scale;
    layoutText(fonts, text, style, wrapWidth, e.layout);
    return e.layout;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.used + 120 < frame_; });
}

}  // namespace app
