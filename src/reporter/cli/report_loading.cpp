/*
 * Sets up a consolidation that writes only into a scratch folder and does not write compacted day
 * files, runs it, and loads its combined log file into the store. The ScratchFolder lives until
 * the function returns, so the combined file is read before the folder goes away.
 */
#include "reporter/cli/report_loading.h"

#include "platform/scratch_folder.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/log_loading.h"

namespace kn::cli {

int loadWithoutWriting(const std::filesystem::path& programDirectory, const Selection& selection, const Clock& clock,
                       const LocaleFormats& formats, LoadingObserver& observer, LogRecords& store) {
    const IniFile settings(settingsFilePath(programDirectory));
    const ScratchFolder scratch(std::filesystem::temp_directory_path());
    ConsolidationOptions options;
    options.combinedLogFile = scratch.path() / "orvtotal.xml";
    options.writeCompacted = false;
    // When neither option is given, the consolidation keeps its default range; the command line
    // overrides it only when allRecords or lastDays is given.
    if (selection.allRecords) {
        options.allRecords = true;
    } else if (selection.lastDays) {
        options.allRecords = false;
        options.lastDays = selection.lastDays;
    }
    LoadingFeedback feedback(observer);
    Consolidation consolidation(programDirectory, settings, clock, feedback, formats, options);
    const ConsolidationResult result = consolidation.run();
    // With no day files, nothing is loaded and the store stays untouched; the caller turns the 0
    // into an error.
    if (result.dayFileCount == 0) {
        return 0;
    }
    loadCombinedLogIntoStore(store, consolidation.combinedLogPath(), result.sources, feedback,
                             formats.timeDesignators());
    return result.dayFileCount;
}

} // namespace kn::cli
