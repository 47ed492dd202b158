/*
 * Tells whether standard output or standard error is an interactive console; GetConsoleMode fails
 * for files and pipes.
 */
#include "platform/terminal.h"

#include <windows.h>

namespace kn {

bool isTerminal(StandardStream stream) {
    const HANDLE handle = GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

} // namespace kn
