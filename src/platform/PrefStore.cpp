#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/DirectoryLock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/StoreWriter.h"

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Stored in the kind column; never renumber, saved files depend on it.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a fixed statement and returns the first column of its first row in *text.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        text = value != nullptr ? value : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Takes one row of the prefs table (rowid, key, kind, ivalue, svalue); answers why the row is not
// a preference this store wrote, or null when it was taken.
template <class Values>
const char* takeRow(sqlite3_stmt* row, Values& into) {
    auto text = [row](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                           static_cast<size_t>(sqlite3_column_bytes(row, column)));
    };
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "its key is not text";
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return "its kind is not a number";
    const sqlite3_int64 kind = sqlite3_column_int64(row, 2);
    if (kind == kKindInt) {
        if (sqlite3_column_type(row, 3) != SQLITE_INTEGER) return "its number is missing";
        const sqlite3_int64 value = sqlite3_column_int64(row, 3);
        if (value < INT32_MIN || value > INT32_MAX) return "its number is out of range";
        into.insert_or_assign(text(1), static_cast<int32_t>(value));
        return nullptr;
    }
    if (kind == kKindString) {
        if (sqlite3_column_type(row, 4) != SQLITE_TEXT) return "its text is missing";
        if (static_cast<size_t>(sqlite3_column_bytes(row, 4)) > PrefStore::kMaxValueBytes)
            return "its text is too long";
        into.insert_or_assign(text(1), std::make_shared<const std::string>(text(4)));
        return nullptr;
    }
    return "its kind is unknown";
}

// Rejects a file that is plainly not a database before SQLite opens it, since SQLite would
// discard a journal lying beside such a file.
bool plainlyNotADatabase(const std::filesystem::path& path, std::string& message) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;  // absent (a new store) or not a plain file: SQLite reports it
    if (size == 0) {
        const auto walSize = std::filesystem::file_size(path.string() + "-wal", ec);
        if (ec || walSize == 0) return false;
        message = "an empty database with a journal beside it";
        return true;
    }
    char header[16] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    if (std::memcmp(header, "SQLite format 3", sizeof header) == 0) return false;
    message = "not an SQLite database";
    return true;
}

bool ensureDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) logError("Could not create the data directory " + dir.string() + ": " + ec.message());
    return !ec;
}

int lockOrRunWithout(const std::filesystem::path& dataDir) {
    int fd = -1;
    std::string message;
    if (ensureDir(dataDir) && takeLock(dataDir, fd, message) != LockResult::Acquired) {
        logError(message + " Running without the lock.");
    }
    return fd;
}

bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// A journal that may hold commits not yet in the database (or one that cannot be looked at).
bool journalMayHoldCommits(const std::filesystem::path& path) {
    std::error_code ec;
    const auto walSize = std::filesystem::file_size(withSuffix(path, "-wal"), ec);
    return ec ? pathTaken(withSuffix(path, "-wal")) : walSize > 0;
}

// The database as an SQLite URI that promises the file does not change: the only way to read a
// journaled database in a directory where its shared-memory file cannot be made.
std::string immutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += char(c);
        } else {
            static const char* const kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path dataDir, Writing writing)
    : PrefStore(dataDir, lockOrRunWithout(dataDir), writing) {}

PrefStore::PrefStore(std::filesystem::path dataDir, int lockFd, Writing writing)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / kFileName), lockFd_(lockFd) {
    try {
        openAtStart(values_, rows_);
    } catch (const std::exception& e) {
        closeDatabase();
        state_ = StoreState::NotRead;
        lastSaveFailed_ = true;
        logError("Could not open preferences " + path_.string() + ": " + e.what());
        event(StoreEvent::Kind::NotRead, path_, e.what());
    }
    fileValues_ = values_;
    fileRows_ = rows_;
    publish(0, !lastSaveFailed_);
    // Made last: from here on the writer alone touches the database.
    writer_ = StoreWriter::make([this] { return writeWaiting(); }, writing == Writing::Background);
}

std::unique_ptr<PrefStore> PrefStore::open(std::filesystem::path dataDir, std::string* error,
                                           Writing writing) {
    int fd = -1;
    std::string message;
    if (ensureDir(dataDir)) {
        const LockResult result = takeLock(dataDir, fd, message);
        if (result == LockResult::HeldElsewhere) {
            if (error != nullptr) *error = message;
            return nullptr;
        }
        // A lock that cannot be taken at all does not stop the game.
        if (result == LockResult::Unavailable) logError(message + " Running without the lock.");
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(dataDir), fd, writing));
}

PrefStore::~PrefStore() {
    writer_.reset();  // what was handed over is written first
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool PrefStore::writesInBackground() const {
    return writer_ && writer_->background();
}

std::vector<StoreEvent> PrefStore::takeEvents() {
    std::lock_guard lock(mutex_);
    return std::exchange(status_.events, {});
}

StoreState PrefStore::state() const {
    std::lock_guard lock(mutex_);
    return status_.state;
}

bool PrefStore::lastSaveFailed() const {
    std::lock_guard lock(mutex_);
    return status_.lastSaveFailed;
}

unsigned long PrefStore::flushCount() const {
    std::lock_guard lock(mutex_);
    return status_.flushes;
}

unsigned long PrefStore::transactionCount() const {
    std::lock_guard lock(mutex_);
    return status_.transactions;
}

unsigned long PrefStore::foldCount() const {
    std::lock_guard lock(mutex_);
    return status_.folds;
}

void PrefStore::event(StoreEvent::Kind kind, std::filesystem::path file, std::string reason, size_t rows) {
    // A state that lasts (a file that stays unreadable, say) is told once, not at every retry.
    if (!reported_.insert(std::to_string(int(kind)) + '\n' + file.string() + '\n' + reason).second) return;
    events_.push_back({kind, std::move(file), std::move(reason), rows});
}

// [SECTION] opening --------------------------------------------------------------------------------

void PrefStore::openAtStart(Values& values, RowSets& rows) {
    Values loaded;
    RowSets loadedRows;
    std::string message;
    OpenResult result = openForWriting(loaded, loadedRows, message);
    if (result == OpenResult::Unreadable) {
        closeDatabase();
        // A file that could not be moved aside is never written over.
        if (!moveAside(message, true)) {
            state_ = StoreState::NotRead;
            lastSaveFailed_ = true;
            event(StoreEvent::Kind::NotRead, path_, message);
            return;
        }
        loaded.clear();
        loadedRows.clear();
        result = openForWriting(loaded, loadedRows, message);
    }
    if (result == OpenResult::Ok) {
        values = std::move(loaded);
        rows = std::move(loadedRows);
        state_ = StoreState::Writable;
        return;
    }
    closeDatabase();
    // What cannot be written may still be read, and played.
    const std::string whyNotWritable = message;
    loaded.clear();
    loadedRows.clear();
    if (result == OpenResult::Failed && openReadOnly(loaded, loadedRows, message) == OpenResult::Ok) {
        closeDatabase();
        values = std::move(loaded);
        rows = std::move(loadedRows);
        state_ = StoreState::ReadOnly;
        lastSaveFailed_ = true;
        logError("Preferences " + path_.string() + " cannot be written (" + whyNotWritable +
                 "); they were read and are kept in memory until they can be.");
        event(StoreEvent::Kind::OpenedReadOnly, path_, whyNotWritable);
        return;
    }
    closeDatabase();
    state_ = StoreState::NotRead;
    lastSaveFailed_ = true;
    logError("Could not open preferences " + path_.string() + ": " + whyNotWritable +
             ". Settings are kept in memory only.");
    event(StoreEvent::Kind::NotRead, path_, whyNotWritable);
}

PrefStore::OpenResult PrefStore::openForWriting(Values& loaded, RowSets& loadedRows, std::string& message) {
    if (plainlyNotADatabase(path_, message)) return OpenResult::Unreadable;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isCorruption(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite quietly opens a write-protected file for reading only.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        message = "the file is write-protected";
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Until the file proves readable, closing must not fold its journal in or remove it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string text;
    if (rc = queryText(db_, "PRAGMA quick_check", text); rc != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        message = "quick_check says " + text;
        return OpenResult::Unreadable;
    }
    rc = queryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", text);
    if (rc != SQLITE_OK) return fail(rc);
    const bool hasTable = text != "0";
    // Everything is read before the file changes, so an unreadable one is moved aside untouched.
    if (hasTable) {
        if (const OpenResult r = readRows(true, loaded, message); r != OpenResult::Ok) return r;
    }
    if (const OpenResult r = readRowSets(loadedRows, message); r != OpenResult::Ok) return r;
    if (const OpenResult r = prepareForWriting(hasTable, message); r != OpenResult::Ok) return r;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        message = std::string("the file vanished while it was opened: ") + std::strerror(errno);
        return OpenResult::Failed;
    }
    fileId_ = FileId{st.st_dev, st.st_ino};
    return OpenResult::Ok;
}

PrefStore::OpenResult PrefStore::openReadOnly(Values& loaded, RowSets& loadedRows, std::string& message) {
    auto attempt = [&](const std::string& name, int flags) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        std::string text;
        if (rc == SQLITE_OK) rc = queryText(db_, "PRAGMA quick_check", text);
        if (rc == SQLITE_OK && text != "ok") rc = SQLITE_CORRUPT;
        if (rc == SQLITE_OK)
            rc = queryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                           text);
        if (rc != SQLITE_OK) {
            message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
        }
        const OpenResult read = text == "0" ? OpenResult::Ok : readRows(false, loaded, message);
        return read == OpenResult::Ok ? readRowSets(loadedRows, message) : read;
    };
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        message = std::strerror(errno);
        return OpenResult::Failed;
    }
    // With no commits in the journal the file is read as it lies, which makes no journal files: in
    // a read-only directory they cannot be made, and those made for a write-protected file would
    // be write-protected too, and keep the store from being written once the file can be.
    const OpenResult result = journalMayHoldCommits(path_)
                                  ? attempt(path_.string(), SQLITE_OPEN_READONLY)
                                  : attempt(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (result == OpenResult::Ok) fileId_ = FileId{st.st_dev, st.st_ino};
    return result;
}

PrefStore::OpenResult PrefStore::readRows(bool writable, Values& loaded, std::string& message) {
    sqlite3_stmt* select = nullptr;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT rowid, key, kind, ivalue, svalue FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        // A table of another shape is not ours.
        return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    std::vector<std::pair<int64_t, std::string>> foreign;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (const char* problem = takeRow(select, loaded))
            foreign.emplace_back(sqlite3_column_int64(select, 0), problem);
    }
    if (rc != SQLITE_DONE) message = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    // Read-only, a foreign row is just not taken; it is moved aside once the file can be written.
    if (!writable || foreign.empty()) return OpenResult::Ok;
    if (!keepRowsAside(foreign, message)) return OpenResult::Failed;
    logError("Preferences " + path_.string() + ": " + std::to_string(foreign.size()) +
             " row(s) could not be read (" + foreign.front().second +
             ") and were moved to the table prefs_aside");
    event(StoreEvent::Kind::RowsKeptAside, path_, foreign.front().second, foreign.size());
    return OpenResult::Ok;
}

// The row sets, where the file has them. A row of another shape is left in the file and not read:
// what the sets hold (the graphs) is dropped and made anew by its owner when damaged.
PrefStore::OpenResult PrefStore::readRowSets(RowSets& loaded, std::string& message) {
    std::string text;
    int rc = queryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs_rows'",
                       text);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (text == "0") return OpenResult::Ok;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT name, id, data FROM prefs_rows", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    size_t skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT ||
            sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(select, 2) != SQLITE_BLOB ||
            size_t(sqlite3_column_bytes(select, 2)) > kMaxValueBytes) {
            ++skipped;
            continue;
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 2));
        loaded[std::string(name, size_t(sqlite3_column_bytes(select, 0)))].insert_or_assign(
            sqlite3_column_int64(select, 1),
            std::make_shared<const std::string>(data, size_t(sqlite3_column_bytes(select, 2))));
    }
    if (rc != SQLITE_DONE) message = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    if (skipped > 0)
        logError("Preferences " + path_.string() + ": " + std::to_string(skipped) +
                 " row(s) of the table prefs_rows are of no shape this store writes and were not read");
    return OpenResult::Ok;
}

// Moves rows this store cannot read into a table of their own in the same file, so that nothing
// of the player's is lost and the rest of the store can be used.
bool PrefStore::keepRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows,
                              std::string& message) {
    sqlite3_stmt* copy = nullptr;
    sqlite3_stmt* drop = nullptr;
    bool ok =
        exec(db_, "BEGIN IMMEDIATE") &&
        exec(db_,
             "CREATE TABLE IF NOT EXISTS prefs_aside(key, kind, ivalue, svalue, reason TEXT, keptAt TEXT)") &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs_aside SELECT key, kind, ivalue, svalue, ?2, ?3 FROM prefs "
                           "WHERE rowid = ?1",
                           -1, &copy, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE rowid = ?1", -1, &drop, nullptr) == SQLITE_OK;
    const std::string stamp = wallClockStamp();
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        sqlite3_bind_int64(copy, 1, rows[i].first);
        sqlite3_bind_text(copy, 2, rows[i].second.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(copy, 3, stamp.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(drop, 1, rows[i].first);
        ok = sqlite3_step(copy) == SQLITE_DONE && sqlite3_step(drop) == SQLITE_DONE;
        sqlite3_reset(copy);
        sqlite3_reset(drop);
    }
    sqlite3_finalize(copy);
    sqlite3_finalize(drop);
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        message = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    }
    return ok;
}

PrefStore::OpenResult PrefStore::prepareForWriting(bool hasTable, std::string& message) {
    auto fail = [&]() {
        message = sqlite3_errmsg(db_);
        return isCorruption(sqlite3_errcode(db_)) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    std::string text;
    if (queryText(db_, "PRAGMA journal_mode=WAL", text) != SQLITE_OK) return fail();
    if (text != "wal")
        logWarning("Preferences " + path_.string() + " use journal mode " + text + ", not WAL");
    // Commits are atomic in the journal without waiting for the disk; save() makes a commit that
    // waits (FULL), which makes every earlier one permanent too. The journal is folded in by us,
    // after a commit and once in many (foldIfDue), never by SQLite on its own.
    if (!exec(db_, "PRAGMA synchronous=NORMAL")) return fail();
    commitsWaitForTheDisk_ = false;
    // What a write replaces is zeroed only on the pages it writes anyway; zeroing the pages a
    // replaced record lets go as well (what some builds do by default) writes each twice.
    if (!exec(db_, "PRAGMA secure_delete=FAST")) return fail();
    if (queryText(db_, "PRAGMA page_size", text) != SQLITE_OK) return fail();
    pageSize_ = std::max(512, std::atoi(text.c_str()));
    sqlite3_wal_hook(db_, &PrefStore::onJournalGrown, this);
    // After a fold the journal is written again from its start, over the blocks it has: a commit
    // that does not grow the file waits for its data alone, not for the file's size too. A journal
    // grown past this (a large import) is cut back to it.
    if (!exec(db_, ("PRAGMA journal_size_limit=" + std::to_string(kJournalBytesKept)).c_str())) return fail();
    if (!hasTable && !exec(db_,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                           "ivalue INTEGER, svalue TEXT)")) {
        return fail();
    }
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs_rows(name TEXT NOT NULL, id INTEGER NOT NULL, data BLOB NOT "
              "NULL, PRIMARY KEY(name, id)) WITHOUT ROWID"))
        return fail();
    const char* upsertSql =
        "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
        "SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
    // A table that has other columns or no primary key on key fails here: it is not ours.
    int rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(
            db_,
            "INSERT INTO prefs_rows(name, id, data) VALUES(?1, ?2, ?3) ON CONFLICT(name, id) "
            "DO UPDATE SET data = excluded.data",
            -1, &upsertRow_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs_rows WHERE name = ?1 AND id = ?2", -1, &removeRow_,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void PrefStore::closeDatabase() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &upsertRow_, &removeRow_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    journalFrames_ = 0;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStore::moveAside(const std::string& reason, bool unreadable) {
    const std::filesystem::path base = withSuffix(path_, ".unreadable-" + wallClockStamp());
    std::filesystem::path aside = base;
    auto taken = [](const std::filesystem::path& name) {
        return pathTaken(name) || pathTaken(withSuffix(name, "-wal")) ||
               pathTaken(withSuffix(name, "-shm")) || pathTaken(withSuffix(name, "-journal"));
    };
    for (int counter = 2; taken(aside); ++counter) aside = withSuffix(base, "-" + std::to_string(counter));
    const std::string what =
        "Preferences " + path_.string() + (unreadable ? " are unreadable (" : " (") + reason + ")";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logError(what + " and could not be moved to " + aside.string() + ": " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!pathTaken(withSuffix(path_, suffix))) continue;
        std::filesystem::rename(withSuffix(path_, suffix), withSuffix(aside, suffix), ec);
        if (ec) logError("Could not move " + withSuffix(path_, suffix).string() + " aside: " + ec.message());
    }
    logError(what + "; moved them to " + aside.string() + " and started with empty preferences.");
    event(StoreEvent::Kind::MovedAside, aside, reason);
    return true;
}

// [SECTION] reopening ------------------------------------------------------------------------------

bool PrefStore::stillOurFile() {
    struct stat st {};
    return fileId_ && ::stat(path_.c_str(), &st) == 0 && FileId{st.st_dev, st.st_ino} == *fileId_;
}

// The lock follows the data directory: one made anew after it was deleted is locked before use.
bool PrefStore::lockCurrentDirectory(std::string& message) {
    if (!ensureDir(dataDir_)) {
        message = "the data directory could not be made";
        return false;
    }
    struct stat now {
    }, held{};
    if (lockFd_ >= 0 && ::stat(dataDir_.c_str(), &now) == 0 && ::fstat(lockFd_, &held) == 0 &&
        now.st_dev == held.st_dev && now.st_ino == held.st_ino)
        return true;
    int fd = -1;
    const LockResult result = takeLock(dataDir_, fd, message);
    if (result == LockResult::HeldElsewhere) {
        event(StoreEvent::Kind::InUseElsewhere, dataDir_);
        return false;
    }
    if (result == LockResult::Acquired) {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = fd;
    }
    return true;  // a lock that cannot be taken at all does not stop saving, as at start
}

// The next write makes the file hold everything handed over, whatever it held before.
void PrefStore::rewriteEverything() {
    const bool flush = unwritten_.flush;
    unwritten_ = Batch{};
    unwritten_.clearAll = true;
    unwritten_.flush = flush;
    for (const auto& [key, value] : fileValues_) unwritten_.keys.emplace(key, value);
    for (const auto& [set, rows] : fileRows_)
        for (const auto& [id, data] : rows) unwritten_.rows.emplace(RowKey{set, id}, data);
}

// Tries again to reach a file that could not be written; true when it now can be.
bool PrefStore::reopen(std::string& message) {
    if (!lockCurrentDirectory(message)) {
        if (message.empty()) message = "another game uses the data directory";
        return false;
    }
    Values loaded;
    RowSets loadedRows;
    if (state_ == StoreState::ReadOnly && stillOurFile()) {
        // The values in memory came from this very file: it only has to open for writing now.
        if (openForWriting(loaded, loadedRows, message) != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
    } else if (state_ == StoreState::NotRead) {
        if (toldFound_) {
            message = "the file holds a save this game has not read";
            return false;
        }
        OpenResult result = openForWriting(loaded, loadedRows, message);
        if (result == OpenResult::Unreadable) {
            closeDatabase();
            if (!moveAside(message, true)) return false;
            loaded.clear();
            loadedRows.clear();
            result = openForWriting(loaded, loadedRows, message);
        }
        if (result != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
        // Something the game never read is there now: it is the player's, and stays as it is.
        if (!loaded.empty() || !loadedRows.empty()) {
            closeDatabase();
            toldFound_ = true;
            logError("Preferences " + path_.string() +
                     " can be read now, but this game began without them; they are left as they are.");
            event(StoreEvent::Kind::SavedDataFound, path_);
            message = "the file holds a save this game has not read";
            return false;
        }
        rewriteEverything();
    } else {
        // Deleted or replaced under the game: a stranger is moved aside, and the store made anew.
        if (pathTaken(path_) && !moveAside("it replaced the store while the game ran", false)) {
            message = "the file that replaced the store could not be moved aside";
            return false;
        }
        if (openForWriting(loaded, loadedRows, message) != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
        rewriteEverything();
    }
    state_ = StoreState::Writable;
    reported_.clear();
    writeFailedTold_ = false;
    logInfo("Preferences " + path_.string() + " can be written again");
    event(StoreEvent::Kind::WritableAgain, path_);
    return true;
}

// [SECTION] values ---------------------------------------------------------------------------------

bool PrefStore::hasKey(const std::string& key) const {
    return values_.find(key) != values_.end();
}

std::optional<PrefKind> PrefStore::kindOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return std::holds_alternative<int32_t>(it->second) ? PrefKind::Int : PrefKind::String;
}

std::vector<std::string> PrefStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

std::vector<std::string> PrefStore::keysStartingWith(std::string_view prefix) const {
    std::vector<std::string> result;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        result.push_back(it->first);
    return result;
}

int32_t PrefStore::getInt(const std::string& key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<Text>(&it->second);
    return value != nullptr ? **value : defaultValue;
}

bool PrefStore::holdsString(const std::string& key, std::string_view text) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    const auto* value = std::get_if<Text>(&it->second);
    return value != nullptr && **value == text;
}

std::optional<size_t> PrefStore::stringSize(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const auto* value = std::get_if<Text>(&it->second);
    return value != nullptr ? std::optional<size_t>((*value)->size()) : std::nullopt;
}

void PrefStore::setInt(const std::string& key, int32_t value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* held = std::get_if<int32_t>(&it->second); held && *held == value) return;
    }
    values_.insert_or_assign(key, Value(value));
    changed_.insert(key);
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* held = std::get_if<Text>(&it->second); held && **held == value) return;
    }
    values_.insert_or_assign(key, Value(std::make_shared<const std::string>(value)));
    changed_.insert(key);
}

void PrefStore::setString(const std::string& key, std::string&& value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* held = std::get_if<Text>(&it->second); held && **held == value) return;
    }
    values_.insert_or_assign(key, Value(std::make_shared<const std::string>(std::move(value))));
    changed_.insert(key);
}

void PrefStore::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changed_.insert(key);
}

void PrefStore::renameKey(const std::string& from, const std::string& to) {
    const auto it = values_.find(from);
    if (it == values_.end() || from == to) return;
    Value value = std::move(it->second);
    values_.erase(it);
    values_.insert_or_assign(to, std::move(value));
    changed_.insert(from);
    changed_.insert(to);
}

void PrefStore::deleteAll() {
    values_.clear();
    rows_.clear();
    changed_.clear();
    changedRows_.clear();
    clearPending_ = true;
}

const PrefStore::Rows* PrefStore::rows(std::string_view set) const {
    const auto it = rows_.find(set);
    return it == rows_.end() || it->second.empty() ? nullptr : &it->second;
}

void PrefStore::setRow(const std::string& set, int64_t id, std::string data) {
    Rows& rows = rows_[set];
    if (const auto it = rows.find(id); it != rows.end() && *it->second == data) return;
    rows.insert_or_assign(id, std::make_shared<const std::string>(std::move(data)));
    changedRows_.insert({set, id});
}

void PrefStore::deleteRow(const std::string& set, int64_t id) {
    const auto it = rows_.find(set);
    if (it == rows_.end() || it->second.erase(id) == 0) return;
    changedRows_.insert({set, id});
    if (it->second.empty()) rows_.erase(it);
}

void PrefStore::deleteRows(const std::string& set) {
    const auto it = rows_.find(set);
    if (it == rows_.end()) return;
    for (const auto& entry : it->second) changedRows_.insert({set, entry.first});
    rows_.erase(it);
}

// [SECTION] handing over ---------------------------------------------------------------------------

void PrefStore::Batch::merge(Batch&& newer) {
    if (newer.clearAll) {
        const bool wasFlush = flush;
        *this = std::move(newer);
        flush = flush || wasFlush;
        return;
    }
    for (auto& [key, value] : newer.keys) keys.insert_or_assign(key, std::move(value));
    for (auto& [key, data] : newer.rows) rows.insert_or_assign(key, std::move(data));
    flush = flush || newer.flush;
}

uint64_t PrefStore::handOver(bool flush) {
    Batch batch;
    batch.clearAll = std::exchange(clearPending_, false);
    batch.flush = flush;
    for (const std::string& key : changed_) {
        const auto it = values_.find(key);
        batch.keys.emplace(key, it != values_.end() ? std::optional<Value>(it->second) : std::nullopt);
    }
    for (const RowKey& key : changedRows_) {
        const auto set = rows_.find(key.first);
        Text data;
        if (set != rows_.end())
            if (const auto row = set->second.find(key.second); row != set->second.end()) data = row->second;
        batch.rows.emplace(key, std::move(data));
    }
    changed_.clear();
    changedRows_.clear();
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (waiting_)
            waiting_->merge(std::move(batch));
        else
            waiting_ = std::move(batch);
        ticket = waitingTicket_ = ++handedOver_;
    }
    writer_->wake();
    return ticket;
}

bool PrefStore::finished(uint64_t ticket) const {
    std::lock_guard lock(mutex_);
    return status_.done >= ticket;
}

void PrefStore::waitFor(uint64_t ticket) const {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return status_.done >= ticket; });
}

void PrefStore::waitUntilIdle() const {
    writer_->waitUntilIdle();
}

bool PrefStore::commit() {
    const uint64_t ticket = handOver(false);
    waitFor(ticket);
    return !lastSaveFailed();
}

bool PrefStore::save() {
    const uint64_t ticket = handOver(waitForTheDisk_);
    waitFor(ticket);
    return !lastSaveFailed();
}

// [SECTION] writing: on the writer -----------------------------------------------------------------

bool PrefStore::writeWaiting() {
    Batch batch;
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (!waiting_) return false;
        batch = std::move(*waiting_);
        waiting_.reset();
        ticket = waitingTicket_;
    }
    // What the file is to hold, whatever becomes of this write.
    if (batch.clearAll) {
        fileValues_.clear();
        fileRows_.clear();
    }
    for (const auto& [key, value] : batch.keys) {
        if (value)
            fileValues_.insert_or_assign(key, *value);
        else
            fileValues_.erase(key);
    }
    for (const auto& [key, data] : batch.rows) {
        if (data) {
            fileRows_[key.first].insert_or_assign(key.second, data);
        } else if (const auto set = fileRows_.find(key.first); set != fileRows_.end()) {
            set->second.erase(key.second);
            if (set->second.empty()) fileRows_.erase(set);
        }
    }
    unwritten_.merge(std::move(batch));
    // A wait for the disk that failed is owed until a write makes it.
    const bool ok = write(unwritten_.flush);
    publish(ticket, ok);
    if (ok) foldIfDue();
    return true;
}

void PrefStore::publish(uint64_t ticket, bool ok) {
    {
        std::lock_guard lock(mutex_);
        status_.state = state_;
        status_.lastSaveFailed = !ok || lastSaveFailed_;
        status_.flushes = flushCount_;
        status_.transactions = transactionCount_;
        status_.folds = foldCount_;
        for (StoreEvent& e : events_) status_.events.push_back(std::move(e));
        status_.done = std::max(status_.done, ticket);
    }
    events_.clear();
    written_.notify_all();
}

bool PrefStore::write(bool flush) {
    std::string message = "the database is not open";
    bool reachable = true;
    try {
        if (state_ == StoreState::Writable && !stillOurFile()) {
            closeDatabase();
            state_ = StoreState::Lost;
            event(StoreEvent::Kind::FileLost, path_);
            message = "the file was deleted or replaced while the game ran; it is made anew at the next save";
            reachable = false;
        } else if (state_ != StoreState::Writable) {
            reachable = reopen(message);
        }
    } catch (const std::exception& e) {
        message = e.what();
        reachable = false;
    }
    if (!reachable) {
        logError("Could not save preferences to " + path_.string() + ": " + message);
        lastSaveFailed_ = true;
        return false;
    }
    const bool changes = !unwritten_.empty();
    if (!changes && !(flush && unflushed_)) {
        unwritten_ = Batch{};
        lastSaveFailed_ = false;
        return true;
    }
    try {
        if (db_ != nullptr && (changes ? writeChanges(message, flush) : flushToDisk(message))) {
            if (changes) {
                ++transactionCount_;
                ++commitsSinceFold_;
            }
            unwritten_ = Batch{};
            if (flush) {
                unflushed_ = false;
                ++flushCount_;
            } else {
                unflushed_ = true;
            }
            lastSaveFailed_ = false;
            if (std::exchange(writeFailedTold_, false)) {
                reported_.clear();
                logInfo("Preferences " + path_.string() + " can be written again");
                event(StoreEvent::Kind::WritableAgain, path_);
            }
            return true;
        }
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (db_ != nullptr && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    logError("Could not save preferences to " + path_.string() + ": " + message);
    lastSaveFailed_ = true;
    // The file is there and open, yet refuses the write (a full disk, say): the player is told once.
    if (!writeFailedTold_) {
        writeFailedTold_ = true;
        event(StoreEvent::Kind::WriteFailed, path_, message);
    }
    return false;
}

int PrefStore::onJournalGrown(void* self, sqlite3*, const char*, int frames) {
    static_cast<PrefStore*>(self)->journalFrames_ = frames;
    return SQLITE_OK;
}

// Once the journal has grown past its mark, and no sooner than kFoldEveryCommits commits after the
// last fold, it is folded into the database and begun again from its start (the file cut back to
// kJournalBytesKept when longer). This runs after the commit has
// reached the disk and been reported, so no save waits for it but one handed over meanwhile.
void PrefStore::foldIfDue() {
    if (db_ == nullptr || commitsSinceFold_ < kFoldEveryCommits ||
        uintmax_t(journalFrames_) * uintmax_t(pageSize_) <= kFoldJournalBytes)
        return;
    int frames = 0, folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &frames, &folded);
    if (rc != SQLITE_OK) {
        logWarning("Preferences journal not folded in: " + std::string(sqlite3_errmsg(db_)));
        return;
    }
    journalFrames_ = frames;
    commitsSinceFold_ = 0;
    unflushed_ = false;  // the fold waited for the disk
    ++foldCount_;
    std::lock_guard lock(mutex_);
    status_.folds = foldCount_;
}

// Folds the journal into the database. SQLite syncs the journal before and the database after,
// so commits made without waiting for the disk reach permanent storage too.
bool PrefStore::flushToDisk(std::string& message) {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    message = sqlite3_errmsg(db_);
    return false;
}

bool PrefStore::writeChanges(std::string& message, bool flush) {
    // A commit that waits for the disk also makes every earlier commit of the journal permanent.
    if (flush != commitsWaitForTheDisk_) {
        if (!exec(db_, flush ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) {
            message = sqlite3_errmsg(db_);
            return false;
        }
        commitsWaitForTheDisk_ = flush;
    }
    const bool ok = writeChangesNow(message);
    if (!ok && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return ok;
}

bool PrefStore::writeChangesNow(std::string& message) {
    auto step = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = step(begin_);
    if (ok && unwritten_.clearAll) ok = exec(db_, "DELETE FROM prefs") && exec(db_, "DELETE FROM prefs_rows");
    for (auto it = unwritten_.keys.begin(); ok && it != unwritten_.keys.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* stmt = it->second ? upsert_ : remove_;
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it->second) {
            if (const auto* number = std::get_if<int32_t>(&*it->second)) {
                sqlite3_bind_int(stmt, 2, kKindInt);
                sqlite3_bind_int(stmt, 3, *number);
            } else {
                const std::string& text = *std::get<Text>(*it->second);
                sqlite3_bind_int(stmt, 2, kKindString);
                sqlite3_bind_text64(stmt, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = step(stmt);
    }
    for (auto it = unwritten_.rows.begin(); ok && it != unwritten_.rows.end(); ++it) {
        const auto& [set, id] = it->first;
        sqlite3_stmt* stmt = it->second ? upsertRow_ : removeRow_;
        sqlite3_bind_text64(stmt, 1, set.data(), set.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(stmt, 2, id);
        if (it->second) sqlite3_bind_blob64(stmt, 3, it->second->data(), it->second->size(), SQLITE_STATIC);
        ok = step(stmt);
    }
    if (ok) ok = step(commit_);
    if (!ok) message = sqlite3_errmsg(db_);
    return ok;
}

}  // namespace platform
