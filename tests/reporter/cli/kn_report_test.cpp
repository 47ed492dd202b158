/*
 * Runs the built kn-report program as a separate process against a program folder of generated day
 * logs plus one hand-made day, and checks its outputs. Totals and exports must match what the main
 * window's export page writes and must leave the folder untouched. CSV, JSON and text totals must
 * read back with names that hold commas, quotes, backslashes and non-ASCII characters intact. The
 * pdf and template commands must produce readable text and byte-identical templates. Usage errors
 * give exit code 1 and failing files or folders give 2, each with its message on standard error
 * and nothing on standard output.
 */
#include "platform/clock.h"
#include "platform/code_page.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/logstore/day_file_save.h"
#include "reporter/report/quick_rep.h"
#include "reporter/report/report_template.h"
#include "reporter/views/support/view_test_records.h"
#include "sample_logs.h"
#include "support/file_bytes.h"
#include "support/find_child.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace kn::testing {
namespace {

struct ProgramRun {
    // -1 stays when the process did not exit normally, so a crash never counts as success.
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramRun runReport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KN_REPORT_EXECUTABLE), arguments);
    // Waits at most two minutes, and the result is read whatever the wait returned.
    process.waitForFinished(120'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Drops a trailing carriage return so CRLF and LF output compare equal. getline gives no
        // entry after a final newline, so "a\nb\n" yields two lines.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> split(const std::string& line, char separator) {
    // Starts with one empty field, so "" gives one empty field and "a\t\tb" gives "a", "", "b".
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

// RFC 4180 records: quoted fields may hold the separator, doubled quotes and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record(1);
    // quoted flips at each unpaired quote. While it is set, commas and line breaks go into the
    // current field.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes adds one quote and skips the second, so "a""b" in
            // quotes reads a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                record.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                record.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // std::exchange stores the finished record and starts a new one holding one empty
            // field.
            records.push_back(std::exchange(record, std::vector<std::string>(1)));
            ++i;
        } else {
            record.back() += c;
        }
    }
    // Only records closed by CRLF are returned, and text after the last CRLF is not included.
    return records;
}

// Every file below the folder with its size and time, to see that nothing was written there.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>
listing(const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Directories get size 0 and only their time counts. Comparing two listings shows any file
        // added, removed or rewritten.
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return files;
}

std::string ansi(const std::string& utf8) {
    // Names go into the day records in the ANSI code page, so they are converted from UTF-8 first.
    return *ansiFromUtf8(utf8);
}

// A program folder with a year of generated day files and one recent day whose names carry the
// delimiters and characters beyond ASCII that the outputs must keep apart.
class KnReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Date today = SystemClock().today();
        samples::writeSampleLogs(folder_, {300, 1, static_cast<Date>(today - 2), 7});
        const Ymd day = toYmd(static_cast<Date>(today - 1));
        // Starts are minutes after midnight, 08:00 and 10:00. The tests below expect 1:30:00 and
        // 60.00 for the first record and 0:30:00 and 10.00 for the second.
        const std::vector<Rec> tricky{
            {day.year, day.month, day.day, 8 * 60, 90, ansi("Clients, \"Big\" Co"), ansi("Plan, \"A\""), 4000},
            {day.year, day.month, day.day, 10 * 60, 30, ansi("Café Über\\Menu"), "Cook", 2000}};
        std::vector<LogRecord> records;
        int id = 900;
        for (const Rec& rec : tricky) {
            // Pre-increment gives ids 901 and 902.
            records.push_back(makeRecord(rec, ++id));
        }
        // The records go into yesterday's day file, which the --last-days 3 runs below reach.
        writeDayFile(folder_ / "Log", static_cast<Date>(today - 1), records);
    }

    QStringList args(std::initializer_list<const char*> rest) const {
        // Every call starts with --dir and the fixture folder, and the remaining words are taken
        // as UTF-8.
        QStringList list{QStringLiteral("--dir"), QString::fromStdString(folder_.string())};
        for (const char* a : rest) {
            list << QString::fromUtf8(a);
        }
        return list;
    }

    // The window as the program starts it on the folder, with its "Data Export" page writing text.
    std::string windowExport(bool logRecords) {
        TForm0 startup;
        const SystemClock clock;
        TForm1 form(startup, folder_, clock, LocaleFormats{"dd.MM.yyyy"});
        // Runs the start-up step on the window, as the program does after loading.
        startup.Timer1Timer(form);
        const std::filesystem::path file = scratch_.path() / "window.txt";
        child<QLineEdit>(form, "ExportTextFilePath")->setText(QString::fromStdString(file.string()));
        child<QCheckBox>(form, "ExportTextOpen")->setChecked(false);
        child<QRadioButton>(form, logRecords ? "ExportScopeLogrecords" : "ExportScopeTotals")->click();
        // The click writes the export to the path set above in the chosen scope, and the file is
        // read back.
        QTest::mouseClick(child<QPushButton>(form, "RunExport"), Qt::LeftButton);
        return readFile(file);
    }

    TempFolder temp_;
    TempFolder scratch_;
    // The reference binds to temp_'s path, and temp_ is declared first, so it already exists at
    // that point.
    const std::filesystem::path& folder_ = temp_.path();
};

TEST_F(KnReportTest, TotalsAndExportsEqualTheWindowsAndNothingIsWrittenIntoTheProgramFolder) {
    // The listing is taken before all three runs and compared after them, so any write into the
    // folder fails the test.
    const auto before = listing(folder_);
    const ProgramRun totals = runReport(args({"totals", "--group", "year", "--format", "tsv"}));
    // Without -o, the export goes to standard output, which is compared with the window's file.
    const ProgramRun exportTotals = runReport(args({"export"}));
    const ProgramRun exportLog = runReport(args({"export", "--log"}));
    ASSERT_EQ(totals.exitCode, 0) << totals.err;
    ASSERT_EQ(exportTotals.exitCode, 0) << exportTotals.err;
    ASSERT_EQ(exportLog.exitCode, 0) << exportLog.err;
    EXPECT_EQ(listing(folder_), before);

    const std::string windowTotals = windowExport(false);
    EXPECT_EQ(exportTotals.out, windowTotals);
    EXPECT_EQ(exportLog.out, windowExport(true));

    // Year, spent time and money of every year as the window's totals grid has them.
    const std::vector<std::string> window = lines(windowTotals);
    const std::vector<std::string> ours = lines(totals.out);
    ASSERT_EQ(ours.size(), window.size());
    ASSERT_GE(ours.size(), 2U);
    EXPECT_EQ(ours[0], "Year\tTime\tHours\tMoney");
    for (std::size_t i = 1; i < ours.size(); ++i) {
        const std::vector<std::string> w = split(window[i], '\t');
        const std::vector<std::string> o = split(ours[i], '\t');
        ASSERT_EQ(o.size(), 4U) << ours[i];
        // A window line has three fields and ours has four. Hours, o[2], is left out, so a line
        // like Year, Time, Hours, Money matches Year, Time, Money.
        EXPECT_EQ((std::vector<std::string>{o[0], o[1], o[3]}), w) << ours[i] << " / " << window[i];
    }
}

TEST_F(KnReportTest, EveryTotalsFormatParsesBackWithTheNamesWhole) {
    const ProgramRun csv =
        runReport(args({"totals", "--last-days", "3", "--group", "project,task", "--format", "csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto records = parseCsv(csv.out);
    ASSERT_GE(records.size(), 3U) << csv.out;
    EXPECT_EQ(records[0], (std::vector<std::string>{"Project", "Task", "Time", "Hours", "Money"}));
    // The row is found by its first field, which must come back whole despite its comma and
    // quotes.
    const auto big =
        std::find_if(records.begin(), records.end(), [](const auto& r) { return r[0] == "Clients, \"Big\" Co"; });
    ASSERT_NE(big, records.end()) << csv.out;
    // The 90 minutes give 1:30:00 and 1.50 hours.
    EXPECT_EQ(*big, (std::vector<std::string>{"Clients, \"Big\" Co", "Plan, \"A\"", "1:30:00", "1.50", "60.00"}));

    const ProgramRun json = runReport(
        args({"totals", "--last-days", "3", "--project", "Café Über", "--group", "project,task", "--format", "json"}));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    ASSERT_EQ(document.array().size(), 1) << json.out; // the sub-project only
    const QJsonObject line = document.array().at(0).toObject();
    EXPECT_EQ(line.value(QStringLiteral("project")).toString(), QStringLiteral("Café Über\\Menu"));
    EXPECT_EQ(line.value(QStringLiteral("task")).toString(), QStringLiteral("Cook"));
    // The 30 minutes give 1800 seconds, 0.5 hours and money 10.0.
    EXPECT_EQ(line.value(QStringLiteral("seconds")).toInt(), 1800);
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("hours")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("money")).toDouble(), 10.0);

    const ProgramRun text =
        runReport(args({"totals", "--last-days", "3", "--task", "Cook", "--group", "task", "--format", "text"}));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Values are right-aligned under their headers. "Time" is padded to the width of "0:30:00",
    // and each column is set apart by two spaces.
    EXPECT_EQ(text.out, "Task     Time  Hours  Money\nCook  0:30:00   0.50  10.00\n");

    const std::filesystem::path file = scratch_.path() / "totals.txt";
    const ProgramRun toFile = runReport(args({"totals", "--last-days", "3", "--task", "Cook", "--group", "task",
                                              "--format", "text", "-o", file.string().c_str()}));
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    // With -o, nothing goes to standard output and the file holds the same text.
    EXPECT_TRUE(toFile.out.empty()) << toFile.out;
    EXPECT_EQ(readFile(file), text.out);
}

TEST_F(KnReportTest, PdfHoldsTheReportsLinesAndATemplateRoundTrips) {
    const std::filesystem::path pdf = scratch_.path() / "month.pdf";
    const ProgramRun run = runReport(args({"pdf", "--last-days", "3", "-o", pdf.string().c_str()}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QProcess text;
    // pdftotext must be on the path, and "-" sends the extracted text to standard output.
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60'000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("Clients, \"Big\" Co"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Café Über\\Menu"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("subtotal"))) << report.toStdString();

    // A design changed as a user would, handed around as a template file.
    QuickRep1 changed;
    // Changing the colour makes this template differ from the default design.
    changed.design().bands().front().color = 0x00FF00;
    const std::filesystem::path mine = scratch_.path() / "mine.knr";
    WriteReportTemplate(changed, mine);
    const std::filesystem::path copy = scratch_.path() / "copy.knr";
    // The template command with --template copies that file, and the bytes must match.
    ASSERT_EQ(
        runReport({QStringLiteral("template"), QStringLiteral("--template"), QString::fromStdString(mine.string()),
                   QStringLiteral("-o"), QString::fromStdString(copy.string())})
            .exitCode,
        0);
    EXPECT_EQ(readFile(copy), readFile(mine));
    const std::filesystem::path plain = scratch_.path() / "plain.knr";
    ASSERT_EQ(
        runReport({QStringLiteral("template"), QStringLiteral("-o"), QString::fromStdString(plain.string())}).exitCode,
        0);
    EXPECT_EQ(readFile(plain), reportTemplateBytes(QuickRep1()));
    EXPECT_NE(readFile(plain), readFile(mine));

    const ProgramRun withTemplate =
        runReport(args({"pdf", "--last-days", "3", "--template", mine.string().c_str(), "-o", pdf.string().c_str()}));
    EXPECT_EQ(withTemplate.exitCode, 0) << withTemplate.err;
}

TEST_F(KnReportTest, BadOptionsFailingFilesAndAnEmptyFolderGiveTheirStatusAndMessage) {
    TempFolder empty;
    const std::filesystem::path damaged = scratch_.path() / "damaged.knr";
    // The file holds text but no readable template, so loading it must fail.
    writeFile(damaged, "TPF0 no template");
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string message;
    };
    // The same arguments appear twice so both the reason and the usage line are found in one
    // error. "Caf\xC3" ends inside a UTF-8 sequence. Usage errors exit with 1, and missing logs or
    // unwritable files with 2.
    const std::vector<Case> cases{
        {args({"totals", "--group", "week"}), 1, "\"week\" is none of"},
        {args({"totals", "--group", "week"}), 1, "Usage: kn-report [--dir FOLDER] totals"},
        {args({"frobnicate"}), 1, "unknown command"},
        {args({"totals", "--project", "Caf\xC3"}), 1, "cannot hold"},
        {{QStringLiteral("--dir"), QString::fromStdString(empty.path().string()), QStringLiteral("totals")},
         2,
         "no day log file"},
        {args({"pdf", "-o", "/nonexistent-folder/r.pdf"}), 2, "/nonexistent-folder/r.pdf"},
        {args({"export", "-o", "/nonexistent-folder/e.txt"}), 2, "Cannot write \"/nonexistent-folder/e.txt\""},
        {args({"totals", "-o", "/nonexistent-folder/t.txt"}), 2, "Cannot write \"/nonexistent-folder/t.txt\""},
        {args({"pdf", "--template", damaged.string().c_str(), "-o", "x.pdf"}), 2, damaged.string()},
        {args({"template", "--template", "/nonexistent.knr", "-o", "x.knr"}), 2, "/nonexistent.knr"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runReport(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString() << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos)
            << c.arguments.join(QLatin1Char(' ')).toStdString() << "\n"
            << run.err;
        // Standard output stays empty in every failing case.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

} // namespace
} // namespace kn::testing
