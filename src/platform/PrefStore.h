#pragma once
// The preference store: small settings (volume, window size, player choices) kept in
// <dataDir>/prefs.sqlite3. Reads and writes touch memory only; commit() and save() write every
// change since the last write in one transaction, so the file always holds one complete write.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class PrefKind { Int, String };

class PrefStore {
  public:
    // Opens (or creates) <dataDir>/prefs.sqlite3, creating dataDir if missing. If another process
    // holds the data directory's lock, logs an Error and runs without the lock. Never throws: when
    // the database cannot be opened it logs an Error and keeps the values in memory only.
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
    std::vector<std::string> keys() const;  // sorted

    // The default is returned when the key is absent or holds the other kind.
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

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
    // As commit(), and then waits until everything written so far is on permanent storage.
    bool save();
    bool lastSaveFailed() const { return lastSaveFailed_; }
    // Successful save() calls that reached permanent storage.
    unsigned long flushCount() const { return flushCount_; }

    const std::filesystem::path& path() const { return path_; }
    bool holdsLock() const { return lockFd_ >= 0; }

  private:
    using Value = std::variant<int32_t, std::string>;
    enum class OpenResult { Ok, Unreadable, Failed };

    PrefStore(std::filesystem::path dataDir, int lockFd);
    void openDatabase();
    OpenResult tryOpen(std::string& message);
    void closeDatabase();
    void moveAside(const std::string& reason);
    bool write(bool flush);
    bool writeChanges(std::string& message, bool flush);
    bool writeChangesNow(std::string& message);
    bool flushToDisk(std::string& message);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;  // keys to upsert (if present) or delete (if not)
    bool clearPending_ = false;                   // deleteAll() since the last save
    bool lastSaveFailed_ = false;
    bool unflushed_ = false;  // commits since the last save() may still be in the system's cache only
    unsigned long flushCount_ = 0;
};

}  // namespace platform
