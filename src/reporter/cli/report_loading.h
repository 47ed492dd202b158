#pragma once

#include "platform/clock.h"
#include "platform/locale_formats.h"
#include "reporter/cli/cli_options.h"
#include "reporter/logstore/loading_observer.h"
#include "reporter/logstore/record_store.h"

#include <filesystem>

namespace kn::cli {

// Loads the day files below the program folder into the store the way the reporter's start-up
// does (the same walk, load range and compaction, up-to-date compacted day files read), but writes
// nothing into the program folder, so it can run beside a reporter and a tracker: the combined log
// file is built in a scratch folder of the system's temporary folder, and days due for compaction
// are compacted in memory. Returns the number of day files taken; 0 when none was found.
// Throws FileReadError or FileWriteError.
int loadWithoutWriting(const std::filesystem::path& programDirectory, const Selection& selection, const Clock& clock,
                       const LocaleFormats& formats, LoadingObserver& observer, LogRecords& store);

} // namespace kn::cli
