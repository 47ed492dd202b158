// The log grid and the Gantt chart over a million generated log records, offscreen: a tree
// selection of 40 days drawn into an image, scrolling it, and the log grid's model filled for the
// root selection (every record).
#include "million_records.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/log/qt/gantt_panel.h"
#include "reporter/views/log/qt/log_grid.h"
#include "toolkit/widgets/gantt_chart.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace kn::bench {
namespace {

const Date kLastDay = millionRecordsLastDay();
const Date kPeriodStart = makeDate(2025, 3, 1);
const Date kPeriodEnd = kPeriodStart + 39;

std::vector<std::string> dayKey(Date day) {
    const Ymd ymd = toYmd(day);
    return {std::to_string(ymd.year), std::to_string(ymd.month), std::to_string(ymd.day)};
}

struct Records {
    bool calculation = true;
    LogRecords store{calculation};
    DisplayLog display{calculation};
    LocaleFormats formats;

    Records() {
        appendMillionRecords(store);
        store.table().selectIndex(LogRecords::kByTimeStart);
        store.table().first();
    }

    // The days of a tree selection, in start-time order, as the tree leaves the data set.
    void selectPeriod() {
        const table::ViewSuspension quiet(store.table());
        store.table().selectIndex(LogRecords::kByTimeStart);
        store.table().setRange(dayKey(kPeriodStart), dayKey(kPeriodEnd));
    }
    // The root: every record.
    void selectRoot() {
        const table::ViewSuspension quiet(store.table());
        store.table().selectIndex(LogRecords::kByTimeStart);
        store.table().cancelRange();
    }
};

std::unique_ptr<Records> theRecords;

Records& records() {
    if (!theRecords) {
        theRecords = std::make_unique<Records>();
    }
    return *theRecords;
}

// The chart at the design height, as the "View Log" page shows it.
struct Chart {
    GanttPanel panel;
    QImage image;

    explicit Chart(Records& r) : panel(r.formats) {
        panel.resize(900, 216);
        panel.show();
        QApplication::processEvents();
        if (panel.DBChart2->height() != 216) {
            throw std::runtime_error("the chart did not get its design height");
        }
        panel.bindSeries(r.store.table());
        image = QImage(panel.DBChart2->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void draw() { panel.DBChart2->render(&image); }
};

void BM_GanttTreeSelection40Days(benchmark::State& state) {
    Records& r = records();
    r.selectPeriod();
    Chart chart(r);
    for (auto _ : state) {
        chart.panel.refreshGantt(kPeriodStart, kPeriodEnd);
        chart.draw();
    }
    state.counters["bars"] = double(chart.panel.DBChart2->bars().size());
    state.counters["records"] = double(r.store.table().recordCount());
}
BENCHMARK(BM_GanttTreeSelection40Days)->Unit(benchmark::kMillisecond);

void BM_GanttScroll40Days(benchmark::State& state) {
    Records& r = records();
    r.selectPeriod();
    Chart chart(r);
    chart.panel.refreshGantt(kPeriodStart, kPeriodEnd);
    const int maximum = chart.panel.ScrollBar1->maximum();
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % (maximum + 1);
        chart.panel.ScrollBar1->setValue(position);
        chart.draw();
    }
}
BENCHMARK(BM_GanttScroll40Days)->Unit(benchmark::kMillisecond);

// The root selection: the grid's model reset over a million rows, its current row selected, and
// the chart scaled to 26 years (it reads only the days it shows).
void BM_LogViewsRootSelection(benchmark::State& state) {
    Records& r = records();
    LogGrid grid(r.store, r.display, r.formats);
    grid.resize(900, 400);
    grid.show();
    Chart chart(r);
    for (auto _ : state) {
        state.PauseTiming();
        r.selectPeriod();
        state.ResumeTiming();
        r.selectRoot();
        grid.refreshLogGrid();
        chart.panel.refreshGantt(r.store.table().row(r.store.table().visibleRow(0)).asDate(r.store.fields().RecordDate),
                                 kLastDay);
        chart.draw();
    }
    state.counters["rows"] = double(grid.model()->rowCount());
}
BENCHMARK(BM_LogViewsRootSelection)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kn::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    kn::bench::theRecords.reset();
    benchmark::Shutdown();
    return 0;
}
