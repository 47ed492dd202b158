#pragma once

#include "platform/clock.h"
#include "platform/locale_formats.h"
#include "reporter/cli/cli_options.h"

#include <filesystem>
#include <ostream>

namespace kn::cli {

// Exit statuses: a bad option, and nothing loaded or a file that could not be read or written.
inline constexpr int kExitBadOption = 1;
inline constexpr int kExitFailed = 2;

struct CommandContext {
    std::filesystem::path programDirectory; // unless the options name one
    const Clock& clock;
    LocaleFormats formats;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// Runs the command. "pdf" needs a running Qt application. Returns the exit status; errors and
// warnings go to the error stream, naming the file and the reason.
int runCommand(const Options& options, const CommandContext& context);

} // namespace kn::cli
