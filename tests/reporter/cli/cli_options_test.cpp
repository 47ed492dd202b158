/*
 * Tests the command-line parser of the report tool. A full argument list fills the options for the
 * totals, export and pdf commands. Help and version requests come back as their own results before
 * any other check. Each malformed command line throws UsageError with a message naming the reason.
 * parse returns the whole variant, and options takes its Options alternative, which throws
 * std::bad_variant_access when the result is a help or version request.
 */
#include "reporter/cli/cli_options.h"

#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using namespace kn::cli;

CommandLine parse(std::initializer_list<std::string_view> arguments) {
    // The initializer list of string views is copied into the vector the parser takes.
    return parseCommandLine(std::vector<std::string_view>(arguments));
}

Options options(std::initializer_list<std::string_view> arguments) {
    return std::get<Options>(parse(arguments));
}

TEST(CommandLineOptions, SelectionGroupingAndOutputAreRead) {
    // --dir comes before the command word and is still read. --project is given twice and both
    // values are collected in order.
    const Options o = options({"--dir", "/p", "totals", "--from", "2026-11-01", "--to", "2026-11-30", "--project",
                               "Clients", "--project", "Café", "--task", "Plan", "--group", "project,year", "--format",
                               "csv", "--last-days", "7"});
    EXPECT_EQ(o.command, Command::Totals);
    EXPECT_EQ(o.programDirectory, std::filesystem::path("/p"));
    EXPECT_EQ(o.selection.from, makeDate(2026, 11, 1));
    EXPECT_EQ(o.selection.to, makeDate(2026, 11, 30));
    EXPECT_EQ(o.selection.projects, (std::vector<std::string>{"Clients", "Café"}));
    EXPECT_EQ(o.selection.tasks, std::vector<std::string>{"Plan"});
    // The lower-case names "project,year" come back capitalised, in the order given.
    EXPECT_EQ(o.selection.group, (std::vector<std::string>{"Project", "Year"}));
    EXPECT_EQ(o.selection.lastDays, 7);
    EXPECT_EQ(o.totalsFormat, TotalsFormat::Csv);

    const Options e = options({"export", "--format", "xlsx", "--log", "--no-titles", "--clock", "12", "--start-row",
                               "3", "--start-column", "4", "--template", "t.xlsx", "-o", "out.xlsx"});
    EXPECT_EQ(e.exportChoices.format, ExportFormat::Xlsx);
    EXPECT_TRUE(e.exportChoices.logRecords);
    EXPECT_FALSE(e.exportChoices.titles);
    EXPECT_TRUE(e.exportChoices.clock12);
    // The start row and column are kept as the text given, "3" and "4".
    EXPECT_EQ(e.exportChoices.startRow, "3");
    EXPECT_EQ(e.exportChoices.startColumn, "4");
    EXPECT_EQ(e.exportChoices.workbookTemplate, std::filesystem::path("t.xlsx"));
    EXPECT_EQ(e.output, std::filesystem::path("out.xlsx"));

    const Options p = options({"pdf", "--template", "r.knr", "-o", "r.pdf"});
    EXPECT_EQ(p.reportTemplate, std::filesystem::path("r.knr"));
}

TEST(CommandLineOptions, HelpAndVersionAreAnsweredBeforeAnyCheck) {
    EXPECT_TRUE(std::holds_alternative<VersionRequest>(parse({"--version"})));
    // A bare --help names no command, so the request's command field tests false.
    EXPECT_FALSE(std::get<HelpRequest>(parse({"--help"})).command);
    EXPECT_EQ(std::get<HelpRequest>(parse({"pdf", "--help"})).command, Command::Pdf); // though -o is missing
    // The usage text is per command, and the export text lists its --delimiter option.
    EXPECT_NE(usageText(Command::Export).find("--delimiter"), std::string::npos);
}

TEST(CommandLineOptions, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // Each message is matched as a substring, so a case may give just part of the reason. An empty
    // list lacks a command, and 2026-02-30 is no calendar day. The 20-digit count is refused like
    // the negative one. --log belongs to export only, and --all is unknown to template.
    const std::vector<Case> cases{
        {{}, "a command is needed"},
        {{"sum"}, "unknown command \"sum\""},
        {{"--dir"}, "--dir needs a value"},
        {{"totals", "--bogus"}, "unknown option \"--bogus\""},
        {{"totals", "--from"}, "--from needs a value"},
        {{"totals", "--from", "2026-02-30"}, "\"2026-02-30\" is no date"},
        {{"totals", "--to", "13.12.2026"}, "\"13.12.2026\" is no date"},
        {{"totals", "--from", "2026-12-02", "--to", "2026-12-01"}, "--from is after --to"},
        {{"totals", "--last-days", "-3"}, "\"-3\" is no whole number"},
        {{"totals", "--last-days", "99999999999999999999"}, "is no whole number"},
        {{"totals", "--all", "--last-days", "3"}, "exclude each other"},
        {{"totals", "--group", "year,week"}, "\"week\" is none of"},
        {{"totals", "--group", "year,,task"}, "\"\" is none of"},
        {{"totals", "--group", "task,task"}, "\"task\" is named twice"},
        {{"totals", "--format", "xml"}, "\"xml\" is none of text, tsv, csv, json"},
        {{"totals", "--log"}, "unknown option \"--log\""},
        {{"export", "--format", "ods"}, "neither text nor xlsx"},
        {{"export", "--format", "xlsx"}, "-o FILE is needed"},
        {{"export", "--template", "t.xlsx", "-o", "x.txt"}, "--template goes with --format xlsx"},
        {{"export", "--clock", "13"}, "neither 12 nor 24"},
        {{"pdf"}, "-o FILE is needed"},
        {{"template", "--all", "-o", "t.knr"}, "unknown option \"--all\""},
    };
    for (const Case& c : cases) {
        try {
            parseCommandLine(c.arguments);
            // Reaching this line means the line was accepted, and the message names which case it
            // was.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const UsageError& error) {
            // On a mismatch, both the actual error and the wanted text are printed.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << " / wanted: " << c.message;
        }
    }
}

} // namespace
} // namespace kn::testing
