// Log capture: the last hundred distinct messages, the first error in the debug text, and
// messages from other threads and from inside the capture.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "common/NodeBuild.h"
#include "platform/Log.h"
#include "support/ErrorHandler.h"

namespace {

using platform::LogKind;

// Turns off the echo to stderr, so a test's messages show only in the handlers that listen. Each
// test makes its own ErrorHandler, logs through the platform functions and reads the list back
// with conditions(), oldest entry first.
class Capture : public ::testing::Test {
  protected:
    void SetUp() override { platform::setLogToStderr(false); }
    // The stored text carries its kind in front, as in "Warning: b", so comparing these strings
    // checks kind, words and order at once.
    static std::vector<std::string> conditions(const ErrorHandler& h) {
        std::vector<std::string> out;
        for (const LogEntry& e : h.logEntries()) out.push_back(e.logCondition);
        return out;
    }
};

TEST_F(Capture, TheSameMessageTwiceLeavesOneEntryAtTheEnd) {
    ErrorHandler h;
    platform::logInfo("a");
    platform::logWarning("b");
    platform::logInfo("a");
    // The repeat of "a" does not stay in its old first place: the entry goes to the end, which
    // leaves b, a.
    EXPECT_EQ(conditions(h), (std::vector<std::string>{"Warning: b", "Log: a"}));
    // The same words of another kind are another message.
    platform::logError("a");
    EXPECT_EQ(conditions(h), (std::vector<std::string>{"Warning: b", "Log: a", "Error: a"}));
    EXPECT_TRUE(h.logEntries().back().IsError());
    EXPECT_FALSE(h.logEntries().back().showStack);
}

TEST_F(Capture, TheHundredAndFirstDistinctMessageDropsTheOldest) {
    ErrorHandler h;
    for (int i = 1; i <= 101; ++i) platform::logInfo("message " + std::to_string(i));
    const auto list = conditions(h);
    // 101 distinct messages are one more than the list holds, so message 1 is gone and 2 to 101
    // remain.
    ASSERT_EQ(list.size(), ErrorHandler::maxLogQueueSize);
    EXPECT_EQ(list.front(), "Log: message 2");
    EXPECT_EQ(list.back(), "Log: message 101");
    // A message seen again is kept fresh: it is not the next to go.
    platform::logInfo("message 2");
    // Logging message 2 again makes the order 3 to 101, then 2. Message 102 therefore pushes out
    // 3, and 4 is now in front.
    platform::logInfo("message 102");
    EXPECT_EQ(conditions(h).front(), "Log: message 4");
    EXPECT_EQ(conditions(h).back(), "Log: message 102");
}

TEST_F(Capture, OnlyTheFirstErrorReachesTheDebugText) {
    ErrorHandler h;
    platform::log(LogKind::Warning, "a warning", "warning stack");
    platform::logInfo("a line");
    EXPECT_FALSE(h.errorOccurred());
    EXPECT_EQ(h.debugText(), "");
    // The braces and percent signs would come out changed if the text were ever used as a format
    // string. An Assert counts as an error just as an Exception does.
    platform::log(LogKind::Assert, "first {0} 100% %s", "  at here\n");
    platform::log(LogKind::Exception, "second", "  at there\n");
    EXPECT_TRUE(h.errorOccurred());
    EXPECT_EQ(h.debugText(), "\nERROR type: Assert\nfirst {0} 100% %s\n\nStack Trace:\n  at here\n");
    // The second error is in the list all the same, and the message stays as it was written.
    EXPECT_EQ(conditions(h), (std::vector<std::string>{"Warning: a warning", "Log: a line",
                                                       "Assert: first {0} 100% %s", "Exception: second"}));
}

TEST_F(Capture, TheEnginesOwnNoiseIsNeverTheFirstError) {
    ErrorHandler h;
    platform::logError("<RI.Hid> device lost");
    // Both messages are of the Error kind, so it is their wording alone that keeps them out of the
    // debug text.
    platform::logError("The profiler has run out of samples, says the engine");
    EXPECT_FALSE(h.errorOccurred());
    platform::logError("a real one");
    // No trace was given here, so what follows the heading can vary with the build; the text is
    // compared only up to that point.
    EXPECT_NE(h.debugText().find("\nERROR type: Error\na real one\n\nStack Trace:\n"), std::string::npos);
}

TEST_F(Capture, AnErrorLoggedWithoutATraceGetsTheLoggersStack) {
    SKIP_IN_NODE_BUILD("stack traces");
    ErrorHandler h;
    platform::logError("no trace given");
    const std::string stack = h.logEntries().back().logStack;
    EXPECT_NE(stack.find("  at "), std::string::npos);
    // This is the first error, so the stack stored with the entry must also stand in the debug
    // text.
    EXPECT_NE(h.debugText().find(stack), std::string::npos);
}

TEST_F(Capture, MessagesFromOtherThreadsAreAllCounted) {
    SKIP_IN_NODE_BUILD("threads");
    ErrorHandler h;
    constexpr int kThreads = 4, kEach = 500;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                const std::string text = "thread " + std::to_string(t) + " line " + std::to_string(i % 150);
                if (i == kEach / 2)
                    platform::logError(text);
                else
                    platform::logInfo(text);
            }
        });
    go = true;
    // The main thread reads while they write, as the window does each frame.
    uint64_t seen = 0;
    // The version must rise by one for each message, repeats included: 4 * 500 = 2000. The loop
    // ends only when that count is reached.
    while (seen < uint64_t(kThreads * kEach)) {
        if (h.version() != seen) {
            seen = h.version();
            EXPECT_LE(h.logEntries().size(), ErrorHandler::maxLogQueueSize);
            (void)h.debugText();
        }
        std::this_thread::yield();
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(h.version(), uint64_t(kThreads * kEach));
    const auto list = conditions(h);
    EXPECT_EQ(list.size(), ErrorHandler::maxLogQueueSize);
    // A set drops equal strings, so equal sizes mean that no message is listed twice.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    // One error of the four made the debug text.
    const std::string text = h.debugText();
    // The first and last places of the heading agree only if it occurs once or not at all; the
    // check of errorOccurred() below rules out the latter.
    EXPECT_EQ(text.find("ERROR type:"), text.rfind("ERROR type:"));
    EXPECT_TRUE(h.errorOccurred());
}

TEST_F(Capture, AMessageLoggedWhileCapturingIsDroppedNotWaitedFor) {
    SKIP_IN_NODE_BUILD("threads");
    std::atomic<int> observed{0};
    // The observer runs during the capture, on whichever thread logged, hence the atomic counter.
    // Its own message comes back to the handler that is still busy with the first one, where
    // waiting would never end and capturing would call the observer again.
    ErrorHandler h([&observed](const LogEntry& e) {
        ++observed;
        // As a log file that cannot be written would report itself.
        platform::logError("cannot write the log file after: " + e.logCondition);
    });
    std::thread other([] { platform::logWarning("from another thread"); });
    platform::logInfo("from the main thread");
    other.join();
    // Only the two outer messages reach the observer. The other thread's message is not taken for
    // a nested one, even if it arrives while the main thread's is being captured.
    EXPECT_EQ(observed, 2);
    const auto list = conditions(h);
    EXPECT_EQ(list.size(), 2u);
    for (const std::string& c : list) EXPECT_EQ(c.find("cannot write"), std::string::npos);
    // The nested messages were errors and the outer ones were not, so a nested one let through
    // would show here too.
    EXPECT_FALSE(h.errorOccurred());
}

TEST_F(Capture, NothingIsCapturedOnceTheHandlerIsGone) {
    std::vector<std::string> after;
    {
        ErrorHandler h;
        platform::logInfo("while it listens");
        // The strings are copied out, since the handler and its entries end with this block.
        after = conditions(h);
    }
    platform::logInfo("after it is gone");  // would touch freed memory if it still listened
    EXPECT_EQ(after, (std::vector<std::string>{"Log: while it listens"}));
}

}  // namespace
