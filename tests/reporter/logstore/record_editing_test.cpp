/*
 * Tests RecordEditing against the fixture's store, display table and day files. A change, an
 * insert and a removal must update both record sets and rewrite each day file they touch, firing
 * the write hook once per day and then consolidate once. Further tests cover the backup versions
 * kept of replaced files, undo of each operation, task instance ids, failed day file writes, and
 * EditableDays, which refuses days that were not loaded or are compacted.
 */
#include "record_editing_fixture.h"

namespace kn::testing {
namespace {

TEST_F(RecordEditingTest, AnEditMovingARecordToAnotherDayRewritesBothDays) {
    // Moves record 1 to 8 March, from 14:00 to 15:30, at rate 1235. The old day and the new day
    // are each written, then consolidate fires once.
    const RecordValues moved{"Garden", "Paint", kMarch8, hms(14, 0), hms(15, 30), hms(1, 30), 1235};
    editing.change("1", moved);

    EXPECT_EQ(events, (std::vector<std::string>{"write", "write", "consolidate"}));
    EXPECT_EQ(dayFile(kMarch7), dayBytes(kMarch7, {rec(kMarch7, hms(11, 0), "Office", "Mail", 0, "2")}));
    LogRecord after = rec(kMarch8, hms(14, 0), "Garden", "Paint", 1235, "1");
    after.timeEnd = hms(15, 30);
    after.timeDelta = hms(1, 30);
    EXPECT_EQ(dayFile(kMarch8), dayBytes(kMarch8, {rec(kMarch8, hms(8, 0), "Office", "Call", 1235, "3"), after}));
    // The rate is written as 1235, with no fraction.
    EXPECT_NE(dayFile(kMarch8).find("<Rate>1235</Rate>"), std::string::npos);
    // Both copies changed; the derived fields follow.
    const table::RowView copy = display.row(editing.displayRow("1"));
    EXPECT_EQ(copy.asInt32(display.fieldId("Day")), 8);
    EXPECT_EQ(copy.asTime(display.fieldId("TimeDelta")), hms(1, 30));
    // The store's Seconds are recomputed from the new spent time: 1.5 hours is 5400.
    EXPECT_EQ(store.table().row(store.findTask("1")).asInt32(store.fields().Seconds), 5400);
}

TEST_F(RecordEditingTest, DeletingTheOnlyRecordOfADayLeavesAnEmptyFile) {
    const std::vector<std::string> ids{"3"};
    editing.remove(ids);
    // The emptied day keeps its file, with zero bytes, instead of losing it.
    ASSERT_TRUE(std::filesystem::exists(dayFilePath(log, kMarch8)));
    EXPECT_EQ(std::filesystem::file_size(dayFilePath(log, kMarch8)), 0U);
    EXPECT_EQ(store.findTask("3"), table::kNoRow);
    EXPECT_EQ(displayCount(), 2U);
}

TEST_F(RecordEditingTest, DeletingManyRecordsWritesEachDayOnceInTheOrderMet) {
    // The unknown id is passed over. 7 March is met first, through id 2, and written once even
    // though id 1 is on it too.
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
    // probe uses the same seed, 7, and range as the insert's draw, and taskInstanceId makes that
    // number into the first id the insert would try.
    const std::string first = taskInstanceId(kMarch8, std::uniform_int_distribution<std::uint32_t>(0, 999999)(probe));
    LogRecord holder = rec(kMarch8, hms(6, 0), "Office", "Call", 0, first.c_str());
    store.append(holder);
    appendCopy(holder);

    std::mt19937 random(7);
    const std::string id =
        editing.insert(RecordValues{"New", "Task", kMarch8, hms(16, 0), hms(17, 0), hms(1, 0), 0}, random);
    EXPECT_NE(id, first);
    // Fourteen characters: the day as 20040308 followed by six digits, as the TaskInstanceId test
    // shows.
    ASSERT_EQ(id.size(), 14U);
    EXPECT_EQ(id.substr(0, 8), "20040308");
    EXPECT_NE(store.findTask(id), table::kNoRow);
    EXPECT_NE(editing.displayRow(id), table::kNoRow);
    EXPECT_NE(dayFile(kMarch8).find("<TaskId>" + id + "</TaskId>"), std::string::npos);
    // Only 8 March is written, then consolidate fires.
    EXPECT_EQ(events, (std::vector<std::string>{"write", "consolidate"}));
}

TEST_F(RecordEditingTest, ReplacedDayFilesAreKeptAsTheirLastVersionsOutsideTheLogFolder) {
    const std::filesystem::path backup = dayFilePath(folder.path() / "Backup", kMarch7);
    std::vector<std::string> versions{dayFile(kMarch7)};
    // Two more changes than versions kept, so the oldest backups must drop off.
    for (int minute = 1; minute <= RecordEditing::kBackupVersions + 2; ++minute) {
        editing.change("2", {"Office", "Mail", kMarch7, hms(11, minute), hms(12, minute), hms(1, 0), 0});
        // Newest first, so versions[n] is the file as it stood n changes ago.
        versions.insert(versions.begin(), dayFile(kMarch7));
    }
    // versions[0] is the file now; ".1" the one before it, and so on.
    for (int n = 1; n <= RecordEditing::kBackupVersions; ++n) {
        EXPECT_EQ(readFile(backup.string() + "." + std::to_string(n)), versions[static_cast<std::size_t>(n)]) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(backup.string() + "." + std::to_string(RecordEditing::kBackupVersions + 1)));
    // 8 March was never changed, so it has no backup.
    EXPECT_FALSE(std::filesystem::exists(dayFilePath(folder.path() / "Backup", kMarch8).string() + ".1"));
}

// After each operation and its undo, the store, the display set and the day files are as before.
TEST_F(RecordEditingTest, UndoRevertsEachOperationInBothSetsAndTheDayFiles) {
    // Holds both day files; for each id, its start in the store and its day in the display table,
    // or - when missing; and the two row counts.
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
        // Only the insert touches a single day. The change moves a record across both days, and
        // the removal takes one record from each.
        EXPECT_EQ(editing.undoDays().size(), i == 1 ? 1U : 2U);
        events.clear();
        editing.undo();
        EXPECT_EQ(snapshot(), before) << i;
        EXPECT_EQ(events.back(), "consolidate");
    }
    EXPECT_FALSE(editing.canUndo());
}

TEST(TaskInstanceId, YearMonthDayAndSixDigits) {
    // The sequence number is padded to six digits, so 4211 becomes 004211.
    EXPECT_EQ(taskInstanceId(makeDate(2004, 3, 7), 4211), "20040307004211");
    EXPECT_EQ(taskInstanceId(makeDate(2010, 12, 31), 999999), "20101231999999");
}

TEST_F(RecordEditingTest, AFailedWriteThrowsTheSystemTextAndKeepsTheOldFile) {
    // The day's folder cannot be made: a file stands where it would go.
    const Date march9 = makeDate(2004, 3, 9);
    // A plain file under the year folder's name stops the folder from being made.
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
    // The last ten days are loaded, today - 5 came from a compacted file, and 30 is the age at
    // which a day counts as compacted.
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
    // today - 29 is outside the loaded range and refused as not loaded, but today - 30 is refused
    // as compacted instead.
    for (const Case& c : cases) {
        EXPECT_EQ(days.check(c.day, today), c.expected) << toYmd(c.day).day;
    }
    // Default LoadSettings load every day, so only age refuses: 59 days back is editable and 60 is
    // not.
    const EditableDays everything(LoadRange(LoadSettings{}, today), {}, 60);
    EXPECT_EQ(everything.check(today - 59, today), DayRefusal::None);
    EXPECT_EQ(everything.check(today - 60, today), DayRefusal::Compacted);
}

} // namespace
} // namespace kn::testing
