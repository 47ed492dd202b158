#pragma once

#include "reporter/logstore/loading_observer.h"

#include <ostream>
#include <string>

namespace kn {

// The loading's messages go to the error stream; on a terminal a progress line there shows the
// loading's step and how far it is, and is cleared at the end.
class ConsoleProgress : public LoadingObserver {
public:
    ConsoleProgress(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}
    ~ConsoleProgress() override;
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    void statusTextChanged(const std::string& text) override;
    void lineCountChanged(std::int64_t) override {}
    void progressMaximumChanged(std::int64_t maximum) override;
    void progressPositionChanged(std::int64_t position) override;
    void showMessage(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void noLogFilesFound(const std::string& warning) override;

    // Clears the progress line, so that what follows starts on a line of its own.
    void finish();

private:
    void show();

    std::ostream& err_;
    bool showProgress_;
    bool lineShown_ = false;
    std::string status_;
    std::int64_t maximum_ = 100;
    std::int64_t position_ = 0;
    int shownPercent_ = -1;
};

} // namespace kn
