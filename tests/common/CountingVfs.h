#pragma once
// Counts the waits for the disk that SQLite asks for (its xSync calls, each an fdatasync or
// fsync), by putting a thin layer over the default file system of SQLite for as long as it lives.
// Stores opened meanwhile go through it; the count covers every file they touch (the database,
// its journal). A test can also run something at each wait, on the thread that waits: hold a
// writer inside its commit, say.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>

class CountingVfs {
  public:
    CountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "orvandel-counting";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
        instance() = this;
    }
    ~CountingVfs() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        instance() = nullptr;
    }
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    unsigned long syncs() const { return syncs_.load(); }
    unsigned long long bytesWritten() const { return written_.load(); }
    // Of those, the bytes written to write-ahead journals: all that a commit writes.
    unsigned long long journalBytesWritten() const { return journalWritten_.load(); }
    // Runs before each wait for the disk; set it before the stores it concerns write.
    void onSync(std::function<void()> hook) { hook_ = std::move(hook); }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool journal;
    };
    static CountingVfs*& instance() {
        static CountingVfs* current = nullptr;
        return current;
    }
    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<CountingVfs*>(vfs->pAppData);
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->journal = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (f->real->pMethods == nullptr) {
            f->base.pMethods = nullptr;
            return rc;
        }
        self->methods_ = *f->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* p) {
            const int r = realOf(p)->pMethods->xClose(realOf(p));
            p->pMethods = nullptr;
            return r;
        };
        self->methods_.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) {
            return realOf(p)->pMethods->xRead(realOf(p), b, n, o);
        };
        self->methods_.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
            if (CountingVfs* counter = instance()) {
                counter->written_ += (unsigned long long)n;
                if (reinterpret_cast<File*>(p)->journal) counter->journalWritten_ += (unsigned long long)n;
            }
            return realOf(p)->pMethods->xWrite(realOf(p), b, n, o);
        };
        self->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
            return realOf(p)->pMethods->xTruncate(realOf(p), size);
        };
        self->methods_.xSync = [](sqlite3_file* p, int how) {
            if (CountingVfs* counter = instance()) {
                ++counter->syncs_;
                if (counter->hook_) counter->hook_();
            }
            return realOf(p)->pMethods->xSync(realOf(p), how);
        };
        self->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* size) {
            return realOf(p)->pMethods->xFileSize(realOf(p), size);
        };
        self->methods_.xLock = [](sqlite3_file* p, int l) {
            return realOf(p)->pMethods->xLock(realOf(p), l);
        };
        self->methods_.xUnlock = [](sqlite3_file* p, int l) {
            return realOf(p)->pMethods->xUnlock(realOf(p), l);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* p, int* out) {
            return realOf(p)->pMethods->xCheckReservedLock(realOf(p), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* p, int op, void* arg) {
            return realOf(p)->pMethods->xFileControl(realOf(p), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* p) {
            return realOf(p)->pMethods->xSectorSize(realOf(p));
        };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
            return realOf(p)->pMethods->xDeviceCharacteristics(realOf(p));
        };
        self->methods_.xShmMap = [](sqlite3_file* p, int page, int size, int extend, void volatile** out) {
            return realOf(p)->pMethods->xShmMap(realOf(p), page, size, extend, out);
        };
        self->methods_.xShmLock = [](sqlite3_file* p, int offset, int n, int how) {
            return realOf(p)->pMethods->xShmLock(realOf(p), offset, n, how);
        };
        self->methods_.xShmBarrier = [](sqlite3_file* p) { realOf(p)->pMethods->xShmBarrier(realOf(p)); };
        self->methods_.xShmUnmap = [](sqlite3_file* p, int remove) {
            return realOf(p)->pMethods->xShmUnmap(realOf(p), remove);
        };
        // Memory-mapped reads go to the file underneath, which this layer does not wrap.
        if (self->methods_.iVersion >= 3) self->methods_.iVersion = 2;
        f->base.pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::atomic<unsigned long> syncs_{0};
    std::atomic<unsigned long long> written_{0};
    std::atomic<unsigned long long> journalWritten_{0};
    std::function<void()> hook_;
};
