#pragma once
// The preference store: small settings (volume, window size, player choices) kept in
// <dataDir>/prefs.sqlite3. Reads and writes touch memory only; commit() and save() write every
// change since the last write in one transaction, so the file always holds one complete write.
//
// The store never writes over what it could not read. A file it cannot open for writing is read
// as it is (the game plays on) and opening for writing is tried again at every write; a file that
// is not a database is moved aside whole; a row it cannot read is moved to the table prefs_aside
// of the same file; a file deleted or replaced while the game runs is made anew at the next write.
// What happened is kept as events for the game to tell the player.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class PrefKind { Int, String };

enum class StoreState {
    Writable,  // open for writing
    ReadOnly,  // read, but cannot be written; writes are retried
    NotRead,   // could not be read at all: kept in memory only, and the file is never written over
    Lost,      // the file was deleted or replaced while open; the next write makes it anew
};

struct StoreEvent {
    enum class Kind {
        OpenedReadOnly,  // file: the store; reason: why it cannot be written
        NotRead,         // file: the store; reason: why it cannot be read
        MovedAside,      // file: where the unreadable file now is; reason: what was wrong
        RowsKeptAside,   // file: the store; rows: how many went to the table prefs_aside
        FileLost,        // file: the store, which was deleted or replaced under the game
        WritableAgain,   // file: the store, written again after it could not be
        SavedDataFound,  // file: a store that became readable after the game had begun without it
        InUseElsewhere,  // file: the data directory, now locked by another running game
    };
    Kind kind;
    std::filesystem::path file;
    std::string reason;
    size_t rows = 0;
};

class PrefStore {
  public:
    // Stored values above this size are not read; their rows are kept aside.
    static constexpr size_t kMaxValueBytes = 16 * 1024 * 1024;
    // save() folds the journal into the database once it has grown past this.
    static constexpr uintmax_t kFoldJournalBytes = 1024 * 1024;

    // Opens (or creates) <dataDir>/prefs.sqlite3, creating dataDir if missing. If another process
    // holds the data directory's lock, logs an Error and runs without the lock. Never throws.
    explicit PrefStore(std::filesystem::path dataDir);

    // Like the constructor, but refuses a data directory locked by another running Orvandel:
    // returns null and sets *error (when error is not null).
    static std::unique_ptr<PrefStore> open(std::filesystem::path dataDir, std::string* error);

    // Releases the lock. Does NOT write pending changes: only commit() and save() do.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool hasKey(const std::string& key) const;
    std::optional<PrefKind> kindOf(const std::string& key) const;
    std::vector<std::string> keys() const;                                     // sorted
    std::vector<std::string> keysStartingWith(std::string_view prefix) const;  // sorted

    // The default is returned when the key is absent or holds the other kind.
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // Whether the key holds exactly this text; cheaper than getString for a long one.
    bool holdsString(const std::string& key, std::string_view text) const;

    // A key holds one value: setting replaces an earlier value of either kind. Setting the value a
    // key already holds changes nothing and is not written again.
    void setInt(const std::string& key, int32_t value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the changes since the last successful write to the file in one transaction, without
    // waiting for the disk: a crash of the program keeps them; a crash of the machine may take back
    // the latest commits, never a part of one. On failure rolls back, logs an Error, keeps the
    // changes for the next try and returns false.
    bool commit();
    // As commit(), and waits until everything written so far is on permanent storage.
    bool save();
    // A store whose contents are thrown away afterwards (a check, a benchmark) need not wait for
    // the disk: save() then writes as commit() does.
    void setWaitForTheDisk(bool on) { waitForTheDisk_ = on; }
    // The last write failed, or the store cannot be written at all.
    bool lastSaveFailed() const { return lastSaveFailed_; }
    // Successful save() calls that reached permanent storage.
    unsigned long flushCount() const { return flushCount_; }
    // Transactions that wrote changes to the file (by commit() or save()).
    unsigned long transactionCount() const { return transactionCount_; }

    StoreState state() const { return state_; }
    // What happened since the last call, oldest first.
    std::vector<StoreEvent> takeEvents();

    const std::filesystem::path& path() const { return path_; }
    bool holdsLock() const { return lockFd_ >= 0; }

  private:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Ok, Unreadable, Failed };
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        bool operator==(const FileId&) const = default;
    };

    PrefStore(std::filesystem::path dataDir, int lockFd);
    void openAtStart();
    OpenResult openForWriting(Values& loaded, std::string& message);
    OpenResult openReadOnly(Values& loaded, std::string& message);
    OpenResult readRows(bool writable, Values& loaded, std::string& message);
    bool keepRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows, std::string& message);
    OpenResult prepareForWriting(bool hasTable, std::string& message);
    void closeDatabase();
    bool moveAside(const std::string& reason, bool unreadable);
    bool reopen(std::string& message);
    bool stillOurFile();
    bool lockCurrentDirectory(std::string& message);
    void rewriteEverything();
    bool write(bool flush);
    bool writeChanges(std::string& message, bool flush);
    bool writeChangesNow(std::string& message);
    bool flushToDisk(std::string& message);
    uintmax_t journalBytes() const;
    void event(StoreEvent::Kind kind, std::filesystem::path file, std::string reason = {}, size_t rows = 0);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    StoreState state_ = StoreState::NotRead;
    std::optional<FileId> fileId_;  // the file the values were read from or written to

    Values values_;
    std::set<std::string, std::less<>> changed_;  // keys to upsert (if present) or delete (if not)
    bool clearPending_ = false;                   // deleteAll() since the last save
    bool lastSaveFailed_ = false;
    bool unflushed_ = false;  // commits since the last save() may still be in the system's cache only
    bool waitForTheDisk_ = true;
    bool toldFound_ = false;  // a save this game never read turned up: it is left alone
    unsigned long flushCount_ = 0;
    unsigned long transactionCount_ = 0;
    std::vector<StoreEvent> events_;
    std::set<std::string> reported_;  // events told since the file was last writable
};

}  // namespace platform
