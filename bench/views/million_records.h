#pragma once

// The benchmarks' record set: a million generated log records over 26 years ending on
// 2025-12-31, appended to a record store with its views suspended.
#include "reporter/logstore/record_store.h"
#include "sample_logs.h"

namespace kn::bench {

inline constexpr long long kMillionRecords = 1'000'000;

inline Date millionRecordsLastDay() {
    return makeDate(2025, 12, 31);
}

inline void appendMillionRecords(LogRecords& store) {
    const table::ViewSuspension quiet(store.table());
    store.table().reserve(kMillionRecords);
    const samples::SampleLogOptions options{kMillionRecords, 26, millionRecordsLastDay(), 2004};
    samples::generateSampleDays(options, [&](Date, const std::vector<LogRecord>& records) {
        for (const LogRecord& record : records) {
            store.append(record);
        }
    });
}

} // namespace kn::bench
