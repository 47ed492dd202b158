/*
 * Keeps report rows in memory and serves them through the data source interface. addRow appends a
 * row after checking its size against the field list. setCurrentRow picks a row, and fieldValue
 * reads one cell of it at the index that fieldIndex returned.
 */
#include "toolkit/report/memory_data_source.h"

#include <algorithm>
#include <stdexcept>

namespace kn::report {

MemoryDataSource::MemoryDataSource(std::string name, std::vector<std::string> fieldNames)
    : name_(std::move(name)), fieldNames_(std::move(fieldNames)) {}

void MemoryDataSource::addRow(std::vector<ReportValue> values) {
    // A row with a missing or extra value is refused, so every stored row has exactly
    // fieldNames_.size() cells and fieldValue can index any valid field.
    if (values.size() != fieldNames_.size()) {
        throw std::invalid_argument("a row needs one value per field");
    }
    rows_.push_back(std::move(values));
}

// The first field that sameName matches wins; -1 comes back when none does.
int MemoryDataSource::fieldIndex(std::string_view fieldName) const {
    const auto found = std::find_if(fieldNames_.begin(), fieldNames_.end(),
                                    [&](const std::string& name) { return sameName(name, fieldName); });
    return found == fieldNames_.end() ? -1 : static_cast<int>(found - fieldNames_.begin());
}

ReportValue MemoryDataSource::fieldValue(int field) const {
    // A current row past the end, which setCurrentRow allows, or a field outside the list, such as
    // the -1 for an unknown name, gives empty text instead of failing.
    if (current_ >= rows_.size() || field < 0 || field >= static_cast<int>(fieldNames_.size())) {
        return ReportValue::text({});
    }
    return rows_[current_][field];
}

} // namespace kn::report
