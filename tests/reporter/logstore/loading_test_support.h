/*
 * Declares helpers shared by the loading tests. Line holds the element texts of one record line,
 * with defaults for an ordinary record. RecordingObserver stores every notification the loading
 * sends, so a test can check what the start-up window and message boxes would have shown.
 */
#pragma once

#include "reporter/logstore/loading_observer.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kn::testing {

// A record line with the texts of its elements as given, ended by CR LF.
struct Line {
    // Empty by default, unlike the other elements, which default to an ordinary record's values.
    std::string prolog;
    std::string year = "2004";
    std::string month = "3";
    std::string day = "7";
    std::string timeStart = "9:00:00";
    std::string timeEnd = "10:00:00";
    std::string timeDelta = "1:00:00";
    std::string name = "Paint";
    std::string project = "Garden";
    std::string taskId = "1";
    std::string rate = "2500";

    std::string text() const;
};

// Remembers what the loading showed, as the start-up window and the message boxes would.
class RecordingObserver : public LoadingObserver {
public:
    void statusTextChanged(const std::string& text) override { statusTexts.push_back(text); }
    // Only the latest line count is kept, whereas positions keep every update so that their order
    // and number can be checked.
    void lineCountChanged(std::int64_t count) override { lineCount = count; }
    void progressMaximumChanged(std::int64_t maximum) override { progressMaximum = maximum; }
    void progressPositionChanged(std::int64_t position) override { positions.push_back(position); }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void showWarning(const std::string& text) override { warnings.push_back(text); }
    void noLogFilesFound(const std::string& warning) override { noLogFilesWarnings.push_back(warning); }

    std::vector<std::string> statusTexts;
    std::int64_t lineCount = 0;
    std::int64_t progressMaximum = 0;
    std::vector<std::int64_t> positions;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> noLogFilesWarnings;
};

} // namespace kn::testing
