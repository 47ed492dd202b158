// Text export cases that need POSIX files: a kept file mode and the full device /dev/full.
#include "export_test_data.h"
#include "reporter/export/export_progress.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::appendTotal;

// Three rows whose second one, row 1, throws ExportError, so the failure comes after the title
// line and row 0 have been written. Every other cell is the text "new".
class FailingRows : public ExportRows {
public:
    std::size_t rowCount() const override { return 3; }
    ExportValue value(std::size_t row, std::size_t) const override {
        if (row == 1) {
            throw ExportError("broken row");
        }
        return {ExportValue::Type::Text, "new", 0};
    }
};

TEST(TextExportFile, ReplacesTheFileOnlyWhenComplete) {
    const testing::TempFolder folder;
    const auto path = folder.path() / "report.txt";
    const std::vector<ExportColumn> columns = {{"Name", "Task", true}};
    { std::ofstream(path, std::ios::binary) << "earlier"; }
    // The failure comes part way through the export, so the earlier content must survive untouched
    // and the folder must still hold only report.txt.
    EXPECT_THROW(writeTextExportFile(path, columns, FailingRows(), {}), ExportError);
    EXPECT_EQ(testing::readFile(path), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";

    // Narrows the file to owner read and write, so the check below can tell whether the
    // replacement took the old file's mode.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto totals = testing::makeTotals();
    appendTotal(*totals, "P", "T", 0, 1);
    writeTextExportFile(path, testing::calendarTotalsColumns(),
                        TableExportRows(totals->table(), testing::calendarTotalsColumns()), {});
    EXPECT_EQ(testing::readFile(path), "Project\tTask\tSpent time\tRate\t\r\nP\tT\t0:00:00\t1.00\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the replaced file keeps its mode";
}

TEST(TextExportStream, AFullDiskEndsTheExport) {
    // Every write to /dev/full fails as it would on a full disk, so the stream goes bad and
    // writeTextExport must report this as ExportError instead of returning normally.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.is_open());
    auto totals = testing::makeTotals();
    appendTotal(*totals, "P", "T", 0, 1);
    const auto columns = testing::calendarTotalsColumns();
    EXPECT_THROW(writeTextExport(full, columns, TableExportRows(totals->table(), columns), {}), ExportError);
}

} // namespace
} // namespace kn::testing
