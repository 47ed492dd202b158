#pragma once

#include "reporter/logstore/combined_log_reader.h"
#include "reporter/logstore/combined_log_source.h"
#include "reporter/logstore/loading_feedback.h"
#include "reporter/logstore/record_store.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace kn {

// Loads the combined log file into the record store through the sink, with the start-up window's
// status "Translating XML to dataset..." and the bar moving from one third to full as the Name and
// Project values are translated. What could not be read is told to the user once, naming the day
// files it came from (sources: the consolidation's list). Returns the number of records loaded.
// Times may carry the locale's 12-hour words (designators). Throws FileReadError when the combined
// log file cannot be read.
std::int64_t loadCombinedLog(const std::filesystem::path& combinedLogFile, std::span<const CombinedLogSource> sources,
                             LoadingFeedback& feedback, const RecordSink& sink, TimeDesignators designators = {});

// The same into the record store as the start-up fills it: the store's views suspended meanwhile,
// the store left in "ByTimeStart" order.
std::int64_t loadCombinedLogIntoStore(LogRecords& store, const std::filesystem::path& combinedLogFile,
                                      std::span<const CombinedLogSource> sources, LoadingFeedback& feedback,
                                      TimeDesignators designators = {});

} // namespace kn
