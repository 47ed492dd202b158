// The record store on a million generated log records: loading, building each order, group sums.
#include "reporter/logstore/record_schema.h"
#include "reporter/logstore/record_store.h"
#include "sample_logs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kn::bench {

using table::MemoryUsage;
using table::Table;
namespace {

constexpr std::size_t kRows = 1'000'000;

struct Fixture {
    bool calculationSwitch = true;
    LogRecords store{calculationSwitch};
    double loadSeconds = 0;
};

// 26 years of records ending 2025-12-31, as the sample log generator makes them.
Fixture& fixture() {
    static Fixture f;
    static const bool loaded = [] {
        const samples::SampleLogOptions options{static_cast<long long>(kRows), 26, makeDate(2025, 12, 31), 2004};
        const auto start = std::chrono::steady_clock::now();
        table::ViewSuspension quiet(f.store.table());
        f.store.table().reserve(kRows);
        samples::generateSampleDays(options, [](Date, const std::vector<LogRecord>& records) {
            for (const LogRecord& record : records) {
                f.store.append(record);
            }
        });
        f.loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    }();
    (void)loaded;
    return f;
}

// Generating and appending every record (the loader's share of the work), measured once.
void BM_AppendRows(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.SetIterationTime(f.loadSeconds);
    }
    state.counters["rows"] = static_cast<double>(f.store.table().rowCount());
}

// A full build of one order: reopen drops every order, selecting the index and counting its
// rows builds it.
void BM_BuildOrder(benchmark::State& state, const std::string& index) {
    Table& t = fixture().store.table();
    for (auto _ : state) {
        t.reopen();
        t.selectIndex(index);
        benchmark::DoNotOptimize(t.recordCount());
    }
}

// Every group sum of "TasksByProject" for every row: group boundaries and all ten sums are
// recomputed (aggregates off and on), then the cursor walks all rows reading each sum.
void BM_GroupSumsWalk(benchmark::State& state) {
    Table& t = fixture().store.table();
    t.selectIndex("TasksByProject");
    std::vector<std::size_t> sums;
    for (int level = 1; level <= 5; ++level) {
        sums.push_back(t.aggregateId(kn::aggregateName(kn::SumKind::Time, level)));
        sums.push_back(t.aggregateId(kn::aggregateName(kn::SumKind::Rate, level)));
    }
    for (auto _ : state) {
        t.setFiltered(true); // with no predicate: drops the group boundaries too
        t.setFiltered(false);
        t.setAggregatesActive(false);
        t.setAggregatesActive(true);
        double total = 0;
        for (t.first(); !t.eof(); t.next()) {
            for (const std::size_t id : sums) {
                total += t.aggregate(id).value_or(0);
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows * sums.size()));
}

// A one-day range from text keys on "TasksByProject", as a calendar click sets it.
void BM_SetRange(benchmark::State& state) {
    Table& t = fixture().store.table();
    t.selectIndex("TasksByProject");
    t.recordCount();
    int day = 0;
    std::size_t seen = 0;
    for (auto _ : state) {
        const std::vector<std::string> key = {std::to_string(2000 + day % 26), std::to_string(1 + day % 12),
                                              std::to_string(1 + day % 28)};
        t.setRange(key, key);
        seen += t.recordCount();
        ++day;
    }
    t.cancelRange();
    state.counters["rows_per_day"] = static_cast<double>(seen) / static_cast<double>(state.iterations());
}

// Memory per row with all three orders built and the group sums of one order computed.
void BM_MemoryPerRow(benchmark::State& state) {
    Table& t = fixture().store.table();
    for (const char* index : {"TasksByProject", "ByTimeStart", "ProjectsByDate"}) {
        t.selectIndex(index);
        t.recordCount();
    }
    t.first();
    for (int level = 1; level <= 5; ++level) {
        t.aggregate("SumTimeProject" + std::to_string(level));
        t.aggregate("SumRateProject" + std::to_string(level));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.memoryUsage());
    }
    const MemoryUsage m = t.memoryUsage();
    const auto perRow = [&](std::size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(m.rows); };
    state.counters["rows_B"] = perRow(m.rowBytes);
    state.counters["orders_B"] = perRow(m.orderBytes);
    state.counters["groups_B"] = perRow(m.viewBytes);
    state.counters["text_index_B"] = perRow(m.textIndexBytes);
    state.counters["text_chars_B"] = perRow(m.textBytes);
    state.counters["all_but_text_B"] = m.bytesPerRowWithoutText();
}

BENCHMARK(BM_AppendRows)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildOrder, TasksByProject, std::string("TasksByProject"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildOrder, ByTimeStart, std::string("ByTimeStart"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildOrder, ProjectsByDate, std::string("ProjectsByDate"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSumsWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryPerRow)->Iterations(1);

} // namespace
} // namespace kn::bench

BENCHMARK_MAIN();
