// Real-window tests: the real orvandel program under a (virtual) display, driven by scripts of
// real input events. ctest runs each on a virtual display of its own (tests/app/window/on-a-display).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PrefStore.h"
#include "stats/History.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Process {
    pid_t pid = -1;
    fs::path out, err;
};

struct Result {
    int status = -1;  // exit status, or -1 when killed
    bool timedOut = false;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr)
            << "run on a display: tests/app/window/on-a-display or xvfb-run -a";
        dir_ = fs::temp_directory_path() / ("orvandel-window-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p;
    }

    // Starts orvandel with its own config directory (settings) under `configName`.
    // Without a display when withDisplay is false.
    Process start(const std::vector<std::string>& args, const std::string& configName,
                  bool withDisplay = true) {
        Process p;
        p.out = dir_ / (configName + ".out");
        p.err = dir_ / (configName + ".err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv = {ORVANDEL_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                std::string_view(*e).rfind("XDG_DOCUMENTS_DIR=", 0) != 0 &&
                std::string_view(*e).rfind("ORVANDEL_DATA_DIR=", 0) != 0 &&
                (withDisplay || std::string_view(*e).rfind("DISPLAY=", 0) != 0))
                env.emplace_back(*e);
        env.push_back("XDG_CONFIG_HOME=" + (dir_ / configName).string());
        env.push_back("SDL_AUDIODRIVER=dummy");  // never a real sound card in tests
        std::vector<char*> cenv;
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        const int rc = posix_spawn(&p.pid, ORVANDEL_PROGRAM, &actions, nullptr, cargv.data(), cenv.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << ORVANDEL_PROGRAM;
        return p;
    }

    // Waits for the process; kills it after `limit` so that a hung window never hangs the suite.
    Result finish(Process& p, std::chrono::seconds limit) {
        Result r;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (true) {
            const pid_t done = waitpid(p.pid, &status, WNOHANG);
            if (done == p.pid) break;
            if (std::chrono::steady_clock::now() > deadline) {
                kill(p.pid, SIGKILL);
                waitpid(p.pid, &status, 0);
                r.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(p.out);
        r.err = slurp(p.err);
        return r;
    }

    // A game that clicks five clips, shows it is ready with a screenshot and then waits; the game
    // screen's own save (every 2.5 s) has not come yet.
    Process startFiveClicks(const fs::path& data, const fs::path& ready) {
        std::string script = "wait 160\n";
        for (int i = 0; i < 5; ++i) script += "click btnMakePaperclipElement\n";
        script += "screenshot " + ready.string() + "\nwait 100000\n";
        return start({"--data-dir", data.string(), "--script", write("five.txt", script).string()}, "config");
    }

    // Once the game shows it is ready, sends it a signal and waits for it to end.
    Result signalWhenReady(Process& p, const fs::path& ready, int signal) {
        for (int i = 0; i < 1500 && !fs::exists(ready); ++i) std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(fs::exists(ready)) << slurp(p.err);
        kill(p.pid, signal);
        return finish(p, 30s);
    }

    // Starts a game on `data` that runs until it is told to stop, and waits until its first
    // screenshot, `frames` frames in, says it is up.
    Process startRunning(const fs::path& data, int frames, const std::string& configName) {
        const fs::path ready = dir_ / (configName + "-ready.png");
        const std::string script =
            "wait " + std::to_string(frames) + "\nscreenshot " + ready.string() + "\nwait 100000\n";
        Process p =
            start({"--data-dir", data.string(), "--script", write(configName + ".txt", script).string()},
                  configName);
        for (int i = 0; i < 1500 && !fs::exists(ready); ++i) std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(fs::exists(ready)) << slurp(p.err);
        return p;
    }

    Result run(const std::vector<std::string>& args, const std::string& configName = "config",
               bool withDisplay = true) {
        Process p = start(args, configName, withDisplay);
        return finish(p, 90s);
    }

    fs::path dir_;
};

// Every file under a directory with its size and modification time.
std::set<std::string> snapshot(const fs::path& dir) {
    std::set<std::string> files;
    if (!fs::exists(dir)) return files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        files.insert(e.path().string() + " " + (e.is_regular_file() ? std::to_string(e.file_size()) : "dir") +
                     " " + std::to_string(e.last_write_time().time_since_epoch().count()));
    return files;
}

TEST_F(WindowTest, TwentyFiveClicksAreSavedAndTheLogIsDrawn) {
    // The window's size is what the settings say.
    write("config/orvandel/settings.json", R"({"windowWidth": 1000, "windowHeight": 700})");
    std::string script = "wait 200   # the start screen gives way to the game after 2.5 s\n";
    for (int i = 0; i < 25; ++i) script += "click btnMakePaperclipElement\n";
    script += "wait 30\nprint clipsElement\nscreenshot " + (dir_ / "shot.png").string() + "\nquit\n";
    const fs::path data = dir_ / "data";
    const Result r =
        run({"--data-dir", data.string(), "--seed", "7", "--script", write("clicks.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    // What the player reads on the clip counter (its prefix ends in a no-break space).
    const auto line = r.out.find("clipsElement: ");
    ASSERT_NE(line, std::string::npos) << r.out;
    const std::string shown = r.out.substr(line, r.out.find('\n', line) - line);
    EXPECT_EQ(shown, "clipsElement: Clips:\u00A025") << shown;

    // The store holds a saved game with the 25 clips.
    {
        platform::PrefStore store(data);
        ASSERT_TRUE(store.hasKey("HAS_SAVED_GAME_0"));
        const auto game = nlohmann::json::parse(store.getString("GAMECONTROLLER_0"), nullptr, false);
        ASSERT_TRUE(game.is_object());
        EXPECT_EQ(game["clips"].get<double>(), 25.0);
    }

    // The screenshot is the window, and the log at its top shows white text on black.
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((dir_ / "shot.png").c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 700);
    int white = 0, black = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const unsigned char* p = pixels + 3 * (size_t(y) * size_t(w) + size_t(x));
            if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
            if (p[0] < 20 && p[1] < 20 && p[2] < 20) ++black;
        }
    stbi_image_free(pixels);
    EXPECT_GT(white, 100) << "no white text in the log";
    EXPECT_GT(black, 20000) << "no black log band";

    // The window's settings were remembered.
    const auto settings =
        nlohmann::json::parse(slurp(dir_ / "config/orvandel/settings.json"), nullptr, false);
    EXPECT_EQ(settings["windowWidth"], 1000);
    EXPECT_EQ(settings["windowHeight"], 700);
}

TEST_F(WindowTest, TheSwarmsSliderFollowsTheMouseAndTheArrowKeys) {
    // An Earth game with swarm computing; a click puts the knob at the slider's middle, each
    // Right a twentieth further, and the swarm's next step reads it.
    const std::string script =
        "key Space\nwait 10\nset humanFlag 0\nset swarmFlag 1\nset harvesterLevel 5\nset wireDroneLevel 5\n"
        "set farmLevel 10\ncall ShowComputations\ncall ShowSwarm\ncall DisplayAllColumns\nwait 5\n"
        "click swarmSliderDivElement\nwait 5\nkey Right\nwait 5\nkey Right\nwait 5\nkey Left\nwait 5\n"
        "key Right\nwait 5\nquit\n";
    const fs::path data = dir_ / "data";
    const Result r = run({"--data-dir", data.string(), "--script", write("slider.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    platform::PrefStore store(data);
    const auto game = nlohmann::json::parse(store.getString("GAMECONTROLLER_0"), nullptr, false);
    ASSERT_TRUE(game.is_object());
    // The middle, give or take the pixel the click lands on, and two steps of 10 further.
    EXPECT_NEAR(game["sliderPos"].get<double>(), 120, 1.5);
}

TEST_F(WindowTest, AMinimizedGamePlaysOnAndTakesClicksAgainWhenRestored) {
    // AutoClippers make a clip a step while the window is minimized; restored, with the machines
    // stopped, one click by hand makes one clip more.
    const std::string script =
        "wait 200\nset clipmakerLevel 100\nminimize\nwait 10\nprint clipsElement\nrestore\n"
        "set clipmakerLevel 0\nwait 5\nprint clipsElement\nclick btnMakePaperclipElement\nwait 2\n"
        "print clipsElement\nquit\n";
    const Result r = run({"--data-dir", (dir_ / "data").string(), "--seed", "7", "--script",
                          write("minimized.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefix = "clipsElement: Clips:\u00A0";
    std::vector<double> counts;
    for (size_t at = r.out.find(prefix); at != std::string::npos; at = r.out.find(prefix, at + 1))
        counts.push_back(std::stod(r.out.substr(at + prefix.size())));
    ASSERT_EQ(counts.size(), 3u) << r.out;
    EXPECT_GT(counts[0], 50) << r.out;  // a second or more of play while minimized
    EXPECT_GE(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[1] + 1) << r.out;
}

TEST_F(WindowTest, ASecondGameOnTheSameDataDirectoryIsRefusedAndWritesNothing) {
    const fs::path data = dir_ / "data";
    // The first game runs until it is told to stop.
    Process first = startRunning(data, 10, "config1");
    ASSERT_FALSE(HasFailure());

    const auto before = snapshot(data);
    const Result second =
        run({"--data-dir", data.string(), "--script", write("second.txt", "quit\n").string()}, "config2");
    EXPECT_FALSE(second.timedOut);
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("Another Orvandel is already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.string()), std::string::npos) << second.err;
    // Nothing of the second game reached the disk: no settings, no new or changed file.
    EXPECT_FALSE(fs::exists(dir_ / "config2")) << "the refused game wrote its settings";
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(data)) names.insert(e.path().filename().string());
    EXPECT_EQ(names.count("prefs.sqlite3"), 1u);
    // The first game saves while it runs, so its files may change; the second only reads the lock.
    const auto after = snapshot(data);
    for (const auto& entry : before) {
        if (entry.find("orvandel.lock") != std::string::npos) {
            EXPECT_EQ(after.count(entry), 1u) << entry;
        }
    }

    kill(first.pid, SIGTERM);  // quits as the player would
    const Result r = finish(first, 30s);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(WindowTest, ClosingTheTerminalSavesAndQuitsAsTheMenuWould) {
    const fs::path data = dir_ / "data";
    const fs::path ready = dir_ / "ready.png";
    Process p = startFiveClicks(data, ready);
    const Result r = signalWhenReady(p, ready, SIGHUP);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << "a hang-up must not kill the game: " << r.err;
    platform::PrefStore store(data);
    const auto game = nlohmann::json::parse(store.getString("GAMECONTROLLER_0", "{}"));
    EXPECT_EQ(game.value("clips", -1.0), 5.0);
}

TEST_F(WindowTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    const fs::path data = dir_ / "data";
    const fs::path ready = dir_ / "ready.png";
    // Limited before it starts (the limit is inherited), so no save of the game fits.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    Process p = startFiveClicks(data, ready);
    setrlimit(RLIMIT_FSIZE, &saved);
    const Result r = signalWhenReady(p, ready, SIGTERM);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << "it ends by itself, saying the game could not be written: " << r.err;
    EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
}

TEST_F(WindowTest, AScriptThatClicksWhatIsNotOnScreenStopsWithAnError) {
    const Result r =
        run({"--data-dir", (dir_ / "data").string(), "--script",
             write("bad.txt", "wait 200\nclick btnMakeClipperElement\nwait 1000\nquit\n").string()});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script line 2: btnMakeClipperElement is not on screen"), std::string::npos)
        << r.err;

    const Result unknown = run({"--data-dir", (dir_ / "data").string(), "--script",
                                write("unknown.txt", "wait 200\nclick noSuchElement\n").string()});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("script line 2: no screen element is named 'noSuchElement'"),
              std::string::npos)
        << unknown.err;
}

TEST_F(WindowTest, SpaceMakesAPaperclipUnlessAViewIsOpenAndEscClosesTheView) {
    const std::string script =
        "wait 200\nkey Space\nkey Space\nkey Space\nkey F2\nwait 5\nkey Space\nkey Escape\nwait 5\n"
        "key F1\nwait 5\nkey Space\nkey Escape\nwait 5\nkey Space\nwait 30\nprint clipsElement\nquit\n";
    const Result r =
        run({"--data-dir", (dir_ / "data").string(), "--script", write("keys.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const auto line = r.out.find("clipsElement: ");
    ASSERT_NE(line, std::string::npos) << r.out;
    const std::string shown = r.out.substr(line, r.out.find('\n', line) - line);
    EXPECT_TRUE(shown.ends_with("\u00A04") || shown.ends_with(" 4")) << shown;
}

TEST_F(WindowTest, TheGraphsHistorySurvivesARestart) {
    const fs::path data = dir_ / "data";
    auto history = [&] {
        platform::PrefStore store(data);
        stats::History h;
        const platform::PrefStore::Rows* rows = store.rows("HISTORY_0");  // the graphs' samples
        EXPECT_NE(rows, nullptr);
        if (rows) {
            EXPECT_EQ(h.readRows(*rows, UINT32_MAX), "");
        }
        return h;
    };
    Result r =
        run({"--data-dir", data.string(), "--script", write("a.txt", "wait 200\nwait 300\nquit\n").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const stats::History first = history();
    const stats::Tier& before = first.tier(stats::History::Range::LastTenMinutes);
    ASSERT_GE(before.size(), 3u);

    r = run({"--data-dir", data.string(), "--script", write("b.txt", "wait 200\nwait 200\nquit\n").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const stats::History second = history();
    const stats::Tier& after = second.tier(stats::History::Range::LastTenMinutes);
    ASSERT_GT(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after.time(i), before.time(i));
        EXPECT_EQ(after.value(stats::Series::Clips, i), before.value(stats::Series::Clips, i));
    }
}

// The clip counter's readings in a script's output, in order.
std::vector<std::string> clipReadings(const std::string& out) {
    std::vector<std::string> shown;
    for (size_t at = out.find("clipsElement: "); at != std::string::npos;
         at = out.find("clipsElement: ", at + 1))
        shown.push_back(out.substr(at + 14, out.find('\n', at) - at - 14));
    return shown;
}

TEST_F(WindowTest, AGameExportedResetAndImportedIsBack) {
    const fs::path data = dir_ / "data";
    const std::string menu = "click MenuButton\nwait 30\n";
    const std::string reset = menu + "click ResetButton\nwait 5\nclick modalConfirmButton\nwait 60\n";
    std::string script = "wait 200\n";
    for (int i = 0; i < 7; ++i) script += "click btnMakePaperclipElement\n";
    script +=
        "wait 30\n" + menu + "click ExportButton\nwait 5\nclick ExportWrite\nwait 5\nkey Escape\nwait 3\n";
    script += reset + "print clipsElement\n";
    script += menu + "click ImportButton\nwait 5\nclick ImportFile0\nwait 5\nclick ImportConfirm\nwait 60\n";
    script += "print clipsElement\nquit\n";
    Result r = run({"--data-dir", data.string(), "--script", write("export.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(clipReadings(r.out), (std::vector<std::string>{"Clips:\u00A00", "Clips:\u00A07"})) << r.out;
    std::vector<fs::path> exports;
    for (const auto& e : fs::directory_iterator(data / "exports")) exports.push_back(e.path());
    ASSERT_EQ(exports.size(), 1u);

    // Once more, the file dropped onto the window this time.
    script = "wait 200\n" + reset + "print clipsElement\ndrop \"" + exports[0].string() +
             "\"\nwait 5\nclick ImportConfirm\nwait 60\nprint clipsElement\nquit\n";
    r = run({"--data-dir", data.string(), "--script", write("drop.txt", script).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(clipReadings(r.out), (std::vector<std::string>{"Clips:\u00A00", "Clips:\u00A07"})) << r.out;
    platform::PrefStore store(data);
    EXPECT_EQ(nlohmann::json::parse(store.getString("GAMECONTROLLER_0"))["clips"], 7);
    std::set<std::string> reasons;
    for (const std::string& key : store.keysStartingWith("RESTORE_"))
        if (key.find('_', 8) == std::string::npos)
            reasons.insert(nlohmann::json::parse(store.getString(key))["reason"].get<std::string>());
    EXPECT_EQ(reasons, (std::set<std::string>{"before a reset", "before an import"}));
}

TEST_F(WindowTest, ExportAndImportNeedNoDisplay) {
    const fs::path data = dir_ / "data", file = dir_ / "backup.json";
    Result r = run({"--data-dir", data.string(), "--script",
                    write("play.txt", "wait 200\nclick btnMakePaperclipElement\nwait 10\nquit\n").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"--data-dir", data.string(), "--export", file.string()}, "config", false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Exported the saved game (Business phase, 1 clip,"), std::string::npos) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    r = run({"--data-dir", (dir_ / "other").string(), "--import", file.string()}, "config", false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Imported " + file.string()), std::string::npos) << r.out;
    std::ofstream(file) << "{\"game\": \"Orvandel\", \"format\": 7}";
    r = run({"--data-dir", data.string(), "--import", file.string()}, "config", false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("was not imported. It was exported by a newer Orvandel"), std::string::npos)
        << r.err;
}

TEST_F(WindowTest, AFatalSignalLeavesACrashReportThatTheNextStartTellsOnce) {
    const fs::path data = dir_ / "data";
    Process p = startRunning(data, 200, "config");
    ASSERT_FALSE(HasFailure());
    kill(p.pid, SIGSEGV);
    int status = 0;
    waitpid(p.pid, &status, 0);
    // The signal still ends the program as a signal does.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = slurp(data / "crash-report.txt");
    EXPECT_NE(report.find("stopped on signal 11, SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("Stack (innermost first):\n"), std::string::npos) << report;

    // The next start keeps it under its time, says where, and shows it in the error report.
    const fs::path shot = dir_ / "told.png";
    Result r = run({"--data-dir", data.string(), "--script",
                    write("next.txt", "wait 200\nscreenshot " + shot.string() + "\nquit\n").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(data / "crash-report.txt"));
    int kept = 0;
    for (auto& e : fs::directory_iterator(data))
        kept += e.path().filename().string().starts_with("crash-report-");
    EXPECT_EQ(kept, 1);
    EXPECT_NE(r.err.find("The last run stopped unexpectedly; its crash report is kept in " + data.string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(slurp(data / "orvandel.log").find("its crash report is kept in"), std::string::npos);

    // Once: the start after that has nothing to tell.
    r = run({"--data-dir", data.string(), "--script", write("again.txt", "wait 10\nquit\n").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stopped unexpectedly"), std::string::npos) << r.err;
}

// A business game with every panel of its columns, holdings with the longest numbers the game
// shows, and the drawn layout written at each width: one JSON file per width, in order.
struct Layouts {
    Result run;
    std::vector<nlohmann::json> frames;
    nlohmann::json saved;  // the saved game's record after quitting
};

// The drawn nodes of a frame by name (the last of that name).
std::map<std::string, nlohmann::json> byName(const nlohmann::json& frame) {
    std::map<std::string, nlohmann::json> nodes;
    for (const auto& n : frame["nodes"]) nodes[n["name"].get<std::string>()] = n;
    return nodes;
}

struct Box {
    double x, y, w, h;
    explicit Box(const nlohmann::json& a) : x(a[0]), y(a[1]), w(a[2]), h(a[3]) {}
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

class WindowLayoutTest : public WindowTest {
  protected:
    Layouts business(int scale, const std::vector<int>& widths) {
        const fs::path& dir = dir_;
        std::string script =
            "key Space\nwait 10   # a key skips the start screen\n"
            "set compFlag 1\nset autoClipperFlag 1\nset investmentEngineFlag 1\nset strategyEngineFlag 1\n"
            "call ShowClippers\ncall ShowComputations\ncall ShowInvestmentGrid\ncall ShowStrategicModeling\n"
            "set bankroll 1000000000000000\n";
        // Five holdings of a million shares each, then prices that only rise, pass after pass.
        for (int i = 0; i < 5; ++i) script += "call createStock 1000000000000000\n";
        script += "set stockGainThreshold 1\nset riskiness 1\n";
        for (int i = 0; i < 250; ++i) script += "call updateStocks\n";
        script += "call ReDrawStocks\n";
        for (int w : widths)
            script += "resize " + std::to_string(w) + " 900\nwait 10\nlayout " +
                      (dir / ("frame" + std::to_string(scale) + "-" + std::to_string(w) + ".json")).string() +
                      "\n";
        script += "quit\n";
        Layouts out;
        const fs::path data = dir / ("data" + std::to_string(scale));
        out.run = run({"--data-dir", data.string(), "--seed", "3", "--scale", std::to_string(scale),
                       "--script", write("business" + std::to_string(scale) + ".txt", script).string()});
        for (int w : widths) {
            const fs::path f = dir / ("frame" + std::to_string(scale) + "-" + std::to_string(w) + ".json");
            out.frames.push_back(nlohmann::json::parse(slurp(f), nullptr, false));
        }
        platform::PrefStore store(data);
        out.saved = nlohmann::json::parse(store.getString("GAMECONTROLLER_0"), nullptr, false);
        return out;
    }
};

TEST_F(WindowLayoutTest, TheHoldingsCellsNeverOverlapAtAnyWidthOrScale) {
    const std::vector<int> widths = {1400, 1231, 900, 620, 480};
    for (const int scale : {100, 150}) {
        SCOPED_TRACE(scale);
        const Layouts l = business(scale, widths);
        ASSERT_FALSE(l.run.timedOut) << l.run.err;
        ASSERT_EQ(l.run.status, 0) << l.run.err;
        // The holdings hold the long numbers: totals of ten thousand trillion and more.
        double largest = 0;
        for (const auto& stock : l.saved["stocks"]) largest = std::max(largest, stock["total"].get<double>());
        EXPECT_GT(largest, 1e15);
        for (size_t k = 0; k < widths.size(); ++k) {
            SCOPED_TRACE(widths[k]);
            ASSERT_TRUE(l.frames[k].is_object());
            const auto nodes = l.frames[k]["nodes"];
            std::vector<std::pair<std::string, Box>> cells;
            int headerIndex = -1, gridIndex = -1;
            for (size_t i = 0; i < nodes.size(); ++i) {
                if (nodes[i]["name"] == "StockHeader") headerIndex = int(i);
                if (nodes[i]["name"] == "InvestmentsGrid") gridIndex = int(i);
            }
            ASSERT_GE(headerIndex, 0);
            ASSERT_GE(gridIndex, 0);
            const Box grid(nodes[size_t(gridIndex)]["rect"]);
            for (const auto& n : nodes) {
                const int parent = n["parent"];
                if ((parent != headerIndex && parent != gridIndex) || !n.contains("text")) continue;
                cells.emplace_back(n["name"], Box(n["text"]));
            }
            ASSERT_EQ(cells.size(), 5u + 25u);  // the titles and every cell of the five holdings
            for (size_t i = 0; i < cells.size(); ++i) {
                EXPECT_GE(cells[i].second.x, grid.x - 0.5) << cells[i].first;
                EXPECT_LE(cells[i].second.x + cells[i].second.w, grid.x + grid.w + 0.5) << cells[i].first;
                for (size_t j = i + 1; j < cells.size(); ++j)
                    EXPECT_FALSE(cells[i].second.overlaps(cells[j].second))
                        << cells[i].first << " runs into " << cells[j].first;
            }
            // The titles stand on one line, above the holdings.
            for (size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(cells[i].second.y, cells[0].second.y) << cells[i].first;
                EXPECT_LE(cells[i].second.y + cells[i].second.h, grid.y + 0.5) << cells[i].first;
            }
        }
    }
}

TEST_F(WindowLayoutTest, TheColumnsStandSideBySideAsTheWidthAndScaleAllow) {
    const std::vector<int> widths = {1400, 1231, 900, 620, 480};
    const std::map<int, std::vector<int>> expected = {{100, {4, 3, 2, 2, 1}}, {150, {3, 2, 1, 1, 1}}};
    for (const auto& [scale, counts] : expected) {
        SCOPED_TRACE(scale);
        const Layouts l = business(scale, widths);
        ASSERT_EQ(l.run.status, 0) << l.run.err;
        for (size_t k = 0; k < widths.size(); ++k) {
            SCOPED_TRACE(widths[k]);
            EXPECT_EQ(l.frames[k]["columns"], counts[k]);
            // The three business columns: side by side as far as they fit, never overlapping,
            // in the game's order, and never beyond the window.
            const auto nodes = byName(l.frames[k]);
            std::vector<Box> columns;
            for (const char* name : {"Column0", "Column1", "Column2"}) {
                ASSERT_EQ(nodes.count(name), 1u) << name;
                columns.emplace_back(nodes.at(name)["rect"]);
            }
            std::set<double> lefts;
            for (size_t i = 0; i < columns.size(); ++i) {
                lefts.insert(columns[i].x);
                EXPECT_LE(columns[i].x + columns[i].w, widths[k] + 0.5);
                for (size_t j = i + 1; j < columns.size(); ++j) {
                    EXPECT_FALSE(columns[i].overlaps(columns[j]));
                    EXPECT_TRUE(columns[i].x + columns[i].w <= columns[j].x ||
                                (columns[i].x == columns[j].x && columns[i].y < columns[j].y));
                }
            }
            EXPECT_EQ(int(lefts.size()), std::min(counts[k], 3));
        }
    }
}

TEST_F(WindowLayoutTest, TheRiskLabelAgreesWithItsListAfterAReload) {
    const fs::path data = dir_ / "data";
    const std::string setup =
        "key Space\nwait 10\nset investmentEngineFlag 1\ncall ShowInvestmentGrid\n"
        "call SetRisk 2\nwait 5\nquit\n";
    Result first = run({"--data-dir", data.string(), "--script", write("first.txt", setup).string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path frame = dir_ / "reloaded.json";
    Result second = run(
        {"--data-dir", data.string(), "--script",
         write("second.txt", "key Space\nwait 10\nprint currentRisk\nlayout " + frame.string() + "\nquit\n")
             .string()});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("currentRisk: High Risk\n"), std::string::npos) << second.out;
    const auto nodes = byName(nlohmann::json::parse(slurp(frame)));
    ASSERT_EQ(nodes.count("investRiskElement"), 1u);
    EXPECT_EQ(nodes.at("investRiskElement")["shows"], "High Risk");
    EXPECT_TRUE(nodes.at("currentRisk")["shown"].get<bool>());
}

TEST_F(WindowLayoutTest, ANoticeStaysUntilItsDismissButtonIsClicked) {
    const fs::path before = dir_ / "before.json", after = dir_ / "after.json";
    const std::string script =
        "key Space\nwait 10\nnotice \"A saved game was set aside\" \"A new game began.\"\n"
        "wait 120\nlayout " +
        before.string() + "\nclick NoticeDismiss0\nwait 3\nlayout " + after.string() +
        "\nclick NoticeDismiss0\n";
    const Result r =
        run({"--data-dir", (dir_ / "data").string(), "--script", write("n.txt", script).string()});
    // The second click finds no notice left to dismiss.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script line 9: no screen element is named 'NoticeDismiss0'"), std::string::npos)
        << r.err;
    const auto was = byName(nlohmann::json::parse(slurp(before)));
    ASSERT_EQ(was.count("NoticeDismiss0"), 1u);
    EXPECT_TRUE(was.at("NoticeDismiss0")["shown"].get<bool>());
    EXPECT_EQ(byName(nlohmann::json::parse(slurp(after))).count("NoticeDismiss0"), 0u);
}

TEST_F(WindowLayoutTest, TheMapIsDraggedWheeledAndLeftThroughAReturn) {
    // Two squares left behind, the game back on the first; then the map is opened, moved with the
    // mouse and the wheel, and a tap on a visited square's return leads there after a question.
    const fs::path shut = dir_ / "shut.json", dragged = dir_ / "dragged.json",
                   wheeled = dir_ / "wheeled.json";
    const std::string script =
        "key Space\nwait 10\ncall LeaveSquare 0 0\ncall LeaveSquare 1 0\n"
        "call PromptPrestigeReturn 0 0\nwait 20\nclick modalConfirmButton\nwait 20\n"
        "resize 1200 800\nwait 5\nclick artifactMapButton\nwait 5\nlayout " +
        shut.string() + "\ndrag prestigeMap -300 -200\nwait 5\nlayout " + dragged.string() +
        "\nwheel -3\nwait 5\nlayout " + wheeled.string() +
        "\ndrag prestigeMap 300 400\nwait 5\nclick mapSquare1_0\nwait 20\nclick modalConfirmButton\nwait 20\n"
        "print readoutElement1\nquit\n";
    const fs::path data = dir_ / "data";
    const Result r = run({"--data-dir", data.string(), "--script", write("map.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    auto mapAt = [](const fs::path& f) {
        const auto nodes = byName(nlohmann::json::parse(slurp(f)));
        return Box(nodes.at("MapParent")["rect"]);
    };
    const Box a = mapAt(shut), b = mapAt(dragged), c = mapAt(wheeled);
    // The map follows the hand, and the wheel turned towards the player shows what lies below.
    EXPECT_NEAR(b.x - a.x, -300, 1);
    EXPECT_NEAR(b.y - a.y, -200, 1);
    EXPECT_NEAR(c.x, b.x, 1);
    EXPECT_NEAR(c.y - b.y, -3 * 48, 1);
    // The labels can be read where the map is (each stands on two sides of the grid).
    std::map<std::string, int> labels;
    const nlohmann::json frame = nlohmann::json::parse(slurp(shut));
    for (const auto& n : frame["nodes"])
        if (n["shown"].get<bool>()) labels[n["name"].get<std::string>()] += 1;
    EXPECT_GE(labels["WORLD 10"], 1);
    EXPECT_GE(labels["SIM LEVEL 3"], 1);
    // Dragged back to its corner, a tap on a return was made: the next game plays on world 2, and the
    // square's artifacts are lent.
    EXPECT_NE(r.out.find("World Level: 2"), std::string::npos) << r.out;
    platform::PrefStore store(data);
    EXPECT_EQ(store.getInt("prestigeU", -1), 1);
    EXPECT_EQ(store.getInt("prestigeS", -1), 0);
    EXPECT_EQ(store.getInt("artifact_12", 0), 1);
}

TEST_F(WindowTest, PStopsTheGameAndGoesOnAgainAndThePausedGameIsStillSaved) {
    // AutoClippers run; paused, the count stands still through a second, a click still makes a
    // clip, and the card's button goes on.
    const fs::path layout = dir_ / "paused.json";
    const std::string script =
        "wait 200\nset clipmakerLevel 100\nwait 30\nkey P\nwait 5\nprint clipsElement\nwait 60\n"
        "print clipsElement\nlayout " +
        layout.string() +
        "\nclick btnMakePaperclipElement\nwait 2\nprint clipsElement\nclick PausedGoOn\nwait 60\n"
        "print clipsElement\nquit\n";
    const Result r = run({"--data-dir", (dir_ / "data").string(), "--seed", "7", "--script",
                          write("pause.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefix = "clipsElement: Clips:\u00A0";
    std::vector<double> counts;
    for (size_t at = r.out.find(prefix); at != std::string::npos; at = r.out.find(prefix, at + 1))
        counts.push_back(std::stod(r.out.substr(at + prefix.size())));
    ASSERT_EQ(counts.size(), 4u) << r.out;
    EXPECT_EQ(counts[1], counts[0]) << "the machines went on while paused";
    EXPECT_EQ(counts[2], counts[1] + 1);
    EXPECT_GT(counts[3], counts[2] + 50) << "the game did not go on";
    const auto frame = nlohmann::json::parse(slurp(layout), nullptr, false);
    bool card = false;
    for (const auto& n : frame["nodes"]) card |= n["name"] == "PausedGoOn";
    EXPECT_TRUE(card) << "no card says the game is paused";

    // What is done while paused is saved as the running game's would be: killed outright after
    // four seconds of pause, the three clips made meanwhile are in the store.
    const fs::path data = dir_ / "killed";
    const fs::path ready = dir_ / "paused-ready.png";
    std::string killed = "wait 200\nkey P\nwait 2\n";
    for (int i = 0; i < 3; ++i) killed += "click btnMakePaperclipElement\n";
    killed += "wait 240\nscreenshot " + ready.string() + "\nwait 100000\n";
    Process p =
        start({"--data-dir", data.string(), "--script", write("killed.txt", killed).string()}, "config2");
    const Result k = signalWhenReady(p, ready, SIGKILL);
    EXPECT_FALSE(k.timedOut);
    platform::PrefStore store(data);
    const auto game = nlohmann::json::parse(store.getString("GAMECONTROLLER_0", "{}"));
    EXPECT_EQ(game.value("clips", -1.0), 3.0);
}

TEST_F(WindowTest, TheMenusVolumeSliderSetsTheMusicsLoudnessAndIsKept) {
    // A click in the middle of the slider; the settings keep about a half.
    const std::string script = "wait 200\nclick MenuButton\nwait 30\nclick MusicVolume\nwait 5\nquit\n";
    const Result r =
        run({"--data-dir", (dir_ / "data").string(), "--script", write("volume.txt", script).string()});
    ASSERT_FALSE(r.timedOut) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const auto settings =
        nlohmann::json::parse(slurp(dir_ / "config/orvandel/settings.json"), nullptr, false);
    EXPECT_NEAR(settings.value("musicVolume", -1.0), 0.5, 0.05);
}

}  // namespace
