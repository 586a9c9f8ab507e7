/*
 * Checks that settings survive a save and a load through a JSON file, and that bad input falls
 * back to defaults field by field. Whole objects are compared through toJson, so a single
 * comparison stands for many fields. Problems are reported through string pointers: a warning from
 * load and fromJson, an error from save. The tests use the real file system, under the temporary
 * directory and at paths expected not to work.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/Settings.h"

namespace app {
namespace {

TEST(Settings, RoundTripsThroughItsFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvandel-settings-" + std::to_string(::getpid()));
    // Process ids are reused, so a run that stopped early may have left this directory behind; an
    // old file in it would upset the count below.
    std::filesystem::remove_all(dir);
    Settings s;
    s.windowX = -40;
    s.windowY = 30;
    s.windowWidth = 900;
    s.windowHeight = 700;
    s.maximized = true;
    s.fullscreen = true;
    s.uiScalePercent = 125;
    s.maxFrameSeconds = 0.25;
    s.fontRegular = "/fonts/a.ttf";
    s.highContrast = s.reducedMotion = s.colourBlindBattle = true;
    s.askBeforeCostly = false;
    s.numberNotation = "letters";
    std::string error;
    // The config directory is made when missing.
    ASSERT_TRUE(s.save(dir / "nested" / "settings.json", &error)) << error;
    std::string warning;
    const Settings back = Settings::load(dir / "nested" / "settings.json", &warning);
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_EQ(back.toJson(), s.toJson());
    // Equal JSON would also result if toJson left a field out on both sides, so some fields are
    // read directly as well.
    EXPECT_EQ(*back.windowX, -40);
    EXPECT_TRUE(back.maximized);
    EXPECT_EQ(back.uiScalePercent, 125);
    EXPECT_TRUE(back.highContrast && back.reducedMotion && back.colourBlindBattle);
    EXPECT_FALSE(back.askBeforeCostly);
    EXPECT_EQ(back.numberNotation, "letters");
    // No temporary file is left beside it.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir / "nested")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(dir);
}

TEST(Settings, AMissingFileGivesDefaults) {
    const Settings s = Settings::load("/nonexistent/orvandel/settings.json");
    EXPECT_EQ(s.toJson(), Settings{}.toJson());
    EXPECT_FALSE(s.windowX.has_value());
}

TEST(Settings, UnusableValuesKeepTheirDefaultsAndAreNamed) {
    std::string warning;
    const Settings s = Settings::fromJson(
        R"({"windowWidth": 50, "windowHeight": "tall", "uiScalePercent": 300, "maxFrameSeconds": -1,
            "fullscreen": 1, "fontBold": "", "windowX": 10, "windowY": 2.5, "maximized": true,
            "highContrast": "yes", "reducedMotion": true, "numberNotation": "roman", "askBeforeCostly": 0})",
        &warning);
    const Settings d;
    EXPECT_EQ(s.windowWidth, d.windowWidth);
    EXPECT_EQ(s.windowHeight, d.windowHeight);
    // The literal 0 pins the default itself, and shows that 300 is refused, not clamped to a
    // limit.
    EXPECT_EQ(s.uiScalePercent, 0);
    EXPECT_EQ(s.maxFrameSeconds, d.maxFrameSeconds);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.fontBold, d.fontBold);
    EXPECT_EQ(*s.windowX, 10);
    EXPECT_FALSE(s.windowY.has_value());
    EXPECT_TRUE(s.maximized);  // the good value is still taken
    EXPECT_TRUE(s.reducedMotion);
    EXPECT_FALSE(s.highContrast);
    EXPECT_EQ(s.numberNotation, "game");
    EXPECT_TRUE(s.askBeforeCostly);
    for (const char* key : {"windowWidth", "windowHeight", "uiScalePercent", "maxFrameSeconds", "fullscreen",
                            "fontBold", "windowY", "highContrast", "numberNotation", "askBeforeCostly"})
        EXPECT_NE(warning.find(key), std::string::npos) << key;

    // Without this the warning from the first document would satisfy the check that "not json"
    // gives one.
    warning.clear();
    EXPECT_EQ(Settings::fromJson("not json", &warning).toJson(), d.toJson());
    EXPECT_FALSE(warning.empty());
    // An array is valid JSON but has no named fields, so every setting stays at its default.
    EXPECT_EQ(Settings::fromJson("[1,2]", &warning).toJson(), d.toJson());
}

TEST(Settings, ASaveThatCannotBeWrittenSaysWhy) {
    std::string error;
    // Even root cannot make a directory under /proc, so the save fails whatever rights the test
    // runs with.
    EXPECT_FALSE(Settings{}.save("/proc/orvandel/settings.json", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace app
