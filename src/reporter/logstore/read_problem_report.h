#pragma once

#include "reporter/logstore/combined_log_reader.h"
#include "reporter/logstore/combined_log_source.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kn {

// One message for everything the loader could not read, grouped by the file each problem came
// from (the combined log file itself where no day file is known). Empty when there was nothing.
std::string readProblemReport(const std::vector<ReadProblem>& problems, std::span<const CombinedLogSource> sources,
                              const std::filesystem::path& combinedLogFile);

} // namespace kn
