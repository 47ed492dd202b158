/*
 * Drives record editing on the real main window over a program folder of day files written in
 * SetUp. It covers edits, inserts and deletes from the grid's popup menu, deletes of whole tree
 * nodes, and Undo, checking the day files on disk, both record sets and the grid row left current.
 * ModalSteps handles dialogs and message boxes by running one scripted step for each newly active
 * modal window and keeping the texts of message boxes, so a test builds its steps before
 * triggering the action that opens them. The refusal cases are a comma rate, dates of the
 * compaction age, days outside the load range, today's records while a process holds
 * "KestrinMutex", and forbidden characters. After a change, expectCombinedLogFresh reruns a
 * consolidation and requires orvtotal.xml to stay byte for byte the same.
 */
#include "platform/ini_file.h"
#include "platform/named_mutex.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/loading_test_support.h"
#include "reporter/logstore/record_editor_rules.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "support/file_bytes.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"
#include "support/mutex_holder.h"
#include "support/temp_folder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kn::testing {
namespace {

using testing::child;
namespace msg = editor_messages;

// Acts on the modal windows as they open, one step per window, in order; remembers the text of
// every message box met.
class ModalSteps {
public:
    using Step = std::function<void(QWidget*)>;
    // Arming in the constructor makes the steps live before the menu action that opens the first
    // window.
    explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) { arm(); }
    QStringList texts;
    // True once every step has run. Tests check it to catch a window that never opened.
    bool finished() const { return next_ == steps_.size(); }

private:
    void arm() {
        // guard_ is the timer's context object, so a pending tick is dropped once the ModalSteps
        // is destroyed, and a finished scope stops polling.
        QTimer::singleShot(5, &guard_, [this] {
            arm(); // first: a step may open a nested modal loop
            poll();
        });
    }
    // A step runs only on a modal window different from the last one acted on. In the comma-rate
    // test, step one clicks OK in the edit dialog and a message box opens, which is a new window,
    // so step two runs on it. When the box closes the dialog is active again and differs from
    // last_, which was the box, so step three runs on the same dialog.
    void poll() {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr) {
            last_ = nullptr;
            return;
        }
        // Once the steps are used up, further modal windows are left alone.
        if (top == last_ || next_ >= steps_.size()) {
            return;
        }
        last_ = top;
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            texts << box->text();
        }
        // next_ is advanced before the step runs, because the step may open a nested modal window
        // whose poll must take the following step.
        const Step step = steps_[next_++];
        step(top);
    }

    QObject guard_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QWidget* last_ = nullptr;
};

// For message boxes only: clicks their OK button.
ModalSteps::Step pressOk() {
    return [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); };
}
ModalSteps::Step answer(QMessageBox::StandardButton button) {
    return [button](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(button)->click(); };
}
// Wraps a step that works on the active window itself, usually the record dialog.
ModalSteps::Step inDialog(std::function<void(QWidget&)> act) {
    return [act](QWidget* w) { act(*w); };
}
// The dialog's fields and buttons are found by object name: Rate, RecordDate, ButOK and ButCancel.
void setRate(QWidget& dialog, const char* text) {
    child<QLineEdit>(dialog, "Rate")->setText(QString::fromLatin1(text));
}
// Converts the test's Date through Ymd into the QDate the date edit takes.
void setDate(QWidget& dialog, Date day) {
    const Ymd ymd = toYmd(day);
    child<QDateEdit>(dialog, "RecordDate")->setDate(QDate(ymd.year, ymd.month, ymd.day));
}
void clickOk(QWidget& dialog) {
    child<QPushButton>(dialog, "ButOK")->click();
}
void clickCancel(QWidget& dialog) {
    child<QPushButton>(dialog, "ButCancel")->click();
}

const Date kToday = makeDate(2004, 3, 13);
const Date kMarch7 = makeDate(2004, 3, 7);
const Date kMarch8 = makeDate(2004, 3, 8);
const Date kFeb1 = makeDate(2004, 2, 1); // older than the compaction age

// Builds one day-file record. The delta is always 1:00:00 whatever start and end are given, and
// the date parts are plain numbers, so March is "3".
Line line(Date day, const char* start, const char* end, const char* project, const char* task, const char* id) {
    const Ymd ymd = toYmd(day);
    Line l;
    l.year = std::to_string(ymd.year);
    l.month = std::to_string(ymd.month);
    l.day = std::to_string(ymd.day);
    l.timeStart = start;
    l.timeEnd = end;
    l.timeDelta = "1:00:00";
    l.project = project;
    l.name = task;
    l.taskId = id;
    return l;
}

// A program folder with day files, loaded by the real main window as the start-up does, with a
// runtime folder of its own for the named mutexes.
class RecordEditingWindowTest : public ::testing::Test {
protected:
    // Five records in four day files: 11 and 12 on 7 March, 21 on 8 March, 31 today and 41 and 42
    // on 1 February. XDG_RUNTIME_DIR is set before anything else, so every mutex the test touches
    // lives in runtime_.
    void SetUp() override {
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        writeDay(kMarch7, {line(kMarch7, "9:00:00", "10:00:00", "Garden", "Paint", "11"),
                           line(kMarch7, "11:00:00", "12:00:00", "Office", "Mail", "12")});
        writeDay(kMarch8, {line(kMarch8, "8:00:00", "9:00:00", "Office", "Call", "21")});
        writeDay(kToday, {line(kToday, "7:00:00", "8:00:00", "Garden", "Weed", "31")});
        writeDay(kFeb1, {line(kFeb1, "7:00:00", "8:00:00", "Garden", "Paint", "41"),
                         line(kFeb1, "9:00:00", "10:00:00", "Garden", "Paint", "42")});
    }
    // Releases the form and the mutex holder while XDG_RUNTIME_DIR still points at runtime_.
    void TearDown() override {
        form_.reset();
        tracker_.reset();
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Replaces the whole day file with the concatenated record texts. A test may call it before
    // open() to overwrite a day written in SetUp.
    void writeDay(Date day, std::initializer_list<Line> lines) {
        std::string bytes;
        for (const Line& l : lines) {
            bytes += l.text();
        }
        writeFile(dayFilePath(log_, day), bytes);
    }
    std::string dayFile(Date day) const { return readFile(dayFilePath(log_, day)); }
    // A plain text search for the TaskId element, e.g. "<TaskId>11</TaskId>".
    bool holds(Date day, const std::string& id) const {
        return dayFile(day).find("<TaskId>" + id + "</TaskId>") != std::string::npos;
    }

    // Builds the form as start-up does and requires initForm1 to return more than zero.
    TForm1& open() {
        form_ = std::make_unique<TForm1>(startup_, folder_.path(), clock_, LocaleFormats{"dd.MM.yyyy"});
        EXPECT_GT(form_->initForm1(), 0);
        return *form_;
    }

    QTreeView& tree() const { return *child<QTreeView>(*form_, "CustomLogTree"); }
    // Starts at the first top-level item, not the invisible root, and each caption picks the first
    // child with that text. An unmatched caption yields an invalid index, and node({}) is that
    // first top-level item itself.
    QModelIndex node(const std::vector<std::string>& captions) const {
        const QAbstractItemModel* model = tree().model();
        QModelIndex at = model->index(0, 0);
        for (const std::string& caption : captions) {
            QModelIndex next;
            for (int row = 0; row < model->rowCount(at) && !next.isValid(); ++row) {
                if (model->index(row, 0, at).data().toString() == QString::fromStdString(caption)) {
                    next = model->index(row, 0, at);
                }
            }
            at = next;
        }
        return at;
    }
    void selectNode(const std::vector<std::string>& captions) {
        const QModelIndex index = node(captions);
        ASSERT_TRUE(index.isValid()) << captions.size() << " levels down";
        tree().setCurrentIndex(index);
    }
    // Selects the day and then calls the click handler directly, as a user's click would, so the
    // grid shows that day's records.
    void showDay(Date day) {
        form_->calendar().setSelectedDay(day);
        form_->calendar().LogCalendarClick();
    }

    QTableView& grid() const { return *child<QTableView>(*form_, "DBGrid1"); }
    // The grid's row showing the record with this id; fails when none.
    void selectGridRow(const std::string& id) {
        // p counts visible positions and visibleRow maps each one to a storage row. The grid's
        // model index uses p, the position on screen.
        table::Table& shown = gridTable();
        const table::FieldId taskId = shown.fieldId("TaskId");
        for (std::size_t p = 0; p < shown.recordCount(); ++p) {
            if (shown.row(shown.visibleRow(p)).asText(taskId) == id) {
                grid().setCurrentIndex(grid().model()->index(static_cast<int>(p), 0));
                ASSERT_EQ(currentGridId(), id);
                return;
            }
        }
        FAIL() << "no row " << id;
    }
    // In Tree mode the grid shows the display log's table, and in the other modes the record
    // store's table.
    table::Table& gridTable() const {
        return form_->viewState().logViewMode == LogViewMode::Tree ? form_->displayLog->table()
                                                                   : form_->LogRecordsStore->table();
    }
    // Returns an empty id when the shown table has no current row.
    std::string currentGridId() const {
        const table::Table& shown = gridTable();
        if (shown.currentRow() == table::kNoRow) {
            return {};
        }
        return std::string(shown.current().asText(shown.fieldId("TaskId")));
    }
    // Finds the item by caption in the grid's DBGridPopup menu. trigger() runs synchronously, so
    // any modal window it opens is handled by ModalSteps within this call.
    void gridMenu(const char* text) {
        for (QAction* action : child<QMenu>(grid(), "DBGridPopup")->actions()) {
            if (action->text() == QString::fromLatin1(text)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no menu item " << text;
    }
    // Delete1 is the tree's delete action, which works on the selected node.
    void treeDelete() { child<QAction>(*form_, "Delete1")->trigger(); }

    // The combined log file is what a fresh consolidation writes.
    void expectCombinedLogFresh() {
        // Rereads the settings and reruns Consolidation with the same clock. Any change to
        // orvtotal.xml means the edit left the combined file different from what a consolidation
        // makes.
        const std::string after = readFile(folder_.path() / "orvtotal.xml");
        RecordingObserver observer;
        LoadingFeedback feedback(observer);
        const IniFile settings(folder_.path() / "kestrin.ini");
        Consolidation(folder_.path(), settings, clock_, feedback).run();
        EXPECT_EQ(readFile(folder_.path() / "orvtotal.xml"), after);
    }

    // A stand-in tracker: a process that holds "KestrinMutex" until the test ends.
    void startTracker() { tracker_ = std::make_unique<MutexHolder>("KestrinMutex"); }

    // runtime_ and folder_ are declared first because log_ and form_ depend on them. form_ is a
    // pointer so a test can rewrite day files before open().
    TempFolder runtime_;
    TempFolder folder_;
    std::filesystem::path log_ = folder_.path() / "Log";
    TForm0 startup_;
    FixedClock clock_ = clockAt(2004, 3, 13);
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<MutexHolder> tracker_;
};

// Moving 11 from 7 to 8 March must take it out of the 7 March file, which keeps 12, and add it to
// the 8 March file beside 21. The grid keeps 11 as its current row.
TEST_F(RecordEditingWindowTest, AnEditMovingARecordToAnotherDayRewritesBothDayFiles) {
    open();
    selectNode({"2004", "March"});
    selectGridRow("11");
    ModalSteps steps({inDialog([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Change record"));
        EXPECT_EQ(child<QComboBox>(d, "ComboProject")->currentText(), QStringLiteral("Garden"));
        EXPECT_EQ(child<QComboBox>(d, "ComboTasks")->currentText(), QStringLiteral("Paint"));
        EXPECT_EQ(d.size(), QSize(343, 188));
        setDate(d, kMarch8);
        clickOk(d);
    })});
    gridMenu("Edit");
    EXPECT_TRUE(steps.finished());
    EXPECT_FALSE(holds(kMarch7, "11"));
    EXPECT_TRUE(holds(kMarch7, "12"));
    EXPECT_TRUE(holds(kMarch8, "11"));
    EXPECT_TRUE(holds(kMarch8, "21"));
    EXPECT_EQ(currentGridId(), "11");
    expectCombinedLogFresh();
}

// The emptied day file is kept on disk rather than removed, and the record is gone from the store.
TEST_F(RecordEditingWindowTest, DeletingTheOnlyRecordOfADayLeavesAnEmptyDayFile) {
    open();
    showDay(kMarch8);
    selectGridRow("21");
    gridMenu("Delete");
    ASSERT_TRUE(std::filesystem::exists(dayFilePath(log_, kMarch8)));
    EXPECT_EQ(dayFile(kMarch8), "");
    EXPECT_EQ(form_->LogRecordsStore->findTask("21"), table::kNoRow);
    EXPECT_EQ(form_->LogRecordsStore->table().recordCount(), 0U); // the day in the grid is empty now
    expectCombinedLogFresh();
}

// 12.3456 is rounded to 12.35 and written as 1235 hundredths. The dialog then shows 12.35, and an
// empty rate is written as 0.
TEST_F(RecordEditingWindowTest, RatesAreBroughtToTwoDecimalsAndWrittenInHundredths) {
    open();
    showDay(kMarch7);
    selectGridRow("11");
    {
        ModalSteps steps({inDialog([](QWidget& d) {
            setRate(d, "12.3456");
            clickOk(d);
        })});
        gridMenu("Edit");
        EXPECT_TRUE(steps.finished());
    }
    EXPECT_NE(dayFile(kMarch7).find("<TaskId>11</TaskId><Rate>1235</Rate>"), std::string::npos);
    {
        selectGridRow("11");
        QString shown;
        ModalSteps steps({inDialog([&](QWidget& d) {
            shown = child<QLineEdit>(d, "Rate")->text();
            setRate(d, "");
            clickOk(d);
        })});
        gridMenu("Edit");
        EXPECT_EQ(shown, QStringLiteral("12.35"));
    }
    EXPECT_NE(dayFile(kMarch7).find("<TaskId>11</TaskId><Rate>0</Rate>"), std::string::npos);
    expectCombinedLogFresh();
}

TEST_F(RecordEditingWindowTest, ACommaRateIsRefusedWithTheFocusOnTheRateBox) {
    open();
    showDay(kMarch7);
    selectGridRow("12");
    const std::string before = dayFile(kMarch7);
    bool rateFocused = false;
    // The edit dialog gets "12,5", the error box is answered, and the same dialog returns with
    // focus on Rate and is cancelled. The day file stays as it was.
    ModalSteps steps({inDialog([](QWidget& d) {
                          setRate(d, "12,5");
                          clickOk(d);
                      }),
                      pressOk(), inDialog([&](QWidget& d) {
                          rateFocused = d.focusWidget() == child<QLineEdit>(d, "Rate");
                          clickCancel(d);
                      })});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kBadRate)});
    EXPECT_TRUE(rateFocused);
    EXPECT_EQ(dayFile(kMarch7), before);
}

TEST_F(RecordEditingWindowTest, InsertInTreeModeOnAnEmptyGridStopsWithM3) {
    open();
    selectNode({"2004", "March"});
    ASSERT_EQ(form_->viewState().logViewMode, LogViewMode::Tree);
    // The grid shows the display set restricted to nothing.
    form_->displayLog->table().setRangeValues({table::Value(1999)}, {table::Value(1999)});
    ASSERT_EQ(form_->displayLog->table().recordCount(), 0U);
    const std::size_t records = form_->LogRecordsStore->table().rowCount();
    ModalSteps steps({pressOk()});
    // Insert needs a shown record to link the new one to. It shows kNoLinkedRecord and adds
    // nothing to the store.
    gridMenu("Insert");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kNoLinkedRecord)});
    EXPECT_EQ(form_->LogRecordsStore->table().rowCount(), records);
}

TEST_F(RecordEditingWindowTest, ANodeDeletionWritesEachDayOnceAndRemovesTheNode) {
    open();
    const std::string feb = dayFile(kFeb1);
    // Day 7 holds 11 and 12. One backup ".1" and no ".2" shows its file was written once for both.
    // The tree's current index falls back to node({}).
    selectNode({"2004", "March", "7"});
    ModalSteps steps({inDialog([](QWidget& box) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(&box)->text(), QStringLiteral("Are you sure delete all records for '7'?"));
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)->click();
    })});
    treeDelete();
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(dayFile(kMarch7), "");
    // Both records were of one day, and the day was written once: one backup of it.
    const std::string backup = dayFilePath(folder_.path() / "Backup", kMarch7).string();
    EXPECT_TRUE(std::filesystem::exists(backup + ".1"));
    EXPECT_FALSE(std::filesystem::exists(backup + ".2"));
    EXPECT_TRUE(holds(kMarch8, "21"));
    EXPECT_EQ(dayFile(kFeb1), feb);
    EXPECT_FALSE(node({"2004", "March", "7"}).isValid());
    EXPECT_EQ(tree().currentIndex(), node({}));
    expectCombinedLogFresh();
}

// Deleting 14, the last of 11 to 14, selects 13, the previous row. Deleting 11, the first, selects
// 12, the next row.
TEST_F(RecordEditingWindowTest, DeletingTheLastRowSelectsThePreviousOneAndOtherwiseTheNext) {
    writeDay(kMarch7, {line(kMarch7, "9:00:00", "10:00:00", "Garden", "Paint", "11"),
                       line(kMarch7, "11:00:00", "12:00:00", "Office", "Mail", "12"),
                       line(kMarch7, "13:00:00", "14:00:00", "Office", "Call", "13"),
                       line(kMarch7, "15:00:00", "16:00:00", "Office", "Mail", "14")});
    open();
    showDay(kMarch7);
    selectGridRow("14");
    gridMenu("Delete");
    EXPECT_EQ(currentGridId(), "13");
    selectGridRow("11");
    gridMenu("Delete");
    EXPECT_EQ(currentGridId(), "12");
    selectNode({"2004", "March"}); // tree mode: the same rule on the display set
    selectGridRow("12");
    gridMenu("Delete");
    EXPECT_EQ(currentGridId(), "13");
    expectCombinedLogFresh();
}

TEST_F(RecordEditingWindowTest, ADateOfTheCompactionAgeIsRefusedEvenWithCompactionDisabled) {
    IniFile(folder_.path() / "kestrin.ini").writeNumberFlag("Reporter", "CompactDisabled", true);
    open();
    showDay(kMarch7);
    selectGridRow("11");
    const std::string before = dayFile(kMarch7);
    bool dateFocused = false;
    ModalSteps steps({inDialog([](QWidget& d) {
                          // kToday - 30 is 12 February 2004, 2004 being a leap year. The date is
                          // refused with kCompactedDate even though compaction is turned off, and
                          // focus goes to RecordDate.
                          setDate(d, kToday - 30);
                          clickOk(d);
                      }),
                      pressOk(), inDialog([&](QWidget& d) {
                          dateFocused = d.focusWidget() == child<QDateEdit>(d, "RecordDate");
                          clickCancel(d);
                      })});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kCompactedDate)});
    EXPECT_TRUE(dateFocused);
    EXPECT_EQ(dayFile(kMarch7), before);
}

TEST_F(RecordEditingWindowTest, ADayOutsideTheLoadRangeIsRefused) {
    IniFile settings(folder_.path() / "kestrin.ini");
    // Loading only the last 7 days leaves kToday - 10, which is 3 March, unloaded. Its day file is
    // written after open(), so the store never holds it, and editing a record into that day is
    // refused.
    settings.writeNumberFlag("Reporter", "AllRecords", false);
    settings.writeString("Reporter", "LastDays", "7");
    open();
    showDay(kMarch7);
    selectGridRow("11");
    const Date unloaded = kToday - 10; // not loaded, younger than the compaction age
    writeDay(unloaded, {line(unloaded, "9:00:00", "10:00:00", "Garden", "Paint", "51")});
    const std::string before = dayFile(unloaded);
    ModalSteps steps({inDialog([&](QWidget& d) {
                          setDate(d, unloaded);
                          clickOk(d);
                      }),
                      pressOk(), inDialog(clickCancel)});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kNotLoadedDate)});
    EXPECT_EQ(dayFile(unloaded), before);
}

// The compaction age raised during the run: the day loaded from its compacted day file passes the
// age test, but writing it would replace its records by the compacted ones.
TEST_F(RecordEditingWindowTest, ADayLoadedFromItsCompactedFileIsRefusedAfterTheAgeWasRaised) {
    open();
    // The settings change after open(), and consolidateLogs rereads them. 1 February is 41 days
    // before 13 March 2004, so it passes an age test of 60 days.
    IniFile(folder_.path() / "kestrin.ini").writeString("Reporter", "CompactAfterDays", "60");
    form_->consolidateLogs();
    ASSERT_EQ(form_->compactAfterDays, 60);
    const std::string feb = dayFile(kFeb1);
    showDay(kMarch7);
    selectGridRow("11");
    ModalSteps steps({inDialog([](QWidget& d) {
                          setDate(d, kFeb1);
                          clickOk(d);
                      }),
                      pressOk(), inDialog(clickCancel)});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kCompactedDate)});
    EXPECT_EQ(dayFile(kFeb1), feb);
}

TEST_F(RecordEditingWindowTest, TodayIsRefusedWhileATrackerHoldsItsMutex) {
    // Edit and Delete of today's record 31 are refused at once with one box each. Moving 21 from 8
    // March onto today is refused after OK, and the dialog returns to be cancelled.
    open();
    startTracker();
    showDay(kToday);
    selectGridRow("31");
    const std::string today = dayFile(kToday);
    {
        ModalSteps steps({pressOk()});
        gridMenu("Edit");
        EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kTrackerRunning)});
    }
    {
        ModalSteps steps({pressOk()});
        gridMenu("Delete");
        EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kTrackerRunning)});
    }
    showDay(kMarch8);
    selectGridRow("21");
    ModalSteps steps({inDialog([](QWidget& d) {
                          setDate(d, kToday);
                          clickOk(d);
                      }),
                      pressOk(), inDialog(clickCancel)});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kTrackerRunning)});
    EXPECT_EQ(dayFile(kToday), today);
}

TEST_F(RecordEditingWindowTest, KeptRecordsOfANodeAreToldInOneMessage) {
    open();
    startTracker();
    const std::string today = dayFile(kToday);
    const std::string feb = dayFile(kFeb1);
    selectNode({"2004"});
    // The first step confirms the node deletion, and the second answers the summary box. In that
    // summary "\n" starts each reason and "\r" its continuation line. Today's and 1 February's
    // files stay, while both March days are emptied.
    ModalSteps steps({answer(QMessageBox::Yes), pressOk()});
    treeDelete();
    ASSERT_EQ(steps.texts.size(), 2);
    EXPECT_EQ(steps.texts[1], QStringLiteral("Some records didn't delete since:\n"
                                             " - Today records can't be deleted from KN Reporter while Kestrin "
                                             "running.\r   Please shut down Kestrin or use it for working with today "
                                             "records.\n"
                                             " - Compact records can't be deleted from KN Reporter.\r"
                                             "   Increase non compacting date range and restart KN Reporter."));
    EXPECT_EQ(dayFile(kToday), today);
    EXPECT_EQ(dayFile(kFeb1), feb);
    EXPECT_EQ(dayFile(kMarch7), "");
    EXPECT_EQ(dayFile(kMarch8), "");
    EXPECT_TRUE(node({"2004"}).isValid()); // today's record keeps the node
    expectCombinedLogFresh();
}

TEST_F(RecordEditingWindowTest, AnInsertedRecordReachesItsDayWithANewId) {
    open();
    showDay(kMarch8);
    selectGridRow("21");
    // Choosing the project Office fills the task box. The new id has 14 characters and starts with
    // the day, 20040308.
    ModalSteps steps({inDialog([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert record"));
        child<QComboBox>(d, "ComboProject")->setEditText(QStringLiteral("Office"));
        EXPECT_EQ(child<QComboBox>(d, "ComboTasks")->currentText(), QStringLiteral("Call")); // the first task
        clickOk(d);
    })});
    gridMenu("Insert");
    EXPECT_TRUE(steps.finished());
    const std::string inserted = currentGridId();
    ASSERT_EQ(inserted.size(), 14U);
    EXPECT_EQ(inserted.substr(0, 8), "20040308");
    EXPECT_TRUE(holds(kMarch8, inserted));
    EXPECT_TRUE(holds(kMarch8, "21"));
    expectCombinedLogFresh();
}

TEST_F(RecordEditingWindowTest, ForbiddenSymbolsAndCharactersOutsideTheCodePageAreNotTaken) {
    open();
    showDay(kMarch8);
    selectGridRow("21");
    QString project;
    // "[" typed into the project box and a character outside the code page typed into the task box
    // are each refused with their own message. The dialog returns after each one, and the project
    // text stays "Of".
    ModalSteps steps({inDialog([&](QWidget& d) {
                          QComboBox* box = child<QComboBox>(d, "ComboProject");
                          box->setEditText(QStringLiteral("Of"));
                          box->lineEdit()->setFocus();
                          QKeyEvent bracket(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, QStringLiteral("["));
                          QApplication::sendEvent(box->lineEdit(), &bracket);
                      }),
                      pressOk(), inDialog([&](QWidget& d) {
                          QComboBox* box = child<QComboBox>(d, "ComboTasks");
                          QKeyEvent alpha(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3B1)));
                          QApplication::sendEvent(box->lineEdit(), &alpha);
                      }),
                      pressOk(), inDialog([&](QWidget& d) {
                          project = child<QComboBox>(d, "ComboProject")->currentText();
                          clickCancel(d);
                      })});
    gridMenu("Edit");
    EXPECT_EQ(steps.texts,
              (QStringList{QString::fromLatin1(msg::kProjectSymbols), QString::fromLatin1(msg::kTaskCharacter)}));
    EXPECT_EQ(project, QStringLiteral("Of"));
}

// Each operation, then "Undo" from the grid's or the tree's menu: the day files, both sets and the
// combined log file are as they were.
TEST_F(RecordEditingWindowTest, UndoRevertsEachOperation) {
    open();
    const auto dayFiles = [this] {
        return std::vector<std::string>{dayFile(kMarch7), dayFile(kMarch8), dayFile(kToday), dayFile(kFeb1)};
    };
    const auto counts = [this] {
        return std::make_pair(form_->LogRecordsStore->table().rowCount(), form_->displayLog->table().rowCount());
    };
    // Snapshots taken before any operation. Each operation followed by Undo must restore them.
    const std::vector<std::string> files = dayFiles();
    const auto records = counts();
    const auto undoFromGrid = [this] { gridMenu("Undo"); };
    const auto undoFromTree = [this] { child<QAction>(tree(), "Undo1")->trigger(); };

    showDay(kMarch7);
    selectGridRow("11");
    {
        ModalSteps steps({inDialog([](QWidget& d) {
            setDate(d, kMarch8);
            setRate(d, "7");
            clickOk(d);
        })});
        gridMenu("Edit");
    }
    ASSERT_NE(dayFiles(), files);
    undoFromGrid();
    EXPECT_EQ(dayFiles(), files);
    // After the undone move, record 11 is on day 7 again in the store.
    EXPECT_EQ(form_->LogRecordsStore->record(form_->LogRecordsStore->findTask("11")).day, 7);
    expectCombinedLogFresh();

    {
        // An insert accepted with the dialog's defaults.
        ModalSteps steps({inDialog(clickOk)});
        gridMenu("Insert");
    }
    ASSERT_NE(counts(), records);
    undoFromGrid();
    EXPECT_EQ(counts(), records);
    EXPECT_EQ(dayFiles(), files);

    selectGridRow("12");
    gridMenu("Delete");
    ASSERT_NE(dayFiles(), files);
    undoFromGrid();
    EXPECT_EQ(dayFiles(), files);
    EXPECT_EQ(counts(), records);

    selectNode({"2004", "March"});
    {
        ModalSteps steps({answer(QMessageBox::Yes)});
        treeDelete();
    }
    ASSERT_NE(counts(), records);
    undoFromTree();
    EXPECT_EQ(dayFiles(), files);
    EXPECT_EQ(counts(), records);
    expectCombinedLogFresh();
}

TEST_F(RecordEditingWindowTest, UndoOfTodayIsRefusedWhileTheTrackerRuns) {
    open();
    showDay(kToday);
    selectGridRow("31");
    // The delete succeeds because no tracker runs yet. The Undo after startTracker would rewrite
    // today's file, so it is refused and the file stays empty.
    gridMenu("Delete");
    ASSERT_EQ(dayFile(kToday), "");
    startTracker();
    ModalSteps steps({pressOk()});
    gridMenu("Undo");
    EXPECT_EQ(steps.texts, QStringList{QString::fromLatin1(msg::kTrackerRunning)});
    EXPECT_EQ(dayFile(kToday), "");
}

} // namespace
} // namespace kn::testing
