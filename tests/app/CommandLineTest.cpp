/*
 * Runs parseCommandLine on lists of arguments, with no program name in front, and checks the
 * action, options and error text it gives back. Most options are optional values, so one that was
 * not given differs from one set to false or zero. Where options are read in detail, the action is
 * asserted first, so that a rejected line stops the test with its error text before an empty
 * option is dereferenced.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLine, TakesEveryOptionInBothSpellings) {
    const CommandLine a = parseCommandLine({"--data-dir", "/tmp/x", "--seed", "42", "--fullscreen", "--scale",
                                            "150", "--dev", "--script", "run.txt"});
    ASSERT_EQ(a.action, CommandLine::Action::Run) << a.error;
    EXPECT_EQ(*a.options.dataDir, "/tmp/x");
    EXPECT_EQ(*a.options.seed, 42u);
    EXPECT_TRUE(*a.options.fullscreen);
    EXPECT_EQ(*a.options.scalePercent, 150);
    EXPECT_TRUE(a.options.dev);
    EXPECT_EQ(*a.options.script, "run.txt");

    // The seed is 2^64 - 1, the largest that 64 bits hold, so it must not pass through a signed or
    // floating type on the way. The scale may carry a percent sign: "75%" gives 75.
    const CommandLine b =
        parseCommandLine({"--data-dir=/tmp/y", "--seed=18446744073709551615", "--windowed", "--scale=75%"});
    ASSERT_EQ(b.action, CommandLine::Action::Run) << b.error;
    EXPECT_EQ(*b.options.dataDir, "/tmp/y");
    EXPECT_EQ(*b.options.seed, 18446744073709551615u);
    EXPECT_FALSE(*b.options.fullscreen);
    EXPECT_EQ(*b.options.scalePercent, 75);

    const CommandLine none = parseCommandLine({});
    EXPECT_EQ(none.action, CommandLine::Action::Run);
    // This asks whether the options are present, not what they hold: fullscreen set to false by
    // --windowed would count as given here.
    EXPECT_FALSE(none.options.seed || none.options.fullscreen || none.options.scalePercent ||
                 none.options.dataDir);
    EXPECT_FALSE(none.options.dev);
}

TEST(CommandLine, ExportAndImportNameTheirFiles) {
    const CommandLine e = parseCommandLine({"--data-dir", "/tmp/x", "--export", "backup.json"});
    ASSERT_EQ(e.action, CommandLine::Action::Run) << e.error;
    EXPECT_EQ(*e.options.exportTo, "backup.json");
    EXPECT_FALSE(e.options.importFrom);
    const CommandLine i = parseCommandLine({"--import=backup.json"});
    ASSERT_EQ(i.action, CommandLine::Action::Run) << i.error;
    EXPECT_EQ(*i.options.importFrom, "backup.json");
    EXPECT_FALSE(i.options.exportTo);
}

TEST(CommandLine, LastOfFullscreenAndWindowedWins) {
    EXPECT_FALSE(*parseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
    EXPECT_TRUE(*parseCommandLine({"--windowed", "--fullscreen"}).options.fullscreen);
}

TEST(CommandLine, HelpAndVersionStopParsing) {
    EXPECT_EQ(parseCommandLine({"--help"}).action, CommandLine::Action::Help);
    // Parsing ends at -h, so the unknown option after it raises no error.
    EXPECT_EQ(parseCommandLine({"-h", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).action, CommandLine::Action::Version);
    EXPECT_NE(versionText().find(ORVANDEL_VERSION), std::string::npos);
    for (const char* option : {"--data-dir", "--seed", "--fullscreen", "--windowed", "--scale", "--dev",
                               "--script", "--export", "--import"})
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    // Several cases sit just past a limit: 74 is one below the 75 accepted above, and
    // 99999999999999999999 is more than 2^64 - 1. An empty value, a value on a plain flag, and
    // export together with import are errors too.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},         {"--seed", "-1"},
        {"--seed", "12x"},  {"--seed", "99999999999999999999"},
        {"--scale", "74"},  {"--scale", "201"},
        {"--scale", "big"}, {"--scale"},
        {"--data-dir"},     {"--data-dir="},
        {"--script"},       {"--frobnicate"},
        {"save.txt"},       {"--dev=1"},
        {"--help=me"},      {"--export"},
        {"--import="},      {"--export", "a.json", "--import", "b.json"},
    };
    for (const auto& args : bad) {
        const CommandLine c = parseCommandLine(args);
        EXPECT_EQ(c.action, CommandLine::Action::Error) << args[0];
        EXPECT_FALSE(c.error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace app
