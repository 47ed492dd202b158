// The totals on a million generated log records: the fill of a tree selection (totals set,
// grid model and chart) and of a calendar day, offscreen, plus the core fill alone.
#include "million_records.h"
#include "reporter/views/grouping/grouping_chain.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "reporter/views/totals/qt/totals_area.h"
#include "reporter/views/totals/totals_fill.h"
#include "reporter/views/tree/node_range.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace kn::bench {
namespace {

// The tables after the first rebuild, with the totals area over them.
struct Views {
    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    DataTree tree;
    Period period;
    std::unique_ptr<TotalsArea> area;

    Views() {
        appendMillionRecords(store);
        rebuildDisplaySet(store, display, tree, {defaultGroupingChain(), FilterExpression(FilterSettings{}), true});
        area = std::make_unique<TotalsArea>(store, display, period);
        area->resize(900, 700);
        area->show();
    }

    // The display set as the tree selection leaves it before the fill: from "ByTimeStart" back
    // on "Custom" (the group states are found again), restricted to the node.
    void restrictTo(DataTree::NodeId node) {
        table::Table& t = display.table();
        t.selectIndex(DisplayLog::kByTimeStart);
        t.selectIndex(DisplayLog::kCustom);
        restrictToNode(display, tree, node);
    }
};

std::unique_ptr<Views> theViews;

Views& views() {
    if (!theViews) {
        theViews = std::make_unique<Views>();
    }
    return *theViews;
}

DataTree::NodeId lastChild(const DataTree& tree, DataTree::NodeId node) {
    return tree.node(node).children.back();
}

// The fill of a tree selection through the area: totals set, grid model, chart, then the
// events they posted.
void fillNode(benchmark::State& state, DataTree::NodeId node, bool reorder) {
    Views& v = views();
    const TasksTotalRequest request = tasksTotalRequestFor(v.tree, node);
    v.restrictTo(node);
    for (auto _ : state) {
        if (reorder) {
            v.restrictTo(node);
        }
        v.area->SetTasksTotal(request.level, request.prefix);
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(v.area->tasksTotal().table().recordCount());
    state.counters["records"] = static_cast<double>(v.display.table().recordCount());
}

void BM_TotalsOfRoot(benchmark::State& state) {
    fillNode(state, DataTree::kRoot, false);
}
void BM_TotalsOfRootWithGroupStates(benchmark::State& state) {
    fillNode(state, DataTree::kRoot, true);
}
void BM_TotalsOfYear(benchmark::State& state) {
    fillNode(state, lastChild(views().tree, DataTree::kRoot), false);
}
void BM_TotalsOfDay(benchmark::State& state) {
    const DataTree& tree = views().tree;
    fillNode(state, lastChild(tree, lastChild(tree, lastChild(tree, DataTree::kRoot))), false);
}

// The core fill of the root alone: no model, no chart.
void BM_SetTasksTotalCoreRoot(benchmark::State& state) {
    Views& v = views();
    v.restrictTo(DataTree::kRoot);
    TasksTotal totals;
    TotalsColumns columns;
    Period period;
    for (auto _ : state) {
        SetTasksTotal({totals, columns, period}, v.display, 0, std::nullopt);
    }
}

// A calendar click's totals of the last day; the record store on "ByTimeStart" restricted to the
// day, as the calendar leaves it. The fill restricts "TasksByProject" to the day itself.
Ymd lastDayShown(LogRecords& store) {
    const Ymd day = toYmd(millionRecordsLastDay());
    store.table().selectIndex(LogRecords::kByTimeStart);
    store.table().setRangeValues({day.year, day.month, day.day}, {day.year, day.month, day.day});
    return day;
}

void BM_TotalsOfCalendarDay(benchmark::State& state) {
    Views& v = views();
    const Ymd day = lastDayShown(v.store);
    for (auto _ : state) {
        v.area->resetTotalsTitles();
        v.area->SetTotals(day);
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(v.area->tasksTotal().table().recordCount());
}

void BM_SetTotalsCore(benchmark::State& state) {
    Views& v = views();
    const Ymd day = lastDayShown(v.store);
    TasksTotal totals;
    TotalsColumns columns;
    Period period;
    for (auto _ : state) {
        SetTotals({totals, columns, period}, v.store, day);
    }
}

constexpr auto kMs = benchmark::kMillisecond;

BENCHMARK(BM_TotalsOfRoot)->Unit(kMs);
BENCHMARK(BM_TotalsOfRootWithGroupStates)->Unit(kMs);
BENCHMARK(BM_TotalsOfYear)->Unit(kMs);
BENCHMARK(BM_TotalsOfDay)->Unit(kMs);
BENCHMARK(BM_SetTasksTotalCoreRoot)->Unit(kMs);
BENCHMARK(BM_TotalsOfCalendarDay)->Unit(kMs);
BENCHMARK(BM_SetTotalsCore)->Unit(kMs);

} // namespace
} // namespace kn::bench

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kn::bench::theViews.reset();
    return 0;
}
