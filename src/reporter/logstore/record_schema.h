#pragma once

#include "toolkit/table/field_def.h"

#include <string>
#include <string_view>
#include <vector>

namespace kn {

// The fields of a log record, each defined once with its type, size, label and display format,
// for every table that holds records: the record store and the display set.
const std::vector<table::FieldDef>& logRecordFields();
// One of them by name; throws table::TableError for a name that is no record field.
table::FieldDef logRecordField(std::string_view name);

// The group sums the record tables keep: of Seconds or of dRate, over an order's grouping levels.
enum class SumKind { Time, Rate, TimeProject, RateProject };
// "SumTime3", "SumRateProject1"...; level 0 names the sum over the whole table ("SumTime").
std::string aggregateName(SumKind kind, int level);

} // namespace kn
