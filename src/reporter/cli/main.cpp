#include "platform/clock.h"
#include "platform/program_dir.h"
#include "platform/qt/qt_values.h"
#include "platform/terminal.h"
#include "reporter/cli/report_commands.h"
#include "shared/file_version_text.h"

#include <QGuiApplication>
#include <iostream>
#include <memory>

using namespace kn;
using namespace kn::cli;

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine(arguments);
    } catch (const UsageError& error) {
        std::cerr << "kn-report: " << error.what() << "\n\n" << usageText(error.command());
        return kExitBadOption;
    }
    if (const auto* help = std::get_if<HelpRequest>(&commandLine)) {
        std::cout << usageText(help->command);
        return 0;
    }
    if (std::holds_alternative<VersionRequest>(commandLine)) {
        std::cout << "kn-report " << FileVersionText(15) << '\n';
        return 0;
    }
    const Options& options = std::get<Options>(commandLine);

    // The report's fonts need a Qt application, which needs no display when drawing offscreen.
    std::unique_ptr<QGuiApplication> application;
    if (options.command == Command::Pdf) {
        // Qt's own notes (a missing runtime folder and the like) would end up in a cron job's mail;
        // the command reports its own errors.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::cerr << text.toStdString() << '\n';
            }
        });
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    const SystemClock clock;
    return runCommand(options, {programDirectory(), clock, systemLocaleFormats(), std::cout, std::cerr,
                                isTerminal(StandardStream::Output), isTerminal(StandardStream::Error)});
}
