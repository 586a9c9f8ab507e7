#include "app/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Markup.h"

namespace app {

ImU32 toImColor(const platform::ui::Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

namespace {

// Where to cut a word too long for a whole line so that [text, cut) takes at most `room`:
// after its last comma that fits (a long number breaks between its groups), else after the last
// character that fits, and after one character at least.
const char* breakWord(ImFont* font, float pixels, const char* text, const char* end, float room) {
    const char* lastFit = nullptr;
    const char* lastComma = nullptr;
    float width = 0;
    for (const char* p = text; p < end;) {
        const char* next = p + 1;
        while (next < end && (static_cast<unsigned char>(*next) & 0xC0) == 0x80) ++next;
        width += font->CalcTextSizeA(pixels, FLT_MAX, 0, p, next).x;
        if (width > room) break;
        lastFit = next;
        if (*p == ',') lastComma = next;
        p = next;
    }
    if (lastComma) return lastComma;
    if (lastFit) return lastFit;
    const char* one = text + 1;
    while (one < end && (static_cast<unsigned char>(*one) & 0xC0) == 0x80) ++one;
    return one;
}

}  // namespace

void layoutText(const FontSet& fonts, const std::string& marked, const TextStyle& style, float wrapWidth,
                TextLayout& out) {
    out.pieces.clear();
    out.pixels = style.pixels;
    out.lineHeight = std::ceil(style.pixels * 1.25f);
    out.width = out.naturalWidth = 0;
    out.cutWords = 0;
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
        auto width = [&](const char* b, const char* e) {
            return font->CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x;
        };
        // Puts [b, e) on the current line.
        auto emit = [&](const char* b, const char* e) {
            const float w = width(b, e);
            if (!out.pieces.empty() && out.pieces.back().font == font && out.pieces.back().color == col &&
                out.pieces.back().y == y && lineHasText) {
                out.pieces.back().text.append(b, e);
            } else {
                out.pieces.push_back({font, col, x, y, std::string(b, e)});
            }
            x += w;
            hardX += w;
            // Trailing spaces do not count towards the width a line needs.
            const char* visible = e;
            while (visible > b && visible[-1] == ' ') --visible;
            if (visible > b) lineWidth = x - width(visible, e);
            // A label's trailing space separates it from the number after it, so it counts here.
            hardWidth = hardX;
            lineHasText = true;
        };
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
            size_t visible = end;
            while (end < s.size() && s[end] == ' ') ++end;
            const char* b = s.data() + i;
            const char* e = s.data() + end;
            const char* v = s.data() + visible;
            // The spaces that end the line are not carried onto the next one, nor do they need
            // room on it.
            if (wrap && lineHasText && x + width(b, v) > wrapWidth + kFitSlack) newLine();
            // A word longer than a whole line is cut, so that nothing reaches past the line's end.
            while (wrap && !style.keepWords && !lineHasText && v > b && width(b, v) > wrapWidth + kFitSlack) {
                const char* cut = breakWord(font, style.pixels, b, v, wrapWidth);
                emit(b, cut);
                ++out.cutWords;
                b = cut;
                // What is left of the word goes on the next line; a single glyph wider than the
                // line is the whole word, and what follows it stays on its line.
                if (b < v) newLine();
            }
            if (b < e) emit(b, e);
            i = end;
        }
    }
    out.width = std::max(out.width, lineWidth);
    out.naturalWidth = std::max(out.naturalWidth, hardWidth);
    out.height = (out.pieces.empty() && marked.empty()) ? 0 : y + out.lineHeight;
    if (style.alignRight) {
        // Each line moves right by what it lacks of the widest line.
        for (size_t first = 0; first < out.pieces.size();) {
            size_t last = first;
            float end = 0;
            for (; last < out.pieces.size() && out.pieces[last].y == out.pieces[first].y; ++last) {
                const TextPiece& p = out.pieces[last];
                const char* b = p.text.data();
                const char* e = b + p.text.size();
                while (e > b && e[-1] == ' ') --e;
                end = std::max(end, p.x + p.font->CalcTextSizeA(out.pixels, FLT_MAX, 0, b, e).x);
            }
            for (size_t k = first; k < last; ++k) out.pieces[k].x += out.width - end;
            first = last;
        }
    }
}

bool TextCache::sameInputs(const Entry& e, const FontSet& fonts, const std::string& text,
                           const TextStyle& style) const {
    return e.fonts == &fonts && e.scale == fonts.scale && e.style.face == style.face &&
           e.style.pixels == style.pixels && e.style.color == style.color &&
           e.style.alignRight == style.alignRight && e.style.keepWords == style.keepWords && e.text == text;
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
