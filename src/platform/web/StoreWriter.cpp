#include "platform/StoreWriter.h"

#include "platform/InlineWriter.h"

namespace platform {

// The page has no threads: every store writes in the call that hands its work over.
std::unique_ptr<StoreWriter> StoreWriter::make(Work work, bool) {
    return std::make_unique<InlineWriter>(std::move(work));
}

}  // namespace platform
