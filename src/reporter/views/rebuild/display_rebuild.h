#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/filter/filter_expression.h"

namespace kn {

// The record store shows all its records again in "TasksByProject" order: no range, no filtering.
void showWholeRecordStore(LogRecords& store);

// When the filter's text differs from the record store's filter text, or when forced: the
// store takes the filter (filtering on exactly when the text is not empty), the display set is
// refilled with the records it lets through, and every group sum is recomputed. Otherwise the
// display set stays as it is, for the record editor keeps it current. Returns whether it copied.
bool copyWhenFilterChanged(LogRecords& store, DisplayLog& display, const FilterExpression& filter, bool force);

} // namespace kn
