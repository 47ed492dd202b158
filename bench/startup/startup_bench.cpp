// kn-startup-bench: the reporter's start-up work on a program folder, without windows:
// consolidation (with compaction of the old days), loading into the record store with the derived
// fields, and the order "ByTimeStart". Prints the time of each stage.
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "reporter/logstore/console_progress.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/log_loading.h"
#include "reporter/logstore/record_store.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

class Stopwatch {
public:
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace

int main(int argc, char* argv[]) {
    const bool parseOnly = argc == 3 && std::string_view(argv[2]) == "--parse-only";
    if (argc != 2 && !parseOnly) {
        std::cerr << "usage: kn-startup-bench PROGRAM_DIR [--parse-only]\n"
                     "Runs the start-up work on PROGRAM_DIR/Log and PROGRAM_DIR/kestrin.ini; writes orvtotal.xml\n"
                     "and the compacted day files there. --parse-only reads the records without storing them,\n"
                     "which shows the share of the record store.\n";
        return 2;
    }
    const std::filesystem::path programDirectory = argv[1];
    try {
        const kn::IniFile settings(kn::settingsFilePath(programDirectory));
        const kn::SystemClock clock;
        kn::ConsoleProgress observer(std::cerr, false);
        kn::LoadingFeedback feedback(observer);
        const bool calculationSwitch = true;
        kn::LogRecords store(calculationSwitch);

        Stopwatch stopwatch;
        kn::Consolidation consolidation(programDirectory, settings, clock, feedback);
        const kn::ConsolidationResult consolidated = consolidation.run();
        if (consolidated.dayFileCount == 0) {
            return 1;
        }
        const double consolidating = stopwatch.lap();
        std::int64_t records = 0;
        {
            // As the start-up does: the store's views wait until it is filled.
            const kn::table::ViewSuspension suspension(store.table());
            records = kn::loadCombinedLog(consolidation.combinedLogPath(), consolidated.sources, feedback,
                                          [&](kn::LogRecord&& r) {
                                              if (!parseOnly) {
                                                  store.append(std::move(r));
                                              }
                                          });
        }
        const double loading = stopwatch.lap();
        store.table().selectIndex(kn::LogRecords::kByTimeStart);
        store.table().first(); // orders are built when first needed: the start-up's first look is here
        const double ordering = stopwatch.lap();
        std::printf("files %d records %lld consolidation %.3f s loading %.3f s order %.3f s total %.3f s\n",
                    consolidated.dayFileCount, static_cast<long long>(records), consolidating, loading, ordering,
                    consolidating + loading + ordering);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
