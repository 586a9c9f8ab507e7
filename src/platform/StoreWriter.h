#pragma once
// Where the preference store's writes run. Where there are threads, on one thread of its own, so
// that the game hands a save over and plays on while the disk takes it; where there are none (the
// web page), inline, in the call that hands the work over. The store sees only this.
#include <functional>
#include <memory>

namespace platform {

class StoreWriter {
  public:
    // One piece of waiting work; false when there was none.
    using Work = std::function<bool()>;

    // On a thread of its own when `background` and the build has threads; inline otherwise.
    static std::unique_ptr<StoreWriter> make(Work work, bool background);

    // Finishes what was handed over.
    virtual ~StoreWriter() = default;
    // Work is waiting: the writer does it soon (or, inline, now).
    virtual void wake() = 0;
    // Returns once no work runs or waits.
    virtual void waitUntilIdle() = 0;
    virtual bool background() const = 0;
};

}  // namespace platform
