#pragma once
// The text mark-up of the toolkit: <b>...</b> for bold and <color=#RRGGBB>...</color> (or
// #RRGGBBAA) for colour. Tags nest; anything that is not a well-formed tag is ordinary text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace platform::ui {

struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the text part's own colour
};

// Splits a marked-up text into runs of equal style, in order. Line breaks stay inside the runs.
std::vector<TextRun> parseMarkup(std::string_view marked);
// The characters without the tags.
std::string stripMarkup(std::string_view marked);
// "#RRGGBB" or "#RRGGBBAA" as a colour; none for anything else.
std::optional<Color> parseHexColor(std::string_view hex);

}  // namespace platform::ui
