#pragma once

#include "reporter/views/display/display_log.h"
#include "toolkit/report/data_source.h"

namespace kn {

// The display set as the report's data set, named "DisplayLog": its visible rows in their current
// order and range. Names are Windows-1252 in the table and UTF-8 in the report, so one character
// stays one character; dates and times print in their display format, numbers stay numbers.
class DisplayLogSource : public report::ReportDataSource {
public:
    explicit DisplayLogSource(const DisplayLog& display);

    std::string_view name() const override { return "DisplayLog"; }
    int fieldIndex(std::string_view fieldName) const override;
    std::size_t rowCount() const override;
    void setCurrentRow(std::size_t row) override;
    report::ReportValue fieldValue(int field) const override;

private:
    const table::Table& table_;
    table::RowId current_ = table::kNoRow;
};

} // namespace kn
