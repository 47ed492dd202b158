/*
 * Tests TableModel, the Qt item model over a Table. The model shows the table's visible rows in
 * the current index order, takes headers from field labels and formats values through the field
 * format. It also follows view suspension, ranges, edits and cursor moves with the matching model
 * signals. The fixture builds a three-field table with three rows ordered by ByName.
 * QAbstractItemModelTester checks the model's consistency and reports through Qt warnings, which
 * WarningsFail turns into test failures.
 */
#include "toolkit/table/qt/table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSize>
#include <gtest/gtest.h>

namespace kn::testing {

using namespace table;
namespace {

// Qt warnings (the model tester reports through them) fail the test.
class WarningsFail {
public:
    // The previous handler is kept so the destructor can put it back; copying is deleted so that
    // handler is restored only once.
    WarningsFail() { previous_ = qInstallMessageHandler(&WarningsFail::handle); }
    ~WarningsFail() { qInstallMessageHandler(previous_); }
    WarningsFail(const WarningsFail&) = delete;
    WarningsFail& operator=(const WarningsFail&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug and info messages pass, while every other message type, warnings included, fails
        // the running test.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ADD_FAILURE() << message.toStdString();
        }
    }
    QtMessageHandler previous_;
};

class TableModelTest : public ::testing::Test {
protected:
    // Rate is filled with Seconds / 4.0, so Build's 30 gives 7.5, which the "#0.00" format shows
    // as "7.50". The third name's bytes are checked against the model's text in the first test.
    TableModelTest()
        : table({FieldDef::text("Name", 40).withLabel("Task"), FieldDef::int32("Seconds"),
                 FieldDef::real("dRate").withLabel("Rate").withFormat("#0.00")}) {
        table.addIndex({"ByName", {0}, 1});
        for (const auto& [name, seconds] :
             std::vector<std::pair<std::string, int>>{{"Paint", 60}, {"Build", 30}, {"Caf\xE9 \x80", 5}}) {
            MutableRowView r = table.append();
            r.setText(0, name);
            r.setInt32(1, seconds);
            r.setDouble(2, seconds / 4.0);
            table.post();
        }
        // ByName orders the rows as Build, the third name, then Paint, so model row 2 is Paint,
        // the first row appended, with id 0.
        table.selectIndex("ByName");
    }

    void append(const std::string& name) {
        table.append().setText(0, name);
        table.post();
    }

    // Members are built in this order and destroyed in reverse. The message handler is therefore
    // in place before the tester exists and after it is gone, and the model is built after, and
    // destroyed before, the table it reads.
    WarningsFail warningsFail;
    Table table;
    TableModel model{table};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(TableModelTest, ShowsVisibleRowsInTheCurrentOrderThroughVisibleColumns) {
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Task"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Build"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("7.50"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(model.data(model.index(2, 0), TableModel::RowIdRole).toUInt(), 0U);

    // Each entry gives field, title, width and visibility, and hiding Seconds leaves two columns.
    // columnAt(1) returns 2, the list position of the visible Task entry, and setColumnVisible(1,
    // true) shows the entry at position 1 again, for three columns.
    model.setColumns({{2, QStringLiteral("Money"), 80, true},
                      {1, QStringLiteral("Seconds"), -1, false},
                      {0, QStringLiteral("Task"), 200, true}});
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.columnAt(1), 2U);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Money"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 200);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Paint"));
    model.setColumnVisible(1, true);
    EXPECT_EQ(model.columnCount(), 3);
}

// While ViewSuspension lives, the model keeps the row count it knew and returns no data. Leaving
// the scope sends exactly one modelReset, after which the model shows the four new rows.
TEST_F(TableModelTest, SuspendedTableFreezesTheModelUntilOneResetOnResume) {
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    {
        ViewSuspension suspended(table);
        table.clear();
        append("A");
        append("B");
        append("C");
        append("D");
        EXPECT_EQ(model.rowCount(), 3); // the rows the view knows
        EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
        EXPECT_EQ(resets.count(), 0);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("D"));
}

TEST_F(TableModelTest, FollowsRangesEditsAndTheCursor) {
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy current(&model, &TableModel::currentChanged);
    // Only names from "C" to "Z" stay: the third name and Paint remain, and Build drops out.
    table.setRange(std::vector<std::string>{"C"}, std::vector<std::string>{"Z"});
    EXPECT_EQ(model.rowCount(), 2);
    // last() moves the cursor to model row 1 and reports it once through currentChanged; posting
    // the edit then emits one dataChanged for that row.
    table.last();
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.takeFirst().at(0).toInt(), 1);
    table.edit().setInt32(1, 61);
    table.post();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("61"));
    table.cancelRange();
    EXPECT_EQ(model.rowCount(), 3);
}

} // namespace
} // namespace kn::testing
