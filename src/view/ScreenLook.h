#pragma once
// The look of the game screen: fonts, sizes and colours shared by the templates and panels.
#include <string_view>

#include "platform/ui/Color.h"

namespace look {

inline constexpr std::string_view kBodyFont = "DejaVuSans";
// Headings are set in this font; text in it keeps its own size under the font rule.
inline constexpr std::string_view kHeadingFont = "DejaVuSans-Bold";
inline constexpr std::string_view kMonoFont = "DejaVuSansMono";

inline constexpr float kLineHeight = 20;
inline constexpr float kHeadingHeight = 30;
inline constexpr float kHeadingSize = 20;
inline constexpr float kButtonHeight = 26;
inline constexpr float kMenuEntryWidth = 180;  // every entry of the menu, so they stand as one column
inline constexpr float kGapHeight = 10;
inline constexpr float kColumnWidth = 320;

inline constexpr platform::ui::Color kInk{0, 0, 0, 1};
inline constexpr platform::ui::Color kRule{0.6f, 0.6f, 0.6f, 1};
inline constexpr platform::ui::Color kPanelBack{0.93f, 0.93f, 0.93f, 1};
inline constexpr platform::ui::Color kDanger{0.72f, 0.12f, 0.1f, 1};      // a choice that ends the game
inline constexpr platform::ui::Color kNoticeBack{1.0f, 0.92f, 0.72f, 1};  // what the player must know
inline constexpr platform::ui::Color kNoteInk{0.55f, 0.25f, 0.0f, 1};     // a word of warning, brown

}  // namespace look
