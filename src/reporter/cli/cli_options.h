#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kn::cli {

enum class Command { Totals, Export, Pdf, Template };
enum class TotalsFormat { Text, Tsv, Csv, Json };
enum class ExportFormat { Text, Xlsx };

// What records a command takes and how it groups them; names are as typed (UTF-8).
struct Selection {
    bool allRecords = false;
    std::optional<std::int64_t> lastDays;
    std::optional<Date> from;
    std::optional<Date> to;
    std::vector<std::string> projects; // each with its sub-projects
    std::vector<std::string> tasks;
    std::vector<std::string> group; // grouping-order items: "Year", "Month", "Day", "Project", "Task"
};

struct ExportChoices {
    ExportFormat format = ExportFormat::Text;
    bool logRecords = false; // else the totals
    bool titles = true;
    bool clock12 = false;
    std::string delimiter = "\t";
    std::string startRow = "2";
    std::string startColumn = "2";
    std::optional<std::filesystem::path> workbookTemplate;
};

struct Options {
    Command command = Command::Totals;
    std::optional<std::filesystem::path> programDirectory;
    Selection selection;
    std::optional<TotalsFormat> totalsFormat; // nothing: text on a terminal, else tab-separated
    ExportChoices exportChoices;
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> reportTemplate;
};

// Asked for a text rather than a run: the usage of a command, or the version.
struct HelpRequest {
    std::optional<Command> command;
};
struct VersionRequest {};

using CommandLine = std::variant<Options, HelpRequest, VersionRequest>;

// A command line that cannot be run; what() says why, for standard error above the usage.
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& text, std::optional<Command> command) : std::runtime_error(text), command_(command) {}
    std::optional<Command> command() const { return command_; }

private:
    std::optional<Command> command_;
};

// Reads the arguments after the program's name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The usage text of a command, or of the program when none is given.
std::string usageText(std::optional<Command> command);

} // namespace kn::cli
