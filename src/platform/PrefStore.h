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
//
// The file is written by a writer of its own (StoreWriter): the game hands its changes over and
// plays on, and the writer alone touches the database once it is open.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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
        WriteFailed,     // file: the store, open for writing; reason: why a write failed (a full disk)
        WritableAgain,   // file: the store, written again after it could not be
        SavedDataFound,  // file: a store that became readable after the game had begun without it
        InUseElsewhere,  // file: the data directory, now locked by another running game
    };
    Kind kind;
    std::filesystem::path file;
    std::string reason;
    size_t rows = 0;
};

class StoreWriter;

class PrefStore {
  public:
    // Stored values above this size are not read; their rows are kept aside.
    static constexpr size_t kMaxValueBytes = 16 * 1024 * 1024;
    // The journal is folded into the database once it holds more than this, but at most once in
    // kFoldEveryCommits commits: a fold waits for the disk three times, and one in that many
    // commits stays out of the 99th percentile of a save's time.
    static constexpr uintmax_t kFoldJournalBytes = 1024 * 1024;
    static constexpr unsigned kFoldEveryCommits = 128;
    // What the journal file keeps of its length after a fold, to be written over again.
    static constexpr uintmax_t kJournalBytesKept = 8 * 1024 * 1024;

    // Where the writes run: on a thread of their own, so that nothing waits for the disk but what
    // asks to, or inline, in the call that hands them over (where there are no threads).
    enum class Writing { Background, Inline };

    // Opens (or creates) <dataDir>/prefs.sqlite3, creating dataDir if missing. If another process
    // holds the data directory's lock, logs an Error and runs without the lock. Never throws.
    explicit PrefStore(std::filesystem::path dataDir, Writing writing = Writing::Background);

    // Like the constructor, but refuses a data directory locked by another running Orvandel:
    // returns null and sets *error (when error is not null).
    static std::unique_ptr<PrefStore> open(std::filesystem::path dataDir, std::string* error,
                                           Writing writing = Writing::Background);

    // Finishes the writes handed over, then releases the lock. Does NOT write changes that were
    // never handed over: only commit(), save() and their handOver forms do.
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
    // The length of the key's text, or nothing when it holds none.
    std::optional<size_t> stringSize(const std::string& key) const;

    // A key holds one value: setting replaces an earlier value of either kind. Setting the value a
    // key already holds changes nothing and is not written again.
    void setInt(const std::string& key, int32_t value);
    void setString(const std::string& key, const std::string& value);
    // The same, taking the text without copying it.
    void setString(const std::string& key, std::string&& value);
    void deleteKey(const std::string& key);
    // Moves a key's value to another key (replacing what that held) without copying its text.
    void renameKey(const std::string& from, const std::string& to);
    void deleteAll();

    // Rows: numbered pieces of binary data in named sets, for what grows a little at every save
    // (the graphs' samples): only the rows that changed are written. A set is no key.
    using Rows = std::map<int64_t, std::shared_ptr<const std::string>>;
    const Rows* rows(std::string_view set) const;  // null when the set holds no row
    void setRow(const std::string& set, int64_t id, std::string data);
    void deleteRow(const std::string& set, int64_t id);
    void deleteRows(const std::string& set);

    // Hands the changes since the last handover to the writer and returns at once: the file gets
    // them in one transaction, as commit() or save() would write them, in the order they were
    // handed over. A handover made while the writer is busy joins the one still waiting. Answers a
    // ticket for finished().
    uint64_t handOverCommit() { return handOver(false); }
    uint64_t handOverSave() { return handOver(waitForTheDisk_); }
    // Whether the write of that ticket is done, and waiting until it is; the outcome is then
    // lastSaveFailed(), the events and the counters below.
    bool finished(uint64_t ticket) const;
    void waitFor(uint64_t ticket) const;
    // The ticket of the last handover.
    uint64_t lastTicket() const { return handedOver_; }
    // Waits until everything handed over is written, folds included.
    void waitUntilIdle() const;

    // Writes the changes since the last successful write to the file in one transaction, without
    // waiting for the disk: a crash of the program keeps them; a crash of the machine may take back
    // the latest commits, never a part of one. On failure rolls back, logs an Error, keeps the
    // changes for the next try and returns false. Returns once written.
    bool commit();
    // As commit(), and waits until everything written so far is on permanent storage.
    bool save();
    // A store whose contents are thrown away afterwards (a check, a benchmark) need not wait for
    // the disk: save() then writes as commit() does.
    void setWaitForTheDisk(bool on) { waitForTheDisk_ = on; }
    // The last write failed, or the store cannot be written at all.
    bool lastSaveFailed() const;
    // Successful save() calls that reached permanent storage.
    unsigned long flushCount() const;
    // Transactions that wrote changes to the file (by commit() or save()).
    unsigned long transactionCount() const;
    // Times the journal was folded into the database.
    unsigned long foldCount() const;

    StoreState state() const;
    // What happened since the last call, oldest first.
    std::vector<StoreEvent> takeEvents();

    const std::filesystem::path& path() const { return path_; }
    bool holdsLock() const { return lockFd_ >= 0; }
    bool writesInBackground() const;

  private:
    using Text = std::shared_ptr<const std::string>;
    using Value = std::variant<int32_t, Text>;
    using Values = std::map<std::string, Value, std::less<>>;
    using RowSets = std::map<std::string, Rows, std::less<>>;
    using RowKey = std::pair<std::string, int64_t>;
    // Changes handed to the writer: a value for each key and row to write, nothing for those to
    // delete.
    struct Batch {
        bool clearAll = false;
        bool flush = false;
        std::map<std::string, std::optional<Value>> keys;
        std::map<RowKey, Text> rows;  // null: deleted
        bool empty() const { return !clearAll && keys.empty() && rows.empty(); }
        void merge(Batch&& newer);
    };
    // What the writer tells the game; guarded by mutex_.
    struct Status {
        StoreState state = StoreState::NotRead;
        bool lastSaveFailed = false;
        unsigned long flushes = 0, transactions = 0, folds = 0;
        std::vector<StoreEvent> events;
        uint64_t done = 0;  // the last ticket written (or failed)
    };
    enum class OpenResult { Ok, Unreadable, Failed };
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        bool operator==(const FileId&) const = default;
    };

    PrefStore(std::filesystem::path dataDir, int lockFd, Writing writing);
    uint64_t handOver(bool flush);
    bool writeWaiting();  // the writer's one piece of work
    void publish(uint64_t ticket, bool ok);

    // [SECTION] the writer's side: everything below runs on the writer alone once the store is open
    void openAtStart(Values& values, RowSets& rows);
    OpenResult openForWriting(Values& loaded, RowSets& loadedRows, std::string& message);
    OpenResult openReadOnly(Values& loaded, RowSets& loadedRows, std::string& message);
    OpenResult readRows(bool writable, Values& loaded, std::string& message);
    OpenResult readRowSets(RowSets& loaded, std::string& message);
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
    void foldIfDue();
    static int onJournalGrown(void* self, sqlite3* db, const char* name, int frames);
    void event(StoreEvent::Kind kind, std::filesystem::path file, std::string reason = {}, size_t rows = 0);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    std::atomic<int> lockFd_{-1};

    // The game's side.
    Values values_;
    RowSets rows_;
    std::set<std::string, std::less<>> changed_;  // keys to upsert (if present) or delete (if not)
    std::set<RowKey> changedRows_;
    bool clearPending_ = false;  // deleteAll() since the last handover
    bool waitForTheDisk_ = true;
    uint64_t handedOver_ = 0;  // the last ticket

    // Between the two; guarded by mutex_.
    mutable std::mutex mutex_;
    mutable std::condition_variable written_;
    std::optional<Batch> waiting_;
    uint64_t waitingTicket_ = 0;
    Status status_;

    // The writer's side.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* upsertRow_ = nullptr;
    sqlite3_stmt* removeRow_ = nullptr;
    // The statements of every write, made once: parsing them anew cost as much as the write's rows.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool commitsWaitForTheDisk_ = false;  // synchronous=FULL, else NORMAL; set only when it must change
    StoreState state_ = StoreState::NotRead;
    std::optional<FileId> fileId_;  // the file the values were read from or written to
    Values fileValues_;             // what the file is to hold once everything handed over is written
    RowSets fileRows_;
    Batch unwritten_;  // handed over, not yet written (a write that failed is tried again)
    bool lastSaveFailed_ = false;
    bool unflushed_ = false;  // commits since the last save() may still be in the system's cache only
    bool toldFound_ = false;  // a save this game never read turned up: it is left alone
    int journalFrames_ = 0;   // pages in the journal, as SQLite reports after each commit
    int pageSize_ = 4096;
    unsigned commitsSinceFold_ = 0;
    unsigned long flushCount_ = 0;
    unsigned long transactionCount_ = 0;
    unsigned long foldCount_ = 0;
    std::vector<StoreEvent> events_;
    std::set<std::string> reported_;  // events told since the file was last writable
    bool writeFailedTold_ = false;    // a failed write of a writable file was told

    std::unique_ptr<StoreWriter> writer_;  // last: it stops before the rest goes
};

}  // namespace platform
