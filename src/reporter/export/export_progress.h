#pragma once

#include "reporter/export/export_source.h"

#include <cstddef>
#include <functional>

namespace kn {

// Told now and then how many of all records an export has written; answers false when the user
// asks to stop. Empty: nobody asks.
using ExportProgress = std::function<bool(std::size_t written, std::size_t total)>;

// The user stopped the export; nothing was written in the target's place.
class ExportCancelled : public ExportError {
public:
    ExportCancelled() : ExportError("The export was cancelled.") {}
};

// Tells an export's progress every so many records and at the last; throws ExportCancelled
// when the answer is to stop.
class ProgressTicker {
public:
    ProgressTicker(const ExportProgress& progress, std::size_t total) : progress_(progress), total_(total) {}
    void recordsDone(std::size_t written) const {
        if (progress_ && (written % kStep == 0 || written == total_) && !progress_(written, total_)) {
            throw ExportCancelled();
        }
    }

private:
    static constexpr std::size_t kStep = 256;
    const ExportProgress& progress_;
    std::size_t total_;
};

} // namespace kn
