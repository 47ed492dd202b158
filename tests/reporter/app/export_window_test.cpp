/*
 * Checks the Data Export page of the main window: what a text export writes for the current tree
 * node, and that exporting every record leaves the calendar day's store and view as they were.
 */
#include "support/file_bytes.h"
#include "views_window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <sstream>

namespace kn::testing {
namespace {

// The "Data Export" page as the main window feeds it.
class ExportWindowTest : public ViewsWindowTest {
protected:
    // Exports to a file in the temporary folder without opening it; returns what was written.
    std::string runExport() {
        // The file lands in the fixture's temporary folder, and the open-after-export box is
        // cleared so the click only writes the file before it is read back.
        const std::filesystem::path file = folder_.path() / "export.txt";
        child<QLineEdit>(*form_, "ExportTextFilePath")->setText(QString::fromStdString(file.string()));
        child<QCheckBox>(*form_, "ExportTextOpen")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(*form_, "RunExport"), Qt::LeftButton);
        return readFile(file);
    }
};

TEST_F(ExportWindowTest, DefaultExportWritesTheTotalsOfTheRootAsTheGridShowsThem) {
    open({{2003, 5, 2, 9 * 60, 60, "Acme", "Design", 1000},
          {2004, 1, 10, 9 * 60, 90, "Acme", "Design", 2000},
          {2004, 2, 11, 9 * 60, 30, "Beta", "Support", 3000}});
    select({});
    // Fields are tab-separated, the title row ends with an extra tab and lines end with CRLF; the
    // two 2004 records of 90 and 30 minutes sum to 2:00:00 on one year row.
    EXPECT_EQ(runExport(), "Year\tSpent time\tRate\t\r\n"
                           "2003\t1:00:00\t10.00\r\n"
                           "2004\t2:00:00\t45.00\r\n");
}

TEST_F(ExportWindowTest, AllLogRecordsGivesTheCalendarDayItsRangeBack) {
    TForm1& form = open(clientsExample());
    child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    child<QRadioButton>(form, "ExportAllRecords")->click();
    child<QCheckBox>(form, "InsertTitles")->setChecked(false);

    const std::string text = runExport();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    const table::Table& store = form.LogRecordsStore->table();
    // Exporting all records must hand the store back unsuspended, on its start-time index and with
    // the 12th's three records, so calendar mode keeps showing the day.
    EXPECT_FALSE(store.viewsSuspended());
    EXPECT_EQ(store.currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(store.recordCount(), 3U);
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Yesterday"));
}

} // namespace
} // namespace kn::testing
