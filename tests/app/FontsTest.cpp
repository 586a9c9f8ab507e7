// Only the font sizes in use are baked: those of the texts shown, and each other one when a text
// first asks for it, the nearest baked size standing in until then.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "app/Fonts.h"
#include "app/Settings.h"
#include "platform/Engine.h"
#include "platform/ui/Screen.h"

namespace app {
namespace {

bool has(const std::vector<FontSize>& sizes, FontSize size) {
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

TEST(Fonts, TheSizesShownAreFoundWithTheirBoldRunsAndTheDefault) {
    platform::Engine engine{1};
    auto& screen = engine.add<platform::ui::Screen>();
    auto text = [&](const char* name, const char* s, float size, const char* font = "DejaVuSans") {
        platform::ui::Object& o = screen.create(name, &screen.root());
        o.hasText = true;
        o.text.set(s);
        o.text.fontSize = size;
        o.text.font = font;
        return &o;
    };
    text("title", "Orvandel", 48, "DejaVuSans-Bold");
    text("log", "> <b>bold</b> words", 15, "DejaVuSansMono");
    text("counter", "Daradevodu: 3", 28);
    text("hidden", "a heading", 20)->visible = false;
    text("empty", "", 12);
    screen.create("held", &screen.holdingArea()).hasText = true;

    const std::vector<FontSize> at100 = sizesShown(screen.root(), 1);
    EXPECT_TRUE(has(at100, {Face::Regular, 15}));  // ImGui's own default
    EXPECT_TRUE(has(at100, {Face::Bold, 48}));
    EXPECT_TRUE(has(at100, {Face::Mono, 15}));
    EXPECT_TRUE(has(at100, {Face::MonoBold, 15}));
    EXPECT_TRUE(has(at100, {Face::Regular, 28}));
    EXPECT_EQ(at100.size(), 5u);  // not the hidden heading, nor the empty text
    // At twice the size the same texts ask for the same sizes, baked twice as large.
    EXPECT_EQ(sizesShown(screen.root(), 2), at100);
}

TEST(Fonts, ASizeNotBakedIsNotedAndTheNearestStandsIn) {
    const Settings d;
    Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.load(d.fontRegular, d.fontBold, d.fontMono, d.fontMonoBold, &error)) << error;
    ImFontAtlas atlas;  // no ImGui context is needed to bake
    const FontSet set = fonts.bake(atlas, 1, {{Face::Regular, 15}, {Face::Bold, 48}});
    EXPECT_EQ(set.baked(), (std::vector<FontSize>{{Face::Regular, 15}, {Face::Bold, 48}}));

    ImFont* regular = set.pick(Face::Regular, 15);
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(regular->FontSize, 15);
    EXPECT_TRUE(set.missing().empty());
    EXPECT_EQ(set.pick(Face::Bold, 48)->FontSize, 48);

    // A 28 pixel text and a mono one: noted once each, drawn meanwhile with what there is.
    EXPECT_EQ(set.pick(Face::Regular, 28), regular);
    EXPECT_EQ(set.pick(Face::Regular, 27), regular);
    EXPECT_EQ(set.pick(Face::Mono, 15), regular);
    EXPECT_EQ(set.missing(), (std::vector<FontSize>{{Face::Regular, 28}, {Face::Mono, 15}}));

    const FontSet more = fonts.bake(atlas, 1, {{Face::Regular, 15}, {Face::Regular, 28}, {Face::Mono, 15}});
    EXPECT_EQ(more.pick(Face::Regular, 28)->FontSize, 28);
    EXPECT_EQ(more.pick(Face::Mono, 15)->FontSize, 15);
    EXPECT_TRUE(more.missing().empty());
}

}  // namespace
}  // namespace app
