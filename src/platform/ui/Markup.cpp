/*
 * Turns marked-up text into styled runs in one pass from left to right. At each position readTag
 * either recognises a whole tag, which closes the current run and changes the style, or leaves the
 * character to be added as text. Bold is a depth count and colour a stack, independent of each
 * other, so the two kinds of tag may overlap.
 */
#include "platform/ui/Markup.h"

namespace platform::ui {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Tag { None, BoldOn, BoldOff, ColorOn, ColorOff };

// Reads a tag at the start of `s`; `length` and `color` tell what it was.
Tag readTag(std::string_view s, size_t& length, Color& color) {
    if (s.empty() || s[0] != '<') return Tag::None;
    const size_t close = s.find('>');
    if (close == std::string_view::npos) return Tag::None;
    const std::string_view body = s.substr(1, close - 1);
    length = close + 1;
    if (body == "b") return Tag::BoldOn;
    if (body == "/b") return Tag::BoldOff;
    if (body == "/color") return Tag::ColorOff;
    if (body.starts_with("color=")) {
        if (auto c = parseHexColor(body.substr(6))) {
            color = *c;
            return Tag::ColorOn;
        }
    }
    return Tag::None;
}

}  // namespace

// Six digits fill three parts and leave alpha at 1; eight fill all four. "#FF8000" gives 1,
// 128/255 (about 0.502) and 0.
std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = hexDigit(hex[1 + 2 * i]), lo = hexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::vector<TextRun> parseMarkup(std::string_view marked) {
    std::vector<TextRun> runs;
    int bold = 0;
    std::vector<Color> colors;
    TextRun current;
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
        current.bold = bold > 0;
        current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    };
    for (size_t i = 0; i < marked.size();) {
        size_t length = 0;
        Color color;
        const Tag tag = readTag(marked.substr(i), length, color);
        if (tag == Tag::None) {
            // Takes one character only, so a tag right after a stray "<" is still found: "<x<b>"
            // yields the text "<x" and then bold.
            current.text += marked[i++];
            continue;
        }
        // The gathered text must go out before the counters change, as it belongs to the old
        // style. Empty text makes no run, but "a<b></b>b" still gives two plain runs.
        flush();
        if (tag == Tag::BoldOn) ++bold;
        // A closing tag with nothing open is dropped from the text and changes nothing.
        if (tag == Tag::BoldOff && bold > 0) --bold;
        if (tag == Tag::ColorOn) colors.push_back(color);
        if (tag == Tag::ColorOff && !colors.empty()) colors.pop_back();
        current.bold = bold > 0;
        current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        i += length;
    }
    flush();
    return runs;
}

std::string stripMarkup(std::string_view marked) {
    std::string out;
    for (auto& run : parseMarkup(marked)) out += run.text;
    return out;
}

}  // namespace platform::ui
