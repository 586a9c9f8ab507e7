/*
 * Feeds script text to parseScript and checks the Script it returns, which holds parsed commands
 * and error messages side by side. The first test passes one well-formed script and reads the
 * commands back by index, in source order. The second passes only malformed lines and expects one
 * numbered error for each, so a bad line must not stop the parser from reading the rest.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace app {
namespace {

using K = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommand) {
    const Script s = parseScript(
        "# make some clips\n"
        "click btnMakePaperclipElement\n"
        "\n"
        "wait 30   # half a second\n"
        "key Escape\r\n"
        "resize 800 600\n"
        "screenshot \"out dir/shot.PNG\"\n"
        "call displayMessage \"a \\\"quoted\\\" # word\"\n"
        "set margin 0.05\n"
        "print clipsElement\n"
        "minimize\n"
        "restore\n"
        "layout \"out dir/frame.json\"\n"
        "notice \"Save kept aside\" \"Start anew.\"\n"
        "quit\n"
        "drag prestigeMap -300 40\n"
        "wheel -3\n"
        "project 140\n");
    // ASSERT returns from the test on failure, and the streamed message is evaluated only then, so
    // errors[0] is not touched when the list is empty.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0];
    // Eighteen source lines less one comment and one blank give 16; stopping here on a mismatch
    // protects the indexing below.
    ASSERT_EQ(s.commands.size(), 16u);
    EXPECT_EQ(s.commands[0].kind, K::Click);
    EXPECT_EQ(s.commands[0].args[0].text, "btnMakePaperclipElement");
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].kind, K::Wait);
    EXPECT_EQ(s.commands[1].count, 30);
    EXPECT_EQ(s.commands[2].kind, K::Key);
    // The carriage return before the newline must not end up in the argument.
    EXPECT_EQ(s.commands[2].args[0].text, "Escape");
    EXPECT_EQ(s.commands[3].kind, K::Resize);
    EXPECT_EQ(s.commands[3].width, 800);
    EXPECT_EQ(s.commands[3].height, 600);
    EXPECT_EQ(s.commands[4].kind, K::Screenshot);
    EXPECT_EQ(s.commands[4].args[0].text, "out dir/shot.PNG");
    EXPECT_EQ(s.commands[5].kind, K::Call);
    ASSERT_EQ(s.commands[5].args.size(), 2u);
    // Inside quotes, \" becomes a plain quote and # does not start a comment.
    EXPECT_EQ(s.commands[5].args[1].text, "a \"quoted\" # word");
    EXPECT_TRUE(s.commands[5].args[1].quoted);
    EXPECT_EQ(s.commands[6].kind, K::Set);
    EXPECT_FALSE(s.commands[6].args[1].quoted);
    EXPECT_EQ(s.commands[7].kind, K::Print);
    EXPECT_EQ(s.commands[8].kind, K::Minimize);
    EXPECT_EQ(s.commands[9].kind, K::Restore);
    EXPECT_EQ(s.commands[10].kind, K::Layout);
    EXPECT_EQ(s.commands[10].args[0].text, "out dir/frame.json");
    EXPECT_EQ(s.commands[11].kind, K::Notice);
    EXPECT_EQ(s.commands[11].args[1].text, "Start anew.");
    EXPECT_EQ(s.commands[12].kind, K::Quit);
    EXPECT_EQ(s.commands[12].line, 15);
    EXPECT_EQ(s.commands[13].kind, K::Drag);
    // A drag carries its two numbers in width and height, and they may be negative.
    EXPECT_EQ(s.commands[13].width, -300);
    EXPECT_EQ(s.commands[13].height, 40);
    EXPECT_EQ(s.commands[14].kind, K::Wheel);
    EXPECT_EQ(s.commands[14].count, -3);
    EXPECT_EQ(s.commands[15].kind, K::Project);
    EXPECT_EQ(s.commands[15].args[0].text, "140");
}

TEST(Script, NamesEveryBadLine) {
    const Script s = parseScript(
        "click\n"
        "click a b\n"
        "wait -1\n"
        "wait many\n"
        "resize 100 600\n"
        "resize 800\n"
        "screenshot shot.jpg\n"
        "key\n"
        "set margin\n"
        "call\n"
        "quit now\n"
        "minimize 3\n"
        "jump 3\n"
        "print \"unclosed\n"
        "\"click\" x\n"
        "layout frame.png\n"
        "notice \"title only\"\n"
        "drag prestigeMap 10\n"
        "drag prestigeMap 10 far\n"
        "wheel 1000\n"
        "project 140 141\n");
    ASSERT_EQ(s.errors.size(), 21u);
    for (size_t i = 0; i < s.errors.size(); ++i)
        EXPECT_EQ(s.errors[i].rfind("line " + std::to_string(i + 1) + ":", 0), 0u) << s.errors[i];
    EXPECT_TRUE(s.commands.empty());
}

}  // namespace
}  // namespace app
