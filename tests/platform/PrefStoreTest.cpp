/*
 * Exercises the preference store on real SQLite files, and the lookup of data, config and
 * documents directories on a real environment. A typical store test sets values in memory, writes
 * them with commit, save or handOverSave, and then reads the file through a reopened store or
 * through raw SQL that bypasses it. Stores are often closed in a block of their own first, so that
 * what is read comes from the file and not from memory. Failures are produced with odd files,
 * permissions, size limits, deleted files and killed child processes. State, events and the error
 * log then show what the store reports.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "common/CountingVfs.h"
#include "common/FileSizeLimit.h"
#include "common/NodeBuild.h"
#include "common/OrdinaryUser.h"
#include "common/ScratchDir.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"

namespace fs = std::filesystem;
using platform::PrefKind;
using platform::PrefStore;
using platform::StoreEvent;
using platform::StoreState;

namespace {

// Owns a new directory for as long as the object lives and deletes it with everything inside.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "orvandel-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
        // writable buffer, and the X's must come last.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are given back first, because a directory without them cannot be emptied.
        // The error_code overloads keep file errors from throwing out of the destructor, which
        // would end the process.
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Collects the Error lines of the process log and keeps them off the terminal.
class ErrorLog {
  public:
    ErrorLog() {
        platform::setLogToStderr(false);
        handle_ = platform::addLogListener([this](platform::LogKind kind, const std::string& message, auto&) {
            if (kind == platform::LogKind::Error) lines.push_back(message);
        });
    }
    // The listener holds this object's address, so it must be removed before lines is destroyed.
    // Logging to stderr is then switched on, whatever it was before.
    ~ErrorLog() {
        platform::removeLogListener(handle_);
        platform::setLogToStderr(true);
    }
    std::vector<std::string> lines;

  private:
    int handle_ = 0;
};

// Binary mode keeps the bytes as they are, so files can be compared exactly. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return. An existing file is replaced, not appended to.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            found.push_back(entry.path());
    }
    // Directory order is unspecified. After sorting, a database comes before its own journal,
    // because the journal's name is the same with -wal added; the tests rely on that when they
    // take element 0 as the database.
    std::sort(found.begin(), found.end());
    return found;
}

// Every value a store holds, typed, so two stores compare with one EXPECT_EQ.
std::map<std::string, std::string> contents(const PrefStore& store) {
    std::map<std::string, std::string> out;
    for (const auto& key : store.keys()) {
        // The prefix keeps a number apart from the same text: the integer 1 becomes i:1 and the
        // string 1 becomes s:1.
        out[key] = store.kindOf(key) == PrefKind::Int ? "i:" + std::to_string(store.getInt(key))
                                                      : "s:" + store.getString(key);
    }
    return out;
}

// Raw SQL for building odd files and peeking past the store.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this helper only. The calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int exitCodeOfChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which cannot be mistaken for the
    // small codes the children use.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrefStoreTest : public ::testing::Test {
  protected:
    // temp has to be declared before dir: members are initialised in this order, and dir is built
    // from temp's path.
    TempDir temp;
    fs::path dir = temp.path() / "data";  // not there yet: the store creates it
    ErrorLog errors;
};

TEST_F(PrefStoreTest, ValuesSurviveSaveAndReopen) {
    const std::string longText(200000, 'x');
    // The length is passed because a plain C string would end at the first NUL. The literal has 32
    // bytes, so 33 takes in its closing NUL as well, and the text has one NUL inside and one at
    // the end.
    const std::string awkward("nul\0inside \xE2\x9C\x93 'quoted' \"double\"", 33);
    // Used as a key and as a value. If it were pasted into an SQL statement, its quote would end
    // the string there; bound as a parameter it comes back as plain text.
    const std::string injection = "k'); DROP TABLE prefs; --";
    {
        PrefStore store(dir);
        EXPECT_EQ(store.path(), dir / "prefs.sqlite3");
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.setString("empty", "");
        store.setString("long", longText);
        store.setString(awkward, awkward);
        store.setString(injection, injection);
        EXPECT_TRUE(store.save());
        EXPECT_FALSE(store.lastSaveFailed());
    }
    PrefStore store(dir);
    EXPECT_EQ(store.getInt("min"), INT32_MIN);
    EXPECT_EQ(store.getInt("max"), INT32_MAX);
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty string is a stored value, not an absent one, so the default must not be returned
    // for it.
    EXPECT_EQ(store.getString("empty", "default"), "");
    // Compared inside EXPECT_TRUE so that a failure does not print 200000 characters twice.
    EXPECT_TRUE(store.getString("long") == longText);
    EXPECT_EQ(store.getString(awkward), awkward);
    EXPECT_EQ(store.getString(injection), injection);
    std::vector<std::string> expectedKeys{"empty", "long", "max", "min", awkward, injection};
    // keys() is expected in std::string order, which compares bytes; sorting the list avoids
    // working out by hand where the awkward key falls.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store.keys(), expectedKeys);
    EXPECT_EQ(store.kindOf("min"), PrefKind::Int);
    EXPECT_EQ(store.kindOf("long"), PrefKind::String);
    EXPECT_EQ(store.kindOf("absent"), std::nullopt);
    EXPECT_EQ(store.getInt("absent", 42), 42);
    // Asking for the wrong kind gives the caller's default; the store neither converts the value
    // nor reports an error.
    EXPECT_EQ(store.getInt("long", 42), 42);
    EXPECT_EQ(store.getString("max", "none"), "none");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PrefStoreTest, NothingReachesDiskWithoutSave) {
    {
        PrefStore store(dir);
        store.setInt("kept", 1);
        ASSERT_TRUE(store.save());
        store.setInt("kept", 2);
        store.setString("unsaved", "lost");
        // A changed value, a new key and a full clear are all pending when the store closes.
        // Closing must drop them, so the file still has the 1 from the last save.
        store.deleteAll();
    }
    PrefStore store(dir);
    EXPECT_EQ(contents(store), (std::map<std::string, std::string>{{"kept", "i:1"}}));
}

TEST_F(PrefStoreTest, DeletesPersistAfterSave) {
    {
        PrefStore store(dir);
        for (const char* key : {"a", "b", "c"}) store.setInt(key, 1);
        ASSERT_TRUE(store.save());
        store.deleteKey("b");
        // Deleting a key that does not exist is allowed and must not make the next save fail.
        store.deleteKey("never-there");
        ASSERT_TRUE(store.save());
    }
    {
        PrefStore store(dir);
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
        // The clear and the new value go out in one save. Their order has to be kept, or the clear
        // would also remove the key set after it.
        store.deleteAll();
        store.setString("after", "clear");
        ASSERT_TRUE(store.save());
    }
    PrefStore store(dir);
    EXPECT_EQ(contents(store), (std::map<std::string, std::string>{{"after", "s:clear"}}));
}

TEST_F(PrefStoreTest, KindsReplaceEachOther) {
    {
        PrefStore store(dir);
        store.setInt("k", 5);
        // k changes kind before it was ever written, while j below changes after its string is in
        // the file. In both cases the old kind must not come back on reopening.
        store.setString("k", "text");
        EXPECT_EQ(store.getInt("k", -1), -1);
        EXPECT_EQ(store.kindOf("k"), PrefKind::String);
        store.setString("j", "text");
        ASSERT_TRUE(store.save());
        store.setInt("j", 7);  // replaces a saved string
        ASSERT_TRUE(store.save());
    }
    PrefStore store(dir);
    EXPECT_EQ(contents(store), (std::map<std::string, std::string>{{"j", "i:7"}, {"k", "s:text"}}));
}

// Each case leaves a prefs.sqlite3 the store cannot read as its own.
struct UnreadableCase {
    const char* name;
    // Receives the full path at which prefs.sqlite3 has to appear, in a directory that already
    // exists. A plain function pointer is enough, as the lambdas capture nothing.
    void (*make)(const fs::path& file);
};

const UnreadableCase kUnreadableCases[] = {
    {"garbage",
     [](const fs::path& file) {
         // The seed is fixed, so each run works on the same bytes and a failure can be repeated.
         std::mt19937_64 rng(7);
         std::string bytes(10000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeFile(file, bytes);
         writeFile(fs::path(file.string() + "-wal"), "garbage journal");
     }},
    {"other schema", [](const fs::path& file) { sql(file, "CREATE TABLE prefs(name TEXT, value BLOB);"); }},
    {"damaged pages",
     [](const fs::path& file) {
         {
             PrefStore store(file.parent_path());
             // 200 values of 500 characters are about 100000 bytes, so the data reaches well past
             // the first 4096 bytes, which are spared below.
             for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(500, 'v'));
             store.save();
         }
         std::string bytes = readFile(file);
         // The first 4096 bytes stay intact, so the file still begins as an SQLite database and
         // the damage shows only when the later parts are read. From there one byte in seven is
         // overwritten.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         writeFile(file, bytes);
     }},
};

TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideUntouched) {
    // Eight digits, six digits and an optional number after the fixed part. A name ending in -wal
    // does not match, so this also confirms that the first file found is the database itself.
    const std::regex asideName(R"(prefs\.sqlite3\.unreadable-\d{8}-\d{6}(-\d+)?)");
    for (const auto& testCase : kUnreadableCases) {
        SCOPED_TRACE(testCase.name);
        TempDir caseDir;
        const fs::path file = caseDir.path() / "prefs.sqlite3";
        testCase.make(file);
        // Kept before the store opens the file, since the file moved aside must have exactly these
        // bytes.
        const std::string original = readFile(file);
        // The damaged pages case runs a store of its own while making the file; whatever it logged
        // must not count towards the single line expected below.
        errors.lines.clear();
        {
            PrefStore store(caseDir.path());
            EXPECT_TRUE(store.keys().empty());
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.save());
        }
        const auto aside = asideFiles(caseDir.path());
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
        EXPECT_EQ(readFile(aside[0]), original);
        // One line for the whole incident, and it has to name both the old path and the new one so
        // that the player can find the file.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(file.string()), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(aside[0].string()), std::string::npos) << errors.lines[0];
        // The replacement must itself be a readable store, holding only what was set after the
        // move.
        PrefStore reopened(caseDir.path());
        EXPECT_EQ(contents(reopened), (std::map<std::string, std::string>{{"fresh", "i:1"}}));
    }
}

TEST_F(PrefStoreTest, GarbageWalTravelsWithItsDatabase) {
    fs::create_directories(dir);
    writeFile(dir / "prefs.sqlite3", std::string(5000, 'g'));
    writeFile(dir / "prefs.sqlite3-wal", "journal bytes");
    { PrefStore store(dir); }
    const auto aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(readFile(aside[0]), std::string(5000, 'g'));
    // SQLite looks for a journal under the database's name plus -wal. Both files must therefore
    // get the same new name, or the journal would no longer belong to its database.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
    EXPECT_EQ(readFile(aside[1]), "journal bytes");
}

TEST_F(PrefStoreTest, SecondUnreadableFileNeverOverwritesTheFirst) {
    fs::create_directories(dir);
    for (const char* content : {"first garbage", "second garbage", "third garbage"}) {
        // On the second and third pass this replaces the database the previous store made, so each
        // opening finds a new unreadable file. The passes can fall within the same second, so the
        // time in the name cannot be enough to tell the files apart.
        writeFile(dir / "prefs.sqlite3", std::string(content) + std::string(4096, '#'));
        PrefStore store(dir);
    }
    const auto aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> kept;
    // Fourteen characters identify the content: the first and third texts have 13 letters and take
    // one # of the padding, while the second has exactly 14 and takes none.
    for (const auto& path : aside) kept.insert(readFile(path).substr(0, 14));
    EXPECT_EQ(kept, (std::set<std::string>{"first garbage#", "second garbage", "third garbage#"}));
}

// Reads one value over a separate read-only connection, so it sees what has been committed to the
// file and nothing of a store's memory. Integer rows have no svalue, so coalesce falls back to
// ivalue, and SQLite turns the number into text: 1 is returned as the string 1.
std::string savedValue(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT coalesce(svalue, ivalue) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    std::string value = "<absent>";
    // The text belongs to the statement and goes with it, so it is copied into value before
    // sqlite3_finalize.
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST_F(PrefStoreTest, FailedSaveKeepsChangesAndRetries) {
    SKIP_IN_NODE_BUILD("setrlimit");
    const std::string big(300000, 'b');
    {
        PrefStore store(dir);
        store.setInt("a", 1);
        store.setString("gone", "soon");
        ASSERT_TRUE(store.save());

        // One update, one new key and one deletion wait for the same save; they must reach the
        // file together or not at all.
        store.setInt("a", 2);
        store.setString("big", big);
        store.deleteKey("gone");
        {
            // The 300000-byte value cannot fit in files held to 65536 bytes, so the save has to
            // fail whichever file it grows.
            FileSizeLimit limit(64 * 1024);
            EXPECT_FALSE(store.save());
            EXPECT_TRUE(store.lastSaveFailed());
            EXPECT_FALSE(store.save()) << "a retry while the disk is still full fails too";
        }
        ASSERT_FALSE(errors.lines.empty());
        EXPECT_NE(errors.lines.back().find("Could not save preferences to " + store.path().string() + ": "),
                  std::string::npos)
            << errors.lines.back();
        // The failure does not undo anything in memory; the game keeps reading its newest values
        // while the file stays at the older save.
        EXPECT_EQ(store.getInt("a"), 2);
        EXPECT_TRUE(store.getString("big") == big);
        // The file still holds the last complete save.
        EXPECT_EQ(savedValue(store.path(), "a"), "1");
        EXPECT_EQ(savedValue(store.path(), "gone"), "soon");
        EXPECT_EQ(savedValue(store.path(), "big"), "<absent>");

        // Nothing is set again before this call. The store must still know which changes were not
        // written, the deletion included, and write them now.
        EXPECT_TRUE(store.save());
        EXPECT_FALSE(store.lastSaveFailed());
    }
    PrefStore store(dir);
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "big"}));
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_TRUE(store.getString("big") == big);
}

TEST_F(PrefStoreTest, CommitReachesTheFileAndSaveMakesItPermanent) {
    PrefStore store(dir);
    store.setInt("a", 1);
    store.setString("s", "first");
    // After commit another connection can read the values, but nothing has been flushed yet, so
    // the flush count stays at 0.
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(savedValue(store.path(), "a"), "1");
    EXPECT_EQ(savedValue(store.path(), "s"), "first");
    EXPECT_EQ(store.flushCount(), 0u);

    // Nothing new to write, yet the earlier commit is made permanent.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.flushCount(), 1u);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.flushCount(), 1u) << "nothing left to flush";

    // A commit and a later save share one flush: the save makes both changes permanent and the
    // count goes from 1 to 2.
    store.setInt("a", 2);
    ASSERT_TRUE(store.commit());
    store.setString("s", "second");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.flushCount(), 2u);
    EXPECT_EQ(savedValue(store.path(), "a"), "2");
    EXPECT_EQ(savedValue(store.path(), "s"), "second");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PrefStoreTest, FailedCommitKeepsTheLastCommit) {
    SKIP_IN_NODE_BUILD("setrlimit or fork");
    PrefStore store(dir);
    store.setInt("a", 1);
    ASSERT_TRUE(store.commit());
    store.setInt("a", 2);
    store.setString("big", std::string(300000, 'b'));
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(store.commit());
        EXPECT_TRUE(store.lastSaveFailed());
        EXPECT_FALSE(store.save());
    }
    // The new value of a would have fitted by itself. It shares a transaction with the big one, so
    // the failure takes both back.
    EXPECT_EQ(savedValue(store.path(), "a"), "1");
    EXPECT_EQ(savedValue(store.path(), "big"), "<absent>");
    ASSERT_FALSE(errors.lines.empty());
    // With the limit gone, a plain commit is enough to write the kept changes and to clear the
    // failure.
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(store.lastSaveFailed());
    EXPECT_EQ(savedValue(store.path(), "a"), "2");
    EXPECT_EQ(savedValue(store.path(), "big").size(), 300000u);
}

TEST_F(PrefStoreTest, SecondInstanceIsRefused) {
    std::string error;
    auto first = PrefStore::open(dir, &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_TRUE(first->holdsLock());

    // flock belongs to the open file description, so the second instance must be another process.
    const pid_t refused = fork();
    // The child leaves through _exit, so it neither runs the rest of the tests nor the exit
    // handlers it inherited. Its codes tell the failures apart: 1 for a store that was not
    // refused, 2 for a wrong message, 3 for a constructor that got the lock.
    if (refused == 0) {
        std::string childError;
        auto second = PrefStore::open(dir, &childError);
        if (second != nullptr) _exit(1);
        if (childError !=
            "Another Orvandel is already running with the data directory " + dir.string() + ".") {
            _exit(2);
        }
        PrefStore unlocked(dir);  // the constructor goes on without the lock
        _exit(unlocked.holdsLock() ? 3 : 0);
    }
    EXPECT_EQ(exitCodeOfChild(refused), 0);

    // A forked child shares the parent's open descriptor and with it the flock. The first child
    // has been waited for, so no copy is left and closing the store really frees the lock.
    first.reset();
    const pid_t later = fork();
    if (later == 0) {
        auto second = PrefStore::open(dir, nullptr);
        _exit(second != nullptr && second->holdsLock() ? 0 : 1);
    }
    EXPECT_EQ(exitCodeOfChild(later), 0) << "the lock is released with the store";
}

// Keeps order and repeats, so one comparison checks which events came, how often and in what
// sequence.
std::vector<StoreEvent::Kind> kindsOf(const std::vector<StoreEvent>& events) {
    std::vector<StoreEvent::Kind> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    return kinds;
}

TEST_F(PrefStoreTest, ForeignRowsAreKeptAsideAndTheRestIsRead) {
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    // Six rows, two of them valid. The other four each break a different rule: an unknown kind, a
    // number of 2 to the 32nd that does not fit an int32, a blob in place of text, and a key that
    // is a blob.
    sql(file,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue "
        "TEXT);"
        "INSERT INTO prefs VALUES('prestigeU', 0, 3, NULL);"
        "INSERT INTO prefs VALUES('artifact_12', 0, 1, NULL);"
        "INSERT INTO prefs VALUES('volume', 9, 1, NULL);"
        "INSERT INTO prefs VALUES('wide', 0, 4294967296, NULL);"
        "INSERT INTO prefs VALUES('blob', 1, NULL, x'00ff');"
        "INSERT INTO prefs VALUES(x'6b6579', 0, 1, NULL);");
    const std::map<std::string, std::string> kept{{"artifact_12", "i:1"}, {"prestigeU", "i:3"}};
    {
        PrefStore store(dir);
        EXPECT_EQ(store.state(), StoreState::Writable);
        EXPECT_EQ(contents(store), kept);
        const auto events = store.takeEvents();
        ASSERT_EQ(kindsOf(events), std::vector{StoreEvent::Kind::RowsKeptAside});
        // The event counts the four rows moved and names the store's own file, since only rows are
        // set aside and the file is not.
        EXPECT_EQ(events[0].rows, 4u);
        EXPECT_EQ(events[0].file, file);
        store.setInt("soundOn", 0);
        // Saving after the rows were moved shows that the store stays usable and that the rows are
        // not lost by a later write.
        EXPECT_TRUE(store.save());
    }
    EXPECT_TRUE(asideFiles(dir).empty()) << "the rest of the store stays where it is";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT quote(key), kind, ivalue, quote(svalue), reason FROM prefs_aside", -1,
                           &stmt, nullptr),
        SQLITE_OK);
    // A set, because the query asks for no order. quote() shows the type as well as the value:
    // text appears in quotes and a blob as X'6B6579', so a key that was a blob can be told from
    // the same letters as text.
    std::set<std::string> aside;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 5; ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            // sqlite3_column_text gives a null pointer for an SQL NULL, which must be replaced
            // before it is joined to a string. The bar is left out after the fifth column.
            row += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string(c < 4 ? "|" : "");
        }
        aside.insert(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(aside, (std::set<std::string>{"'volume'|9|1|NULL|its kind is unknown",
                                            "'wide'|0|4294967296|NULL|its number is out of range",
                                            "'blob'|1|NULL|X'00FF'|its text is missing",
                                            "X'6B6579'|0|1|NULL|its key is not text"}));
    PrefStore reopened(dir);
    auto all = kept;
    all["soundOn"] = "i:0";
    EXPECT_EQ(contents(reopened), all);
    // The rows now live in prefs_aside and not in prefs, so a second opening finds nothing foreign
    // and reports nothing.
    EXPECT_TRUE(reopened.takeEvents().empty());
}

// Each case leaves a saved store the game can read but not write.
struct ReadOnlyCase {
    const char* name;
    // Taking write permission from the directory matters as much as from the file, because SQLite
    // has to create its journal files beside the database.
    fs::perms dirPerms, filePerms;
};

TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsPlayedAndWrittenOnceItCan) {
    const ReadOnlyCase cases[] = {
        {"read-only directory", fs::perms::owner_read | fs::perms::owner_exec, fs::perms::owner_read},
        {"write-protected file", fs::perms::owner_all, fs::perms::owner_read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseTemp;
        const fs::path data = caseTemp.path() / "data";
        {
            PrefStore store(data);
            store.setInt("level", 4);
            store.setString("game", "saved");
            ASSERT_TRUE(store.save());
        }
        // Permissions do not hold back root, so the body has to run as an ordinary user for the
        // restrictions to have any effect.
        asOrdinaryUser(caseTemp.path(), [&] {
            fs::permissions(data / "prefs.sqlite3", c.filePerms);
            fs::permissions(data, c.dirPerms);
            std::string error;
            auto store = PrefStore::open(data, &error);
            ASSERT_NE(store, nullptr) << error;
            EXPECT_EQ(store->state(), StoreState::ReadOnly);
            EXPECT_EQ(store->getInt("level"), 4);
            EXPECT_EQ(store->getString("game"), "saved");
            EXPECT_TRUE(store->lastSaveFailed()) << "the player is told before the first save";
            // Taking the events also empties the list, which is what lets the later checks see
            // only what happened since.
            const auto events = store->takeEvents();
            ASSERT_EQ(kindsOf(events), std::vector{StoreEvent::Kind::OpenedReadOnly});
            EXPECT_EQ(events[0].file, data / "prefs.sqlite3");

            store->setString("game", "played on");
            EXPECT_FALSE(store->commit());
            EXPECT_FALSE(store->save());
            EXPECT_TRUE(store->takeEvents().empty()) << "a retry that fails again is not told again";

            fs::permissions(data, fs::perms::owner_all);
            fs::permissions(data / "prefs.sqlite3", fs::perms::owner_read | fs::perms::owner_write);
            // Only the permissions have changed since the failed attempts. save itself must notice
            // that the file can now be written, switch the state back and write what was pending.
            EXPECT_TRUE(store->save());
            EXPECT_EQ(store->state(), StoreState::Writable);
            EXPECT_FALSE(store->lastSaveFailed());
            EXPECT_EQ(kindsOf(store->takeEvents()), std::vector{StoreEvent::Kind::WritableAgain});
            EXPECT_EQ(savedValue(store->path(), "game"), "played on");
            // The value the game never touched is still there, so the store went on with the
            // existing file and did not begin a new one.
            EXPECT_EQ(savedValue(store->path(), "level"), "4");
        });
    }
}

TEST_F(PrefStoreTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    {
        PrefStore store(dir);
        store.setInt("level", 4);
        ASSERT_TRUE(store.save());
    }
    asOrdinaryUser(temp.path(), [&] {
        fs::permissions(dir, fs::perms::none);
        std::string error;
        auto store = PrefStore::open(dir, &error);
        ASSERT_NE(store, nullptr) << error;
        // This differs from read-only: the content is unknown, so the store starts empty and must
        // remember that it never saw what the file holds.
        EXPECT_EQ(store->state(), StoreState::NotRead);
        EXPECT_TRUE(store->keys().empty());
        EXPECT_TRUE(store->lastSaveFailed());
        EXPECT_EQ(kindsOf(store->takeEvents()), std::vector{StoreEvent::Kind::NotRead});
        store->setInt("level", 0);  // what a fresh game would write
        EXPECT_FALSE(store->save());

        fs::permissions(dir, fs::perms::owner_all);
        // The file could be written now, but the memory holds level 0 from a fresh game and the
        // file holds 4. Writing would destroy the save, so the store refuses and reports that it
        // found saved data.
        EXPECT_FALSE(store->save()) << "the file holds a save this game never read";
        EXPECT_EQ(kindsOf(store->takeEvents()), std::vector{StoreEvent::Kind::SavedDataFound});
        // The refusal lasts for further saves, but the event is given only once.
        EXPECT_FALSE(store->save());
        EXPECT_TRUE(store->takeEvents().empty());
        EXPECT_EQ(savedValue(dir / "prefs.sqlite3", "level"), "4");
    });
}

TEST_F(PrefStoreTest, AStoreThatCouldNotBeMadeIsWrittenWhenItCanBe) {
    const fs::path parent = temp.path() / "parent";
    const fs::path data = parent / "data";
    fs::create_directories(parent);
    asOrdinaryUser(temp.path(), [&] {
        fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
        PrefStore store(data);
        // The state is the same as for a file that cannot be read. What differs is found out
        // later: here no file turns up once the directory can be made, so writing is allowed.
        EXPECT_EQ(store.state(), StoreState::NotRead);
        store.setInt("level", 2);
        EXPECT_FALSE(store.commit());
        fs::permissions(parent, fs::perms::owner_all);
        store.setString("game", "begun");
        // This commit has to create the directory and the database first, and then write the level
        // set before the failed attempt along with the new value.
        EXPECT_TRUE(store.commit()) << "nothing was there to be written over";
        EXPECT_EQ(savedValue(store.path(), "level"), "2");
        EXPECT_EQ(savedValue(store.path(), "game"), "begun");
    });
}

// Each case takes the store's file away from under a running game.
struct LostCase {
    const char* name;
    // Called while the store is open, with the data directory and not the file, since one case
    // removes the directory itself.
    void (*take)(const fs::path& dir);
};

const LostCase kLostCases[] = {
    {"file deleted",
     [](const fs::path& dir) {
         // The journal and its shared-memory file may lie beside the database. fs::remove simply
         // returns false for a name that is not there.
         for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
             fs::remove(dir / name);
     }},
    {"directory deleted", [](const fs::path& dir) { fs::remove_all(dir); }},
    {"file replaced",
     [](const fs::path& dir) {
         writeFile(dir / "other", "a stranger's file");
         // Renaming over the old name swaps the file in one step. The store's open descriptor
         // still refers to the old file, which no longer has this name.
         fs::rename(dir / "other", dir / "prefs.sqlite3");
     }},
};

TEST_F(PrefStoreTest, AStoreTakenAwayReportsTheFailedSaveAndIsMadeAnew) {
    for (const auto& c : kLostCases) {
        SCOPED_TRACE(c.name);
        TempDir caseTemp;
        const fs::path data = caseTemp.path() / "data";
        std::string error;
        auto store = PrefStore::open(data, &error);
        ASSERT_NE(store, nullptr) << error;
        store->setInt("level", 4);
        store->setString("game", "one");
        ASSERT_TRUE(store->save());
        c.take(data);

        store->setString("game", "two");
        // On a Unix system an open file can still be written after its name is gone, so a write
        // that succeeds proves nothing here. The store has to check that the path still leads to
        // its own file before it reports success.
        EXPECT_FALSE(store->commit()) << "the save reached no file the player keeps";
        EXPECT_TRUE(store->lastSaveFailed());
        EXPECT_EQ(store->state(), StoreState::Lost);
        EXPECT_EQ(kindsOf(store->takeEvents()), std::vector{StoreEvent::Kind::FileLost});

        // The second commit makes a new file and must fill it from the whole memory. level was
        // saved before the loss and has not changed since, so writing only the latest changes
        // would leave it out.
        EXPECT_TRUE(store->commit());
        EXPECT_EQ(store->state(), StoreState::Writable);
        std::vector<StoreEvent::Kind> expected{StoreEvent::Kind::WritableAgain};
        // A stranger's file stands in the way in this case, so it is moved aside first and only
        // then does the store become writable; the events must come in that order.
        if (std::string(c.name) == "file replaced")
            expected.insert(expected.begin(), StoreEvent::Kind::MovedAside);
        EXPECT_EQ(kindsOf(store->takeEvents()), expected);
        store.reset();

        PrefStore reopened(data);
        EXPECT_EQ(contents(reopened),
                  (std::map<std::string, std::string>{{"game", "s:two"}, {"level", "i:4"}}));
        if (std::string(c.name) == "file replaced") {
            const auto aside = asideFiles(data);  // its journal files, if any, travel with it
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(readFile(aside[0]), "a stranger's file");
        }
    }
}

// Everything in the data directory is deleted under a running game; a second game is still refused.
// And if the directory itself is deleted and made again, the two never share one store.
TEST_F(PrefStoreTest, TheLockCannotBeDeletedAway) {
    SKIP_IN_NODE_BUILD("fork");
    std::string error;
    auto first = PrefStore::open(dir, &error);
    ASSERT_NE(first, nullptr) << error;
    first->setInt("game", 1);
    ASSERT_TRUE(first->save());
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const pid_t refused = fork();
    // Exit code 0 means the second game was refused, which is the wanted outcome even though the
    // directory is now empty.
    if (refused == 0) _exit(PrefStore::open(dir, nullptr) == nullptr ? 0 : 1);
    EXPECT_EQ(exitCodeOfChild(refused), 0) << "a deleted file took the lock with it";

    fs::remove_all(dir);
    // Two pipes keep the processes in step: over ready the child says that it has its store and
    // has saved, and over done the parent later lets it go. In between the child keeps the new
    // store open and locked.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t second = fork();
    if (second == 0) {
        auto store = PrefStore::open(dir, nullptr);
        char c = store ? 'y' : 'n';
        if (store) {
            store->setInt("game", 2);
            store->save();
        }
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y') << "a new directory is a new place to play";
    // The first game tries to write while the child holds a store at the same path. Both attempts
    // must fail: its own file is gone, and the one now there belongs to the other game.
    first->setInt("game", 3);
    EXPECT_FALSE(first->commit());
    EXPECT_FALSE(first->commit()) << "never written into the other game's store";
    const auto kinds = kindsOf(first->takeEvents());
    // Only the presence of this event is checked, since losing the file can be reported as well.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), StoreEvent::Kind::InUseElsewhere), kinds.end());
    EXPECT_EQ(savedValue(dir / "prefs.sqlite3", "game"), "2");
    (void)!::write(done[1], "x", 1);
    EXPECT_EQ(exitCodeOfChild(second), 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Every value of generation `gen`; a torn save would show as values of two generations.
std::map<std::string, std::string> generation(int32_t gen) {
    std::map<std::string, std::string> values{{"gen", "i:" + std::to_string(gen)}};
    // The number carries its generation: in generation 3, int4 is 304.
    for (int i = 0; i < 10; ++i) values["int" + std::to_string(i)] = "i:" + std::to_string(gen * 100 + i);
    for (int i = 0; i < 10; ++i) {
        // str0 has 20000 characters, str3, str6 and str9 have 3000, and the other six have 12, so
        // a save mixes small rows with ones that need several pages. The generation is added at
        // the end because the letters repeat after 26 generations.
        const size_t length = i == 0 ? 20000 : i % 3 == 0 ? 3000 : 12;
        values["str" + std::to_string(i)] =
            "s:" + std::string(length, char('a' + (gen + i) % 26)) + std::to_string(gen);
    }
    // This key exists only in odd generations, so each save either adds or deletes it and a torn
    // save can also be seen by a key left over or missing.
    if (gen % 2 == 1) values["odd"] = "i:" + std::to_string(gen);
    return values;
}

// Names the keys that differ, so a torn save reads as a short list rather than two long dumps.
std::vector<std::string> keysThatDiffer(const std::map<std::string, std::string>& found,
                                        const std::map<std::string, std::string>& expected) {
    // Two passes are needed: the first finds keys that are missing or have another value, the
    // second finds keys that should not be there. An empty result means the maps are equal.
    std::vector<std::string> differ;
    for (const auto& [key, value] : expected) {
        const auto it = found.find(key);
        if (it == found.end() || it->second != value) differ.push_back(key);
    }
    for (const auto& [key, value] : found) {
        if (!expected.count(key)) differ.push_back(key + " (extra)");
    }
    return differ;
}

// How a child hands its generations to the store: waiting for each, or, as the game's saves do,
// handing each over to the writer and going on at once.
enum class Writes { Save, Commit, HandOver };

// Turns the typed text back into calls on the store: i:304 is set as the integer 304. The key odd
// has to be deleted for even generations, because the store still holds it from the one before.
void putGeneration(PrefStore& store, int32_t gen) {
    for (const auto& [key, value] : generation(gen)) {
        if (value[0] == 'i')
            store.setInt(key, std::stoi(value.substr(2)));
        else
            store.setString(key, value.substr(2));
    }
    if (gen % 2 == 0) store.deleteKey("odd");
}

[[noreturn]] void writeGenerationsForever(const fs::path& dir, Writes writes) {
    platform::setLogToStderr(false);
    PrefStore store(dir);
    // Counting resumes after the generation found in the file, so the numbers keep rising from one
    // killed child to the next. Results of the writes are ignored here; the parent judges by what
    // the file holds.
    for (int32_t gen = store.getInt("gen") + 1;; ++gen) {
        putGeneration(store, gen);
        if (writes == Writes::Save)
            store.save();
        else if (writes == Writes::Commit)
            store.commit();
        else
            store.handOverSave();
    }
}

// Kills a child that writes generation after generation, with save(), commit() or handovers, at
// random moments; the store must then hold exactly one complete generation, never older than the
// last.
void killWhileWriting(const fs::path& dir, const ErrorLog& errors, Writes writes, int rounds,
                      int mostMicros = 30000) {
    // The fixed seed repeats the delays, but where a kill lands still depends on the scheduler.
    std::mt19937_64 rng(2024);
    std::uniform_int_distribution<int> delayMicros(0, mostMicros);
    int32_t lastGen = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        // The child never returns from this call, so only the parent reaches the lines below.
        if (child == 0) writeGenerationsForever(dir, writes);
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child loops forever, so an ordinary exit would mean that it had failed before the
        // kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string error;
        auto store = PrefStore::open(dir, &error);
        ASSERT_NE(store, nullptr) << "the killed saver must not leave the lock held: " << error;
        ASSERT_TRUE(asideFiles(dir).empty());
        ASSERT_TRUE(errors.lines.empty()) << errors.lines.front();
        const auto found = contents(*store);
        // A kill can come before the first save is complete, and an empty store is then correct.
        // Once a generation has been seen, an empty store means lost data.
        if (found.empty()) {
            ASSERT_EQ(lastGen, 0) << "a completed save went missing";
            continue;
        }
        const int32_t gen = store->getInt("gen");
        // Equality is allowed, because a child may be killed before it completes a save of its
        // own. Going back to an older generation is not.
        ASSERT_GE(gen, lastGen);
        ASSERT_EQ(keysThatDiffer(found, generation(gen)), std::vector<std::string>{}) << "generation " << gen;
        // The parent's store closes when the round ends, before the next fork. Otherwise the new
        // child would inherit an open SQLite connection, which must not be used across a fork, and
        // find the lock taken.
        lastGen = gen;
    }
    // Without this check the test would pass even if each child were killed before writing
    // anything.
    EXPECT_GT(lastGen, 0) << "no child ever finished a save";
}

TEST_F(PrefStoreTest, KilledWhileSavingLeavesOneCompleteGeneration) {
    SKIP_IN_NODE_BUILD("fork");
    killWhileWriting(dir, errors, Writes::Save, 200);
}

TEST_F(PrefStoreTest, KilledWhileCommittingLeavesOneCompleteGeneration) {
    SKIP_IN_NODE_BUILD("fork");
    killWhileWriting(dir, errors, Writes::Commit, 100);
}

// The game hands its saves to the writer's thread and plays on: a kill at any moment, the writer
// busy or idle, a save waiting or joining another, still leaves one whole generation.
TEST_F(PrefStoreTest, KilledWhileTheWriterWritesLeavesOneCompleteGeneration) {
    SKIP_IN_NODE_BUILD("fork");
    // Many short rounds, each of at most 12 milliseconds, spread the kills over the moments in
    // which a save is handed over, waits or is written.
    killWhileWriting(dir, errors, Writes::HandOver, 1000, 12000);
}

// A kill while the writer's thread is inside a commit, at each wait for the disk in turn: the
// commit's own, and those of the folds of the journal among them.
TEST_F(PrefStoreTest, KilledInsideTheWritersCommitLeavesOneCompleteGeneration) {
    SKIP_IN_NODE_BUILD("fork");
    int32_t lastGen = 0;
    unsigned long folds = 0;
    // Each round kills one wait later than the round before, so the waits of a run are covered in
    // turn instead of by chance.
    for (int at = 1; at <= 140; ++at) {
        SCOPED_TRACE("killed at wait " + std::to_string(at));
        int held[2];
        ASSERT_EQ(pipe(held), 0);
        const pid_t child = fork();
        if (child == 0) {
            platform::setLogToStderr(false);
            // Created before the store, so that it is in place when the store opens its file and
            // outlives the store.
            CountingVfs vfs;
            // The writer stops at its at-th wait, says so, and waits there to be killed.
            vfs.onSync([&vfs, at, &held] {
                if (vfs.syncs() != unsigned(at)) return;
                (void)!::write(held[1], "x", 1);
                // The thread stays inside its wait for the disk until SIGKILL arrives, so the
                // write is cut off exactly there.
                pause();
            });
            PrefStore store(dir);
            for (int32_t gen = store.getInt("gen") + 1;; ++gen) {
                putGeneration(store, gen);
                store.handOverSave();
                // Writes the fold count past the generations, for the parent to see folds were hit.
                store.setInt("folds", int32_t(store.foldCount()));
            }
        }
        char byte = 0;
        // Blocks until the child reports that it has reached its wait; killing sooner would hit an
        // arbitrary moment.
        ASSERT_EQ(::read(held[0], &byte, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(held[0]);
        ::close(held[1]);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string error;
        auto store = PrefStore::open(dir, &error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(errors.lines.empty()) << errors.lines.front();
        auto found = contents(*store);
        // The highest count over the rounds is kept, because a child killed early may have stored
        // a count from before its first fold.
        folds = std::max(folds, (unsigned long)store->getInt("folds"));
        // The count is no part of a generation and would be listed as an extra key below.
        found.erase("folds");
        if (found.empty()) continue;
        const int32_t gen = store->getInt("gen");
        ASSERT_GE(gen, lastGen);
        ASSERT_EQ(keysThatDiffer(found, generation(gen)), std::vector<std::string>{}) << "generation " << gen;
        lastGen = gen;
    }
    EXPECT_GT(lastGen, 0);
    EXPECT_GT(folds, 0u) << "the kills reached the folds of the journal";
}

// Quitting waits for the writer: what was handed over is in the file once the store is gone.
TEST_F(PrefStoreTest, WhatWasHandedOverIsWrittenBeforeTheStoreCloses) {
    SKIP_IN_NODE_BUILD("threads");
    {
        PrefStore store(dir);
        ASSERT_TRUE(store.writesInBackground());
        // Twenty generations are handed over without waiting. The writer may join several into one
        // write, so the test relies only on the last, and that one must be written before the
        // destructor returns.
        for (int32_t gen = 1; gen <= 20; ++gen) {
            putGeneration(store, gen);
            store.handOverSave();
        }
    }
    PrefStore again(dir);
    EXPECT_EQ(keysThatDiffer(contents(again), generation(20)), std::vector<std::string>{});
}

// A store past the journal's 1 MB mark waits for the disk once a save, and folds the journal only
// once in many saves, after which the journal is written again from its start.
TEST_F(PrefStoreTest, ASaveWaitsForTheDiskOnceAndTheJournalBeginsAgainAfterAFold) {
    CountingVfs vfs;
    PrefStore store(dir);
    const std::string record(60 * 1024, 'r');
    auto saveOnce = [&](int n) {
        // The number at the end makes each value new, so a save never finds that there is nothing
        // to write.
        store.setString("record", record + std::to_string(n));
        store.setInt("n", n);
        ASSERT_TRUE(store.save());
    };
    const fs::path journal = dir / "prefs.sqlite3-wal";
    int n = 0;
    while (fs::file_size(journal) <= PrefStore::kFoldJournalBytes) saveOnce(++n);
    // A fold can still be running after save has returned. The counters are read only when the
    // writer is idle, or part of its work would be counted in the wrong period.
    store.waitUntilIdle();
    const unsigned long syncs = vfs.syncs(), folds = store.foldCount();
    for (int i = 0; i < 200; ++i) saveOnce(++n);
    store.waitUntilIdle();
    const unsigned long madeFolds = store.foldCount() - folds;
    EXPECT_GE(madeFolds, 1u);
    // At most one fold for each full count of commits, plus one because the counting can begin
    // partway through such a count.
    EXPECT_LE(madeFolds, 200 / PrefStore::kFoldEveryCommits + 1);
    // One wait a save; a fold waits three times (the journal, the database, the restarted journal).
    EXPECT_LE(vfs.syncs() - syncs, 200 + 3 * madeFolds);
    // After a fold the journal begins again from its start: the saves that follow write over the
    // file instead of growing it, and a file grown past what is kept is cut back.
    const unsigned long before = store.foldCount();
    // The next fold is due within this many saves. Waiting after each one means that the loop
    // stops right after the fold, before another save writes to the journal.
    for (unsigned i = 0; i <= PrefStore::kFoldEveryCommits && store.foldCount() == before; ++i) {
        saveOnce(++n);
        store.waitUntilIdle();
    }
    ASSERT_GT(store.foldCount(), before);
    const uintmax_t folded = fs::file_size(journal);
    EXPECT_LE(folded, PrefStore::kJournalBytesKept);
    for (int i = 0; i < 10; ++i) saveOnce(++n);
    EXPECT_EQ(fs::file_size(journal), folded) << "written over, not grown";
}

// Restores the environment variables a test changes.
class EnvGuard {
  public:
    // Remembers the variables as they are now, keeping one that is unset apart from one that is
    // set to an empty string, since the two are restored differently.
    explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            const char* value = std::getenv(name.c_str());
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvGuard() {
        for (size_t i = 0; i < names_.size(); ++i) set(names_[i], saved_[i]);
    }
    // Tests use this to change variables too. Only the names given to a guard are put back, so a
    // test must list each variable it sets.
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

  private:
    std::vector<std::string> names_;
    // Runs in step with names_: the value at index i belongs to the name at index i.
    std::vector<std::optional<std::string>> saved_;
};

TEST(PathsTest, DataAndConfigDirsFollowTheEnvironment) {
    EnvGuard guard({"ORVANDEL_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"});
    using Env = std::optional<std::string>;
    struct Case {
        Env orvandel, xdgData, xdgConfig, home;
        const char* data;
        const char* config;
    };
    // An explicit data directory is used as it stands, without a subdirectory, and does not affect
    // the config directory. The XDG directories get orvandel appended. Unset, empty and relative
    // XDG values all fall back to the usual places under the home directory.
    const Case cases[] = {
        {"/srv/orv", "/x/data", "/x/config", "/home/p", "/srv/orv", "/x/config/orvandel"},
        {std::nullopt, "/x/data", "/x/config", "/home/p", "/x/data/orvandel", "/x/config/orvandel"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/orvandel",
         "/home/p/.config/orvandel"},
        {"", "", "", "/home/p", "/home/p/.local/share/orvandel", "/home/p/.config/orvandel"},
        {std::nullopt, "relative/data", "relative/config", "/home/p", "/home/p/.local/share/orvandel",
         "/home/p/.config/orvandel"},
    };
    for (const auto& c : cases) {
        // All four variables are set or unset for each case, so nothing remains from the case
        // before.
        EnvGuard::set("ORVANDEL_DATA_DIR", c.orvandel);
        EnvGuard::set("XDG_DATA_HOME", c.xdgData);
        EnvGuard::set("XDG_CONFIG_HOME", c.xdgConfig);
        EnvGuard::set("HOME", c.home);
        EXPECT_EQ(platform::defaultDataDir(), fs::path(c.data));
        EXPECT_EQ(platform::defaultConfigDir(), fs::path(c.config));
    }
}

// Exports go to the documents directory: the one the environment names, else the one the desktop's
// user-dirs.dirs names, and none when that is missing or is the home itself.
TEST(PathsTest, TheDocumentsDirectoryIsTheOneTheDesktopNames) {
    EnvGuard guard({"XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "HOME"});
    const fs::path home = makeScratchDir("home");
    ASSERT_FALSE(home.empty());
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Papers");
    fs::create_directories(home / "Elsewhere");
    EnvGuard::set("HOME", home.string());
    EnvGuard::set("XDG_CONFIG_HOME", (home / ".config").string());
    struct Case {
        std::optional<std::string> environment;
        std::string userDirs;  // the line of user-dirs.dirs
        std::optional<fs::path> found;
    };
    // The first two cases show that $HOME is expanded and that an absolute path is taken as it is.
    // In the last one the environment and the file name different directories that both exist, and
    // the environment wins.
    const Case cases[] = {
        {std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", home / "Papers"},
        {std::nullopt, "XDG_DOCUMENTS_DIR=\"" + (home / "Elsewhere").string() + "\"", home / "Elsewhere"},
        {std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/\"", std::nullopt},         // the home itself
        {std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/Missing\"", std::nullopt},  // not there
        {std::nullopt, "XDG_DESKTOP_DIR=\"$HOME/Papers\"", std::nullopt},     // another directory
        {(home / "Elsewhere").string(), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", home / "Elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userDirs);
        EnvGuard::set("XDG_DOCUMENTS_DIR", c.environment);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // documentsDir reads it. Each case replaces the file, so the directory must be looked up
        // afresh on each call; the line beginning with # has to be skipped.
        std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                           << c.userDirs << "\n";
        EXPECT_EQ(platform::documentsDir(), c.found);
    }
    fs::remove_all(home);
}

}  // namespace
