#pragma once

#include "export_test_data.h"
#include "reporter/export/export_page.h"
#include "support/find_child.h"
#include "support/temp_folder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kn::testing {

// The main window's side of the page: a record store restricted to a calendar day, a totals
// set, and the grids' columns.
class FakeExportSources : public ExportSources {
public:
    FakeExportSources();
    table::Table& recordStore() override { return store.table(); }
    table::Table& totals() override { return totalsSet->table(); }
    table::Table& logGridData() override { return store.table(); }
    std::vector<ExportColumn> logGridColumns() override { return logColumns; }
    std::vector<ExportColumn> totalsGridColumns() override { return totalsColumns; }

    bool calculationSwitch = true;
    LogRecords store{calculationSwitch};
    std::unique_ptr<TasksTotal> totalsSet = makeTotals();
    std::vector<ExportColumn> logColumns = testing::logGridColumns();
    std::vector<ExportColumn> totalsColumns = calendarTotalsColumns();
};

// The page with services that record what it asks of the desktop.
class ExportPageTest : public ::testing::Test {
protected:
    ExportPageTest();

    void click(const char* name);
    void setText(const char* name, const QString& text);

    TempFolder folder;
    FakeExportSources sources;
    QStringList opened;
    QStringList warnings;
    std::vector<OpenFileRequest> requests;
    QString nextChosenFile;
    bool registered = true;
    std::unique_ptr<ExportPage> page;
};

} // namespace kn::testing
