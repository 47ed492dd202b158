#pragma once

#include "reporter/logstore/loading_observer.h"

namespace kn {

class TForm0;
class TForm1;

// Shows the loading on the start-up window (also while it is hidden, after record changes)
// and its messages in message boxes.
class StartupLoadingObserver final : public LoadingObserver {
public:
    StartupLoadingObserver(TForm0& startupWindow, TForm1& mainForm)
        : startupWindow_(startupWindow), mainForm_(mainForm) {}

    void statusTextChanged(const std::string& text) override;
    void lineCountChanged(std::int64_t lineCount) override;
    void progressMaximumChanged(std::int64_t maximum) override;
    void progressPositionChanged(std::int64_t position) override;
    void showMessage(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void noLogFilesFound(const std::string& warning) override;

private:
    TForm0& startupWindow_;
    TForm1& mainForm_;
};

} // namespace kn
