#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kLockName = "orvandel.lock";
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

// Takes one row of the prefs table; false when the row is not a preference this store wrote.
bool readRow(sqlite3_stmt* row,
             std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& into) {
    auto text = [row](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                           static_cast<size_t>(sqlite3_column_bytes(row, column)));
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
        return false;
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    if (kind == kKindInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < INT32_MIN || value > INT32_MAX) return false;
        into.emplace(text(0), static_cast<int32_t>(value));
        return true;
    }
    if (kind == kKindString && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
        into.emplace(text(0), text(3));
        return true;
    }
    return false;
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

enum class LockResult { Acquired, HeldElsewhere, Unavailable };

// flock belongs to the open file description, so a second store, even in this process, is refused.
LockResult takeLock(const std::filesystem::path& dataDir, int& fd, std::string& message) {
    const std::filesystem::path lockPath = dataDir / kLockName;
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "Could not open the lock file " + lockPath.string() + ": " + std::strerror(errno);
        return LockResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Acquired;
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) {
        message = "Another Orvandel is already running with the data directory " + dataDir.string() + ".";
        return LockResult::HeldElsewhere;
    }
    message = "Could not lock " + lockPath.string() + ": " + std::strerror(error);
    return LockResult::Unavailable;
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

}  // namespace

PrefStore::PrefStore(std::filesystem::path dataDir) : PrefStore(dataDir, lockOrRunWithout(dataDir)) {}

PrefStore::PrefStore(std::filesystem::path dataDir, int lockFd)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / kFileName), lockFd_(lockFd) {
    try {
        openDatabase();
    } catch (const std::exception& e) {
        closeDatabase();
        logError("Could not open preferences " + path_.string() + ": " + e.what());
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
        // A lock that cannot be taken at all (say, a read-only directory) does not stop the game.
        if (result == LockResult::Unavailable) logError(message + " Running without the lock.");
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(dataDir), fd));
}

PrefStore::~PrefStore() {
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void PrefStore::openDatabase() {
    std::string message;
    OpenResult result = tryOpen(message);
    if (result == OpenResult::Unreadable) {
        closeDatabase();
        moveAside(message);
        if (pathTaken(path_)) return;  // could not move it; never overwrite the player's file
        result = tryOpen(message);
    }
    if (result != OpenResult::Ok) {
        closeDatabase();
        logError("Could not open preferences " + path_.string() + ": " + message +
                 ". Settings are kept in memory only.");
    }
}

PrefStore::OpenResult PrefStore::tryOpen(std::string& message) {
    if (plainlyNotADatabase(path_, message)) return OpenResult::Unreadable;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        message = sqlite3_errmsg(db_);
        return isCorruption(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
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

    // Read everything before changing the file, so an unreadable one is moved aside untouched.
    std::map<std::string, Value, std::less<>> loaded;
    if (hasTable) {
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &select, nullptr);
        if (rc != SQLITE_OK) {
            message = sqlite3_errmsg(db_);
            return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable
                                                                   : OpenResult::Failed;
        }
        bool rowsOk = true;
        while (rowsOk && (rc = sqlite3_step(select)) == SQLITE_ROW) {
            rowsOk = readRow(select, loaded);
        }
        if (!rowsOk)
            message = "a row of the prefs table does not hold a preference";
        else if (rc != SQLITE_DONE)
            message = sqlite3_errmsg(db_);
        sqlite3_finalize(select);
        if (!rowsOk) return OpenResult::Unreadable;
        if (rc != SQLITE_DONE) return isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }

    if (rc = queryText(db_, "PRAGMA journal_mode=WAL", text); rc != SQLITE_OK) return fail(rc);
    if (text != "wal")
        logWarning("Preferences " + path_.string() + " use journal mode " + text + ", not WAL");
    // Commits are atomic in the journal without waiting for the disk; save() waits (FULL) and folds
    // the journal into the database, so the journal stays short.
    if (!exec(db_, "PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(db_));
    if (!hasTable && !exec(db_,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                           "ivalue INTEGER, svalue TEXT)")) {
        return fail(sqlite3_errcode(db_));
    }
    const char* upsertSql =
        "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
        "SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
    // A table that has other columns or no primary key on key fails here: it is not ours.
    rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
        return (rc & 0xff) == SQLITE_ERROR || isCorruption(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    values_ = std::move(loaded);
    return OpenResult::Ok;
}

void PrefStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::moveAside(const std::string& reason) {
    const std::filesystem::path base = withSuffix(path_, ".unreadable-" + wallClockStamp());
    std::filesystem::path aside = base;
    auto taken = [](const std::filesystem::path& name) {
        return pathTaken(name) || pathTaken(withSuffix(name, "-wal")) ||
               pathTaken(withSuffix(name, "-shm")) || pathTaken(withSuffix(name, "-journal"));
    };
    for (int counter = 2; taken(aside); ++counter) aside = withSuffix(base, "-" + std::to_string(counter));
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logError("Preferences " + path_.string() + " are unreadable (" + reason +
                 ") and could not be moved to " + aside.string() + ": " + ec.message());
        return;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!pathTaken(withSuffix(path_, suffix))) continue;
        std::filesystem::rename(withSuffix(path_, suffix), withSuffix(aside, suffix), ec);
        if (ec) logError("Could not move " + withSuffix(path_, suffix).string() + " aside: " + ec.message());
    }
    logError("Preferences " + path_.string() + " are unreadable (" + reason + "); moved them to " +
             aside.string() + " and started with empty preferences.");
}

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

bool PrefStore::commit() {
    return write(false);
}

bool PrefStore::save() {
    return write(true);
}

bool PrefStore::write(bool flush) {
    const bool changes = clearPending_ || !changed_.empty();
    if (!changes && !(flush && unflushed_)) {
        lastSaveFailed_ = false;
        return true;
    }
    std::string message = "the database is not open";
    try {
        if (db_ != nullptr && (changes ? writeChanges(message, flush) : flushToDisk(message))) {
            changed_.clear();
            clearPending_ = false;
            if (flush) {
                unflushed_ = false;
                ++flushCount_;
                // Folding the journal in is housekeeping: the commit above is already on disk.
                if (changes && !flushToDisk(message))
                    logWarning("Preferences journal not folded in: " + message);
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
