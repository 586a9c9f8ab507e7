// Every screen of the game at every text size from 75 to 200 % in a wide and a phone-sized
// window: a label breaks only between its words, and a button's label stays inside its button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <map>

#include "ShownScreens.h"
#include "app/HeadlessView.h"
#include "core/GameController.h"
#include "format/Notation.h"
#include "platform/Log.h"

namespace app {
namespace {

// Lays out whole game screens without a window and compares what is drawn with the text the model
// holds. Screen pairs a name for the failure messages with the function that fills the running
// game. Each test makes its own HeadlessView over its own directory; the view comes first, because
// GameController::game() is taken from it, and a frame must follow a change of scale or notation
// before the nodes are read.
struct Screen {
    const char* name;
    // A plain function pointer can be compared, which is how the sweep recognises the projects
    // screen.
    void (*setUp)(GameController&);
};

TEST(LabelSweepTest, LabelsBreakOnlyBetweenWordsAtEveryScaleAndWidth) {
    platform::setLogToStderr(false);
    const Screen screens[] = {{"business", screens::business},
                              {"earth", screens::earth},
                              {"space", screens::space},
                              {"projects", screens::everyProject}};
    for (const Screen& screen : screens)
        for (const float width : {1600.0f, 480.0f}) {
            // The process id keeps runs at the same time apart. Both widths of a screen share the
            // path, so it is emptied before and after each.
            const auto dir = std::filesystem::temp_directory_path() /
                             ("orvandel-sweep-" + std::to_string(getpid()) + "-" + screen.name);
            std::filesystem::remove_all(dir);
            {
                // The inner block ends the view before its directory is removed.
                HeadlessView h(dir, width, 1000, 5);
                screen.setUp(*GameController::game());
                for (int i = 0; i < 30; ++i) h.frame();
                // Counted in whole percents, so no rounding error adds up: 26 sizes, or 208
                // layouts over four screens and two widths.
                for (int percent = 75; percent <= 200; percent += 5) {
                    SCOPED_TRACE(testing::Message()
                                 << screen.name << " at " << width << " px, " << percent << " %");
                    h.setScale(float(percent) / 100);
                    h.frame();
                    int cut = 0, projects = 0;
                    for (const Node& n : h.view().nodes()) {
                        projects += n.object->name() == "ProjectButton";
                        // The clip counter keeps to one line, in a shorter form if need be.
                        if (n.object == GameController::game()->clipsElement) {
                            ASSERT_NE(n.text, nullptr);
                            EXPECT_EQ(n.text->height, n.text->lineHeight) << n.object->text.str();
                            EXPECT_LE(n.text->width, n.rect.w + kFitSlack);
                        }
                        // Comes after the counter's check: a counter without text is a failure,
                        // any other node may have none.
                        if (!n.text) continue;
                        const std::string& label = n.object->text.str();
                        EXPECT_EQ(n.text->cutWords, 0)
                            << n.object->name() << " '" << label << "' breaks inside a word";
                        cut += n.text->cutWords;
                        if (!n.object->hasButton) continue;
                        // Inside its button, and on one line when it is one word.
                        EXPECT_GE(n.content.x, n.rect.x) << n.object->name();
                        EXPECT_LE(n.content.x + n.text->width, n.rect.right() + kFitSlack)
                            << n.object->name();
                        // A no-break space is not ' ', so a label joined by one counts as a single
                        // word here.
                        if (label.find(' ') == std::string::npos && label.find('\n') == std::string::npos) {
                            EXPECT_EQ(n.text->height, n.text->lineHeight)
                                << n.object->name() << " '" << label << "'";
                        }
                    }
                    if (screen.setUp == screens::everyProject) {
                        // Without this the sweep could pass on a screen whose project boxes were
                        // never laid out.
                        EXPECT_GT(projects, 90);
                    }
                    // Leaves only the loop over sizes; the other width and screens are still
                    // swept.
                    if (cut > 0) break;  // one size's list of faults is enough to read
                }
            }
            std::filesystem::remove_all(dir);
        }
}

TEST(LabelSweepTest, TheClipCounterFallsBackToTheChosenShortForm) {
    platform::setLogToStderr(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvandel-counter-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        HeadlessView h(dir, 480, 800, 5, 1.5f);
        GameController& g = *GameController::game();
        screens::space(g);
        // A duodecillion is 1e39, so 4.5853e41 is 458.53 of them. Set after the screen is filled,
        // so that nothing set there replaces it.
        g.clips = 4.5853e41;
        for (int i = 0; i < 5; ++i) h.frame();
        // Looks the node up at each call, so it reads the latest layout. No node gives an empty
        // text, which fails the comparison.
        auto drawn = [&] {
            std::string text;
            if (const Node* n = h.view().nodeOf(g.clipsElement))
                for (const TextPiece& p : n->text->pieces) text += p.text;
            return text;
        };
        // The game's own digits do not fit: its short form stands in, and the model keeps them.
        EXPECT_EQ(drawn(), "Clips:\u00A0458.53 duodecillion");
        EXPECT_NE(g.clipsElement->text.str().find("458,530,000"), std::string::npos);
        format::setNotation(format::Notation::Letters);
        h.frame();
        EXPECT_EQ(drawn(), "Clips:\u00A0458.53 Dd");
        // The notation is not part of this game, so left at Letters it would carry over into later
        // tests in the same process.
        format::setNotation(format::Notation::Game);
    }
    std::filesystem::remove_all(dir);
}

TEST(LabelSweepTest, TheMenusQuestionWrapsAtTheWidthItHasNotWhereItsTextBreaks) {
    platform::setLogToStderr(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvandel-question-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        HeadlessView h(dir, 480, 800, 5);
        GameController& g = *GameController::game();
        g.ShowMenu();
        g.PromptResetGame();
        for (int i = 0; i < 30; ++i) h.frame();
        // The model's text must hold this line break, or the test would prove nothing about
        // ignoring it.
        ASSERT_NE(g.modalText->text.str().find("the\nbeginning"), std::string::npos);
        for (int percent = 75; percent <= 200; percent += 5) {
            SCOPED_TRACE(testing::Message() << percent << " %");
            h.setScale(float(percent) / 100);
            h.frame();
            const Node* n = h.view().nodeOf(g.modalText);
            ASSERT_TRUE(n && n->text);
            // The lines as drawn: none but the last holds a word alone.
            std::map<float, std::string> lines;
            // Pieces at the same height make one line, and the map's order puts the lines from top
            // to bottom.
            for (const TextPiece& p : n->text->pieces) lines[p.y] += p.text;
            size_t k = 0;
            for (const auto& [y, line] : lines) {
                // The last line may hold one word; a question drawn on a single line has nothing
                // to check.
                if (++k == lines.size()) break;
                // Trailing spaces go first, or "the " would pass as two words. A line of spaces
                // only becomes empty (npos + 1 is 0) and fails.
                const std::string words = line.substr(0, line.find_last_not_of(' ') + 1);
                EXPECT_NE(words.find(' '), std::string::npos) << "a word alone: '" << line << "'";
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
