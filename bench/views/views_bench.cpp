// The analysis views on a million generated log records, driven through the real main window
// on the offscreen platform: the first rebuild, "Apply" again, tree selections (totals, log grid
// and Gantt chart filled), calendar clicks and bold days; then the core steps the rebuild is made of.
#include "million_records.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/views/calendar/bold_days.h"
#include "reporter/views/calendar/qt/calendar_area.h"
#include "reporter/views/filter/qt/filter_page.h"
#include "reporter/views/log/qt/gantt_panel.h"
#include "reporter/views/log/qt/log_grid_area.h"
#include "reporter/views/rebuild/display_rebuild.h"
#include "reporter/views/tree/data_tree_builder.h"
#include "reporter/views/tree/qt/data_tree_area.h"
#include "reporter/views/tree/qt/data_tree_model.h"
#include "support/fixed_clock.h"
#include "toolkit/widgets/gantt_chart.h"

#include <QApplication>
#include <QImage>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace kn::bench {
namespace {

// One window over the records, as the start-up leaves it: settings restored, first rebuild run.
struct Window {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kn-views-bench-" + std::to_string(::getpid()));
    testing::FixedClock clock{LocalDateTime{millionRecordsLastDay(), 12 * 3600 * 1000}};
    TForm0 startup;
    std::unique_ptr<TForm1> form;

    Window() {
        std::filesystem::create_directories(folder);
        form = std::make_unique<TForm1>(startup, folder, clock, LocaleFormats{"dd.MM.yyyy"});
        LogRecords& store = *form->LogRecordsStore;
        appendMillionRecords(store);
        store.table().selectIndex(LogRecords::kByTimeStart);
        form->restoreViewSettings();
        form->runFirstRebuild();
        // Shown at a usual size, so the grids and charts have their real geometry.
        form->resize(1100, 760);
        form->show();
        QApplication::processEvents();
    }
    ~Window() {
        form.reset();
        std::filesystem::remove_all(folder);
    }

    QTreeView* tree() const { return form->findChild<QTreeView*>(QStringLiteral("CustomLogTree")); }
    QModelIndex child(const QModelIndex& parent, int row) const { return tree()->model()->index(row, 0, parent); }
    QModelIndex lastChild(const QModelIndex& parent) const {
        return child(parent, tree()->model()->rowCount(parent) - 1);
    }
    QModelIndex root() const { return tree()->model()->index(0, 0); }
};

// Made on first use, freed before the application object goes.
std::unique_ptr<Window> theWindow;

Window& window() {
    if (!theWindow) {
        theWindow = std::make_unique<Window>();
    }
    return *theWindow;
}

// A selection in the tree as the user makes it: the current node changes and the handler runs;
// `then` is timed with it.
void selectNode(benchmark::State& state, const QModelIndex& target, const std::function<void()>& then = {}) {
    Window& w = window();
    QTreeView* tree = w.tree();
    const QModelIndex elsewhere = target == w.root() ? w.child(w.root(), 0) : w.root();
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker quiet(tree->selectionModel());
            tree->setCurrentIndex(elsewhere);
        }
        state.ResumeTiming();
        tree->setCurrentIndex(target);
        QApplication::processEvents(); // the models' resets, the charts' relayout and the paint
        if (then) {
            then();
        }
    }
    state.counters["shown"] = static_cast<double>(w.form->displayLog->table().recordCount());
}

void BM_FirstRebuild(benchmark::State& state) {
    TForm1& form = *window().form;
    for (auto _ : state) {
        form.viewState().initialBuildSwitch = true;
        form.filterPage().StartQueryButtonClick();
        form.viewState().initialBuildSwitch = false;
    }
    state.counters["nodes"] = static_cast<double>(form.dataTree().tree().size());
}

void BM_ApplyWithoutChanges(benchmark::State& state) {
    TForm1& form = *window().form;
    for (auto _ : state) {
        form.filterPage().StartQueryButtonClick();
    }
}

void BM_SelectRoot(benchmark::State& state) {
    selectNode(state, window().root());
}

void BM_SelectYear(benchmark::State& state) {
    selectNode(state, window().lastChild(window().root()));
}

void BM_SelectDay(benchmark::State& state) {
    Window& w = window();
    selectNode(state, w.lastChild(w.lastChild(w.lastChild(w.root()))));
}

// The first top-level project of the last day: "Clients", with many sub-projects below it.
void BM_SelectProject(benchmark::State& state) {
    Window& w = window();
    const QModelIndex day = w.lastChild(w.lastChild(w.lastChild(w.root())));
    QModelIndex project;
    for (int row = 0; row < w.tree()->model()->rowCount(day); ++row) {
        if (w.child(day, row).data().toString() == QStringLiteral("Clients")) {
            project = w.child(day, row);
        }
    }
    selectNode(state, project);
}

// A month of the last year with the "View Log" page in front: the tree selection fills the
// totals, the log grid and the Gantt chart, which is then drawn.
void BM_SelectMonthDrawGantt(benchmark::State& state) {
    Window& w = window();
    auto* pages = w.form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentWidget(w.form->findChild<QWidget*>(QStringLiteral("TabSheet2")));
    QApplication::processEvents();
    widgets::GanttChart& chart = *w.form->logGrid().findChild<widgets::GanttChart*>(QStringLiteral("DBChart2"));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const QModelIndex year = w.lastChild(w.root());
    const QModelIndex month = w.child(year, w.tree()->model()->rowCount(year) - 2); // November
    selectNode(state, month, [&] { chart.render(&image); });
    state.counters["days"] = static_cast<double>(w.form->viewState().period.end - w.form->viewState().period.start + 1);
    state.counters["bars"] = static_cast<double>(chart.bars().size());
    pages->setCurrentIndex(0);
}

void BM_CalendarClick(benchmark::State& state) {
    TForm1& form = *window().form;
    form.calendar().setSelectedDay(makeDate(2025, 12, 30));
    for (auto _ : state) {
        form.calendar().LogCalendarClick();
        QApplication::processEvents();
    }
    state.counters["shown"] = static_cast<double>(form.LogRecordsStore->table().recordCount());
}

// The calendar's page of one month: its bold days and those of the two neighbour months shown.
void BM_BoldDaysOfAPage(benchmark::State& state) {
    TForm1& form = *window().form;
    form.calendar().setSelectedDay(makeDate(2025, 12, 30));
    for (auto _ : state) {
        form.calendar().LogCalendarGetMonthInfo();
    }
}

void BM_BoldDaysOfOneMonth(benchmark::State& state) {
    LogRecords& store = *window().form->LogRecordsStore;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boldDayMasks(store, {{2025, 12}}));
    }
}

// --- The core steps of the first rebuild, one by one.

void BM_CopyIntoDisplaySet(benchmark::State& state) {
    TForm1& form = *window().form;
    showWholeRecordStore(*form.LogRecordsStore);
    const FilterExpression none{FilterSettings{}};
    for (auto _ : state) {
        copyWhenFilterChanged(*form.LogRecordsStore, *form.displayLog, none, true);
    }
}

void BM_BuildCustomOrder(benchmark::State& state) {
    table::Table& display = window().form->displayLog->table();
    for (auto _ : state) {
        display.reopen();
        display.selectIndex(DisplayLog::kCustom);
        benchmark::DoNotOptimize(display.recordCount());
    }
}

// What a totals fill pays at each tree selection, which comes from "ByTimeStart": the group
// boundaries of "Custom" are found again.
void BM_CustomGroupStates(benchmark::State& state) {
    table::Table& display = window().form->displayLog->table();
    for (auto _ : state) {
        display.selectIndex(DisplayLog::kByTimeStart);
        display.selectIndex(DisplayLog::kCustom);
        benchmark::DoNotOptimize(display.isFirstInGroupAt(1, 4));
    }
}

void BM_BuildDataTree(benchmark::State& state) {
    DisplayLog& display = *window().form->displayLog;
    display.table().selectIndex(DisplayLog::kCustom);
    DataTree tree;
    for (auto _ : state) {
        buildDataTree(tree, display, false);
    }
    state.counters["nodes"] = static_cast<double>(tree.size());
}

constexpr auto kMs = benchmark::kMillisecond;

BENCHMARK(BM_FirstRebuild)->Unit(kMs)->Iterations(3);
BENCHMARK(BM_ApplyWithoutChanges)->Unit(kMs)->Iterations(5);
BENCHMARK(BM_SelectRoot)->Unit(kMs);
BENCHMARK(BM_SelectYear)->Unit(kMs);
BENCHMARK(BM_SelectDay)->Unit(kMs);
BENCHMARK(BM_SelectProject)->Unit(kMs);
BENCHMARK(BM_SelectMonthDrawGantt)->Unit(kMs);
BENCHMARK(BM_CalendarClick)->Unit(kMs);
BENCHMARK(BM_BoldDaysOfAPage)->Unit(kMs);
BENCHMARK(BM_BoldDaysOfOneMonth)->Unit(kMs);
BENCHMARK(BM_CopyIntoDisplaySet)->Unit(kMs)->Iterations(3);
BENCHMARK(BM_BuildCustomOrder)->Unit(kMs)->Iterations(3);
BENCHMARK(BM_CustomGroupStates)->Unit(kMs);
BENCHMARK(BM_BuildDataTree)->Unit(kMs)->Iterations(3);

} // namespace
} // namespace kn::bench

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kn::bench::theWindow.reset();
    return 0;
}
