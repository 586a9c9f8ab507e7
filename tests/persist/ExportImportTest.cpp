// Export files and text codes: a game goes out and comes back bit for bit; a damaged, crafted or
// newer file is refused in plain words and changes nothing; and the command line does the same
// without a window.
#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PersistFixture.h"
#include "common/ScratchDir.h"
#include "persist/ExportFile.h"
#include "persist/LoadChecks.h"
#include "persist/RestorePoints.h"
#include "persist/StoredGame.h"
#include "persist/Transfer.h"
#include "platform/BitCast.h"
#include "stats/History.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Takes one saved game through the whole round trip: play and save, take the slot out of the
// store, turn it into text or a code, read that back, import it, and compare. Two gates stand on
// the way in. readExport judges the form of the file, Import judges the game inside it, and each
// gives its refusal as text. An import writes to the store, so the running game shows it after
// reload() and not before. A second fixture goes the same way through the command line functions,
// on data directories it makes and frees itself.
class ExportImport : public PersistFixture {
  protected:
    // A game with numbers at the edges of what a double holds, graphs, a level and artifacts.
    void playAGame() {
        prefs->setInt("prestigeS", 2);
        prefs->setInt("artifact_4", 1);
        prefs->setInt("space_0_2", 1);
        reload();
        for (int i = 0; i < 500; ++i) g->ClickMakePaperclip();
        fast(400);
        // The four values are set after fast(), so no step of the game can change them before the
        // save. They are the smallest positive double, a zero with a sign, the largest finite
        // double, and a sum that is 0.30000000000000004 and not 0.3.
        g->funds = std::numeric_limits<double>::denorm_min();
        g->margin = -0.0;
        g->unsoldClips = DBL_MAX;
        g->avgRev = 0.1 + 0.2;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    saved::StoredGame stored() const { return saved::takeGame(*prefs); }
};

TEST_F(ExportImport, AGameComesBackBitForBitFromAFileAndFromACode) {
    playAGame();
    const saved::StoredGame before = stored();
    ASSERT_TRUE(before.text("HISTORY_0"));
    ASSERT_EQ(before.number("prestigeS"), 2);
    ASSERT_EQ(before.number("artifact_4"), 1);
    const std::string text = saved::exportText(saves->GameForExport(), "2030-01-02 03:04:05");
    EXPECT_EQ(saves->GameForExport(), before) << "an export of a game just saved is what the store holds";

    // The same export goes in twice, as plain JSON and as a text code. readExport takes both and
    // finds out by itself which one it was given.
    for (const std::string& form : {text, saved::exportCode(text)}) {
        SCOPED_TRACE(form.substr(0, 12));
        // The game is wiped between export and import. The 0 clips seen before the import show
        // that the 500 seen after it came out of the file and were not left over.
        g->PromptResetGame();
        g->ConfirmReset();
        reload();
        ASSERT_EQ(g->clips, 0);
        const saved::ExportRead read = saved::readExport(form);
        ASSERT_TRUE(read.file) << read.problem;
        EXPECT_EQ(read.file->exported, "2030-01-02 03:04:05");
        EXPECT_FALSE(read.file->version.empty());
        ASSERT_EQ(saves->Import(read.file->game), "");
        reload();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(g->clips, 500);
        EXPECT_EQ(g->prestigeS, 2);
        EXPECT_EQ(platform::bitCast<uint64_t>(g->funds),
                  platform::bitCast<uint64_t>(std::numeric_limits<double>::denorm_min()));
        // -0.0 == 0.0 holds, so only the bits can tell whether the sign came through.
        EXPECT_EQ(platform::bitCast<uint64_t>(g->margin), platform::bitCast<uint64_t>(-0.0));
        EXPECT_EQ(g->unsoldClips, DBL_MAX);
        // Written with 16 digits this value would come back as 0.3, which is another double; it
        // takes 17 digits to keep it.
        EXPECT_EQ(g->avgRev, 0.1 + 0.2);
        EXPECT_GT(g->statistics->tier(stats::History::Range::LastTenMinutes).size(), 0u)
            << "the graphs came too";
    }
}

TEST_F(ExportImport, AGameOfAnOlderSaveIsImportedAndSavedInTodaysFormat) {
    playAGame();
    // As an Orvandel wrote it before saves had a format number or graphs.
    saved::StoredGame old = stored();
    // Both keys go before exportText() runs, so the checksum is made over the older set of keys
    // and the file counts as whole.
    old.values.erase("SAVE_FORMAT_0");
    old.values.erase("HISTORY_0");
    const saved::ExportRead read = saved::readExport(saved::exportText(old, "long ago"));
    ASSERT_TRUE(read.file) << read.problem;
    ASSERT_EQ(saves->Import(read.file->game), "");
    reload();
    EXPECT_EQ(g->clips, 500);
    EXPECT_FALSE(prefs->hasKey("HISTORY_0"));
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(prefs->getInt("SAVE_FORMAT_0"), SaveManager::SAVE_FORMAT_VERSION);
    EXPECT_NE(prefs->rows("HISTORY_0"), nullptr) << "the graphs kept as rows";
    EXPECT_TRUE(stored().text("HISTORY_0"))
        << "and taken out of the store as one record, as exports carry them";
}

TEST_F(ExportImport, ASummaryShowsWhatTheGameHolds) {
    playAGame();
    const saved::GameSummary s = saved::summarize(stored());
    EXPECT_EQ(s.phase, "Business");
    EXPECT_EQ(s.clips, 500);
    // playAGame() ran 400 steps, and 100 of them make a second of play.
    EXPECT_EQ(s.seconds, 4);
    EXPECT_EQ(s.prestigeU, 0);
    EXPECT_EQ(s.prestigeS, 2);
    EXPECT_EQ(s.artifacts, 1);
    // The answer turns on the second and third numbers here: 0 and 0 give Earth, a second number
    // of 1 gives Space, and a third of 3 on top of that gives Ending.
    EXPECT_EQ(saved::phaseName(0, 0, 0), "Earth");
    EXPECT_EQ(saved::phaseName(0, 1, 0), "Space");
    EXPECT_EQ(saved::phaseName(0, 1, 3), "Ending");
}

// Each case makes a file no Orvandel wrote as it plays, or one it cannot take.
struct BadFile {
    const char* name;
    std::function<std::string(const std::string& text, const saved::StoredGame& game)> make;
    const char* told;  // part of what the player is told
};

// An export of the game after an edit of one of its keys, properly signed.
std::string signedWith(saved::StoredGame game, const std::string& key,
                       const std::function<void(json&)>& edit) {
    json record = json::parse(*game.text(key));
    edit(record);
    // The edit is in place before the export is signed, so the checksum fits and the refusal has
    // to come from the checks on the values.
    game.values[key] = record.dump();
    return saved::exportText(game, "now");
}

// The file's text after an edit of its JSON, not signed again.
std::string edited(const std::string& file, const std::function<void(json&)>& edit) {
    // The old checksum stays in the file. An edited format number is still answered with the newer
    // format message, so the format is looked at before the checksum.
    json j = json::parse(file);
    edit(j);
    return j.dump();
}

// An export of the game with one key set, properly signed.
std::string withKey(saved::StoredGame stored, const std::string& key, saved::StoredValue value) {
    stored.values[key] = std::move(value);
    return saved::exportText(stored, "now");
}

TEST_F(ExportImport, DamagedCraftedAndNewerFilesAreRefusedAndChangeNothing) {
    playAGame();
    const saved::StoredGame game = stored();
    const std::string text = saved::exportText(game, "now");
    // The huge case puts kMaxExportBytes spaces after the opening brace: still valid JSON, so its
    // size alone can refuse it. The byte 0xff occurs nowhere in UTF-8, so a single one spoils the
    // whole text.
    const BadFile cases[] = {
        {"empty", [](auto&, auto&) { return std::string(); }, "neither"},
        {"not JSON", [](auto&, auto&) { return std::string("{this is not it"); }, "damaged"},
        {"truncated", [](auto& t, auto&) { return t.substr(0, t.size() / 2); }, "damaged"},
        {"not UTF-8", [](auto& t, auto&) { return std::string(t).insert(t.find("Orvandel"), "\xff"); },
         "damaged"},
        {"truncated code", [](auto& t, auto&) { return saved::exportCode(t).substr(0, 1002); },
         "code is damaged"},
        {"a code of garbage", [](auto&, auto&) { return std::string("ORVANDEL:!!!!"); }, "code is damaged"},
        {"another program's JSON", [](auto&, auto&) { return std::string("{\"name\": \"x\"}"); },
         "not a saved game"},
        {"a checksum that does not match",
         [](auto& t, auto&) { return edited(t, [](json& f) { f["keys"]["prestigeS"] = 3; }); }, "checksum"},
        {"no checksum", [](auto& t, auto&) { return edited(t, [](json& f) { f.erase("checksum"); }); },
         "checksum"},
        {"a newer format", [](auto& t, auto&) { return edited(t, [](json& f) { f["format"] = 2; }); },
         "newer Orvandel"},
        {"a format past any number",
         [](auto& t, auto&) { return edited(t, [](json& f) { f["format"] = 1e300; }); }, "not a saved game"},
        {"huge", [](auto& t, auto&) { return "{" + std::string(saved::kMaxExportBytes, ' ') + t.substr(1); },
         "larger"},
        {"deeply nested",
         [](auto&, auto&) {
             // The brackets balance, so this is well-formed JSON. A reader that calls itself once
             // for each level could run out of stack on 200,000 of them, which is why such depth
             // has to be refused and not followed.
             return "{\"game\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
         },
         "shaped otherwise"},
        {"a record nested deeply",
         [](auto&, auto& sg) {
             saved::StoredGame deep = sg;
             deep.values["COMBAT_0"] =
                 "{\"battleNumbers\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
             return saved::exportText(deep, "now");
         },
         "nested more than"},
        {"NaN clips",
         [](auto&, auto& sg) {
             // JSON has no literal for NaN or infinity, so a record spells them as text, and the
             // refusal is expected to name the field that holds one.
             return signedWith(sg, "GAMECONTROLLER_0", [](json& j) { j["clips"] = "NaN"; });
         },
         "clips: not a number"},
        {"infinite funds",
         [](auto&, auto& sg) {
             return signedWith(sg, "GAMECONTROLLER_0", [](json& j) { j["funds"] = "Infinity"; });
         },
         "funds: infinite"},
        {"a record of the wrong type",
         [](auto&, auto& sg) {
             return signedWith(sg, "GAMECONTROLLER_0", [](json& j) { j["clips"] = "many"; });
         },
         "clips"},
        {"a record above the size limit",
         [](auto&, auto& sg) {
             return signedWith(sg, "PROJECTS_0",
                               [](json& j) { j["padding"] = std::string(saved::kMaxRecordBytes, 'p'); });
         },
         "larger than any game writes"},
        {"a key no game writes", [](auto&, auto& sg) { return withKey(sg, "soundOn", 1); },
         "no Orvandel saves"},
        {"a level no game reaches", [](auto&, auto& sg) { return withKey(sg, "prestigeU", 12); },
         "prestigeU"},
        {"a level as text", [](auto&, auto& sg) { return withKey(sg, "prestigeS", std::string("2")); },
         "prestigeS"},
        {"a square off the map", [](auto&, auto& sg) { return withKey(sg, "space_10_2", 1); }, "space_10_2"},
        {"a save of a newer format", [](auto&, auto& sg) { return withKey(sg, "SAVE_FORMAT_0", 99); },
         "newer Orvandel"},
        {"no game at all",
         [](auto&, auto& sg) {
             saved::StoredGame levels;
             levels.values["prestigeU"] = *sg.number("prestigeU");
             return saved::exportText(levels, "now");
         },
         "no saved game"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.make(text, game);
        const saved::ExportRead read = saved::readExport(file);
        std::string told = read.problem;
        if (read.file) {
            told = saves->Import(read.file->game);
            // An import that went through would change the store, and the later cases would then
            // be compared with the wrong game, so the test ends here.
            ASSERT_FALSE(told.empty()) << "imported";
            EXPECT_NE(told.find("Nothing was changed"), std::string::npos) << told;
        }
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_EQ(stored(), game);
        EXPECT_TRUE(saved::listRestorePoints(*prefs).empty()) << "no restore point for an import refused";
        EXPECT_FALSE(engine->sceneLoadPending());
    }
}

TEST_F(ExportImport, AnExportFileIsWrittenWholeAndReadBackBounded) {
    playAGame();
    const fs::path path = dir / "backups" / "game.json";
    const std::string text = saved::exportText(stored(), "now");
    EXPECT_EQ(saved::writeExportFile(path, text), "");
    EXPECT_FALSE(fs::exists(path.string() + ".part"));
    const saved::ExportRead read = saved::readExportFile(path);
    ASSERT_TRUE(read.file) << read.problem;
    EXPECT_EQ(read.file->game, stored());
    // Not a file, no file, a file past the limit, a directory that cannot be made.
    EXPECT_NE(saved::readExportFile(dir).problem.find("is not a file"), std::string::npos);
    EXPECT_NE(saved::readExportFile(dir / "none.json").problem.find("does not exist"), std::string::npos);
    // One byte past the limit, and nothing but spaces, so size has to be judged before content.
    // The temporary stream is closed at the end of the statement, which completes the file before
    // it is read.
    std::ofstream(dir / "big.json") << std::string(saved::kMaxExportBytes + 1, ' ');
    EXPECT_NE(saved::readExportFile(dir / "big.json").problem.find("larger"), std::string::npos);
    // big.json is a plain file and cannot be a parent directory, whatever rights the user running
    // the test has.
    EXPECT_NE(saved::writeExportFile(dir / "big.json" / "x.json", text), "");
}

TEST_F(ExportImport, ExportsGoToTheDocumentsDirectoryOrElseTheDataDirectory) {
    const char* was = std::getenv("XDG_DOCUMENTS_DIR");
    // The value is copied at once, as setenv() may make the pointer from getenv() useless; after
    // that the pointer only tells whether the variable was set. Names before :: are looked up
    // among namespaces and types, so this local does not hide the namespace saved.
    const std::string saved = was ? was : "";
    const fs::path documents = dir / "Documents";
    // The directory has to exist to be chosen: the second half names one that does not and gets
    // dir / "exports".
    fs::create_directories(documents);
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    EXPECT_EQ(saved::defaultExportDir(dir), documents / "Orvandel");
    EXPECT_EQ(saved::defaultExportPath(dir).parent_path(), documents / "Orvandel");
    EXPECT_TRUE(saved::defaultExportPath(dir).filename().string().starts_with("orvandel-"));
    setenv("XDG_DOCUMENTS_DIR", (dir / "not-there").c_str(), 1);
    EXPECT_EQ(saved::defaultExportDir(dir), dir / "exports");
    // The checks above are EXPECTs, so a failed one still reaches this and the variable does not
    // leak into other tests.
    if (was)
        setenv("XDG_DOCUMENTS_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_DOCUMENTS_DIR");
}

// [SECTION] the command line, without a window --------------------------------------------------------

class CommandLineTransfer : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        root = makeScratchDir("transfer");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A game of `clips` clips saved on a data directory, which is then free again.
    void saveAGame(const fs::path& data, double clips) {
        // Store and engine are locals. At the end they go in reverse order, the engine first and
        // then the store it points to, which frees the directory for the command line.
        platform::PrefStore prefs(data);
        platform::Engine engine(1);
        engine.setPrefs(&prefs);
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        GameController* g = GameController::game();
        g->clips = clips;
        g->ticks = 1234;
        ASSERT_TRUE(g->saveManager->SaveGame(0));
    }
    std::string record(const fs::path& data) {
        // This opens a store of its own for the length of the statement, so nothing else may hold
        // the directory at that time.
        return platform::PrefStore(data).getString("GAMECONTROLLER_0");
    }
    fs::path root;
};

TEST_F(CommandLineTransfer, ExportThenImportElsewhereKeepingWhatWasThere) {
    const fs::path a = root / "a", b = root / "b", file = root / "out" / "game.json";
    saveAGame(a, 1234);
    saveAGame(b, 99);
    const std::string recordA = record(a);

    saved::TransferResult r = saved::exportFromCommandLine(a, file);
    ASSERT_EQ(r.status, 0) << r.message;
    // 1234 is 1.234 thousand, told with two decimals.
    EXPECT_NE(r.message.find("1.23 thousand clips"), std::string::npos) << r.message;
    EXPECT_EQ(record(a), recordA) << "an export leaves the game as it was";

    r = saved::importFromCommandLine(b, file);
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_NE(r.message.find("restore point 1"), std::string::npos) << r.message;
    EXPECT_EQ(record(b), recordA);
    {
        // The block closes this store before the next import, which would otherwise find the
        // directory in use.
        platform::PrefStore prefs(b);
        const auto points = saved::listRestorePoints(prefs);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].reason, "before an import");
        EXPECT_EQ(json::parse(*saved::takeRestorePoint(prefs, 1).text("GAMECONTROLLER_0"))["clips"], 99);
    }

    // A damaged file is refused with a plain message and a failing status.
    std::string text;
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    // Without its last 40 characters the text has lost its closing brace and is no longer JSON.
    std::ofstream(file) << text.substr(0, text.size() - 40);
    r = saved::importFromCommandLine(b, file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.message.find("was not imported. It is damaged"), std::string::npos) << r.message;
    EXPECT_EQ(record(b), recordA);
}

TEST_F(CommandLineTransfer, NothingToExportOrAGameRunningThereIsTold) {
    const fs::path empty = root / "empty", busy = root / "busy";
    saved::TransferResult r = saved::exportFromCommandLine(empty, root / "x.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.message.find("There is no saved game"), std::string::npos) << r.message;
    EXPECT_FALSE(fs::exists(root / "x.json"));

    saveAGame(busy, 5);
    // A good export is made first, so the import further down has a valid file and is refused
    // because the directory is held.
    ASSERT_EQ(saved::exportFromCommandLine(busy, root / "x.json").status, 0);
    const std::string before = record(busy);
    std::string error;
    const auto running = platform::PrefStore::open(busy, &error);  // as a game in a window holds it
    ASSERT_TRUE(running);
    for (const saved::TransferResult& held : {saved::exportFromCommandLine(busy, root / "y.json"),
                                              saved::importFromCommandLine(busy, root / "x.json")}) {
        EXPECT_EQ(held.status, 1);
        EXPECT_NE(held.message.find("Another Orvandel is already running"), std::string::npos)
            << held.message;
    }
    // Read through the store that is already open, since record() would try to open the directory
    // a second time.
    EXPECT_EQ(running->getString("GAMECONTROLLER_0"), before);
}

}  // namespace
