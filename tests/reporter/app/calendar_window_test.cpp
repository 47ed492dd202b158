/*
 * Drives the main window's log calendar through the shared views fixture and checks what choosing
 * a day does: the caption in Label1 and the status header, the record store switched to its
 * start-time index on that day, the bold marks on days that have records, and the
 * tree-versus-calendar view mode. A day is chosen either by setSelectedDate followed by an
 * explicit LogCalendarClick or by keys on the calendar's inner item view, and both paths are
 * expected to end in the same state. The fixture's clock puts today at 13 March 2004.
 */
#include "views_window_fixture.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QTest>
#include <QTextCharFormat>

namespace kn::testing {
namespace {

using CalendarWindowTest = ViewsWindowTest;

// A day counts as marked only when the calendar's text format for that date has bold weight, so a
// date with no format of its own reads as not bold.
bool isBold(const QCalendarWidget* calendar, int year, int month, int day) {
    return calendar->dateTextFormat(QDate(year, month, day)).fontWeight() == QFont::Bold;
}

TEST_F(CalendarWindowTest, DayCaptionsFollowTheClock) {
    TForm1& form = open(clientsExample());
    struct Case {
        QDate day;
        QString caption;
    };
    // Only the 12th and the 13th get words; a day before yesterday and a day after today both fall
    // back to the dd.MM.yyyy form, so both sides of the pair are covered.
    const Case cases[] = {{QDate(2004, 3, 12), QStringLiteral("Yesterday")},
                          {QDate(2004, 3, 13), QStringLiteral("Today")},
                          {QDate(2004, 3, 11), QStringLiteral("11.03.2004")},
                          {QDate(2004, 3, 14), QStringLiteral("14.03.2004")}};
    for (const Case& c : cases) {
        // Each round selects the date and then calls the click handler itself, the same two steps
        // the other tests use to choose a day.
        child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(c.day);
        form.calendar().LogCalendarClick();
        EXPECT_EQ(child<QLabel>(form, "Label1")->text(), c.caption);
        EXPECT_EQ(form.statusLine().headerText(), c.caption);
    }
}

TEST_F(CalendarWindowTest, ClickShowsTheDayOfTheRecordStore) {
    TForm1& form = open(clientsExample());
    child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    // A click leaves the tree for calendar mode and swaps the store to its start-time index
    // holding only the 12th's three records, whose time Label2 sums.
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    const table::Table& store = form.LogRecordsStore->table();
    EXPECT_EQ(store.currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(store.recordCount(), 3U);
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("1:45:00"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 3"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel1")->text(),
              QStringLiteral(" Data for period from 12.03.2004 to 12.03.2004"));

    // A day without records: nothing shown, the period stays.
    child<QCalendarWidget>(form, "LogCalendar")->setSelectedDate(QDate(2004, 3, 1));
    form.calendar().LogCalendarClick();
    // The store is emptied rather than left on the previous day, and the total time and the record
    // count drop to zero with it.
    EXPECT_EQ(store.recordCount(), 0U);
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(child<QLabel>(form, "StatusPanel0")->text(), QStringLiteral(" Number of records: 0"));
    EXPECT_EQ(form.viewState().period, (Period{makeDate(2004, 3, 12), makeDate(2004, 3, 12)}));
}

TEST_F(CalendarWindowTest, BoldDaysCoverTheNeighbourMonthsAcrossTheYearEnd) {
    // Records sit on both sides of the 2004/2005 year end, plus a January and a March day of 2004,
    // so one page change tests both neighbour months and the year in the date key.
    TForm1& form = open({{2004, 11, 30, 0, 10, "A", "t"},
                         {2004, 12, 24, 0, 10, "A", "t"},
                         {2005, 1, 3, 0, 10, "A", "t"},
                         {2004, 1, 5, 0, 10, "A", "t"},
                         {2004, 3, 12, 0, 10, "A", "t"}});
    QCalendarWidget* calendar = child<QCalendarWidget>(form, "LogCalendar");
    EXPECT_TRUE(isBold(calendar, 2004, 3, 12)); // the page of "today" after start-up
    EXPECT_FALSE(isBold(calendar, 2004, 3, 13));

    // The calendar's day stays shown while other months are looked at.
    form.calendar().setSelectedDay(makeDate(2004, 3, 12));
    form.calendar().LogCalendarClick();
    // Turning to December 2004 marks its own day and also those of November and of January 2005,
    // the months shown at the page edges.
    calendar->setCurrentPage(2004, 12);
    EXPECT_TRUE(isBold(calendar, 2004, 11, 30));
    EXPECT_TRUE(isBold(calendar, 2004, 12, 24));
    EXPECT_TRUE(isBold(calendar, 2005, 1, 3));
    EXPECT_FALSE(isBold(calendar, 2004, 3, 12)); // the former page's days are forgotten
    // Paging only changes the marks: the store keeps the one record of the chosen 12th under its
    // start-time index.
    EXPECT_EQ(form.LogRecordsStore->table().currentIndex().name, LogRecords::kByTimeStart);
    EXPECT_EQ(form.LogRecordsStore->table().recordCount(), 1U);

    calendar->setCurrentPage(2004, 1);
    EXPECT_TRUE(isBold(calendar, 2004, 1, 5));
    // The marks go by full date: 3 January 2005 does not mark 3 January 2004, and 24 December 2004
    // does not mark 24 December 2003.
    EXPECT_FALSE(isBold(calendar, 2005, 1, 3));
    EXPECT_FALSE(isBold(calendar, 2003, 12, 24));
}

TEST_F(CalendarWindowTest, KeyboardChoosesADayAsAClickDoes) {
    TForm1& form = open(clientsExample());
    ASSERT_EQ(form.viewState().logViewMode, LogViewMode::Tree);
    QCalendarWidget* calendar = child<QCalendarWidget>(form, "LogCalendar");
    // Key presses are sent to the calendar's inner item view, where the day grid takes them.
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);

    QTest::keyClick(days, Qt::Key_Left); // from today, the 13th, to the 12th
    EXPECT_EQ(calendar->selectedDate(), QDate(2004, 3, 12));
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Yesterday"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("1:45:00"));
    EXPECT_EQ(form.LogRecordsStore->table().recordCount(), 3U);

    // Enter on the chosen day shows it again, as a click on it would.
    form.dataTree().CustomLogTreeEnter();
    ASSERT_EQ(form.viewState().logViewMode, LogViewMode::Tree);
    // Return on the day already selected does not change the date, so this checks that the key
    // itself reruns the day choice after Enter on the tree had switched to tree mode.
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::CalendarDay);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Yesterday"));
}

} // namespace
} // namespace kn::testing
