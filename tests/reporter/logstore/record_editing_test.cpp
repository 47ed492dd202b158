#include "platform/atomic_file.h"
#include "reporter/logstore/day_file_name.h"
#include "reporter/logstore/day_file_save.h"
#include "reporter/logstore/editable_days.h"
#include "reporter/logstore/record_editing.h"
#include "reporter/logstore/record_line.h"
#include "reporter/logstore/record_schema.h"
#include "reporter/logstore/task_instance_id.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kn::testing {
namespace {

constexpr TimeMs hms(int h, int m, int s = 0) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

LogRecord rec(Date day, TimeMs start, const char* project, const char* task, double rate, const char* id) {
    const Ymd ymd = toYmd(day);
    LogRecord r;
    r.prolog = "";
    r.year = ymd.year;
    r.month = ymd.month;
    r.day = ymd.day;
    r.timeStart = start;
    r.timeEnd = start + hms(1, 0);
    r.timeDelta = hms(1, 0);
    r.project = project;
    r.name = task;
    r.rate = rate;
    r.taskId = id;
    return r;
}

const Date kMarch7 = makeDate(2004, 3, 7);
const Date kMarch8 = makeDate(2004, 3, 8);

// The day file the records make, as written by the day file layout.
std::string dayBytes(Date day, std::vector<LogRecord> records) {
    std::ostringstream out;
    writeDayRecords(out, day, records);
    return out.str();
}

// A record store and a display set holding the same records, with day files written from them.
class RecordEditingTest : public ::testing::Test {
protected:
    RecordEditingTest() {
        for (const LogRecord& r :
             {rec(kMarch7, hms(9, 0), "Garden", "Paint", 2000, "1"), rec(kMarch7, hms(11, 0), "Office", "Mail", 0, "2"),
              rec(kMarch8, hms(8, 0), "Office", "Call", 1235, "3")}) {
            store.append(r);
            appendCopy(r);
        }
        for (const Date day : {kMarch7, kMarch8}) {
            writeDayFile(log, day, recordsOfDay(store, day));
        }
    }

    void appendCopy(const LogRecord& r) {
        const table::Table& s = store.table();
        table::MutableRowView copy = display.append();
        const table::RowView from = s.row(store.findTask(*r.taskId));
        for (std::size_t f = 0; f < s.fieldCount(); ++f) {
            if (s.field(static_cast<table::FieldId>(f)).isStored()) {
                copy.setValue(static_cast<table::FieldId>(f), from.value(static_cast<table::FieldId>(f)));
            }
        }
        display.post();
    }

    std::string dayFile(Date day) const { return readFile(dayFilePath(log, day)); }
    std::size_t displayCount() const { return display.rowCount(); }

    TempFolder folder;
    std::filesystem::path log = folder.path() / "Log";
    bool calculation = true;
    LogRecords store{calculation};
    table::Table display{logRecordFields()};
    std::vector<std::string> events;
    RecordEditing editing{
        store, display, log, folder.path() / "Backup",
        RecordEditing::Hooks{[this] { events.push_back("write"); }, [this] { events.push_back("consolidate"); }}};
};

TEST_F(RecordEditingTest, AnEditMovingARecordToAnotherDayRewritesBothDays) {
    const RecordValues moved{"Garden", "Paint", kMarch8, hms(14, 0), hms(15, 30), hms(1, 30), 1235};
    editing.change("1", moved);

    EXPECT_EQ(events, (std::vector<std::string>{"write", "write", "consolidate"}));
    EXPECT_EQ(dayFile(kMarch7), dayBytes(kMarch7, {rec(kMarch7, hms(11, 0), "Office", "Mail", 0, "2")}));
    LogRecord after = rec(kMarch8, hms(14, 0), "Garden", "Paint", 1235, "1");
    after.timeEnd = hms(15, 30);
    after.timeDelta = hms(1, 30);
    EXPECT_EQ(dayFile(kMarch8), dayBytes(kMarch8, {rec(kMarch8, hms(8, 0), "Office", "Call", 1235, "3"), after}));
    EXPECT_NE(dayFile(kMarch8).find("<Rate>1235</Rate>"), std::string::npos);
    // Both copies changed; the derived fields follow.
    const table::RowView copy = display.row(editing.displayRow("1"));
    EXPECT_EQ(copy.asInt32(display.fieldId("Day")), 8);
    EXPECT_EQ(copy.asTime(display.fieldId("TimeDelta")), hms(1, 30));
    EXPECT_EQ(store.table().row(store.findTask("1")).asInt32(store.fields().Seconds), 5400);
}

TEST_F(RecordEditingTest, DeletingTheOnlyRecordOfADayLeavesAnEmptyFile) {
    const std::vector<std::string> ids{"3"};
    editing.remove(ids);
    ASSERT_TRUE(std::filesystem::exists(dayFilePath(log, kMarch8)));
    EXPECT_EQ(std::filesystem::file_size(dayFilePath(log, kMarch8)), 0U);
    EXPECT_EQ(store.findTask("3"), table::kNoRow);
    EXPECT_EQ(displayCount(), 2U);
}

TEST_F(RecordEditingTest, DeletingManyRecordsWritesEachDayOnceInTheOrderMet) {
    const std::vector<std::string> ids{"2", "3", "1", "unknown"};
    editing.remove(ids);
    EXPECT_EQ(events, (std::vector<std::string>{"write", "write", "consolidate"}));
    EXPECT_EQ(store.table().rowCount(), 0U);
    EXPECT_EQ(displayCount(), 0U);
    EXPECT_EQ(dayFile(kMarch7), "");
    EXPECT_EQ(dayFile(kMarch8), "");
}

TEST_F(RecordEditingTest, AnInsertGetsAnIdNoRecordHoldsAndReachesBothSetsAndItsDay) {
    // The id the generator draws first is taken already: the insert must draw again.
    std::mt19937 probe(7);
    const std::string first = taskInstanceId(kMarch8, std::uniform_int_distribution<std::uint32_t>(0, 999999)(probe));
    LogRecord holder = rec(kMarch8, hms(6, 0), "Office", "Call", 0, first.c_str());
    store.append(holder);
    appendCopy(holder);

    std::mt19937 random(7);
    const std::string id =
        editing.insert(RecordValues{"New", "Task", kMarch8, hms(16, 0), hms(17, 0), hms(1, 0), 0}, random);
    EXPECT_NE(id, first);
    ASSERT_EQ(id.size(), 14U);
    EXPECT_EQ(id.substr(0, 8), "20040308");
    EXPECT_NE(store.findTask(id), table::kNoRow);
    EXPECT_NE(editing.displayRow(id), table::kNoRow);
    EXPECT_NE(dayFile(kMarch8).find("<TaskId>" + id + "</TaskId>"), std::string::npos);
    EXPECT_EQ(events, (std::vector<std::string>{"write", "consolidate"}));
}

TEST_F(RecordEditingTest, ReplacedDayFilesAreKeptAsTheirLastVersionsOutsideTheLogFolder) {
    const std::filesystem::path backup = dayFilePath(folder.path() / "Backup", kMarch7);
    std::vector<std::string> versions{dayFile(kMarch7)};
    for (int minute = 1; minute <= RecordEditing::kBackupVersions + 2; ++minute) {
        editing.change("2", {"Office", "Mail", kMarch7, hms(11, minute), hms(12, minute), hms(1, 0), 0});
        versions.insert(versions.begin(), dayFile(kMarch7));
    }
    // versions[0] is the file now; ".1" the one before it, and so on.
    for (int n = 1; n <= RecordEditing::kBackupVersions; ++n) {
        EXPECT_EQ(readFile(backup.string() + "." + std::to_string(n)), versions[static_cast<std::size_t>(n)]) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(backup.string() + "." + std::to_string(RecordEditing::kBackupVersions + 1)));
    EXPECT_FALSE(std::filesystem::exists(dayFilePath(folder.path() / "Backup", kMarch8).string() + ".1"));
}

// After each operation and its undo, the store, the display set and the day files are as before.
TEST_F(RecordEditingTest, UndoRevertsEachOperationInBothSetsAndTheDayFiles) {
    const auto snapshot = [this] {
        std::vector<std::string> state{dayFile(kMarch7), dayFile(kMarch8)};
        for (const std::string id : {"1", "2", "3"}) {
            const table::RowId row = store.findTask(id);
            state.push_back(row == table::kNoRow ? "-" : store.table().row(row).displayText(store.fields().TimeStart));
            const table::RowId copy = editing.displayRow(id);
            state.push_back(copy == table::kNoRow ? "-" : display.row(copy).displayText(display.fieldId("Day")));
        }
        state.push_back(std::to_string(store.table().rowCount()) + "/" + std::to_string(display.rowCount()));
        return state;
    };
    const std::vector<std::string> before = snapshot();
    std::mt19937 random(1);
    const std::vector<std::string> two{"1", "3"};
    const std::vector<std::function<void()>> operations = {
        [&] {
            editing.change("1", {"Garden", "Paint", kMarch8, hms(14, 0), hms(15, 0), hms(1, 0), 100});
        },
        [&] {
            editing.insert({"New", "Task", kMarch7, hms(16, 0), hms(17, 0), hms(1, 0), 0}, random);
        },
        [&] { editing.remove(two); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        EXPECT_FALSE(editing.canUndo());
        operations[i]();
        ASSERT_TRUE(editing.canUndo());
        EXPECT_NE(snapshot(), before) << i;
        EXPECT_EQ(editing.undoDays().size(), i == 1 ? 1U : 2U);
        events.clear();
        editing.undo();
        EXPECT_EQ(snapshot(), before) << i;
        EXPECT_EQ(events.back(), "consolidate");
    }
    EXPECT_FALSE(editing.canUndo());
}

// A writer killed at any point leaves each day file as it was or as it was to become.
TEST(DayFileWrites, AWriterKilledAtRandomPointsNeverLeavesATornFile) {
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "Log";
    const Date days[] = {kMarch7, kMarch8};
    // Versions large enough that a kill often lands inside a write.
    const auto version = [](Date day, const char* task, int count) {
        std::vector<LogRecord> records;
        for (int i = 0; i < count; ++i) {
            records.push_back(rec(day, hms(0, 0, i % 60), "Garden\\Shed", task, 100, std::to_string(i).c_str()));
        }
        return records;
    };
    std::mt19937 random(20);
    for (int run = 0; run < 30; ++run) {
        std::string old[2];
        std::string next[2];
        for (int d = 0; d < 2; ++d) {
            const std::vector<LogRecord> before = version(days[d], "Old", 1500 + run);
            const std::vector<LogRecord> after = version(days[d], "New", 3000 - run);
            writeDayFile(log, days[d], before);
            old[d] = dayBytes(days[d], before);
            next[d] = dayBytes(days[d], after);
        }
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Writes the new versions, then the old ones, and so on until it is killed.
            for (int round = 0;; ++round) {
                for (int d = 0; d < 2; ++d) {
                    writeDayFile(
                        log, days[d],
                        version(days[d], round % 2 == 0 ? "New" : "Old", round % 2 == 0 ? 3000 - run : 1500 + run));
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        for (int d = 0; d < 2; ++d) {
            const std::string now = readFile(dayFilePath(log, days[d]));
            EXPECT_TRUE(now == old[d] || now == next[d]) << "run " << run << ": " << now.size() << " bytes";
        }
    }
}

TEST(TaskInstanceId, YearMonthDayAndSixDigits) {
    EXPECT_EQ(taskInstanceId(makeDate(2004, 3, 7), 4211), "20040307004211");
    EXPECT_EQ(taskInstanceId(makeDate(2010, 12, 31), 999999), "20101231999999");
}

TEST_F(RecordEditingTest, AFailedWriteThrowsTheSystemTextAndKeepsTheOldFile) {
    // The day's folder cannot be made: a file stands where it would go.
    const Date march9 = makeDate(2004, 3, 9);
    std::filesystem::remove_all(log / "2004");
    writeFile(log / "2004", "in the way");
    EXPECT_THROW(writeDayFile(log, march9, {}), FileWriteError);
    // The day file is a folder: the rename over it fails and it stays.
    std::filesystem::remove(log / "2004");
    std::filesystem::create_directories(dayFilePath(log, march9) / "inside");
    EXPECT_THROW(writeDayFile(log, march9, {}), FileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(dayFilePath(log, march9) / "inside"));
}

TEST(EditableDays, RefusesCompactedAndUnloadedDays) {
    const Date today = makeDate(2004, 3, 31);
    LoadSettings lastTen;
    lastTen.allRecords = false;
    lastTen.lastDays = 10;
    const EditableDays days(LoadRange(lastTen, today), {today - 5}, 30);
    struct Case {
        Date day;
        DayRefusal expected;
    } const cases[] =
        {
            {today, DayRefusal::None},           {today - 9, DayRefusal::None},
            {today - 10, DayRefusal::NotLoaded}, {today - 29, DayRefusal::NotLoaded},
            {today - 30, DayRefusal::Compacted}, // the age test holds even when compaction is disabled
            {today - 5, DayRefusal::Compacted},  // loaded from its compacted day file
        };
    for (const Case& c : cases) {
        EXPECT_EQ(days.check(c.day, today), c.expected) << toYmd(c.day).day;
    }
    const EditableDays everything(LoadRange(LoadSettings{}, today), {}, 60);
    EXPECT_EQ(everything.check(today - 59, today), DayRefusal::None);
    EXPECT_EQ(everything.check(today - 60, today), DayRefusal::Compacted);
}

} // namespace
} // namespace kn::testing
