#include "reporter/views/display/display_copy.h"

#include <utility>

namespace kn {

namespace {

using table::FieldId;

enum class Kind { Int, Real, Text, Bool }; // Int also carries dates and times

struct FieldPair {
    FieldId from;
    FieldId to;
    Kind kind;
};

void copyValue(const table::RowView& from, table::MutableRowView& to, const FieldPair& pair) {
    if (from.isNull(pair.from)) {
        return; // an appended row starts with every field null
    }
    switch (pair.kind) {
    case Kind::Int:
        to.setInt32(pair.to, from.asInt32(pair.from));
        break;
    case Kind::Real:
        to.setDouble(pair.to, from.asDouble(pair.from));
        break;
    case Kind::Text:
        to.setText(pair.to, from.asText(pair.from));
        break;
    case Kind::Bool:
        to.setBool(pair.to, from.asBool(pair.from));
        break;
    }
}

} // namespace

void copyRecords(const LogRecords& store, DisplayLog& display) {
    const LogRecords::Fields& s = store.fields();
    const DisplayLog::Fields& d = display.fields();
    // RecordDate is not taken over: the calculated fields derive it from Year, Month and Day.
    const FieldPair pairs[] = {
        {s.Year, d.Year, Kind::Int},
        {s.Month, d.Month, Kind::Int},
        {s.Day, d.Day, Kind::Int},
        {s.TimeStart, d.TimeStart, Kind::Int},
        {s.TimeEnd, d.TimeEnd, Kind::Int},
        {s.TimeDelta, d.TimeDelta, Kind::Int},
        {s.Rate, d.Rate, Kind::Real},
        {s.Name, d.Name, Kind::Text},
        {s.Project, d.Project, Kind::Text},
        {s.TaskId, d.TaskId, Kind::Text},
        {s.Compacted, d.Compacted, Kind::Bool},
    };
    const table::Table& source = store.table();
    table::Table& target = display.table();
    // Views told of every post would have the order brought up to date a million times.
    const table::ViewSuspension quiet(target);
    target.clear();
    const std::size_t count = source.recordCount();
    target.reserve(count);
    for (std::size_t position = 0; position < count; ++position) {
        const table::RowView from = source.row(source.visibleRow(position));
        table::MutableRowView to = target.append();
        for (const FieldPair& pair : pairs) {
            copyValue(from, to, pair);
        }
        target.post();
    }
}

} // namespace kn
