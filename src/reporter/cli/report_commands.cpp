/*
 * Runs one parsed command and turns its outcome into an exit status. The totals, export and pdf
 * runners each build a SelectedRecords, which loads the program folder's day files without writing
 * there and then rebuilds the display set and tree from the selection. Each runner then passes the
 * display set to the totals writer, the export writer or the PDF writer. The pdf and template
 * runners work on a QuickRep1 design that a template file may overwrite. runCommand maps a
 * UsageError to the bad-option status with the usage text, and any other exception to the failure
 * status.
 */
#include "reporter/cli/report_commands.h"

#include "platform/atomic_file.h"
#include "reporter/cli/report_export.h"
#include "reporter/cli/report_loading.h"
#include "reporter/cli/report_pdf.h"
#include "reporter/cli/report_selection.h"
#include "reporter/cli/totals_lines.h"
#include "reporter/cli/totals_output.h"
#include "reporter/logstore/console_progress.h"
#include "reporter/logstore/load_settings.h"
#include "reporter/report/grouping_levels.h"
#include "reporter/report/report_template.h"
#include "reporter/views/rebuild/display_rebuild.h"

#include <sstream>

namespace kn::cli {

namespace {

// Something that ends the command with the failure status; what() is the message.
class CommandFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records of the program folder, through the selection's filter and grouping.
class SelectedRecords {
public:
    // All the work happens here, so a folder with no day files throws before anything is written.
    // The load must come before the rebuild, because rebuildRequestFor reads store_ to find the
    // sub-projects of the named projects.
    SelectedRecords(const Options& options, const CommandContext& context) {
        ConsoleProgress progress(context.err, context.errIsTerminal);
        const std::filesystem::path folder = options.programDirectory.value_or(context.programDirectory);
        if (loadWithoutWriting(folder, options.selection, context.clock, context.formats, progress, store_) == 0) {
            throw CommandFailed("no day log file in \"" + (folder / "Log").string() + "\"");
        }
        rebuildDisplaySet(store_, display_, tree_, rebuildRequestFor(options.selection, options.command, store_));
    }

    DisplayLog& display() { return display_; }
    const DataTree& tree() const { return tree_; }

private:
    // Must stay declared above store_ and display_: members are built in declaration order, and
    // both are constructed from this flag.
    bool calculate_ = true; // the tables compute their derived fields
    LogRecords store_{calculate_};
    DisplayLog display_{calculate_};
    DataTree tree_;
};

void runTotals(const Options& options, const CommandContext& context) {
    SelectedRecords records(options, context);
    const std::vector<std::string> groups = selectedGroups(options.selection);
    // With no --format given, the output depends on the terminal: on a terminal it is aligned
    // text, and when piped or redirected it is tab-separated.
    const TotalsFormat format =
        options.totalsFormat.value_or(context.outIsTerminal ? TotalsFormat::Text : TotalsFormat::Tsv);
    // The level is the number of grouping items, so "--group Project Task" gives level 2: one line
    // for each project and task pair.
    const std::vector<TotalsLine> lines = totalsLines(records.display(), static_cast<int>(groups.size()));
    if (!options.output) {
        writeTotals(context.out, groups, lines, format);
        return;
    }
    // The whole text is built in memory first, so the file is written in a single atomic step and
    // a failure while formatting leaves any old file in place.
    std::ostringstream text;
    writeTotals(text, groups, lines, format);
    writeFileAtomically(*options.output, text.str());
}

void runExport(const Options& options, const CommandContext& context) {
    SelectedRecords records(options, context);
    writeExport(options.exportChoices, options.output, records.display(), records.tree(), context.formats, context.out);
}

// The design as the reporter has it after its start: its own, with the template read over it.
// The template the settings name is skipped when missing and reported when damaged, as the
// reporter does; one named on the command line must be read.
void readDesign(QuickRep1& report, const Options& options, const CommandContext& context) {
    // A template named on the command line is read without a fallback, so a missing or damaged
    // file ends the command with the failure status.
    if (options.reportTemplate) {
        ReadReportTemplate(report, *options.reportTemplate);
        return;
    }
    const std::filesystem::path folder = options.programDirectory.value_or(context.programDirectory);
    const std::filesystem::path file = startupTemplateFile(IniFile(settingsFilePath(folder)), folder);
    std::error_code missing;
    // The error_code overload of exists does not throw; a folder that cannot be checked counts as
    // missing, and the built-in design is kept.
    if (file.empty() || !std::filesystem::exists(file, missing)) {
        return;
    }
    try {
        // Only runtime_error is caught, and it becomes a warning; the report then goes ahead with
        // the design as it stands.
        ReadReportTemplate(report, file);
    } catch (const std::runtime_error& error) {
        context.err << "kn-report: " << error.what() << " (the program's own design is used)\n";
    }
}

void runPdf(const Options& options, const CommandContext& context) {
    QuickRep1 report;
    // The design is read before the records are loaded, so a bad command-line template fails
    // before any loading work is done.
    readDesign(report, options, context);
    SelectedRecords records(options, context);
    // The bands come from the rebuilt display set, so they follow the grouping chain that
    // rebuildRequestFor extended with every key field for the pdf command.
    SetReportBands(report, records.display().keyFieldNames(), records.display().groupingDepth());
    const std::string error = writeReportPdf(report, records.display(),
                                             report::runInfoAt(context.clock.now(), context.formats), *options.output);
    // writeReportPdf reports failure as a non-empty text rather than an exception; it is rethrown
    // here so that runCommand gives the failure status.
    if (!error.empty()) {
        throw CommandFailed(error);
    }
}

// Loads no records. Without a --template the built-in design is written as it is. Requires
// options.output to be set.
void runTemplate(const Options& options) {
    QuickRep1 report;
    if (options.reportTemplate) {
        ReadReportTemplate(report, *options.reportTemplate);
    }
    WriteReportTemplate(report, *options.output);
}

} // namespace

int runCommand(const Options& options, const CommandContext& context) {
    try {
        switch (options.command) {
        case Command::Totals:
            runTotals(options, context);
            break;
        case Command::Export:
            runExport(options, context);
            break;
        case Command::Pdf:
            runPdf(options, context);
            break;
        case Command::Template:
            runTemplate(options);
            break;
        }
        // Flushing and then testing the stream turns a write error on standard output into the
        // failure status, even when the runner itself succeeded.
        context.out.flush();
        if (!context.out) {
            context.err << "kn-report: cannot write to the standard output\n";
            return kExitFailed;
        }
        return 0;
    } catch (const UsageError& error) {
        context.err << "kn-report: " << error.what() << "\n\n" << usageText(error.command());
        return kExitBadOption;
    } catch (const std::exception& error) {
        // CommandFailed and the file errors from loading, export and templates all end here, as
        // one line each.
        context.err << "kn-report: " << error.what() << '\n';
        return kExitFailed;
    }
}

} // namespace kn::cli
