#pragma once

#include "toolkit/table/table.h"

#include <cstddef>
#include <memory>

namespace kn::table::bench {

// A table with the sixteen fields, three orders and twenty group sums of the log record
// store, filled with generated rows: years 2000-2025, about 200 project paths of one to three
// levels, about 500 task names, a unique fourteen-digit id per row.
struct RecordStoreShape {
    FieldId seconds, recordDate, dRate, prolog, year, month, day, timeStart, timeEnd, timeDelta, name,
        project, taskId, rate, days, compacted;
};

std::unique_ptr<Table> makeRecordStoreShape(RecordStoreShape& fields);
void fillRecordStoreShape(Table& table, const RecordStoreShape& fields, std::size_t rows);

} // namespace kn::table::bench
