/*
 * Takes a day's records out of the record store and writes them to that day's log file.
 * recordsOfDay borrows the store's table, narrows its start-time index to the one date and copies
 * the visible rows. writeDayFile creates the folders and replaces the file in one step.
 */
#include "reporter/logstore/day_file_save.h"

#include "platform/atomic_file.h"
#include "platform/folder_chain.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/record_line.h"
#include "toolkit/table/scoped_selection.h"

#include <sstream>

namespace kn {

std::vector<LogRecord> recordsOfDay(LogRecords& store, Date day) {
    table::Table& t = store.table();
    // Restores the table's selection when the function returns, so the caller's view of the store
    // is unchanged.
    const table::ScopedSelection keep(t);
    // The filter is turned off first, so records the user has filtered out still go into the file.
    t.setFiltered(false);
    t.selectIndex(LogRecords::kByTimeStart);
    const Ymd ymd = toYmd(day);
    // Both ends of the range are the same year, month and day, so only that date's records remain
    // visible.
    t.setRangeValues({ymd.year, ymd.month, ymd.day}, {ymd.year, ymd.month, ymd.day});
    std::vector<LogRecord> records;
    records.reserve(t.recordCount());
    for (std::size_t p = 0; p < t.recordCount(); ++p) {
        records.push_back(store.record(t.visibleRow(p)));
    }
    return records;
}

void writeDayFile(const std::filesystem::path& logFolder, Date day, std::span<const LogRecord> records) {
    const std::filesystem::path file = dayFilePath(logFolder, day);
    createFolderChain(file.parent_path());
    std::ostringstream lines;
    writeDayRecords(lines, day, records);
    writeFileAtomically(file, lines.str());
}

} // namespace kn
