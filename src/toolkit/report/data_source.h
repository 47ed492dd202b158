#pragma once

#include "toolkit/report/report_value.h"

#include <cstddef>
#include <string_view>

namespace kn::report {

// The rows a report prints. The report walks them in order through the current row; fields are
// found once by name and then read by their number.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    // The name that qualified field references use ("DisplayLog" in "DisplayLog.Year").
    virtual std::string_view name() const = 0;
    // The number of the field of that name, without regard to letter case; -1 when there is none.
    virtual int fieldIndex(std::string_view fieldName) const = 0;
    virtual std::size_t rowCount() const = 0;
    virtual void setCurrentRow(std::size_t row) = 0;
    // A field of the current row.
    virtual ReportValue fieldValue(int field) const = 0;
};

// Letter-case-blind comparison of ASCII names.
bool sameName(std::string_view a, std::string_view b);

} // namespace kn::report
