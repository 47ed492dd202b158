/*
 * Checks ExportRunScope on a log store narrowed to 13 March 2004 under the tasks-by-project index.
 * Given an index, the scope suspends the table's views and switches to that index, and all three
 * records then come out by start time. When the scope ends, even through an exception, views
 * resume and the earlier index and one-day range return. Without an index it only suspends views
 * and leaves order and range as they were. taskOrder exports the single Task column through the
 * text writer, one CRLF-ended line per visible record, so the tests compare what is in view before
 * and after each scope.
 */
#include "export_test_data.h"
#include "reporter/export/export_run_scope.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kn::testing {
namespace {

using testing::hms;

// The record store restricted to one calendar day, as the calendar leaves it.
class AllRecordsScope : public ::testing::Test {
protected:
    // Records are inserted out of start-time order so that a start-time export visibly reorders
    // them.
    AllRecordsScope() {
        store.append(testing::logRecord(13, hms(9, 0, 0), 60, "Late day", 0, 1));
        store.append(testing::logRecord(12, hms(10, 0, 0), 60, "Second", 0, 2));
        store.append(testing::logRecord(12, hms(8, 0, 0), 60, "First", 0, 3));
        store.table().selectIndex(LogRecords::kTasksByProject);
        const std::vector<std::string> day = {"2004", "3", "13"};
        store.table().setRange(day, day);
    }
    std::string taskOrder() {
        const std::vector<ExportColumn> columns = {{"Name", "Task", true}};
        std::ostringstream out;
        // Rows are read through TableExportRows over the store's current index and range, so the
        // output shows what the scope left in place.
        writeTextExport(out, columns, TableExportRows(store.table(), columns), {"/", false, {}});
        return out.str();
    }

    bool calculationSwitch = true;
    LogRecords store{calculationSwitch};
};

TEST_F(AllRecordsScope, ExportsEveryRecordByStartTimeAndPutsOrderAndDayBack) {
    {
        const ExportRunScope scope(store.table(), LogRecords::kByTimeStart);
        // Views stay suspended for the scope's whole life.
        EXPECT_TRUE(store.table().viewsSuspended());
        EXPECT_EQ(taskOrder(), "First\r\nSecond\r\nLate day\r\n");
    }
    EXPECT_FALSE(store.table().viewsSuspended());
    EXPECT_EQ(store.table().currentIndex().name, LogRecords::kTasksByProject);
    EXPECT_EQ(taskOrder(), "Late day\r\n");
}

TEST_F(AllRecordsScope, AFailedExportStillPutsEverythingBack) {
    // The throw happens while the scope is alive, so its destructor must do the restoring during
    // unwinding.
    EXPECT_THROW(
        {
            const ExportRunScope scope(store.table(), LogRecords::kByTimeStart);
            throw ExportError("disk full");
        },
        ExportError);
    EXPECT_FALSE(store.table().viewsSuspended());
    EXPECT_EQ(store.table().currentIndex().name, LogRecords::kTasksByProject);
    EXPECT_EQ(taskOrder(), "Late day\r\n");
}

TEST_F(AllRecordsScope, ASelectedDataSetKeepsItsOrderAndRange) {
    {
        // Without an index the scope only suspends views.
        const ExportRunScope scope(store.table());
        EXPECT_TRUE(store.table().viewsSuspended());
    }
    EXPECT_FALSE(store.table().viewsSuspended());
    EXPECT_EQ(taskOrder(), "Late day\r\n");
}

} // namespace
} // namespace kn::testing
