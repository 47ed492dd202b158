/*
 * Checks the workbook export. A SheetBlock places the visible columns of an ExportRows source at a
 * start cell, and writeNewWorkbook or writeWorkbookFromTemplate writes that block into an .xlsx
 * file. Results are read back either through a Python script run with popen, whose output lists
 * each cell by position, kind and value, or through XlsxPackage for the raw part XML. The
 * WorkbookExport fixture holds two log records, the log grid columns with the Project column
 * hidden, and a temporary folder. Template cases first have make_template.py build a workbook,
 * then often rewrite its parts through XlsxPackage.
 */
#include "export_test_data.h"
#include "platform/atomic_file.h"
#include "reporter/export/export_progress.h"
#include "reporter/export/sheet_block.h"
#include "reporter/export/table_export_rows.h"
#include "reporter/export/text_export.h"
#include "reporter/export/workbook_file.h"
#include "reporter/export/xlsx_package.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kn::testing {
namespace {

using testing::hms;

std::string run(const std::string& command) {
    // pclose is the deleter, so the pipe is closed and the child is waited for on every return
    // path. A failed popen returns a message instead of output, and that message then fails the
    // caller's comparison.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        return "cannot run " + command;
    }
    std::string output;
    std::array<char, 4096> buffer;
    // fread returns 0 at end of file or on error, which ends the loop. A short read is appended
    // with just the bytes it got.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), got);
    }
    return output;
}

std::string python(const std::string& script, const std::filesystem::path& file) {
    // Builds the command from the build's KN_PYTHON3 and KN_EXPORT_SCRIPTS and merges standard
    // error into the result, so a failing script shows its error in the test output. The script is
    // pasted in unquoted, so it may carry options such as --styles.
    return run(std::string(KN_PYTHON3) + " " + KN_EXPORT_SCRIPTS + "/" + script + " '" + file.string() + "' 2>&1");
}

// Two log records through the log grid with its Project column hidden.
class WorkbookExport : public ::testing::Test {
protected:
    WorkbookExport() {
        // A spent time of 25 h and the byte 0x80 in the task name. The expected listing shows that
        // byte as the euro sign, matching the Windows-1252 reading noted further down.
        store.append(testing::logRecord(12, hms(13, 5, 9), 25 * 3600, "Design\x80", 700, 1));
        store.append(testing::logRecord(13, hms(8, 0, 0), 60, "Mail", 0, 2));
        store.table().selectIndex(LogRecords::kByTimeStart);
        // Index 5 is Project, which sits between Task and Rate in the log grid. Hiding it moves
        // Rate one cell to the left, into G.
        columns[5].visible = false;
    }
    // Rebuilds the row source from the current table and columns on each call. It is kept in the
    // fixture rather than as a local, so it lives as long as the test, and changes made earlier in
    // a test take effect.
    SheetBlock block(bool titles = true) {
        rows = std::make_unique<TableExportRows>(store.table(), columns);
        // The start cell {2, 2} is B2. Titles go there and records start on row 3. With titles
        // off, row 2 is left empty and records still start on row 3.
        return SheetBlock(columns, *rows, {{2, 2}, titles, {ClockFormat::H12, {}}});
    }

    bool calculationSwitch = true;
    LogRecords store{calculationSwitch};
    std::vector<ExportColumn> columns = testing::logGridColumns();
    std::unique_ptr<TableExportRows> rows;
    testing::TempFolder folder;
};

TEST_F(WorkbookExport, NewWorkbookHoldsTheBlockAtTheStartCell) {
    const auto path = makeFreshWorkbookPath(folder.path());
    EXPECT_TRUE(path.filename().string().starts_with("kestrin-export-"));
    EXPECT_EQ(path.extension(), ".xlsx");
    writeNewWorkbook(path, block());
    // Dates become date cells, while times of day and spent times become texts. That is why the
    // 25:00:00 spent time keeps its hours past a day.
    EXPECT_EQ(python("workbook_cells.py", path), "== Sheet1\n"
                                                 "B2 str Date\n"
                                                 "C2 str Start time\n"
                                                 "D2 str End time\n"
                                                 "E2 str Spent time\n"
                                                 "F2 str Task\n"
                                                 "G2 str Rate\n"
                                                 "B3 date 2004-03-12\n"
                                                 "C3 str 1:05:09 PM\n"
                                                 "D3 str 2:05:09 PM\n"
                                                 "E3 str 25:00:00\n"
                                                 "F3 str Design\u20ac\n"
                                                 "G3 int 175\n"
                                                 "B4 date 2004-03-13\n"
                                                 "C4 str 8:00:00 AM\n"
                                                 "D4 str 8:01:00 AM\n"
                                                 "E4 str 0:01:00\n"
                                                 "F4 str Mail\n"
                                                 "G4 int 0\n");
}

// A link stays a link, as with every other file the reporter writes; its target, in another
// folder, gets the workbook.
TEST_F(WorkbookExport, ANewWorkbookThroughALinkReplacesTheLinksTarget) {
    // The link and its target sit in different folders. Afterwards, link must still be a symlink,
    // and real must hold the new workbook instead of the earlier text.
    const auto elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const auto real = elsewhere / "real.xlsx";
    testing::writeFile(real, "earlier");
    const auto link = folder.path() / "link.xlsx";
    std::filesystem::create_symlink(real, link);
    writeNewWorkbook(link, block());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(python("workbook_cells.py", real).find("F3 str Design"), std::string::npos);
}

TEST_F(WorkbookExport, TitlesOffLeaveTheStartRowEmpty) {
    // Narrows the table to the day of the second record, so only Mail remains.
    store.table().setRange(std::vector<std::string>{"2004", "3", "13"}, std::vector<std::string>{"2004", "3", "13"});
    const auto path = makeFreshWorkbookPath(folder.path());
    writeNewWorkbook(path, block(false));
    EXPECT_EQ(python("workbook_cells.py", path), "== Sheet1\n"
                                                 "B3 date 2004-03-13\n"
                                                 "C3 str 8:00:00 AM\n"
                                                 "D3 str 8:01:00 AM\n"
                                                 "E3 str 0:01:00\n"
                                                 "F3 str Mail\n"
                                                 "G3 int 0\n");
}

// Every writer of an export words a failure alike, Cannot write "<file>": <the system's reason>,
// keeps the earlier file and leaves no temporary file behind.
TEST_F(WorkbookExport, EveryWriterWordsTheSameFailureAlike) {
    // A template is needed so that the template writer reaches the same write failures as the
    // other two writers.
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    const auto protectedFile = folder.path() / "protected.out";
    std::ofstream(protectedFile) << "kept";
    // Making the file owner-read-only must give EACCES even though its folder can still be
    // written.
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_read);
    // Each failing path paired with the errno whose wording the message must carry: a missing
    // folder gives ENOENT, and the read-only file gives EACCES.
    const std::pair<std::filesystem::path, int> failures[] = {{folder.path() / "missing" / "out.file", ENOENT},
                                                              {protectedFile, EACCES}};
    // Each writer is a callable on the target path, so every failure runs through the text,
    // new-workbook and template writers alike.
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> writers[] = {
        {"text",
         [&](const std::filesystem::path& path) {
             writeTextExportFile(path, columns, TableExportRows(store.table(), columns), {});
         }},
        {"new workbook", [&](const std::filesystem::path& path) { writeNewWorkbook(path, block()); }},
        {"template workbook",
         [&](const std::filesystem::path& path) { writeWorkbookFromTemplate(templatePath, path, block()); }},
    };
    for (const auto& [path, error] : failures) {
        for (const auto& [name, write] : writers) {
            try {
                write(path);
                ADD_FAILURE() << name << " wrote " << path;
            } catch (const ExportError& failure) {
                // cannotWriteText builds the expected wording from the path and the errno, the
                // same for every writer.
                EXPECT_EQ(std::string(failure.what()), cannotWriteText(path, error)) << name;
            }
        }
    }
    EXPECT_EQ(testing::readFile(protectedFile), "kept");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Only the two files made at the start may remain, so none of the six failed writes left a
    // file behind.
    EXPECT_EQ(names, (std::vector<std::string>{"knrtempl.xlsx", "protected.out"}));
}

TEST_F(WorkbookExport, TemplateCopyGetsTheBlockAndKeepsEverythingElse) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    // Kept so the check below can show that filling a copy leaves the template's bytes alone.
    const std::string templateBytes = testing::readFile(templatePath);
    store.table().setRange(std::vector<std::string>{"2004", "3", "13"}, std::vector<std::string>{"2004", "3", "13"});

    // Only the second record remains, so the block covers B2:H3.
    const auto path = makeFreshWorkbookPath(folder.path());
    writeWorkbookFromTemplate(templatePath, path, block());
    EXPECT_EQ(testing::readFile(templatePath), templateBytes);
    // The block spans B2:H3 (seven grid columns); the hidden one leaves H empty, and the old
    // values inside the block are gone while those outside stay.
    EXPECT_EQ(python("workbook_cells.py", path), "== Report\n"
                                                 "A1 str Kestrin report bold\n"
                                                 "B2 str Date\n"
                                                 "C2 str Start time\n"
                                                 "D2 str End time\n"
                                                 "E2 str Spent time\n"
                                                 "F2 str Task\n"
                                                 "G2 str Rate\n"
                                                 "B3 date 2004-03-13\n"
                                                 "C3 str 8:00:00 AM bold\n"
                                                 "D3 str 8:01:00 AM\n"
                                                 "E3 str 0:01:00\n"
                                                 "F3 str Mail\n"
                                                 "G3 int 0\n"
                                                 "D4 int 99\n"
                                                 "B6 str below the block\n"
                                                 "== Notes\n"
                                                 "A1 str keep me\n");
}

TEST_F(WorkbookExport, TemplateValuesRightOfTheDataAreClearedUpToTheGridWidth) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    // Erasing indices 1 to 3 leaves four grid columns with three visible, so the block spans B to
    // E and its values fill B to D. The template's text in E3 lies within the grid width and must
    // go, and the second record's Rate of 0 overwrites D4.
    columns.erase(columns.begin() + 1, columns.begin() + 4); // Date, Task, Project (hidden), Rate
    const auto path = makeFreshWorkbookPath(folder.path());
    writeWorkbookFromTemplate(templatePath, path, block());
    const std::string cells = python("workbook_cells.py", path);
    EXPECT_EQ(cells.find("right of the block"), std::string::npos) << cells;
    EXPECT_NE(cells.find("D4 int 0"), std::string::npos) << cells;
    EXPECT_NE(cells.find("B6 str below the block"), std::string::npos) << cells;
}

TEST_F(WorkbookExport, EmptyDataSetWithoutTitlesClearsTheStartRow) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    store.table().setRange(std::vector<std::string>{"2005"}, std::vector<std::string>{"2005"});
    // No record falls within that range, as the assertion checks.
    ASSERT_EQ(store.table().recordCount(), 0u);
    const auto path = makeFreshWorkbookPath(folder.path());
    // With no records and no titles, the block covers only the start row. Row 3 and below
    // therefore keep the template's values, including C3 and E3.
    writeWorkbookFromTemplate(templatePath, path, block(false));
    EXPECT_EQ(python("workbook_cells.py", path), "== Report\n"
                                                 "A1 str Kestrin report bold\n"
                                                 "C3 str old value bold\n"
                                                 "E3 str right of the block\n"
                                                 "D4 int 99\n"
                                                 "B6 str below the block\n"
                                                 "== Notes\n"
                                                 "A1 str keep me\n");
}

TEST_F(WorkbookExport, MarkupAndControlCharactersInTextsSurvive) {
    // A task name with markup characters, the control byte 0x01 and quotes.
    store.append(testing::logRecord(14, hms(8, 0, 0), 60, "<a & b>\x01\"x\"", 0, 3));
    store.table().setRange(std::vector<std::string>{"2004", "3", "14"}, std::vector<std::string>{"2004", "3", "14"});
    // Only the Task column remains, so with titles off the one value lands in B3.
    columns = {{"Name", "Task", true}};
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    // Both writers must store the same text in the same way.
    for (const bool fromTemplate : {false, true}) {
        const auto path = makeFreshWorkbookPath(folder.path());
        if (fromTemplate) {
            writeWorkbookFromTemplate(templatePath, path, block(false));
        } else {
            writeNewWorkbook(path, block(false));
        }
        // The control character is stored in the format's own escape, which this reader leaves as it is.
        const std::string cells = python("workbook_cells.py", path);
        EXPECT_NE(cells.find("B3 str <a & b>_x0001_\"x\"\n"), std::string::npos) << cells;
    }
}

// The format stores a character it cannot carry as _xHHHH_, so a name that holds such a form
// itself must be stored escaped to be shown as typed.
TEST_F(WorkbookExport, NamesHoldingTheEscapeFormAreShownAsTyped) {
    // Holds two sequences shaped like the format's escape, one with an upper-case X, then a
    // control byte, then an unfinished form. All of them must read back exactly as typed.
    store.append(testing::logRecord(14, hms(8, 0, 0), 60, "a_x0041_b_X00e9_\x01_x00", 0, 3));
    store.table().setRange(std::vector<std::string>{"2004", "3", "14"}, std::vector<std::string>{"2004", "3", "14"});
    columns = {{"Name", "Task", true}};
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    for (const bool fromTemplate : {false, true}) {
        const auto path = makeFreshWorkbookPath(folder.path());
        if (fromTemplate) {
            writeWorkbookFromTemplate(templatePath, path, block(false));
        } else {
            writeNewWorkbook(path, block(false));
        }
        // --as-shown has the script undo the format's escapes, so the listing is expected to match
        // the name as it was typed.
        const std::string cells = python("workbook_cells.py --as-shown", path);
        EXPECT_NE(cells.find("B3 str a_x0041_b_X00e9_\x01_x00\n"), std::string::npos)
            << (fromTemplate ? "template: " : "new: ") << cells;
    }
}

// One column of fixed values.
class ValueRows : public ExportRows {
public:
    // One value per row taken from the vector, with the column index ignored. value does not check
    // bounds, so row must be below rowCount().
    explicit ValueRows(std::vector<ExportValue> values) : values_(std::move(values)) {}
    std::size_t rowCount() const override { return values_.size(); }
    ExportValue value(std::size_t row, std::size_t) const override { return values_[row]; }

private:
    std::vector<ExportValue> values_;
};

// Returns the file names directly inside the folder, sorted, so comparisons do not depend on
// directory order.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// A file-size limit cuts the writer's own files short without its noticing: the workbook must
// not be taken for complete. The limit holds in a child process only.
TEST_F(WorkbookExport, NewWorkbookCutShortIsAnErrorAndReplacesNothing) {
    // 200000 rows, far more than a 100 KB file can hold.
    const CountingRows many(200000);
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    // Starts at A1 with titles off, so the values run from row 2 to row 200001.
    const SheetBlock manyBlock(valueColumns, many, {{1, 1}, false, {}});
    const auto target = folder.path() / "earlier.xlsx";
    testing::writeFile(target, "earlier");
    // runInChild runs the lambda in a child process and returns its result or, as the check shows,
    // "exception: " followed by the message. The limit set there does not reach the test process.
    const std::string outcome = runInChild([&] {
        limitFileSize(100 * 1024);
        writeNewWorkbook(target, manyBlock);
        return std::string("written");
    });
    // The writer must notice that its file was cut short, name the target, keep the earlier file
    // intact and leave no temporary file.
    EXPECT_TRUE(outcome.starts_with("exception: Cannot write \"" + target.string() + "\": ")) << outcome;
    EXPECT_NE(outcome.find(target.string()), std::string::npos) << outcome;
    EXPECT_TRUE(testing::readFile(target) == "earlier") << "the earlier file was replaced";
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"earlier.xlsx"});

    // libzip writes the template's copy through its own temporary file and sees the limit.
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    const auto copy = folder.path() / "copy.xlsx";
    const std::string fromTemplate = runInChild([&] {
        limitFileSize(100 * 1024);
        writeWorkbookFromTemplate(templatePath, copy, manyBlock);
        return std::string("written");
    });
    EXPECT_TRUE(fromTemplate.starts_with("exception: Cannot write \"" + copy.string() + "\": ")) << fromTemplate;
    // Removed so that the folder check after the unlimited run sees only earlier.xlsx.
    std::filesystem::remove(templatePath);
    std::filesystem::remove(copy);

    // Without the limit the same block is written whole.
    writeNewWorkbook(target, manyBlock);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"earlier.xlsx"});
    // The raw sheet XML shows whether the last record, on row 200001, was written.
    const std::string sheet = XlsxPackage(target).readRequired("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<row r=\"200001\""), std::string::npos);
}

// Both writers tell how many records they have written now and then, and stop on the word with
// ExportCancelled, leaving nothing behind; a new workbook replaces no earlier file.
TEST_F(WorkbookExport, ProgressIsToldAndACancelLeavesNothing) {
    const CountingRows many(5000);
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    const auto target = folder.path() / "earlier.xlsx";
    for (const bool fromTemplate : {false, true}) {
        // Builds the block with the given progress callback inside it, so each run reports to its
        // own callback. Titles are on here.
        const auto write = [&](const ExportProgress& progress) {
            const SheetBlock manyBlock(valueColumns, many, {{1, 1}, true, {}}, progress);
            if (fromTemplate) {
                writeWorkbookFromTemplate(templatePath, target, manyBlock);
            } else {
                writeNewWorkbook(target, manyBlock);
            }
        };
        std::vector<std::size_t> told;
        // The callback must see the full 5000 as the total on every call.
        write([&](std::size_t written, std::size_t total) {
            EXPECT_EQ(total, 5000u);
            told.push_back(written);
            return true;
        });
        // More than two reports, never going back, and the last one equal to the total, for both
        // writers.
        EXPECT_GT(told.size(), 2u);
        EXPECT_TRUE(std::ranges::is_sorted(told));
        EXPECT_EQ(told.empty() ? 0 : told.back(), 5000u);

        testing::writeFile(target, "earlier");
        EXPECT_THROW(write([](std::size_t, std::size_t) { return false; }), ExportCancelled);
        // Only the new-workbook writer is checked for keeping the earlier file here. Both writers
        // are checked for leaving no extra file.
        if (!fromTemplate) {
            EXPECT_TRUE(testing::readFile(target) == "earlier");
        }
        EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"earlier.xlsx", "knrtempl.xlsx"}));
    }
}

TEST_F(WorkbookExport, NumbersAndDatesTheSheetCannotHoldBecomeTexts) {
    using Type = ExportValue::Type;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Non-finite numbers, and dates below day 0 or past day 2958465, must become text cells. A
    // finite 1e300 stays a float, and day 2958465 itself stays a date.
    const ValueRows values({{Type::Number, {}, std::numeric_limits<double>::quiet_NaN()},
                            {Type::Number, {}, -inf},
                            {Type::Date, {}, -3},      // 1899-12-27
                            {Type::Date, {}, 2958466}, // 10000-01-01
                            {Type::Date, {}, inf},
                            {Type::Date, {}, 1e300},
                            {Type::Date, {}, 2958465}, // 9999-12-31, the last day a sheet shows
                            {Type::Number, {}, 1e300}});
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    // Starts at A1 with titles off, so the values land in A2 to A9 in the order listed.
    const SheetBlock valueBlock(valueColumns, values, {{1, 1}, false, {ClockFormat::H24, {}}});
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    for (const bool fromTemplate : {false, true}) {
        const auto path = makeFreshWorkbookPath(folder.path());
        if (fromTemplate) {
            writeWorkbookFromTemplate(templatePath, path, valueBlock);
        } else {
            writeNewWorkbook(path, valueBlock);
        }
        const std::string cells = python("workbook_cells.py", path);
        for (const char* expected :
             {"A2 str nan\n", "A3 str -inf\n", "A4 str 27.12.1899\n", "A5 str 01.01.10000\n", "A6 str inf\n",
              "A7 float 1e+300\n", "A8 date 9999-12-31\n", "A9 float 1e+300\n"}) {
            EXPECT_NE(cells.find(expected), std::string::npos) << expected << " in\n" << cells;
        }
    }
}

TEST_F(WorkbookExport, TemplateRowsAndCellsOutOfOrderAreFilledInOrder) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    {
        // Rewrites the first sheet so that row 5 comes before row 2, and D2 before A2.
        XlsxPackage package(templatePath);
        package.write("xl/worksheets/sheet1.xml",
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                      "<row r=\"5\"><c r=\"B5\" t=\"inlineStr\"><is><t>five</t></is></c></row>"
                      "<row r=\"2\"><c r=\"D2\"><v>4</v></c><c r=\"A2\"><v>1</v></c></row>"
                      "</sheetData></worksheet>");
        package.commit();
    }
    const ValueRows values({{ExportValue::Type::Number, {}, 7}});
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    const auto path = makeFreshWorkbookPath(folder.path());
    // Puts 7 at B3 (start cell B2, titles off), a row that lies between the template's rows 2 and
    // 5.
    writeWorkbookFromTemplate(templatePath, path, SheetBlock(valueColumns, values, {{2, 2}, false, {}}));

    const std::string sheet = XlsxPackage(path).readRequired("xl/worksheets/sheet1.xml");
    std::string positions; // the r attributes of rows and cells, in file order
    const std::string attribute = " r=\"";
    // Finds each ' r="' in turn and takes the text up to the next quote. The search then resumes
    // past that point, so each attribute is read once.
    for (std::size_t at = sheet.find(attribute); at != std::string::npos; at = sheet.find(attribute, at)) {
        at += attribute.size();
        positions += sheet.substr(at, sheet.find('"', at) - at) + " ";
    }
    // Rows must be in ascending order and cells ordered by column within their row: row 2 with A2
    // then D2, then the new row 3, then row 5.
    EXPECT_EQ(positions, "2 A2 D2 3 B3 5 B5 ") << sheet;
    const std::string cells = python("workbook_cells.py", path);
    EXPECT_NE(cells.find("A2 int 1\nD2 int 4\nB3 int 7\nB5 str five\n"), std::string::npos) << cells;
}

// Readers show a formula's stored result until they recalculate, and LibreOffice does not
// recalculate on the workbook's flag alone: every stored result that may depend on the block
// goes, and the flag asks for a full calculation.
TEST_F(WorkbookExport, TemplateFormulasLoseTheirStaleResults) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    const std::string sheetStart = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    {
        XlsxPackage package(templatePath);
        package.write("xl/worksheets/sheet1.xml",
                      sheetStart +
                          "<sheetData><row r=\"2\"><c r=\"B2\"><v>1</v></c></row>"
                          "<row r=\"10\"><c r=\"B10\"><f>COUNTA(B2:B9)</f><v>2</v></c>"
                          "<c r=\"C10\" t=\"str\"><f>\"n=\"&amp;B10</f><v>n=2</v></c></row></sheetData></worksheet>");
        package.write("xl/worksheets/sheet2.xml",
                      sheetStart + "<sheetData><row r=\"1\"><c r=\"A1\"><f>Report!B10</f><v>2</v></c></row></sheetData>"
                                   "</worksheet>");
        // Removing calcPr from the template means the writer must add the flag itself, not only
        // edit an existing element. The erase runs to the end of the element's self-closing />.
        std::string workbook = package.readRequired("xl/workbook.xml");
        const std::size_t calculation = workbook.find("<calcPr");
        ASSERT_NE(calculation, std::string::npos);
        workbook.erase(calculation, workbook.find("/>", calculation) + 2 - calculation);
        package.write("xl/workbook.xml", workbook);
        package.commit();
    }
    // Values 7 and 8 at B3 and B4 fall inside COUNTA(B2:B9). That makes B10's stored 2 stale, and
    // also C10 and the Notes sheet's A1, which depend on B10.
    const ValueRows values({{ExportValue::Type::Number, {}, 7}, {ExportValue::Type::Number, {}, 8}});
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    const auto path = makeFreshWorkbookPath(folder.path());
    writeWorkbookFromTemplate(templatePath, path, SheetBlock(valueColumns, values, {{2, 2}, false, {}}));

    const XlsxPackage written(path);
    const std::string report = written.readRequired("xl/worksheets/sheet1.xml");
    // The <v> results are gone while the <f> formulas stay as they were.
    EXPECT_NE(report.find("<c r=\"B10\"><f>COUNTA(B2:B9)</f></c><c r=\"C10\"><f>\"n=\"&amp;B10</f></c>"),
              std::string::npos)
        << report;
    const std::string notes = written.readRequired("xl/worksheets/sheet2.xml");
    EXPECT_NE(notes.find("<c r=\"A1\"><f>Report!B10</f></c>"), std::string::npos) << notes;
    const std::string workbook = written.readRequired("xl/workbook.xml");
    EXPECT_NE(workbook.find("fullCalcOnLoad=\"1\""), std::string::npos) << workbook;
    const std::string cells = python("workbook_cells.py", path);
    // The script lists a formula cell that has no stored result as its formula text.
    EXPECT_NE(
        cells.find("B3 int 7\nB4 int 8\nB10 str =COUNTA(B2:B9)\nC10 str =\"n=\"&B10\n== Notes\nA1 str =Report!B10\n"),
        std::string::npos)
        << cells;
}

// A merged range shows only its first cell's value: ranges the block overlaps are unmerged so
// that every exported value shows; ranges elsewhere stay.
TEST_F(WorkbookExport, TemplateRangesMergedIntoTheBlockAreUnmerged) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    {
        XlsxPackage package(templatePath);
        package.write("xl/worksheets/sheet1.xml",
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                      "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>merged</t></is></c></row></sheetData>"
                      "<mergeCells count=\"3\"><mergeCell ref=\"C3:D3\"/><mergeCell ref=\"A4:B5\"/>"
                      "<mergeCell ref=\"B8:C9\"/></mergeCells></worksheet>");
        package.commit();
    }
    const auto path = makeFreshWorkbookPath(folder.path());
    // With titles and both records, the block spans B2:H4. It overlaps C3:D3, and A4:B5 at B4.
    // Only B8:C9 lies outside it, so that range stays merged and the count drops from 3 to 1.
    writeWorkbookFromTemplate(templatePath, path, block());
    const std::string sheet = XlsxPackage(path).readRequired("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCells count=\"1\"><mergeCell ref=\"B8:C9\"/></mergeCells>"), std::string::npos)
        << sheet;
    const std::string cells = python("workbook_cells.py", path);
    // Once unmerged, C3 and D3 each show their own exported value.
    EXPECT_NE(cells.find("B3 date 2004-03-12\nC3 str 1:05:09 PM\nD3 str 2:05:09 PM\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("B4 date 2004-03-13\n"), std::string::npos) << cells;
}

// Cells below the block that share a formula defined inside it keep working formulas: the
// definition moves to the first remaining cell, its relative references shifted there.
TEST_F(WorkbookExport, CellsSharingAReplacedFormulaKeepWorkingFormulas) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    {
        XlsxPackage package(templatePath);
        package.write(
            "xl/worksheets/sheet1.xml",
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><f t=\"shared\" ref=\"B2:B4\" si=\"0\">A2*2+$A$1</f>"
            "<v>2</v></c><c r=\"C2\"><f t=\"shared\" ref=\"C2:C3\" si=\"1\">B2+1</f><v>3</v></c></row>"
            "<row r=\"3\"><c r=\"A3\"><v>5</v></c><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>10</v></c>"
            "<c r=\"C3\"><f t=\"shared\" si=\"1\"/><v>11</v></c></row>"
            "<row r=\"4\"><c r=\"A4\"><v>6</v></c><c r=\"B4\"><f t=\"shared\" si=\"0\"/><v>12</v></c></row>"
            "</sheetData></worksheet>");
        package.commit();
    }
    const ValueRows values({});
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    const auto path = makeFreshWorkbookPath(folder.path());
    // The block is one column wide with no titles and no records, so it clears only B2, the cell
    // that defines shared formula 0. C2, which defines formula 1, lies outside the block.
    writeWorkbookFromTemplate(templatePath, path, SheetBlock(valueColumns, values, {{2, 2}, false, {}}));

    const std::string sheet = XlsxPackage(path).readRequired("xl/worksheets/sheet1.xml");
    // B3 takes over the definition with its range shrunk to B3:B4 and its text shifted down one
    // row. A2 becomes A3, while the absolute $A$1 stays.
    EXPECT_NE(sheet.find("<c r=\"B3\"><f t=\"shared\" ref=\"B3:B4\" si=\"0\">A3*2+$A$1</f></c>"), std::string::npos)
        << sheet;
    // The definition of formula 1 at C2 stays as it was, without its stored result.
    EXPECT_NE(sheet.find("<c r=\"C2\"><f t=\"shared\" ref=\"C2:C3\" si=\"1\">B2+1</f></c>"), std::string::npos)
        << sheet;
    const std::string cells = python("workbook_cells.py", path);
    EXPECT_NE(cells.find("A2 int 1\nC2 str =B2+1\nA3 int 5\nB3 str =A3*2+$A$1\nC3 str =B3+1\nA4 int 6\nB4 str "
                         "=A4*2+$A$1\n"),
              std::string::npos)
        << cells;
}

// A template as LibreOffice saves it: its own "General" is a custom format (164); B3 is bold,
// yellow and bordered in it, B4 has a date format of its own, B5 shows two decimals, B6 is bold
// and yellow with the built-in General format, B7 has no style.
const char* const kStyledSheet =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"3\"><c r=\"B3\" s=\"1\"/></row><row r=\"4\"><c r=\"B4\" s=\"2\"/></row>"
    "<row r=\"5\"><c r=\"B5\" s=\"3\"/></row><row r=\"6\"><c r=\"B6\" s=\"4\"/></row>"
    "</sheetData></worksheet>";
// The sheet's s index picks an entry of cellXfs, and that entry picks a number format, font, fill
// and border by id. For example, style 1 takes format 164, bold font 1, solid fill 2 and thin
// border 1.
const char* const kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"DD/MM/YYYY\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
    "patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/></patternFill></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\" "
    "applyFill=\"1\" applyBorder=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"2\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// A date cell shows a date whatever number format its template cell had, and keeps the cell's
// font, fill and border; a date format of the template's own is kept.
TEST_F(WorkbookExport, TemplateDateCellsShowDatesInTheirOwnLook) {
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    {
        XlsxPackage package(templatePath);
        package.write("xl/worksheets/sheet1.xml", kStyledSheet);
        package.write("xl/styles.xml", kStyles);
        package.commit();
    }
    using Type = ExportValue::Type;
    // Five dates for B3 to B7, one for each styled cell and one for the unstyled B7, then the
    // number 5 at B8.
    const ValueRows values({{Type::Date, {}, 46367},
                            {Type::Date, {}, 46368},
                            {Type::Date, {}, 46369},
                            {Type::Date, {}, 46370},
                            {Type::Date, {}, 46371},
                            {Type::Number, {}, 5}});
    const std::vector<ExportColumn> valueColumns = {{"Value", "Value", true}};
    const auto path = makeFreshWorkbookPath(folder.path());
    writeWorkbookFromTemplate(templatePath, path, SheetBlock(valueColumns, values, {{2, 2}, false, {}}));
    const std::string cells = python("workbook_cells.py --styles", path);
    // Where the template's number format is not a date format (the custom 164 or format 2), the
    // cell gets mm-dd-yy. B4's own DD/MM/YYYY stays, and B8 keeps General.
    EXPECT_NE(cells.find("B3 date 2026-12-11 bold [mm-dd-yy] fill=FFFFFF00 border=thin\n"
                         "B4 date 2026-12-12 [DD/MM/YYYY] fill=none border=None\n"
                         "B5 date 2026-12-13 bold [mm-dd-yy] fill=none border=None\n"
                         "B6 date 2026-12-14 bold [mm-dd-yy] fill=FFFFFF00 border=None\n"
                         "B7 date 2026-12-15 [mm-dd-yy] fill=none border=None\n"
                         "B8 int 5 [General] fill=none border=None\n"),
              std::string::npos)
        << cells;
}

TEST_F(WorkbookExport, TextsLongerThanACellHoldsAreCutToTheLimit) {
    // Each byte is one character, so the text is 40000 characters long.
    const std::string longText(40000, '\xE9'); // e acute in Windows-1252
    const ValueRows values({{ExportValue::Type::Text, longText, 0}});
    const std::vector<ExportColumn> valueColumns = {{"Name", "Task", true}};
    const SheetBlock valueBlock(valueColumns, values, {{1, 1}, false, {}});
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", templatePath), "");
    // A cell holds at most 32767 characters, so both writers must give back exactly that many.
    std::string expected = "A2 str ";
    for (int i = 0; i < 32767; ++i) {
        expected += "\u00e9";
    }
    expected += "\n";
    for (const bool fromTemplate : {false, true}) {
        const auto path = makeFreshWorkbookPath(folder.path());
        if (fromTemplate) {
            writeWorkbookFromTemplate(templatePath, path, valueBlock);
        } else {
            writeNewWorkbook(path, valueBlock);
        }
        const std::string cells = python("workbook_cells.py", path);
        EXPECT_NE(cells.find(expected), std::string::npos) << cells.substr(0, 200) << " ... " << cells.size();
    }
}

// Sets the unpacked size that the package's directory gives for one part, true or not.
void declareSize(const std::filesystem::path& path, const std::string& part, std::uint32_t size) {
    std::string bytes = testing::readFile(path);
    const std::string entry = "PK\x01\x02";
    // Scans for each central directory header by its signature. The 16-bit name length sits at
    // offset 28 and the name starts at offset 46. The 32-bit uncompressed size at offset 24 is
    // overwritten byte by byte, lowest first. The local header keeps the true size.
    for (std::size_t at = bytes.find(entry); at != std::string::npos; at = bytes.find(entry, at + 1)) {
        const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
        const std::size_t nameLength = byte(28) | byte(29) << 8;
        if (bytes.compare(at + 46, nameLength, part) == 0) {
            for (int i = 0; i < 4; ++i) {
                bytes[at + 24 + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i) & 0xFF);
            }
            testing::writeFile(path, bytes);
            return;
        }
    }
    FAIL() << "no directory entry for " << part;
}

// Parts too big to be read, or that claim to be, are refused before they are read, with the
// template's name and the reason; an error read from the archive never says "No error".
TEST_F(WorkbookExport, TemplatePartsBeyondASaneSizeAreRefused) {
    const std::string sheetPart = "xl/worksheets/sheet1.xml";
    const auto templatePath = folder.path() / "knrtempl.xlsx";
    // Makes a fresh template and replaces its first sheet. An ASSERT inside the lambda returns
    // only from the lambda.
    const auto withSheet = [&](const std::string& sheet) {
        ASSERT_EQ(python("make_template.py", templatePath), "");
        XlsxPackage package(templatePath);
        package.write(sheetPart, sheet);
        package.commit();
    };
    const std::string sheetStart =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/>";
    // 3u << 30 is 3221225472 bytes, past the 256 MB cap. 20 << 20 spaces is 20 MiB that packs down
    // more than a thousandfold. The last case claims 10 bytes for a part that holds more, so its
    // message must name the part.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a directory claiming 3 GB",
         [&] {
             withSheet(sheetStart + "</worksheet>");
             declareSize(templatePath, sheetPart, 3u << 30);
         },
         "more than the 256 MB"},
        {"20 MB packed a thousandfold", [&] { withSheet(sheetStart + std::string(20 << 20, ' ') + "</worksheet>"); },
         "times its packed size"},
        {"a directory claiming less than the part holds",
         [&] {
             withSheet(sheetStart + "</worksheet>");
             declareSize(templatePath, sheetPart, 10);
         },
         sheetPart.c_str()},
    };
    for (const auto& unsane : cases) {
        // Each case builds its template from scratch, because the previous case changed it.
        unsane.make();
        const auto path = makeFreshWorkbookPath(folder.path());
        try {
            writeWorkbookFromTemplate(templatePath, path, block());
            ADD_FAILURE() << unsane.name << ": the template was taken";
        } catch (const ExportError& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.starts_with("The template \"" + templatePath.string() + "\""))
                << unsane.name << ": " << text;
            EXPECT_NE(text.find(sheetPart), std::string::npos) << unsane.name << ": " << text;
            EXPECT_NE(text.find(unsane.reason), std::string::npos) << unsane.name << ": " << text;
            // The message must also name the part and the case's reason.
            EXPECT_EQ(text.find("No error"), std::string::npos) << unsane.name << ": " << text;
        }
    }
}

TEST_F(WorkbookExport, OldBinaryTemplatesAndNonWorkbooksAreRefused) {
    const auto xls = folder.path() / "old.xls";
    std::ofstream(xls, std::ios::binary) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest";
    const auto text = folder.path() / "notes.xlsx";
    std::ofstream(text, std::ios::binary) << "plain text";
    // The refusal of the first file must carry the advice to save it as .xlsx, while the
    // plain-text file only has to be refused.
    const auto path = makeFreshWorkbookPath(folder.path());
    try {
        writeWorkbookFromTemplate(xls, path, block());
        ADD_FAILURE() << "an .xls template was taken";
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("save it as an .xlsx workbook"), std::string::npos) << error.what();
    }
    EXPECT_THROW(writeWorkbookFromTemplate(text, path, block()), ExportError);

    // A zip archive that holds no workbook: the message names the template, not the scratch copy.
    const auto zip = folder.path() / "archive.xlsx";
    {
        std::ofstream(zip, std::ios::binary) << "PK\x05\x06" << std::string(18, '\0'); // an empty archive
        XlsxPackage package(zip);
        package.write("readme.txt", "not a workbook");
        package.commit();
    }
    // A workbook cut short keeps the zip signature but not its directory.
    const auto workbookPath = folder.path() / "knrtempl.xlsx";
    ASSERT_EQ(python("make_template.py", workbookPath), "");
    const auto cut = folder.path() / "cut.xlsx";
    std::ofstream(cut, std::ios::binary) << testing::readFile(workbookPath).substr(0, 600);
    // For both files, the message must name the template and not the scratch copy.
    for (const auto& unusable : {zip, cut}) {
        try {
            writeWorkbookFromTemplate(unusable, path, block());
            ADD_FAILURE() << unusable << " was taken as a template";
        } catch (const ExportError& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.starts_with("The template \"" + unusable.string() + "\"")) << text;
            // The scratch copy is gone by the time the user reads this; only the template helps.
            EXPECT_EQ(text.find(path.filename().string()), std::string::npos) << text;
        }
    }
    // The archive that holds only readme.txt must be refused for having no workbook part.
    try {
        writeWorkbookFromTemplate(zip, path, block());
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("has no part \"xl/workbook.xml\""), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace kn::testing
