#pragma once

#include "reporter/logstore/loading_observer.h"

#include <iostream>
#include <string>

namespace kn::bench {

// The start-up's messages go to the error stream; its window counters are not shown.
class ConsoleObserver : public LoadingObserver {
public:
    void statusTextChanged(const std::string&) override {}
    void lineCountChanged(std::int64_t) override {}
    void progressMaximumChanged(std::int64_t) override {}
    void progressPositionChanged(std::int64_t) override {}
    void showMessage(const std::string& text) override { std::cerr << text << "\n"; }
    void showWarning(const std::string& text) override { std::cerr << text << "\n"; }
    void noLogFilesFound(const std::string& warning) override { std::cerr << warning << "\n"; }
};

} // namespace kn::bench
