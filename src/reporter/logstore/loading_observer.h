#pragma once

#include <cstdint>
#include <string>

namespace kn {

// What the loading shows the user: the start-up window's status text (Label1), line count
// (Label3) and progress bar (ProgressBar1), and message boxes. The window repaints itself after
// each change, since the loading runs on the user-interface thread without processing events.
// Texts are UTF-8 (paths as the file system gives them).
class LoadingObserver {
public:
    virtual ~LoadingObserver() = default;

    virtual void statusTextChanged(const std::string& text) = 0;
    virtual void lineCountChanged(std::int64_t lineCount) = 0;
    virtual void progressMaximumChanged(std::int64_t maximum) = 0;
    virtual void progressPositionChanged(std::int64_t position) = 0;

    // A plain message box with OK.
    virtual void showMessage(const std::string& text) = 0;
    // A message box with the warning icon and OK.
    virtual void showWarning(const std::string& text) = 0;
    // No day log file in the load range: hide the start-up window, show the text as a warning and
    // ask the program to end once it is confirmed.
    virtual void noLogFilesFound(const std::string& warning) = 0;
};

} // namespace kn
