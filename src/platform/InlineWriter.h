#pragma once
// The store's writes done in the call that hands them over: for a store that asked for no thread,
// and for every store of a build without threads.
#include "platform/StoreWriter.h"

namespace platform {

class InlineWriter final : public StoreWriter {
  public:
    explicit InlineWriter(Work work) : work_(std::move(work)) {}
    void wake() override {
        while (work_()) {
        }
    }
    void waitUntilIdle() override {}
    bool background() const override { return false; }

  private:
    Work work_;
};

}  // namespace platform
