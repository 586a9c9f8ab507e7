// The window draws a frame only when what the player would see changed: each change that shows
// changes the look of the screen, and what does not show leaves it alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ScreenChanges.h"
#include "format/NumberFormat.h"
#include "platform/Engine.h"
#include "platform/ui/Screen.h"

namespace {

using platform::ui::Object;

// Checks the values by which a change on the screen is noticed: lookOf gives one number for a tree
// of objects, looksOf gives three, for shape, texts and fades. Tree is a small screen with a text,
// a button with an image, a hidden text and a text in the holding area. Both tests take the look
// from the root, apply one change, take it again and compare; what the values are does not matter,
// only whether they differ.
struct Tree {
    platform::Engine engine{1};
    // Members are built in the order they stand: the engine before its screen, the panel before
    // its children.
    platform::ui::Screen& screen = engine.add<platform::ui::Screen>();
    Object& panel = screen.create("panel", &screen.root());
    Object& label = screen.create("label", &panel);
    Object& button = screen.create("button", &panel);
    Object& hidden = screen.create("hidden", &panel);
    Object& held = screen.create("held");  // in the holding area
    Tree() {
        label.hasText = true;
        // The cases start from this number: 1235 must show, while setting 1234 again must not.
        label.text.setNumber(format::appendWithCommas, 1234, 0);
        button.hasButton = button.hasImage = true;
        hidden.hasText = true;
        hidden.visible = false;
        // Not made invisible here: only its place outside the root's tree keeps it out of the
        // look.
        held.hasText = true;
    }
};

TEST(ScreenLook, ChangesThatShowChangeItAndOthersDoNot) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"a new number", [](Tree& t) { t.label.text.setNumber(format::appendWithCommas, 1235, 0); }, true},
        {"the same number again", [](Tree& t) { t.label.text.setNumber(format::appendWithCommas, 1234, 0); },
         false},
        {"a text's colour", [](Tree& t) { t.label.text.color.a = 0.5f; }, true},
        {"a button made unusable", [](Tree& t) { t.button.button.usable = false; }, true},
        {"a button's outline", [](Tree& t) { t.button.button.outline = false; }, true},
        {"an image's alpha", [](Tree& t) { t.button.image.color.a = 0.25f; }, true},
        {"an image's picture", [](Tree& t) { t.button.image.sprite = "button_pressed"; }, true},
        {"a hidden object shown", [](Tree& t) { t.hidden.visible = true; }, true},
        {"a shown object hidden", [](Tree& t) { t.label.visible = false; }, true},
        {"an object moved", [](Tree& t) { t.label.position.y -= 10; }, true},
        {"a new object", [](Tree& t) { t.screen.create("new", &t.panel); }, true},
        {"an object destroyed", [](Tree& t) { t.screen.destroy(&t.button); }, true},
        {"a child moved to the holding area", [](Tree& t) { t.label.setParent(&t.screen.holdingArea()); },
         true},
        {"a hidden object's text", [](Tree& t) { t.hidden.text.set("now"); }, false},
        {"a text in the holding area", [](Tree& t) { t.held.text.set("now"); }, false},
        {"a hidden object's colour", [](Tree& t) { t.hidden.text.color.r = 0; }, false},
    };
    for (const Case& c : cases) {
        // A new tree for each case, since some changes destroy or move objects that other cases
        // use.
        Tree t;
        const uint64_t before = app::lookOf(t.screen.root());
        // Looking twice at an unchanged tree must give the same value; otherwise the cases that
        // show would pass whatever the change did.
        EXPECT_EQ(app::lookOf(t.screen.root()), before) << c.what;
        c.change(t);
        // Compares in both directions: a change that shows but is missed fails, and so does a
        // hidden one that is noticed.
        EXPECT_EQ(app::lookOf(t.screen.root()) != before, c.shows) << c.what;
    }
}

// Where drawing is dear, what changes only the texts or the images' transparency may wait a few
// frames; all the rest draws at once.
TEST(ScreenLook, EachChangeFallsInTheLookOfItsKind) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // Exactly one of the three is true in each case, so a change belongs to a single kind.
        bool shape, texts, fades;
    };
    // Alpha is sorted by what it belongs to: an image's goes to fades, a text's to shape. An
    // image's other colour parts go to shape too.
    const std::vector<Case> cases = {
        {"a new number", [](Tree& t) { t.label.text.setNumber(format::appendWithCommas, 1235, 0); }, false,
         true, false},
        {"an image's alpha, a little", [](Tree& t) { t.button.image.color.a = 0.99f; }, false, false, true},
        {"an image's colour", [](Tree& t) { t.button.image.color.g = 0.5f; }, true, false, false},
        {"a text's alpha", [](Tree& t) { t.label.text.color.a = 0.5f; }, true, false, false},
        {"an object moved", [](Tree& t) { t.label.position.y -= 10; }, true, false, false},
        {"a button made unusable", [](Tree& t) { t.button.button.usable = false; }, true, false, false},
    };
    for (const Case& c : cases) {
        Tree t;
        const app::Look before = app::looksOf(t.screen.root());
        c.change(t);
        const app::Look after = app::looksOf(t.screen.root());
        // All three are compared, not just the expected one. For the new number, texts must differ
        // while shape and fades stay equal; a number that also changed shape would lose its leave
        // to wait.
        EXPECT_EQ(after.shape != before.shape, c.shape) << c.what;
        EXPECT_EQ(after.texts != before.texts, c.texts) << c.what;
        EXPECT_EQ(after.fades != before.fades, c.fades) << c.what;
    }
}

}  // namespace
