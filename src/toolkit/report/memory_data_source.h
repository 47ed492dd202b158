/*
 * Declares an in-memory data source. Its rows are added one at a time before a report runs, each
 * holding one value per field, in the order of the field names given at construction.
 */
#pragma once

#include "toolkit/report/data_source.h"

#include <string>
#include <vector>

namespace kn::report {

// Rows held in memory; for tests, samples and benchmarks.
class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataSource(std::string name, std::vector<std::string> fieldNames);

    void addRow(std::vector<ReportValue> values);

    std::string_view name() const override { return name_; }
    int fieldIndex(std::string_view fieldName) const override;
    std::size_t rowCount() const override { return rows_.size(); }
    // No bounds check here; fieldValue treats an out-of-range row as empty.
    void setCurrentRow(std::size_t row) override { current_ = row; }
    ReportValue fieldValue(int field) const override;
    std::size_t currentRow() const { return current_; }

private:
    std::string name_;
    std::vector<std::string> fieldNames_;
    std::vector<std::vector<ReportValue>> rows_;
    // Starts at the first row; currentRow exposes it outside the interface.
    std::size_t current_ = 0;
};

} // namespace kn::report
