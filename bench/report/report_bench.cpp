// Report engine figures on the sample time report: 100,000 records grouped by year, month, day,
// project and task.
#include "sample_report.h"
#include "time_text.h"
#include "toolkit/report/qt/qt_text_measurer.h"
#include "toolkit/report/qt/report_output.h"
#include "toolkit/report/qt/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace kn::report {
namespace {

// The number of rows in the shared sample source below.
constexpr std::size_t kRows = 100000;

MemoryDataSource& largeSource() {
    // Built on first call and shared by the preview, layout and PDF benchmarks.
    static MemoryDataSource source = kn::testing::sampleSource(kRows);
    return source;
}

void TimeTextEvaluation(benchmark::State& state) {
    const Expression expression(kn::testing::kTimeText);
    MemoryDataSource source("DisplayLog", {"Seconds"});
    // The expression is bound to a one-field source, so only the sums vary between evaluations.
    const std::vector<int> fields = expression.bindFields(source);
    std::vector<double> sums(expression.sumCount());
    const EvaluationContext context{&source, fields, sums, 1, {}, {}};
    double seconds = 0;
    for (auto _ : state) {
        // Only sums[0] changes per iteration, which assumes the expression has at least one sum.
        sums[0] = seconds;
        // The value steps by 7 and wraps to 0 once it reaches 400,000, for example 399,994, then
        // 400,001, then 0.
        seconds = seconds >= 400000 ? 0 : seconds + 7;
        benchmark::DoNotOptimize(expression.evaluateText(context));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TimeTextEvaluation);

// From opening the preview to its first page on screen.
void PreviewFirstPage(benchmark::State& state) {
    ReportDesign design = kn::testing::sampleDesign();
    MemoryDataSource& source = largeSource();
    for (auto _ : state) {
        // The run date and time are fixed, so every iteration lays out the same text.
        ReportPreview preview(design, source, {"12.03.2004", "9:00:00"});
        benchmark::DoNotOptimize(preview.pages().laidOut());
    }
}
BENCHMARK(PreviewFirstPage)->Unit(benchmark::kMillisecond);

// Laying out every page without drawing.
void LayoutAllPages(benchmark::State& state) {
    ReportDesign design = kn::testing::sampleDesign();
    QtTextMeasurer measurer;
    int pages = 0;
    for (auto _ : state) {
        // A new paginator each iteration restarts at the first page; nextPage returns false once
        // no page is left.
        Paginator paginator(design, largeSource(), measurer, {});
        PageLayout page;
        pages = 0;
        while (paginator.nextPage(page)) {
            ++pages;
        }
    }
    state.counters["pages"] = pages;
    // A rate counter, so the page total is divided by the measured time.
    state.counters["pages_per_second"] = benchmark::Counter(pages * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(LayoutAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole report as one PDF file.
void PdfAllPages(benchmark::State& state) {
    ReportDesign design = kn::testing::sampleDesign();
    QtTextMeasurer measurer;
    const QString path = QDir::temp().filePath(QStringLiteral("kn_report_bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Paginator paginator(design, largeSource(), measurer, {"13.12.2026", "9:30:00"});
        pages = 0;
        // writePdf keeps calling the lambda for pages until it returns false, and an empty string
        // means success.
        const QString error = writePdf(path, QStringLiteral("Benchmark"), [&](PageLayout& page) {
            const bool more = paginator.nextPage(page);
            pages += more ? 1 : 0;
            return more;
        });
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = benchmark::Counter(pages * state.iterations(), benchmark::Counter::kIsRate);
    // The size is read before the file is removed.
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / 1e6;
    QFile::remove(path);
}
BENCHMARK(PdfAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace kn::report

int main(int argc, char** argv) {
    // The offscreen platform must be set before QApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
