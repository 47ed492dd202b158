/*
 * Asks isatty whether standard output, or standard error for any other value, goes to a terminal.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace kn {

bool isTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace kn
