/*
 * Registers, under string keys, the functions that build the rows, gaps and button panels for the
 * game's columns. Small part builders create an object under its parent and set its text, image or
 * arrangement; the helpers in the unnamed namespace combine these into a hidden root with its
 * parts. recordParts then ties the parts to that root, so it has to run after they exist. Nothing
 * is kept here between calls: a builder gets its screen and parent as arguments and returns the
 * new root.
 */
#include "view/ScreenTemplates.h"

#include "view/ButtonBehavior.h"
#include "view/ScreenLook.h"
#include "view/WorldObject.h"

namespace templates {

using platform::ui::Arrangement;
using platform::ui::Object;
using platform::ui::Screen;

// The height of one text line is only a starting value; buttonPart, the heading and the text-only
// row overwrite it after this returns. Visibility is left alone, so a template that uses this
// object as its root has to hide it itself.
Object& textPart(Screen& s, Object& parent, std::string name, std::string_view text) {
    Object& o = s.create(std::move(name), &parent);
    o.hasText = true;
    o.text.set(text);
    o.text.font = std::string(look::kBodyFont);
    o.preferredHeight = look::kLineHeight;
    return o;
}

// A button is a single object that holds its own caption, image and click state, with no child for
// the text. The image starts with the button's unpressed sprite, and the height set here replaces
// the one from textPart.
Object& buttonPart(Screen& s, Object& parent, std::string name, std::string_view label) {
    Object& o = textPart(s, parent, std::move(name), label);
    o.hasButton = true;
    o.hasImage = true;
    o.image.sprite = o.button.unpressedSprite;
    o.preferredHeight = look::kButtonHeight;
    o.add<buttonBehavior>();
    return o;
}

// No size is set here, so a caller that needs one must give it, as the ruled gap does.
Object& imagePart(Screen& s, Object& parent, std::string name, platform::ui::Color color,
                  std::string_view sprite) {
    Object& o = s.create(std::move(name), &parent);
    o.hasImage = true;
    o.image.color = color;
    o.image.sprite = std::string(sprite);
    return o;
}

Object& rowPart(Screen& s, Object& parent, std::string name) {
    Object& o = s.create(std::move(name), &parent);
    o.arrangement = Arrangement::Row;
    o.spacing = 6;
    return o;
}

Object& stackPart(Screen& s, Object& parent, std::string name) {
    Object& o = s.create(std::move(name), &parent);
    o.arrangement = Arrangement::Stacked;
    o.spacing = 2;
    return o;
}

// The children must keep the names "Label" and "Number": labelledNumber and buttonOverNumber find
// them again by those names to fill the root's record. Spacing drops from rowPart's 6 to 0, so the
// space between the two texts comes from the label itself, as in "Level: ".
Object& numberRow(Screen& s, Object& parent, std::string name, std::string_view label) {
    Object& row = rowPart(s, parent, std::move(name));
    row.spacing = 0;
    textPart(s, row, "Label", label);
    textPart(s, row, "Number");
    return row;
}

// A part that already has a record keeps it, along with the master it names; the first root to
// claim a part wins.
void markPart(Object& part, Object& root) {
    if (part.get<WorldObject>()) return;
    part.add<WorldObject>().masterObject = &root;
}

// Any of the three parts may be null, and its field is then null too. The root becomes its own
// master, so code that follows masterObject ends at the root from either the root or a part.
// Unlike markPart, this adds the root's record without looking for an earlier one, so call it once
// per root.
WorldObject& recordParts(Object& root, Object* number, Object* label, Object* button) {
    WorldObject& w = root.add<WorldObject>();
    w.masterObject = &root;
    w.myNumber = number;
    w.myLabel = label;
    w.myButton = button;
    // The root may also be passed as one of its own parts, as the heading does for its label; it
    // is skipped because its record was made above.
    for (Object* part : {number, label, button})
        if (part && part != &root) markPart(*part, root);
    return w;
}

namespace {

// A row copy: a label and a number; the root is hidden, as every new object is.
Object& labelledNumber(Screen& s, Object& parent, std::string_view name) {
    Object& row = numberRow(s, parent, std::string(name), {});
    row.visible = false;
    recordParts(row, row.child("Number"), row.child("Label"), nullptr);
    return row;
}

// A button followed by a number (and a label between them when given).
Object& buttonWithNumber(Screen& s, Object& parent, std::string_view name, std::string_view buttonText,
                         std::string_view label = {}) {
    Object& row = rowPart(s, parent, std::string(name));
    row.visible = false;
    Object& button = buttonPart(s, row, "Button", buttonText);
    // Without a label no object is made and the record's label stays null: "WireButton" yields a
    // button and a number, "Memory" a button, a label and a number.
    Object* labelPart = label.empty() ? nullptr : &textPart(s, row, "Label", label);
    Object& number = textPart(s, row, "Number");
    recordParts(row, &number, labelPart, &button);
    return row;
}

// A button above a labelled number.
Object& buttonOverNumber(Screen& s, Object& parent, std::string_view name, std::string_view buttonText,
                         std::string_view label) {
    // Only the button, label and number point to the panel; the inner "Row" that holds the last
    // two gets no record.
    Object& panel = stackPart(s, parent, std::string(name));
    panel.visible = false;
    Object& button = buttonPart(s, panel, "Button", buttonText);
    Object& row = numberRow(s, panel, "Row", label);
    recordParts(panel, row.child("Number"), row.child("Label"), &button);
    return panel;
}

// Even an empty gap gets a record naming itself as master, though it has no parts. The rule, when
// asked for, is an image one unit high, offset by half the gap's height, and gets no record.
Object& gap(Screen& s, Object& parent, std::string_view name, bool ruled) {
    Object& o = s.create(std::string(name), &parent);
    o.visible = false;
    o.preferredHeight = look::kGapHeight;
    if (ruled) {
        Object& rule = imagePart(s, o, "Rule", look::kRule);
        rule.preferredHeight = 1;
        rule.position = {0, -look::kGapHeight / 2};
        rule.preferredWidth = look::kColumnWidth;
    }
    recordParts(o, nullptr, nullptr, nullptr);
    return o;
}

}  // namespace

// The key and the name of the built root can differ: "Power/SolarFarm" builds an object named
// "SolarFarm", and "SpaceEx/Launch Probe" one named "LaunchProbe". Look up templates by key and
// built objects by name.
void registerAll(Screen& screen) {
    // The heading is one object that serves as both root and label, so its record has no number or
    // button.
    screen.registerTemplate(std::string(kHeading), [](Screen& s, Object& parent) -> Object& {
        Object& o = textPart(s, parent, "Heading");
        o.visible = false;
        o.text.font = std::string(look::kHeadingFont);
        o.text.fontSize = look::kHeadingSize;
        o.preferredHeight = look::kHeadingHeight;
        recordParts(o, nullptr, &o, nullptr);
        return o;
    });
    screen.registerTemplate(std::string(kNumber), [](Screen& s, Object& parent) -> Object& {
        return labelledNumber(s, parent, kNumber);
    });
    // Built exactly like the number row; only the root's name differs.
    screen.registerTemplate(std::string(kText), [](Screen& s, Object& parent) -> Object& {
        return labelledNumber(s, parent, kText);
    });
    screen.registerTemplate(std::string(kTextOnly), [](Screen& s, Object& parent) -> Object& {
        Object& o = textPart(s, parent, std::string(kTextOnly));
        o.visible = false;
        // Room for two lines of text instead of the single line textPart allows.
        o.preferredHeight = 2 * look::kLineHeight;
        recordParts(o, nullptr, &o, nullptr);
        return o;
    });
    screen.registerTemplate(std::string(kSpacer), [](Screen& s, Object& parent) -> Object& {
        return gap(s, parent, kSpacer, false);
    });
    screen.registerTemplate(std::string(kSpacerLine), [](Screen& s, Object& parent) -> Object& {
        return gap(s, parent, kSpacerLine, true);
    });

    screen.registerTemplate("RaiseLowerPrice", [](Screen& s, Object& parent) -> Object& {
        Object& row = rowPart(s, parent, "RaiseLowerPrice");
        row.visible = false;
        Object& lower = buttonPart(s, row, "lower", "lower");
        Object& raise = buttonPart(s, row, "raise", "raise");
        Object& label = textPart(s, row, "Label", "Price per Clip: ");
        Object& number = textPart(s, row, "Number");
        // The record has one button field, which goes to "lower".
        recordParts(row, &number, &label, &lower);
        // "raise" has no field in the record, so it must be marked separately to point to the row.
        markPart(raise, row);
        return row;
    });
    screen.registerTemplate("MarketingLevel", [](Screen& s, Object& parent) -> Object& {
        return buttonOverNumber(s, parent, "MarketingLevel", "Marketing", "Level: ");
    });
    screen.registerTemplate("WireButton", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "WireButton", "Wire");
    });
    screen.registerTemplate("AutoClippers", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "AutoClippers", "AutoClippers");
    });
    screen.registerTemplate("MegaClippers", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "MegaClippers", "MegaClippers");
    });
    screen.registerTemplate("Processors", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "Processors", "Processors", "Processors: ");
    });
    screen.registerTemplate("Memory", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "Memory", "Memory", "Memory: ");
    });
    screen.registerTemplate("ProjectsHolder", [](Screen& s, Object& parent) -> Object& {
        // Project boxes are stacked in here as they are offered.
        Object& o = stackPart(s, parent, "ProjectsHolder");
        o.visible = false;
        o.spacing = 4;
        // The holder starts without parts, so its record names only itself as master.
        recordParts(o, nullptr, nullptr, nullptr);
        return o;
    });
    screen.registerTemplate("InvestmentEngineLevel", [](Screen& s, Object& parent) -> Object& {
        return buttonOverNumber(s, parent, "InvestmentEngineLevel", "Improve Investments",
                                "Investment Engine Level: ");
    });
    screen.registerTemplate("WireBuyer", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "WireBuyer", "WireBuyer");
    });
    screen.registerTemplate("Power/SolarFarm", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "SolarFarm", "Solar Farm", "Solar Farms: ");
    });
    screen.registerTemplate("Power/Battery", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "Battery", "Battery Tower", "Battery Towers: ");
    });
    screen.registerTemplate("Power/Solar_UpDown", [](Screen& s, Object& parent) -> Object& {
        Object& row = rowPart(s, parent, "Solar_UpDown");
        row.visible = false;
        Object& plus10 = buttonPart(s, row, "plus10", "+10");
        Object& plus100 = buttonPart(s, row, "plus100", "+100");
        // As with the price row, only the first button fits in the record; "+100" is marked on its
        // own below.
        recordParts(row, nullptr, nullptr, &plus10);
        markPart(plus100, row);
        return row;
    });
    screen.registerTemplate("Power/Solar_Disassemble", [](Screen& s, Object& parent) -> Object& {
        Object& button = buttonPart(s, parent, "Solar_Disassemble", "Disassemble all");
        button.visible = false;
        // The button is the root itself and also its own label, so no separate part needs marking.
        recordParts(button, nullptr, &button, &button);
        return button;
    });
    screen.registerTemplate("ArialText", [](Screen& s, Object& parent) -> Object& {
        return labelledNumber(s, parent, "ArialText");
    });
    screen.registerTemplate("SpaceEx/Launch Probe", [](Screen& s, Object& parent) -> Object& {
        return buttonWithNumber(s, parent, "LaunchProbe", "Launch Probe");
    });
}

}  // namespace templates
