#pragma once

#include "platform/date_time.h"
#include "reporter/logstore/log_record.h"
#include "reporter/logstore/record_store.h"

#include <filesystem>
#include <span>
#include <vector>

namespace kn {

// Every record the store holds for the day, in start-time order, whatever its cursor, range and
// filter stand on (they come back as they were).
std::vector<LogRecord> recordsOfDay(LogRecords& store, Date day);

// Replaces the day's log file below the "Log" folder with the records, in the day file layout,
// creating its folders. The file is replaced whole or not at all: on FileWriteError (the system's
// text) the old file stays.
void writeDayFile(const std::filesystem::path& logFolder, Date day, std::span<const LogRecord> records);

} // namespace kn
