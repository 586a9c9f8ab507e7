#pragma once
// The screen templates of the game: the heading, number, text and text-only rows, the two gaps
// and the named panels that are copied into the columns ("AutoClippers", "Power/SolarFarm", ...).
// Every copy's root carries a WorldObject naming its number, label and button; each named part
// carries one whose master is the root, so placing a part places the whole copy.
#include <string>
#include <string_view>

#include "platform/ui/Screen.h"

class WorldObject;

namespace templates {

inline constexpr std::string_view kHeading = "Heading";
inline constexpr std::string_view kNumber = "Number";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kTextOnly = "TextOnly";
inline constexpr std::string_view kSpacer = "SPACER";
inline constexpr std::string_view kSpacerLine = "SPACERLINE";

void registerAll(platform::ui::Screen& screen);

// Small builders shared with the panels that stand on the screen from the start.
platform::ui::Object& textPart(platform::ui::Screen& s, platform::ui::Object& parent, std::string name,
                               std::string_view text = {});
platform::ui::Object& buttonPart(platform::ui::Screen& s, platform::ui::Object& parent, std::string name,
                                 std::string_view label);
platform::ui::Object& imagePart(platform::ui::Screen& s, platform::ui::Object& parent, std::string name,
                                platform::ui::Color color, std::string_view sprite = {});
platform::ui::Object& rowPart(platform::ui::Screen& s, platform::ui::Object& parent, std::string name);
platform::ui::Object& stackPart(platform::ui::Screen& s, platform::ui::Object& parent, std::string name);
// A label text followed by a number text, in a row of its own; returns the row.
platform::ui::Object& numberRow(platform::ui::Screen& s, platform::ui::Object& parent, std::string name,
                                std::string_view label);
// Gives `root` its record and each named part a record pointing back to it.
WorldObject& recordParts(platform::ui::Object& root, platform::ui::Object* number,
                         platform::ui::Object* label, platform::ui::Object* button);
// A part's record pointing at the root, so the part stands for the whole panel when placed.
void markPart(platform::ui::Object& part, platform::ui::Object& root);

}  // namespace templates
