#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"

namespace kn {

// Empties the display set and copies into it every record the record store shows (its current
// order, filter and range), one appended and posted row per record.
void copyRecords(const LogRecords& store, DisplayLog& display);

} // namespace kn
