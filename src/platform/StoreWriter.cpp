#include "platform/StoreWriter.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/InlineWriter.h"

namespace platform {
namespace {

class ThreadWriter final : public StoreWriter {
  public:
    explicit ThreadWriter(Work work) : work_(std::move(work)), thread_([this] { run(); }) {}
    ~ThreadWriter() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();  // the loop does what is waiting before it stops
    }
    void wake() override {
        {
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        wake_.notify_one();
    }
    void waitUntilIdle() override {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !woken_ && !running_; });
    }
    bool background() const override { return true; }

  private:
    void run() {
        waitsItsTurn();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return woken_ || stopping_; });
            if (!woken_) break;
            woken_ = false;
            running_ = true;
            lock.unlock();
            while (work_()) {
            }
            lock.lock();
            running_ = false;
            if (!woken_) idle_.notify_all();
        }
    }

    // Work handed over does not take the core from the thread that handed it (the game's frame,
    // where there is one core or all are busy): the writer runs when that thread waits, or at the
    // scheduler's next turn, never at once.
    static void waitsItsTurn() {
#if defined(__linux__)
        const sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
    }

    Work work_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool woken_ = false, running_ = false, stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::make(Work work, bool background) {
    if (background) return std::make_unique<ThreadWriter>(std::move(work));
    return std::make_unique<InlineWriter>(std::move(work));
}

}  // namespace platform
