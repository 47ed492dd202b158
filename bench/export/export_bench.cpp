// Export of the record store through the log grid's seven columns: text file and new workbook,
// against the floor of writing the same bytes with one write() loop.
#include "reporter/export/sheet_block.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "reporter/export/workbook_file.h"
#include "reporter/logstore/record_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Every benchmark creates this folder in the system temporary directory before it writes there.
const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kn-bench-export";

// The columns are built once on first call, and each one pairs a store field name with a column
// heading.
const std::vector<kn::ExportColumn>& columns() {
    static const std::vector<kn::ExportColumn> grid = {{"RecordDate", "Date", true},  {"TimeStart", "Start time", true},
                                                       {"TimeEnd", "End time", true}, {"TimeDelta", "Spent time", true},
                                                       {"Name", "Task", true},        {"Project", "Project", true},
                                                       {"dRate", "Rate", true}};
    return grid;
}

// A record store of n records over the days from 2000 on, eight records a day, in start order.
kn::LogRecords& store(std::size_t n) {
    // Kept static so that it lives as long as the cached stores built from it.
    static bool calculation = true;
    // Each size is generated once per process and then shared; every benchmark calls store()
    // before its timed loop.
    static std::map<std::size_t, std::unique_ptr<kn::LogRecords>> stores;
    auto& slot = stores[n];
    if (!slot) {
        slot = std::make_unique<kn::LogRecords>(calculation);
        slot->table().reserve(n);
        // Views stay suspended while rows are appended in bulk and are resumed before the order is
        // selected.
        slot->table().suspendViews();
        for (std::size_t i = 0; i < n; ++i) {
            // Eight records share each day: i = 0..7 fall on 2000-01-01, and i = 9 falls on
            // 2000-01-02.
            const kn::Date date = kn::makeDate(2000, 1, 1) + static_cast<kn::Date>(i / 8);
            const kn::Ymd day = kn::toYmd(date);
            kn::LogRecord record;
            record.year = day.year;
            record.month = day.month;
            record.day = day.day;
            // The hour is 8 + i % 8 and the offset stays under 3,000,000 ms, so each record stays
            // in its own hour and append order is start order. For i = 9: 32,400,000 + 71,271 =
            // 32,471,271 ms.
            record.timeStart = static_cast<kn::TimeMs>((8 + i % 8) * 3600000 + (i * 7919) % 3000000);
            // Durations stay under one hour, and the end time is the start plus the duration.
            record.timeDelta = static_cast<kn::TimeMs>((i * 104729) % 3600000);
            record.timeEnd = *record.timeStart + *record.timeDelta;
            // Names repeat every 500 records and projects every 200, while task ids are unique
            // from 100000000 upwards.
            record.name = "Task " + std::to_string(i % 500);
            record.project = "Clients\\Customer " + std::to_string(i % 200);
            record.taskId = std::to_string(100000000 + i);
            record.rate = static_cast<double>(i % 9000);
            slot->append(std::move(record));
        }
        slot->table().resumeViews();
        slot->table().selectIndex(kn::LogRecords::kByTimeStart);
    }
    return *slot;
}

void TextExportFile(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const kn::table::Table& table = store(n).table();
    std::filesystem::create_directories(kFolder);
    const auto path = kFolder / "report.txt";
    for (auto _ : state) {
        kn::writeTextExportFile(path, columns(), kn::TableExportRows(table, columns()), {});
    }
    // Throughput is the size of the last written file times the iteration count.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(TextExportFile)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes, ready in memory, written by one loop of write() calls, of 64 KiB
// each (argument 0) or of one record line each (argument 1).
void WriteLoopFloor(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool perLine = state.range(1) != 0;
    std::ostringstream text;
    // The text is produced in memory before the timed loop, so only the writes are timed.
    kn::writeTextExport(text, columns(), kn::TableExportRows(store(n).table(), columns()), {});
    const std::string bytes = std::move(text).str();
    std::filesystem::create_directories(kFolder);
    const auto path = kFolder / "floor.txt";
    for (auto _ : state) {
        // O_TRUNC empties the file, so each iteration writes it from the start.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t lineEnd = bytes.find('\n', at) + 1;
            // In per-line mode a chunk runs up to and including the next newline; for a first line
            // of 40 bytes, lineEnd is 40 and the chunk is 40. Otherwise chunks are 65,536 bytes
            // and the last one holds the remainder.
            const std::size_t chunk = perLine ? lineEnd - at : std::min<std::size_t>(65536, bytes.size() - at);
            const ssize_t written = ::write(fd, bytes.data() + at, chunk);
            // Zero or -1 ends the benchmark with an error. A short write only advances `at`, and
            // the next chunk is measured from there.
            if (written <= 0) {
                state.SkipWithError("write failed");
                break;
            }
            at += static_cast<std::size_t>(written);
        }
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(WriteLoopFloor)->Args({1'000'000, 0})->Args({1'000'000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// VmHWM is the peak resident size in kB; stol skips the spaces after the label and stops at " kB".
// If the line is absent, the result is 0.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// Forgets the peak so far, so the next peak is the export's own.
void resetPeak() {
    // On Linux, writing 5 to clear_refs resets the peak resident size to the current one.
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <typename Write> void workbookBenchmark(benchmark::State& state, Write write) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const kn::table::Table& table = store(n).table();
    std::filesystem::create_directories(kFolder);
    long growth = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh path, and the file is removed outside the timing.
        const auto path = kn::makeFreshWorkbookPath(kFolder);
        const kn::TableExportRows rows(table, columns());
        // The rows and block are built inside the timed part but before the peak is reset, so
        // their memory falls below the baseline.
        const kn::SheetBlock block(columns(), rows, {{2, 2}, true, {}});
        resetPeak();
        const long before = peakResidentKiB();
        write(path, block);
        // The growth is the largest across iterations, in KiB, and is reported in MiB below.
        growth = std::max(growth, peakResidentKiB() - before);
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.counters["peak_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}

void NewWorkbook(benchmark::State& state) {
    workbookBenchmark(state, [](const auto& path, const auto& block) { kn::writeNewWorkbook(path, block); });
}
BENCHMARK(NewWorkbook)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The template is a workbook of one small sheet; its copy holds the whole block in memory.
void TemplateWorkbook(benchmark::State& state) {
    // The template is written once, on first call, from a 10-record store.
    static const std::filesystem::path templatePath = [] {
        std::filesystem::create_directories(kFolder);
        const auto path = kFolder / "template.xlsx";
        const kn::TableExportRows rows(store(10).table(), columns());
        kn::writeNewWorkbook(path, kn::SheetBlock(columns(), rows, {{1, 1}, true, {}}));
        return path;
    }();
    workbookBenchmark(
        state, [](const auto& path, const auto& block) { kn::writeWorkbookFromTemplate(templatePath, path, block); });
}
BENCHMARK(TemplateWorkbook)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

// Supplies main, which runs the registered benchmarks.
BENCHMARK_MAIN();
