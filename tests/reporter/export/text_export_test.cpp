/*
 * Checks the plain-text export. writeTextExport turns the visible columns of an ExportRows source
 * into delimiter-separated lines that end in CR LF, and writeTextExportFile does the same into a
 * file that it replaces only when the export succeeds. The exportText helper wraps a table in
 * TableExportRows and returns the output as a string. The TotalsExport and LogExport fixtures
 * supply calendar totals and log records together with their grid columns. ValueTextWriter is
 * tested on its own for how numbers, times of day, durations and dates become text under a
 * ClockFormat and a ColumnRole. Further cases run the export under several C library locales, aim
 * it at paths that cannot be written, and cancel it through the progress callback.
 */
#include "export_test_data.h"
#include "reporter/export/export_progress.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "support/scoped_locale.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kn::testing {
namespace {

using testing::appendTotal;
using testing::hms;

// Builds the row source anew on each call, so a test may change the table or the columns between
// two calls and see the change in the output. The default options give a tab delimiter with titles
// on, as the first test shows.
std::string exportText(const table::Table& table, const std::vector<ExportColumn>& columns,
                       const TextExportOptions& options = {}) {
    const TableExportRows rows(table, columns);
    std::ostringstream out;
    writeTextExport(out, columns, rows, options);
    return out.str();
}

class TotalsExport : public ::testing::Test {
protected:
    // Two totals: 1 h 30 min at rate 7, and 7 min 3 s at rate 1234.567, which gives the rounding
    // case 1234.57.
    TotalsExport() {
        appendTotal(*totals, "Clients\\Acme", "Design", hms(1, 30, 0), 7);
        appendTotal(*totals, "Internal", "Mail", hms(0, 7, 3), 1234.567);
    }
    std::unique_ptr<TasksTotal> totals = testing::makeTotals();
    std::vector<ExportColumn> columns = testing::calendarTotalsColumns();
};

TEST_F(TotalsExport, DefaultsWriteTitlesWithTrailingTabAndRecordsWithout) {
    // The title line ends with a tab after Rate, record lines end right after their last value,
    // and every line ends in CR LF.
    EXPECT_EQ(exportText(totals->table(), columns), "Project\tTask\tSpent time\tRate\t\r\n"
                                                    "Clients\\Acme\tDesign\t1:30:00\t7.00\r\n"
                                                    "Internal\tMail\t0:07:03\t1234.57\r\n");
}

TEST_F(TotalsExport, EmptyCustomDelimiterRunsTheValuesTogether) {
    TextExportOptions options;
    // With an empty delimiter, even the title line gets no trailing character, so each line is
    // just its values run together.
    options.delimiter = "";
    EXPECT_EQ(exportText(totals->table(), columns, options), "ProjectTaskSpent timeRate\r\n"
                                                             "Clients\\AcmeDesign1:30:007.00\r\n"
                                                             "InternalMail0:07:031234.57\r\n");
}

TEST_F(TotalsExport, TitlesOffStartsWithTheFirstRecord) {
    TextExportOptions options;
    options.titles = false;
    options.delimiter = "~";
    EXPECT_EQ(exportText(totals->table(), columns, options), "Clients\\Acme~Design~1:30:00~7.00\r\n"
                                                             "Internal~Mail~0:07:03~1234.57\r\n");
}

TEST_F(TotalsExport, EmptyDataSetWritesOnlyTheTitleLineOrNothing) {
    totals->table().clear();
    EXPECT_EQ(exportText(totals->table(), columns), "Project\tTask\tSpent time\tRate\t\r\n");
    TextExportOptions options;
    options.titles = false;
    EXPECT_EQ(exportText(totals->table(), columns, options), "");
}

TEST_F(TotalsExport, HiddenLastColumnEndsEveryRecordLineWithTheDelimiter) {
    // Hiding Rate drops its title and its values, yet the title line and every record line then
    // end with a tab after Spent time.
    columns.back().visible = false;
    EXPECT_EQ(exportText(totals->table(), columns), "Project\tTask\tSpent time\t\r\n"
                                                    "Clients\\Acme\tDesign\t1:30:00\t\r\n"
                                                    "Internal\tMail\t0:07:03\t\r\n");
}

TEST_F(TotalsExport, DurationsKeepTheirFullHours) {
    totals->table().clear();
    // Spent times of 25 h and 123:04:05 keep their full hours instead of wrapping at a day, and a
    // negative rate of -12.5 is shown as -12.50.
    appendTotal(*totals, "Internal", "Week", hms(25, 0, 0), 0);
    appendTotal(*totals, "Internal", "Month", hms(123, 4, 5), -12.5);
    EXPECT_EQ(exportText(totals->table(), columns), "Project\tTask\tSpent time\tRate\t\r\n"
                                                    "Internal\tWeek\t25:00:00\t0.00\r\n"
                                                    "Internal\tMonth\t123:04:05\t-12.50\r\n");
}

TEST_F(TotalsExport, EmptyFieldsGiveEmptyTextsAndTheExportGoesOn) {
    // Sets only the field behind the Task column and posts the row after the two totals, so it
    // comes out last with empty Project, Spent time and Rate.
    table::MutableRowView row = totals->table().append();
    row.setText(totals->table().fieldId("Name"), "Nothing known");
    totals->table().post();
    const std::string text = exportText(totals->table(), columns);
    EXPECT_TRUE(text.ends_with("Internal\tMail\t0:07:03\t1234.57\r\n\tNothing known\t\t\r\n")) << text;
}

TEST_F(TotalsExport, DelimitersAndLineBreaksInsideValuesAreWrittenUnchanged) {
    totals->table().clear();
    // Nothing is quoted or escaped. The tab inside the project and the CR LF inside the task go
    // out as they are, so this output line holds more tabs and line breaks than the record has
    // fields.
    appendTotal(*totals, "A\tB", "x\r\ny", hms(0, 0, 1), 1);
    EXPECT_EQ(exportText(totals->table(), columns),
              "Project\tTask\tSpent time\tRate\t\r\nA\tB\tx\r\ny\t0:00:01\t1.00\r\n");
}

// The log grid's records with their dates and times of day in both clocks.
class LogExport : public ::testing::Test {
protected:
    LogExport() {
        // The start 13:05:09 plus the spent 0:07:03 gives the end time 13:12:12. The second record
        // starts at midnight and lasts one minute.
        store.append(testing::logRecord(12, hms(13, 5, 9), 7 * 60 + 3, "Design", 3600, 1));
        store.append(testing::logRecord(13, hms(0, 0, 0), 60, "Night", 0, 2));
        store.table().selectIndex(LogRecords::kByTimeStart);
    }
    // Declared before store so that it is initialised before store's constructor receives it;
    // members are initialised in declaration order.
    bool calculationSwitch = true;
    LogRecords store{calculationSwitch};
};

TEST_F(LogExport, TimesOfDayFollowTheChosenClock) {
    TextExportOptions options;
    options.titles = false;
    // The second and third entries are the morning and afternoon marks, as the 12 h output below
    // shows. The 24 h clock does not use them.
    options.values.locale = {"dd.MM.yyyy", "vorm.", "nachm."};
    const auto columns = testing::logGridColumns();
    EXPECT_EQ(exportText(store.table(), columns, options),
              "12.03.2004\t13:05:09\t13:12:12\t0:07:03\tDesign\tClients\\Acme\t4.23\r\n"
              "13.03.2004\t0:00:00\t0:01:00\t0:01:00\tNight\tClients\\Acme\t0.00\r\n");
    // In 12 h, 13:05:09 becomes 1:05:09 with the afternoon mark, and midnight becomes 12:00:00
    // with the morning mark. Spent time is a duration and stays 0:07:03.
    options.values.clock = ClockFormat::H12;
    EXPECT_EQ(exportText(store.table(), columns, options),
              "12.03.2004\t1:05:09 nachm.\t1:12:12 nachm.\t0:07:03\tDesign\tClients\\Acme\t4.23\r\n"
              "13.03.2004\t12:00:00 vorm.\t12:01:00 vorm.\t0:01:00\tNight\tClients\\Acme\t0.00\r\n");
}

TEST(ValueTexts, NumbersAndTimes) {
    struct Case {
        const char* name;
        ExportValue value;
        ColumnRole role;
        ClockFormat clock;
        const char* text;
    };
    using T = ExportValue::Type;
    // Time values are milliseconds: 47109000 = 13 × 3600000 + 5 × 60000 + 9 × 1000, and the 999
    // extra ms are cut rather than rounded. Date values are day counts. Money shows two decimals
    // with no grouping, and -0.001 rounds to 0.00 without its sign. A Duration ignores the clock,
    // even under H12.
    const Case cases[] = {
        {"rate 7", {T::Number, {}, 7}, ColumnRole::Money, ClockFormat::H24, "7.00"},
        {"rate 1234.567", {T::Number, {}, 1234.567}, ColumnRole::Money, ClockFormat::H24, "1234.57"},
        {"rate 12.5", {T::Number, {}, 12.5}, ColumnRole::Money, ClockFormat::H24, "12.50"},
        {"half a cent, as the grids show it", {T::Number, {}, 0.125}, ColumnRole::Money, ClockFormat::H24, "0.12"},
        {"big rate, no grouping", {T::Number, {}, 1234567.891}, ColumnRole::Money, ClockFormat::H24, "1234567.89"},
        {"negative rate", {T::Number, {}, -0.5}, ColumnRole::Money, ClockFormat::H24, "-0.50"},
        {"tiny negative rate", {T::Number, {}, -0.001}, ColumnRole::Money, ClockFormat::H24, "0.00"},
        {"noon in 12 h", {T::Time, {}, 12 * 3600000.0}, ColumnRole::TimeOfDay, ClockFormat::H12, "12:00:00 PM"},
        {"13:05:09 in 12 h", {T::Time, {}, 47109000}, ColumnRole::TimeOfDay, ClockFormat::H12, "1:05:09 PM"},
        {"13:05:09 in 24 h", {T::Time, {}, 47109000}, ColumnRole::TimeOfDay, ClockFormat::H24, "13:05:09"},
        {"milliseconds dropped", {T::Time, {}, 47109999}, ColumnRole::TimeOfDay, ClockFormat::H24, "13:05:09"},
        {"0:07:03", {T::Time, {}, 423000}, ColumnRole::Duration, ClockFormat::H12, "0:07:03"},
        {"25 hours", {T::Time, {}, 90000000}, ColumnRole::Duration, ClockFormat::H24, "25:00:00"},
        {"whole number", {T::Number, {}, 3600}, ColumnRole::Plain, ClockFormat::H24, "3600"},
        {"fraction", {T::Number, {}, 1.25}, ColumnRole::Plain, ClockFormat::H24, "1.25"},
        {"date", {T::Date, {}, 38058}, ColumnRole::Plain, ClockFormat::H24, "12.03.2004"},
        {"day zero", {T::Date, {}, 0}, ColumnRole::Plain, ClockFormat::H24, "30.12.1899"},
        {"empty", {}, ColumnRole::Money, ClockFormat::H24, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        // Makes a fresh writer per case with that case's clock and default locale settings. text
        // starts empty, so it ends up holding only this value's text.
        ValueTextWriter({c.clock, {}}).append(text, c.value, c.role);
        EXPECT_EQ(text, c.text) << c.name;
    }
}

// The export writes the same bytes under whatever C library locale the desktop session sets.
class ExportUnderLocale : public TotalsExport, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportUnderLocale, WritesTheSameBytes) {
    // Sets the locale for this scope only. Where the system lacks it, the case is skipped rather
    // than failed.
    const ScopedLocale locale(GetParam());
    if (!locale.installed()) {
        GTEST_SKIP() << locale.missingNote();
    }
    EXPECT_EQ(exportText(totals->table(), columns), "Project\tTask\tSpent time\tRate\t\r\n"
                                                    "Clients\\Acme\tDesign\t1:30:00\t7.00\r\n"
                                                    "Internal\tMail\t0:07:03\t1234.57\r\n");
    std::string text;
    // The decimal point must stay a point whatever separator the installed locale uses.
    ValueTextWriter({ClockFormat::H24, {}}).append(text, {ExportValue::Type::Number, {}, 1234.25}, ColumnRole::Plain);
    EXPECT_EQ(text, "1234.25");
}

INSTANTIATE_TEST_SUITE_P(Locales, ExportUnderLocale, ::testing::ValuesIn(kNumberTestLocales),
                         [](const auto& info) { return localeTestName(info.param); });

// A source that fails after its first row, like a table that breaks half way.
TEST(TextExportFile, UnwritableTargetsAreReportedAsInputOutputErrors) {
    const testing::TempFolder folder;
    // Four targets that cannot be written: a path under a plain file, the empty path, a path in a
    // folder that does not exist, and the folder itself.
    const auto notAFolder = folder.path() / "plain";
    std::ofstream(notAFolder) << "x";
    auto totals = testing::makeTotals();
    const auto columns = testing::calendarTotalsColumns();
    const TableExportRows rows(totals->table(), columns);
    for (const std::filesystem::path& path :
         {notAFolder / "report.txt", std::filesystem::path(), folder.path() / "missing" / "r.txt", folder.path()}) {
        try {
            writeTextExportFile(path, columns, rows, {});
            ADD_FAILURE() << "no error for " << path;
        } catch (const ExportError& error) {
            // Only the prefix is fixed. The rest is the system's reason, which differs from case
            // to case.
            EXPECT_TRUE(std::string(error.what()).starts_with("Cannot write \"" + path.string() + "\": "))
                << error.what();
        }
    }
    // The failed write under notAFolder must leave that plain file as it was.
    EXPECT_EQ(testing::readFile(notAFolder), "x");
}

// The text writer tells how many records it has written now and then, and stops on the word with
// ExportCancelled, the earlier file kept and no temporary file left.
TEST(TextExportProgress, ProgressIsToldAndACancelKeepsTheEarlierFile) {
    const TempFolder folder;
    const auto target = folder.path() / "report.txt";
    // 5000 rows, enough for the writer to report progress several times.
    const CountingRows many(5000);
    const std::vector<ExportColumn> columns = {{"Value", "Value", true}};
    std::vector<std::size_t> told;
    // The callback gets the count written so far and the total, and returns true to let the export
    // go on.
    writeTextExportFile(target, columns, many, {}, [&](std::size_t written, std::size_t total) {
        EXPECT_EQ(total, 5000u);
        told.push_back(written);
        return true;
    });
    // There must be more than two reports, they must never go back, and the last one must equal
    // the total.
    EXPECT_GT(told.size(), 2u);
    EXPECT_TRUE(std::ranges::is_sorted(told));
    EXPECT_EQ(told.empty() ? 0 : told.back(), 5000u);

    writeFile(target, "earlier");
    // Returning false from the callback stops the export, and the type that reaches the caller
    // must be ExportCancelled.
    EXPECT_THROW(writeTextExportFile(target, columns, many, {}, [](std::size_t, std::size_t) { return false; }),
                 ExportCancelled);
    EXPECT_EQ(readFile(target), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace kn::testing
