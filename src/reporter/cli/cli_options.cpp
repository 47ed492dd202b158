/*
 * Turns the reporter's command-line words into a CommandLine. parseCommandLine reads global
 * options up to the first command word and hands the remaining words to a Parser for that command.
 * Parser offers each option to takeCommon, takeSelection and takeOwn in that order, and the first
 * one that recognises it consumes it together with its value. Unknown options, missing values and
 * bad values throw UsageError carrying the command, so the matching usage text can be shown.
 * checkComplete tests the rules that join several options once every argument has been read.
 */
#include "reporter/cli/cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace kn::cli {

namespace {

// Links a command word to its Command value; kCommands holds the four words that parseCommandLine
// accepts.
struct CommandName {
    std::string_view name;
    Command command;
};
constexpr std::array<CommandName, 4> kCommands{
    {{"totals", Command::Totals}, {"export", Command::Export}, {"pdf", Command::Pdf}, {"template", Command::Template}}};

// The selection block goes into the totals, export and pdf help texts. It is left out of
// template's, because takeSelection refuses every option for Template.
constexpr std::string_view kSelectionUsage = R"(
Records (the settings file's load range unless one of the first two is given):
  --all                 every day file
  --last-days N         the days after today minus N
  --from DATE           the first day to take, as YYYY-MM-DD
  --to DATE             the last day to take, as YYYY-MM-DD
  --project P           a project and its sub-projects (repeatable)
  --task T              a task (repeatable)
  --group LIST          grouping order, from year,month,day,project,task
                        (default year,month,day,project,task)
)";

constexpr std::string_view kCommonUsage = R"(
  --dir FOLDER          the program folder (default: the executable's folder)
  --help                this text
)";

std::string commandUsage(Command command) {
    switch (command) {
    case Command::Totals:
        return "Usage: kn-report [--dir FOLDER] totals [options] [-o FILE]\n"
               "One line per group of the last grouping level: the group, its spent time (hours), its\n"
               "decimal hours and its money.\n"
               "\n  --format FORMAT       text (aligned, the default on a terminal), tsv (the default\n"
               "                        otherwise), csv or json\n"
               "  -o FILE               write to the file instead of the standard output\n" +
               std::string(kSelectionUsage) + std::string(kCommonUsage);
    case Command::Export:
        return "Usage: kn-report [--dir FOLDER] export [options] [-o FILE]\n"
               "The Data Export page's output: the totals of the first grouping level, or the log records.\n"
               "\n  --format text|xlsx    delimited text (default) or an .xlsx workbook\n"
               "  --log                 the log records instead of the totals\n"
               "  --no-titles           leave out the title line\n"
               "  --clock 12|24         times as 12 or 24 hours (default 24)\n"
               "  --delimiter TEXT      between values of the text export (default a tab)\n"
               "  --start-row N         the workbook's first row (default 2)\n"
               "  --start-column N      the workbook's first column (default 2)\n"
               "  --template FILE.xlsx  fill a copy of this workbook instead of a new one\n"
               "  -o FILE               where to write (text: standard output when left out; xlsx: needed)\n" +
               std::string(kSelectionUsage) + std::string(kCommonUsage);
    case Command::Pdf:
        return "Usage: kn-report [--dir FOLDER] pdf [options] -o FILE.pdf\n"
               "The banded report of the settings file's template (or the program's own design).\n"
               "\n  --template FILE.knr   the report template to use\n"
               "  -o FILE.pdf           where to write\n" +
               std::string(kSelectionUsage) + std::string(kCommonUsage);
    case Command::Template:
        return "Usage: kn-report [--dir FOLDER] template [--template IN.knr] -o FILE.knr\n"
               "Writes the report design (the program's own, or IN's once read) as a report template.\n" +
               std::string(kCommonUsage);
    }
    // Reached only for a Command value outside the four cases; the result is then empty text.
    return {};
}

// A linear search over the four entries. The match is exact and case-sensitive, so "Totals" is no
// command.
std::optional<Command> commandNamed(std::string_view name) {
    for (const CommandName& entry : kCommands) {
        if (entry.name == name) {
            return entry.command;
        }
    }
    return std::nullopt;
}

std::optional<Date> parseIsoDate(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // Only the exact ten-character shape passes, with dashes at positions 4 and 7, so "2024-1-05"
    // is rejected here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // The value is accepted only if from_chars reads a number and uses all of the given
    // characters; "0a" in a day field fails because it stops early.
    const auto number = [&](std::size_t at, std::size_t length, int& value) {
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        return error == std::errc() && end == first + length;
    };
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) {
        return std::nullopt;
    }
    // Whether the three numbers form a real day is left to tryMakeDate, whose result is returned
    // as it is.
    return tryMakeDate(year, month, day);
}

// Maps each lower-case name to its capitalised group name. Empty names, unknown names and repeated
// names throw, so "", "year," and "day,day" are all rejected.
std::vector<std::string> parseGroup(std::string_view text, Command command) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kItems{
        {{"year", "Year"}, {"month", "Month"}, {"day", "Day"}, {"project", "Project"}, {"task", "Task"}}};
    std::vector<std::string> group;
    std::size_t at = 0;
    // The loop runs while at <= size, so the part after the last comma is read even when it is
    // empty. For "year,task": at 0 reads "year", at 5 reads "task" (comma clamped to 9), then at
    // becomes 10 and the loop ends.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view name = text.substr(at, comma - at);
        const auto item = std::find_if(kItems.begin(), kItems.end(), [&](const auto& i) { return i.first == name; });
        if (item == kItems.end()) {
            throw UsageError("--group: \"" + std::string(name) + "\" is none of year, month, day, project, task",
                             command);
        }
        // The check compares capitalised names, so each item can appear at most once in the
        // result.
        if (std::find(group.begin(), group.end(), item->second) != group.end()) {
            throw UsageError("--group: \"" + std::string(name) + "\" is named twice", command);
        }
        group.emplace_back(item->second);
        at = comma + 1;
    }
    return group;
}

// Walks the arguments of one command.
class Parser {
public:
    // arguments_ is a reference, so the vector must outlive the parser; at points just past the
    // command word.
    Parser(const std::vector<std::string_view>& arguments, std::size_t at, Command command)
        : arguments_(arguments), at_(at), command_(command) {
        options_.command = command;
    }

    CommandLine run(std::optional<std::filesystem::path> programDirectory) {
        options_.programDirectory = std::move(programDirectory);
        while (at_ < arguments_.size()) {
            const std::string_view option = arguments_[at_++];
            // Help stops parsing at once, so options after it are not checked.
            if (option == "--help" || option == "-h") {
                return HelpRequest{command_};
            }
            // Order matters here: "--template" is claimed by takeCommon except for Export, where
            // it falls through to takeExport as the workbook template.
            if (!takeCommon(option) && !takeSelection(option) && !takeOwn(option)) {
                fail("unknown option \"" + std::string(option) + "\"");
            }
        }
        checkComplete();
        return options_;
    }

private:
    // Every parse error goes through here, so each UsageError names the command being parsed.
    [[noreturn]] void fail(const std::string& text) const { throw UsageError(text, command_); }

    // Consumes the next word as the value whatever it looks like, so "--from --to" takes "--to" as
    // the date.
    std::string_view value(std::string_view option) {
        if (at_ >= arguments_.size()) {
            fail(std::string(option) + " needs a value");
        }
        return arguments_[at_++];
    }

    std::int64_t count(std::string_view option) {
        const std::string_view text = value(option);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number and not below zero. "7d", "-1" and "+3" fail, and "0" is
        // accepted.
        if (error != std::errc() || end != text.data() + text.size() || number < 0) {
            fail(std::string(option) + ": \"" + std::string(text) + "\" is no whole number of days");
        }
        return number;
    }

    Date date(std::string_view option) {
        const std::string_view text = value(option);
        const std::optional<Date> day = parseIsoDate(text);
        if (!day) {
            fail(std::string(option) + ": \"" + std::string(text) + "\" is no date of the form YYYY-MM-DD");
        }
        return *day;
    }

    bool takeCommon(std::string_view option) {
        if (option == "-o" || option == "--output") {
            options_.output = std::filesystem::path(std::string(value(option)));
        } else if (option == "--template" && command_ != Command::Export) {
            options_.reportTemplate = std::filesystem::path(std::string(value(option)));
        } else {
            return false;
        }
        return true;
    }

    bool takeSelection(std::string_view option) {
        // The template command takes no record selection, so these options fall through and end as
        // unknown.
        if (command_ == Command::Template) {
            return false;
        }
        Selection& s = options_.selection;
        if (option == "--all") {
            s.allRecords = true;
        } else if (option == "--last-days") {
            // --last-days, --from, --to and --group keep their last given value. --project and
            // --task collect every value.
            s.lastDays = count(option);
        } else if (option == "--from") {
            s.from = date(option);
        } else if (option == "--to") {
            s.to = date(option);
        } else if (option == "--project") {
            s.projects.emplace_back(value(option));
        } else if (option == "--task") {
            s.tasks.emplace_back(value(option));
        } else if (option == "--group") {
            s.group = parseGroup(value(option), command_);
        } else {
            return false;
        }
        return true;
    }

    bool takeOwn(std::string_view option) {
        if (command_ == Command::Totals && option == "--format") {
            const std::string_view name = value(option);
            static constexpr std::array<std::pair<std::string_view, TotalsFormat>, 4> kFormats{
                {{"text", TotalsFormat::Text},
                 {"tsv", TotalsFormat::Tsv},
                 {"csv", TotalsFormat::Csv},
                 {"json", TotalsFormat::Json}}};
            const auto found =
                std::find_if(kFormats.begin(), kFormats.end(), [&](const auto& f) { return f.first == name; });
            if (found == kFormats.end()) {
                fail("--format: \"" + std::string(name) + "\" is none of text, tsv, csv, json");
            }
            options_.totalsFormat = found->second;
            return true;
        }
        // takeOwn reports false for pdf and template, whose options are all handled by takeCommon.
        return command_ == Command::Export && takeExport(option);
    }

    bool takeExport(std::string_view option) {
        ExportChoices& e = options_.exportChoices;
        if (option == "--format") {
            const std::string_view name = value(option);
            if (name != "text" && name != "xlsx") {
                fail("--format: \"" + std::string(name) + "\" is neither text nor xlsx");
            }
            e.format = name == "xlsx" ? ExportFormat::Xlsx : ExportFormat::Text;
        } else if (option == "--log") {
            e.logRecords = true;
        } else if (option == "--no-titles") {
            e.titles = false;
        } else if (option == "--clock") {
            const std::string_view hours = value(option);
            if (hours != "12" && hours != "24") {
                fail("--clock: \"" + std::string(hours) + "\" is neither 12 nor 24");
            }
            e.clock12 = hours == "12";
        } else if (option == "--delimiter") {
            e.delimiter = std::string(value(option));
        } else if (option == "--start-row") {
            // The start row and column are kept as the given text; no number check is made here.
            e.startRow = std::string(value(option));
        } else if (option == "--start-column") {
            e.startColumn = std::string(value(option));
        } else if (option == "--template") {
            e.workbookTemplate = std::filesystem::path(std::string(value(option)));
        } else {
            return false;
        }
        return true;
    }

    // Runs after every option has been read, so these rules hold whatever order the options came
    // in.
    void checkComplete() const {
        const Selection& s = options_.selection;
        if (s.allRecords && s.lastDays) {
            fail("--all and --last-days exclude each other");
        }
        // Equal dates pass, so --from and --to on the same day select that one day.
        if (s.from && s.to && *s.from > *s.to) {
            fail("--from is after --to");
        }
        // Only text exports and totals may go to the standard output. pdf, template and xlsx
        // exports fail without -o.
        const bool outputNeeded = command_ == Command::Pdf || command_ == Command::Template ||
                                  (command_ == Command::Export && options_.exportChoices.format == ExportFormat::Xlsx);
        if (outputNeeded && !options_.output) {
            fail("-o FILE is needed");
        }
        // A workbook template is only set by takeExport, so this rule can only fail for the export
        // command.
        if (options_.exportChoices.workbookTemplate && options_.exportChoices.format != ExportFormat::Xlsx) {
            fail("--template goes with --format xlsx");
        }
    }

    const std::vector<std::string_view>& arguments_;
    std::size_t at_;
    Command command_;
    // Filled in by the take methods and returned whole by run once checkComplete passes.
    Options options_;
};

} // namespace

// Global options must come before the command word. --dir may be repeated, and the last value is
// used.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    std::optional<std::filesystem::path> programDirectory;
    std::size_t at = 0;
    while (at < arguments.size()) {
        const std::string_view argument = arguments[at++];
        // Help and version here end parsing at once, so the words after them are not checked.
        if (argument == "--help" || argument == "-h") {
            return HelpRequest{};
        }
        if (argument == "--version") {
            return VersionRequest{};
        }
        if (argument == "--dir") {
            if (at >= arguments.size()) {
                throw UsageError("--dir needs a value", std::nullopt);
            }
            programDirectory = std::filesystem::path(std::string(arguments[at++]));
            continue;
        }
        // The first word that is not a global option must be a command; anything else throws
        // without a command, so the general usage applies.
        const std::optional<Command> command = commandNamed(argument);
        if (!command) {
            throw UsageError("unknown command \"" + std::string(argument) + "\"", std::nullopt);
        }
        return Parser(arguments, at, *command).run(std::move(programDirectory));
    }
    // Reached when the arguments are empty or hold only --dir options.
    throw UsageError("a command is needed", std::nullopt);
}

// With a command, gives that command's text; without one, the general text listing all four
// commands.
std::string usageText(std::optional<Command> command) {
    if (command) {
        return commandUsage(*command);
    }
    return "Usage: kn-report [--dir FOLDER] COMMAND [options]\n"
           "The reporter's totals, exports, printed reports and templates without a window.\n"
           "\nCommands:\n"
           "  totals     spent time and money per group\n"
           "  export     the Data Export page's text or .xlsx output\n"
           "  pdf        the banded report as a PDF file\n"
           "  template   write the report design as a template file\n"
           "\n  --dir FOLDER   the program folder (default: the executable's folder)\n"
           "  --version      the program's version\n"
           "  --help         this text; COMMAND --help tells about a command\n";
}

} // namespace kn::cli
