#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/log_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace kn::samples {

struct SampleLogOptions {
    long long records = 2000;
    int years = 2;
    Date lastDay = 0;       // the newest day that gets records
    std::uint64_t seed = 1; // same options, same logs
};

// Calls the sink once per day that has records, oldest day first, with the records in start order.
void generateSampleDays(const SampleLogOptions& options,
                        const std::function<void(Date, const std::vector<LogRecord>&)>& sink);

// Writes the days as day log files below programFolder/Log/<year>/<month>/. Returns the bytes written.
std::uintmax_t writeSampleLogs(const std::filesystem::path& programFolder, const SampleLogOptions& options);

} // namespace kn::samples
