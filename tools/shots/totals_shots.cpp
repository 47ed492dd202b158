// Pictures of the totals area (grid and chart) on generated sample records, for looking at:
// the root, a year, a month and a calendar day, each on the "Time" and the "Rate" tab.
// Usage: totals_shots <folder>
#include "reporter/views/rebuild/display_rebuild.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/qt/totals_chart.h"
#include "reporter/views/totals/totals_fill.h"
#include "reporter/views/tree/node_range.h"
#include "sample_logs.h"

#include <QApplication>
#include <QTabBar>
#include <cstdio>

namespace kn {
namespace {

// calculation is declared first because members are initialised in declaration order, so store and
// display get its value.
struct Views {
    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    DataTree tree;
    Period period;
};

// Both chart tabs are taken in turn, index 0 as _time and 1 as _rate; events are processed once
// after each switch so the new tab is painted before window is grabbed.
void shoot(QWidget& window, TotalsArea& area, const QString& folder, const QString& name) {
    for (int tab = 0; tab < 2; ++tab) {
        area.totalsChart()->tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString file =
            folder + u'/' + name + (tab == 0 ? QStringLiteral("_time.png") : QStringLiteral("_rate.png"));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
    }
}

// The display table is switched to the custom view and cut down to node's range before the totals
// are set from the level and prefix worked out for that same node.
void selectNode(Views& v, TotalsArea& area, DataTree::NodeId node) {
    table::Table& t = v.display.table();
    t.selectIndex(DisplayLog::kCustom);
    restrictToNode(v.display, v.tree, node);
    const TasksTotalRequest request = tasksTotalRequestFor(v.tree, node);
    area.SetTasksTotal(request.level, request.prefix);
    area.firstTotalsRow();
}

} // namespace
} // namespace kn

int main(int argc, char* argv[]) {
    using namespace kn;
    QApplication app(argc, argv);
    // With no argument the pictures go to the current folder.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Views v;
    const Date lastDay = makeDate(2025, 12, 31);
    samples::generateSampleDays({150000, 2, lastDay, 7}, [&](Date, const std::vector<LogRecord>& records) {
        for (const LogRecord& record : records) {
            v.store.append(record);
        }
    });
    // The display set and tree are rebuilt from the filled store before TotalsArea is made on
    // them.
    rebuildDisplaySet(v.store, v.display, v.tree, {defaultGroupingChain(), FilterExpression(FilterSettings{}), true});

    TotalsArea area(v.store, v.display, v.period);
    area.resize(900, 700);
    area.show();

    selectNode(v, area, DataTree::kRoot);
    shoot(area, area, folder, QStringLiteral("root"));
    // children.back() takes the last child, so the root and then the year must have at least one
    // child.
    const DataTree::NodeId year = v.tree.node(DataTree::kRoot).children.back();
    selectNode(v, area, year);
    shoot(area, area, folder, QStringLiteral("year"));
    selectNode(v, area, v.tree.node(year).children.back());
    shoot(area, area, folder, QStringLiteral("month"));

    // The day picture is set by a date through SetTotals instead of by a tree node.
    area.resetTotalsTitles();
    area.SetTotals({2025, 12, 30});
    area.firstTotalsRow();
    shoot(area, area, folder, QStringLiteral("day"));
    return 0;
}
