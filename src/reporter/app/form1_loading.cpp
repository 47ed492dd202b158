/*
 * Loads log records at startup. consolidateLogs runs a Consolidation and keeps its results in
 * TForm1 members. initForm1 uses those members to load the combined log into the record store and
 * then runs the first rebuild.
 */
#include "reporter/app/form1.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/log_loading.h"

namespace kn {

// Returns the day file count. Load range, compacted days, sources and combined log path are all
// refreshed from this run.
int TForm1::consolidateLogs() {
    Consolidation consolidation(programDirectory_, *settings_, clock_, *loadingFeedback_, viewState_->localeFormats);
    ConsolidationResult result = consolidation.run();
    compactAfterDays = result.compactAfterDays;
    editableDays_.setCompactAfterDays(compactAfterDays);
    lastLoadRange_ = result.loadRange;
    lastCompactedDays_ = std::move(result.compactedDays);
    combinedLogSources_ = std::move(result.sources);
    combinedLogPath_ = consolidation.combinedLogPath();
    return result.dayFileCount;
}

int TForm1::initForm1() {
    // The store is cleared first, so a return of zero leaves it empty.
    LogRecordsStore->table().clear();
    const int dayFiles = consolidateLogs();
    // With no day files, the method returns before loading, restoring view settings or rebuilding.
    if (dayFiles == 0) {
        return 0;
    }
    // editableDays_ is replaced with one built from this run's load range and compacted days.
    editableDays_ = EditableDays(lastLoadRange_, lastCompactedDays_, compactAfterDays);
    loadCombinedLogIntoStore(*LogRecordsStore, combinedLogPath_, combinedLogSources_, *loadingFeedback_,
                             viewState_->localeFormats.timeDesignators());
    restoreViewSettings();
    runFirstRebuild();
    return dayFiles;
}

} // namespace kn
