// The console saves as the window does: on quit, at the end of its input and when told to stop by
// a signal; and it shows the notices the player would see.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/NodeBuild.h"
#include "common/OrdinaryUser.h"

// The environment of the test process, handed on to each console it spawns.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A console that runs while the test talks to it, one line at a time.
class LiveConsole {
  public:
    LiveConsole(const fs::path& data, std::vector<std::string> options = {},
                std::string program = ORVANDEL_CONSOLE_PATH) {
        // `in` carries the test's lines to the console's standard input, `out` its answers back.
        // If a pipe cannot be made, pid_ stays -1 and both streams stay null, which the destructor
        // allows for.
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // The child carries out these actions in the order they were added, so the copies on 0 and
        // 1 exist before the originals close. If it kept in[1], it would hold its own input open
        // and never see the end of it.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> args{program, "--data-dir", data.string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, which must neither grow nor go away before
        // the spawn. The list ends with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = fdopen(in[1], "w");
        output_ = fdopen(out[0], "r");
    }
    ~LiveConsole() {
        // Closing the input first lets the console reach its end and exit; waiting first could
        // last forever. The output stays open until then, so the console can still write.
        if (input_) std::fclose(input_);
        if (pid_ > 0) wait();
        if (output_) std::fclose(output_);
    }
    // Sends a command that answers and returns its answer.
    json ask(const std::string& line) {
        send(line);
        char buffer[65536];
        // Blocks until the console has written a whole line, so the command is done when this
        // returns. The result is null at the end of the output, and a discarded value, not an
        // exception, if the line is not JSON.
        if (!std::fgets(buffer, sizeof buffer, output_)) return nullptr;
        return json::parse(buffer, nullptr, false);
    }
    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), input_);
        // Without the flush the line would stay in the buffer while ask() waits for its answer.
        std::fflush(input_);
    }
    void signal(int s) { kill(pid_, s); }
    void closeInput() {
        std::fclose(input_);
        input_ = nullptr;
    }
    // The exit status, or -1 when it was killed.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the process as reaped, so that the destructor does not wait for it again.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};

class ConsoleSave : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_IN_NODE_BUILD("posix_spawn");  // the console runs as a program of its own
        // The process id and the test's name keep tests that run side by side out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("orvandel-console-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = dir / "data";
    }
    void TearDown() override {
        std::error_code ec;
        // A test may leave the data directory read-only, and its files could not then be removed.
        // The error code is ignored because the directory may not exist.
        fs::permissions(data, fs::perms::owner_all, ec);
        fs::remove_all(dir);
    }
    // Runs a console on these lines to its end; `status` is its exit status.
    void run(const std::string& script, std::vector<std::string> options = {}) {
        LiveConsole console(data, std::move(options));
        // The script may hold several lines; send() adds only the last line break.
        console.send(script);
        console.closeInput();
        status = console.wait();
    }
    double clipsOnDisk() {
        // A second console reads the value back from the store, and --no-save keeps this look from
        // changing what it checks.
        LiveConsole console(data, {"--no-save"});
        return console.ask("get clips")["value"].get<double>();
    }

    fs::path dir, data;
    int status = -1;
};

TEST_F(ConsoleSave, TheGameIsSavedOnQuitAndAtTheEndOfTheInputUnlessAskedNotTo) {
    run("set clips 5");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(clipsOnDisk(), 5) << "saved at the end of the input";
    run("set clips 6\nquit\nset clips 9");
    EXPECT_EQ(clipsOnDisk(), 6) << "saved on quit, and nothing after it runs";
    run("set clips 7", {"--no-save"});
    EXPECT_EQ(clipsOnDisk(), 6);

    // With no earlier save in place, any save found afterwards could only come from the --no-save
    // run.
    fs::remove_all(data);
    run("set clips 8", {"--no-save"});
    LiveConsole fresh(data, {"--no-save"});
    EXPECT_EQ(fresh.ask("call HasSavedGame 0")["value"], false);
}

TEST_F(ConsoleSave, TerminatedOrHungUpItSavesAndQuits) {
    for (int s : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(s);
        LiveConsole console(data);
        // Each signal has its own value, 115 for SIGTERM (15), so the save of an earlier round
        // cannot pass for this one. Waiting for the answer makes sure the value is set before the
        // signal goes out.
        console.ask("set clips " + std::to_string(100 + s));
        console.signal(s);
        // A console killed by the signal would give -1 here; 0 means it ended by itself.
        EXPECT_EQ(console.wait(), 0);
        EXPECT_EQ(clipsOnDisk(), 100 + s);
    }
}

TEST_F(ConsoleSave, NoticesAreShownAndDismissed) {
    run("set clips 5");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // A lone brace is not complete JSON, so the row is still there but cannot be parsed. The run
    // above is what created it.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET svalue = '{' WHERE key = 'GAMECONTROLLER_0'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LiveConsole console(data);
    EXPECT_EQ(console.ask("get clips")["value"], 0);
    const json shown = console.ask("notices");
    ASSERT_EQ(shown["notices"].size(), 1u) << shown;
    const json& n = shown["notices"][0];
    EXPECT_EQ(n["title"], "Your saved game could not be read");
    EXPECT_NE(n["text"].get<std::string>().find((data / "prefs.sqlite3").string()), std::string::npos) << n;
    const json log = console.ask("log")["log"];
    EXPECT_EQ(log.back(), "> Your saved game could not be read. It is kept aside, and a new game begins.");
    EXPECT_EQ(console.ask("dismiss " + std::to_string(n["id"].get<int>())),
              (json{{"dismiss", n["id"]}, {"dismissed", true}}));
    EXPECT_EQ(console.ask("notices"), json::parse(R"({"notices":[]})"));
    // An unknown number is answered with false; only something that is not a number is an error.
    EXPECT_EQ(console.ask("dismiss 999"), json::parse(R"({"dismiss":999,"dismissed":false})"));
    EXPECT_TRUE(console.ask("dismiss x").contains("error"));
}

TEST_F(ConsoleSave, ASaveThatCannotBeWrittenIsPlayedAndWrittenOnceItCan) {
    run("set clips 777");
    // The build tree may lie where an ordinary user cannot reach (a clone in a private directory).
    const fs::path program = dir / "orvandel-console";
    fs::copy_file(ORVANDEL_CONSOLE_PATH, program);
    // The permission bits do not hold root back, so the steps run as an ordinary user.
    asOrdinaryUser(dir, [&] {
        // Read and search permission let the save be loaded, while no file can be created in the
        // directory.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        LiveConsole console(data, {}, program.string());
        EXPECT_EQ(console.ask("get clips")["value"], 777) << "the save is played, not a fresh game";
        EXPECT_EQ(console.ask("save")["written"], false);
        const json shown = console.ask("notices")["notices"];
        ASSERT_EQ(shown.size(), 1u) << shown;
        EXPECT_EQ(shown[0]["title"], "Saving is not possible");
        console.ask("set clips 778");
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(console.ask("save")["written"], true);
        // The new notice stands first in the list, where the notice of the failure was.
        EXPECT_EQ(console.ask("notices")["notices"][0]["title"], "Saving works again");
        console.closeInput();
        EXPECT_EQ(console.wait(), 0);
    });
    EXPECT_EQ(clipsOnDisk(), 778);
}

TEST_F(ConsoleSave, AStoreDeletedUnderTheGameIsReportedAndMadeAnew) {
    LiveConsole console(data);
    console.ask("set clips 5");
    ASSERT_EQ(console.ask("save")["written"], true);
    fs::remove_all(data);
    console.ask("set clips 6");
    // The first save after the deletion fails and the next one succeeds in the same console. The 6
    // was set before the failure and is kept in memory, so nothing is lost.
    EXPECT_EQ(console.ask("save")["written"], false);
    EXPECT_EQ(console.ask("save")["written"], true);
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    EXPECT_EQ(clipsOnDisk(), 6);
}

}  // namespace
