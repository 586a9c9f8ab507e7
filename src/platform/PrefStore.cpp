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
        into.insert_or_assign(text(1), text(4));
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

PrefStore::PrefStore(std::filesystem::path dataDir) : PrefStore(dataDir, lockOrRunWithout(dataDir)) {}

PrefStore::PrefStore(std::filesystem::path dataDir, int lockFd)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / kFileName), lockFd_(lockFd) {
    try {
        openAtStart();
    } catch (const std::exception& e) {
        closeDatabase();
        state_ = StoreState::NotRead;
        lastSaveFailed_ = true;
        logError("Could not open preferences " + path_.string() + ": " + e.what());
        event(StoreEvent::Kind::NotRead, path_, e.what());
    }
}

std::unique_ptr<PrefStore> PrefStore::open(std::filesystem::path dataDir, std::string* error) {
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
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(dataDir), fd));
}

PrefStore::~PrefStore() {
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::vector<StoreEvent> PrefStore::takeEvents() {
    return std::exchange(events_, {});
}

void PrefStore::event(StoreEvent::Kind kind, std::filesystem::path file, std::string reason, size_t rows) {
    // A state that lasts (a file that stays unreadable, say) is told once, not at every retry.
    if (!reported_.insert(std::to_string(int(kind)) + '\n' + file.string() + '\n' + reason).second) return;
    events_.push_back({kind, std::move(file), std::move(reason), rows});
}

// [SECTION] opening --------------------------------------------------------------------------------

void PrefStore::openAtStart() {
    Values loaded;
    std::string message;
    OpenResult result = openForWriting(loaded, message);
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
        result = openForWriting(loaded, message);
    }
    if (result == OpenResult::Ok) {
        values_ = std::move(loaded);
        state_ = StoreState::Writable;
        return;
    }
    closeDatabase();
    // What cannot be written may still be read, and played.
    const std::string whyNotWritable = message;
    loaded.clear();
    if (result == OpenResult::Failed && openReadOnly(loaded, message) == OpenResult::Ok) {
        closeDatabase();
        values_ = std::move(loaded);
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

PrefStore::OpenResult PrefStore::openForWriting(Values& loaded, std::string& message) {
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

PrefStore::OpenResult PrefStore::openReadOnly(Values& loaded, std::string& message) {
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
        return text == "0" ? OpenResult::Ok : readRows(false, loaded, message);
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
    // Commits are atomic in the journal without waiting for the disk; save() folds the journal into
    // the database and then makes a commit that waits (FULL), so the journal stays short.
    if (!exec(db_, "PRAGMA synchronous=NORMAL")) return fail();
    if (!hasTable && !exec(db_,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                           "ivalue INTEGER, svalue TEXT)")) {
        return fail();
    }
    const char* upsertSql =
        "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
        "SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
    // A table that has other columns or no primary key on key fails here: it is not ours.
    int rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

void PrefStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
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

void PrefStore::rewriteEverything() {
    clearPending_ = true;
    changed_.clear();
    for (const auto& entry : values_) changed_.insert(entry.first);
}

// Tries again to reach a file that could not be written; true when it now can be.
bool PrefStore::reopen(std::string& message) {
    if (!lockCurrentDirectory(message)) {
        if (message.empty()) message = "another game uses the data directory";
        return false;
    }
    Values loaded;
    if (state_ == StoreState::ReadOnly && stillOurFile()) {
        // The values in memory came from this very file: it only has to open for writing now.
        if (openForWriting(loaded, message) != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
    } else if (state_ == StoreState::NotRead) {
        if (toldFound_) {
            message = "the file holds a save this game has not read";
            return false;
        }
        OpenResult result = openForWriting(loaded, message);
        if (result == OpenResult::Unreadable) {
            closeDatabase();
            if (!moveAside(message, true)) return false;
            loaded.clear();
            result = openForWriting(loaded, message);
        }
        if (result != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
        // Something the game never read is there now: it is the player's, and stays as it is.
        if (!loaded.empty()) {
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
        if (openForWriting(loaded, message) != OpenResult::Ok) {
            closeDatabase();
            return false;
        }
        rewriteEverything();
    }
    state_ = StoreState::Writable;
    reported_.clear();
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
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool PrefStore::holdsString(const std::string& key, std::string_view text) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr && *value == text;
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
        if (const auto* held = std::get_if<std::string>(&it->second); held && *held == value) return;
    }
    values_.insert_or_assign(key, Value(value));
    changed_.insert(key);
}

void PrefStore::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changed_.insert(key);
}

void PrefStore::deleteAll() {
    values_.clear();
    changed_.clear();
    clearPending_ = true;
}

// [SECTION] writing --------------------------------------------------------------------------------

bool PrefStore::commit() {
    return write(false);
}

bool PrefStore::save() {
    return write(waitForTheDisk_);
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
    const bool changes = clearPending_ || !changed_.empty();
    if (!changes && !(flush && unflushed_)) {
        lastSaveFailed_ = false;
        return true;
    }
    try {
        // The journal is folded in before a commit that waits anyway, which then restarts it: a
        // quick commit only ever appends, and never waits for the disk.
        if (flush && changes && journalBytes() > kFoldJournalBytes && !flushToDisk(message))
            logWarning("Preferences journal not folded in: " + message);
        if (db_ != nullptr && (changes ? writeChanges(message, flush) : flushToDisk(message))) {
            if (changes) ++transactionCount_;
            changed_.clear();
            clearPending_ = false;
            if (flush) {
                unflushed_ = false;
                ++flushCount_;
            } else {
                unflushed_ = true;
            }
            lastSaveFailed_ = false;
            return true;
        }
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (db_ != nullptr && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    logError("Could not save preferences to " + path_.string() + ": " + message);
    lastSaveFailed_ = true;
    return false;
}

uintmax_t PrefStore::journalBytes() const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(withSuffix(path_, "-wal"), ec);
    return ec ? 0 : size;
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
    if (flush && !exec(db_, "PRAGMA synchronous=FULL")) {
        message = sqlite3_errmsg(db_);
        return false;
    }
    const bool ok = writeChangesNow(message);
    if (!ok && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (flush) exec(db_, "PRAGMA synchronous=NORMAL");
    return ok;
}

bool PrefStore::writeChangesNow(std::string& message) {
    auto step = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearPending_) ok = exec(db_, "DELETE FROM prefs");
    for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
        const auto it = values_.find(*key);
        sqlite3_stmt* stmt = it != values_.end() ? upsert_ : remove_;
        sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != values_.end()) {
            if (const auto* number = std::get_if<int32_t>(&it->second)) {
                sqlite3_bind_int(stmt, 2, kKindInt);
                sqlite3_bind_int(stmt, 3, *number);
            } else {
                const auto& text = std::get<std::string>(it->second);
                sqlite3_bind_int(stmt, 2, kKindString);
                sqlite3_bind_text64(stmt, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = step(stmt);
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) message = sqlite3_errmsg(db_);
    return ok;
}

}  // namespace platform
