// kn-editing-bench: the record editor's work on a program folder, without windows. Loads it as the
// start-up does, copies the store into a display set, then times the first id look-up, one edit
// (with its day file write, backup and consolidation) and the deletion of a node's worth of records
// (each of their days written once, then one consolidation). Changes PROGRAM_DIR's day files.
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "reporter/logstore/console_progress.h"
#include "reporter/logstore/consolidation.h"
#include "reporter/logstore/log_loading.h"
#include "reporter/logstore/record_editing.h"
#include "reporter/logstore/record_schema.h"
#include "reporter/logstore/record_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Seconds on the steady clock from start to now, with fractions, for the timings printed below.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: kn-editing-bench PROGRAM_DIR NODE_RECORDS\n";
        return 2;
    }
    const std::filesystem::path programDirectory = argv[1];
    // A non-number gives 0 here, and the id search below then collects a single id.
    const std::size_t nodeRecords = std::strtoul(argv[2], nullptr, 10);
    try {
        const kn::IniFile settings(kn::settingsFilePath(programDirectory));
        const kn::SystemClock clock;
        kn::ConsoleProgress observer(std::cerr, false);
        kn::LoadingFeedback feedback(observer);
        const bool calculationSwitch = true;
        kn::LogRecords store(calculationSwitch);
        kn::table::Table display(kn::logRecordFields());
        kn::Consolidation consolidation(programDirectory, settings, clock, feedback);
        // Consolidation runs first because loading reads the combined log path and the sources
        // that this run produces.
        const kn::ConsolidationResult consolidated = consolidation.run();
        {
            // Both tables have their views suspended only until the closing brace, so views come
            // back after every record is appended.
            const kn::table::ViewSuspension quiet(store.table());
            const kn::table::ViewSuspension quietDisplay(display);
            kn::loadCombinedLog(consolidation.combinedLogPath(), consolidated.sources, feedback,
                                [&](kn::LogRecord&& r) {
                                    store.append(r);
                                    // Each display row gets only the task id, which is enough for
                                    // the editor to find the display row that matches a store row.
                                    kn::table::MutableRowView copy = display.append();
                                    copy.setOptionalText(display.fieldId("TaskId"), r.taskId);
                                    display.post();
                                });
        }
        kn::table::Table& t = store.table();
        // With "ByTimeStart" selected, visible positions run in start order, so walking down from
        // the last position meets the newest records first.
        t.selectIndex(kn::LogRecords::kByTimeStart);
        // The newest non-compacted records: a node of the last days.
        std::vector<std::string> ids;
        const kn::LogRecords::Fields& f = store.fields();
        // `p-- > 0` counts down from recordCount() - 1 to 0 without unsigned wrap-around. The loop
        // stops at nodeRecords + 1 ids; for NODE_RECORDS 50 that is 51 ids, the first for the edit
        // and the other 50 for the deletion.
        for (std::size_t p = t.recordCount(); p-- > 0 && ids.size() < nodeRecords + 1;) {
            const kn::table::RowView row = t.row(t.visibleRow(p));
            if (!row.asBool(f.Compacted)) {
                ids.emplace_back(row.asText(f.TaskId));
            }
        }
        std::printf("records %zu\n", t.rowCount());

        // The second member of the last argument is the callback that reruns consolidation; it is
        // what makes the timed edit and delete below include a consolidation.
        kn::RecordEditing editing(store, display, programDirectory / "Log", programDirectory / "Backup",
                                  {{}, [&] { consolidation.run(); }});
        // The first look-up in store and display builds both lookups, so the edit and the delete
        // below do not pay for that.
        auto start = std::chrono::steady_clock::now();
        (void)editing.storeRow(ids.front());
        (void)editing.displayRow(ids.front());
        std::printf("first look-up (builds both lookups) %.3f s\n", secondsSince(start));

        const kn::LogRecord record = store.record(editing.storeRow(ids.front()));
        // Appending "X" to the project makes the edit a real change; the other values are the
        // record's own.
        kn::RecordValues values{*record.project + "X",
                                *record.name,
                                kn::makeDate(*record.year, *record.month, *record.day),
                                *record.timeStart,
                                *record.timeEnd,
                                *record.timeDelta,
                                100};
        start = std::chrono::steady_clock::now();
        editing.change(ids.front(), values);
        std::printf("edit one record with write and consolidation %.3f s\n", secondsSince(start));

        start = std::chrono::steady_clock::now();
        // A lone run shows how much of the edit time is consolidation.
        consolidation.run();
        std::printf("of it: one consolidation %.3f s\n", secondsSince(start));

        // The edited id is dropped, so the deletion covers exactly the other collected ids.
        ids.erase(ids.begin());
        start = std::chrono::steady_clock::now();
        editing.remove(ids);
        std::printf("delete %zu records with writes and consolidation %.3f s\n", ids.size(), secondsSince(start));
    } catch (const std::exception& error) {
        // Any std::exception ends with code 1, which keeps it apart from the usage error's 2.
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
