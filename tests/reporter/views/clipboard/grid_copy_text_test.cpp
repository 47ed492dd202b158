/*
 * Tests how grid values become clipboard text. A GridCopyRules pair holds a column rule and a row
 * rule that decide, from a field name and a caption, whether a value counts as a time; the log
 * grid and the totals grid get different pairs. copyValueText formats one field of a row, and
 * copyRowText joins the listed columns of the current row using the row rule.
 */
#include "reporter/views/clipboard/grid_copy_text.h"
#include "reporter/views/support/view_test_records.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::Rec;

TEST(CopyTimeRule, TheTwoGridsDecideDifferently) {
    struct Case {
        const char* field;
        const char* caption;
        bool logColumn, logRow, totals;
    };
    // By these cases the log column rule also accepts any caption holding "time" in any letter
    // case. The log row rule goes by the field name alone, so Timer with the caption Rate still
    // counts. The totals rules accept only the exact name TotalTime, not TotalTimeS.
    const Case cases[] = {
        {"TimeStart", "Start time", true, true, false},
        {"TimeDelta", "Spent time", true, true, false},
        {"RecordDate", "Date", false, false, false},
        {"Name", "Overtime", true, false, false}, // a title holding "time" is enough for a column
        {"Name", "TIME", true, false, false},
        {"TotalTime", "Spent time", true, false, true},
        {"TotalTimeS", "Spent time", true, false, false},
        {"Timer", "Rate", false, true, false},
    };
    const GridCopyRules log = logGridCopyRules();
    const GridCopyRules totals = totalsGridCopyRules();
    for (const Case& c : cases) {
        // The field name labels a failing case; Name appears twice, so a failure there may come
        // from either of its two captions.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(log.column.matches(c.field, c.caption), c.logColumn);
        EXPECT_EQ(log.row.matches(c.field, c.caption), c.logRow);
        EXPECT_EQ(totals.column.matches(c.field, c.caption), c.totals);
        EXPECT_EQ(totals.row.matches(c.field, c.caption), c.totals);
    }
}

// Members are built in declaration order: store takes calculation, and f refers into store, so
// each must stay declared after what it uses.
struct CopyText : ::testing::Test {
    bool calculation = true;
    LogRecords store{calculation};
    LocaleFormats formats;
    const LogRecords::Fields& f = store.fields();

    CopyText() {
        // The short date format is set before the table receives the formats, so RecordDate copies
        // as 07.03.2004.
        formats.shortDate = "dd.MM.yyyy";
        store.table().setLocaleFormats(formats);
        // 9:05 for 90 minutes at 25.00 an hour: 37.5 earned.
        testing::fill(store, {{2004, 3, 7, 9 * 60 + 5, 90, "Garden\\Shed", "Paint", 2500},
                              {2004, 3, 7, 11 * 60, 60, "Garden", "Dig", 1250}});
        // Rows are read in time-start order, so first() is the 9:05 record and next() is the 11:00
        // one.
        store.table().selectIndex(LogRecords::kByTimeStart);
        store.table().first();
    }
};

TEST_F(CopyText, PlainValuesAndTimes) {
    const table::RowView row = store.table().current();
    // Asked for as a time, start time and spent time come out as H:MM:SS with unpadded hours: 9:05
    // and 90 minutes become 9:05:00 and 1:30:00.
    EXPECT_EQ(copyValueText(row, f.TimeStart, true, formats), "9:05:00");
    EXPECT_EQ(copyValueText(row, f.TimeDelta, true, formats), "1:30:00");
    // dRate is the amount earned: 1.5 hours at 25.00 gives 37.5 with no trailing zero, while Rate
    // gives the stored 2500 unchanged.
    EXPECT_EQ(copyValueText(row, f.dRate, false, formats), "37.5"); // not the grid's 37.50
    EXPECT_EQ(copyValueText(row, f.Rate, false, formats), "2500");
    EXPECT_EQ(copyValueText(row, f.Name, false, formats), "Paint");
    EXPECT_EQ(copyValueText(row, f.RecordDate, false, formats), "07.03.2004");
    // A time asked for on a field without a time stays plain.
    EXPECT_EQ(copyValueText(row, f.Name, true, formats), "Paint");
    store.table().next();
    // The second record is one hour at 12.50, so it earns 12.5.
    EXPECT_EQ(copyValueText(store.table().current(), f.dRate, false, formats), "12.5");
}

TEST_F(CopyText, NullGivesEmptyText) {
    LogRecord blank = testing::makeRecord({2004, 3, 8, 0, 0, "", ""}, 9);
    // Clearing the start time leaves TimeStart null; id 9 keeps this record apart from the two
    // fill records.
    blank.timeStart.reset();
    store.append(blank);
    store.table().last();
    // A null value copies as an empty string even when a time is asked for.
    EXPECT_EQ(copyValueText(store.table().current(), f.TimeStart, true, formats), "");
}

TEST_F(CopyText, RowEndsEveryValueWithATab) {
    const std::vector<CopyColumn> columns = {
        {f.RecordDate, "Date"}, {f.TimeStart, "Start time"}, {f.TimeEnd, "End time"}, {f.TimeDelta, "Spent time"},
        {f.Name, "Task"},       {f.Project, "Project"},      {f.dRate, "Rate"}};
    // Every value, the last one included, is followed by a tab. The end time 10:35:00 is 9:05 plus
    // 1:30, and the backslash in the project stays a single character.
    EXPECT_EQ(copyRowText(store.table().current(), columns, logGridCopyRules().row, formats),
              "07.03.2004\t9:05:00\t10:35:00\t1:30:00\tPaint\tGarden\\Shed\t37.5\t");
    // With no columns there is no value to follow with a tab, so the text is empty.
    EXPECT_EQ(copyRowText(store.table().current(), {}, logGridCopyRules().row, formats), "");
}

} // namespace
} // namespace kn::testing
