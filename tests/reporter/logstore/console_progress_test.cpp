#include "reporter/logstore/console_progress.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace kn::testing {
namespace {

// A loading as the start-up reports it: a step, a bar moving, a message on the way.
std::string loadingSeenBy(bool terminal) {
    std::ostringstream err;
    {
        ConsoleProgress progress(err, terminal);
        progress.statusTextChanged("Translating XML to dataset...");
        progress.progressMaximumChanged(200);
        for (int position = 0; position <= 200; ++position) {
            progress.progressPositionChanged(position);
        }
        progress.showWarning("Error in getfiles with Log\\2026");
        progress.progressPositionChanged(200);
    }
    return err.str();
}

TEST(ConsoleProgress, OnlyATerminalSeesTheProgressLineAndMessagesStartOnALineOfTheirOwn) {
    EXPECT_EQ(loadingSeenBy(false), "Error in getfiles with Log\\2026\n");

    const std::string shown = loadingSeenBy(true);
    // Each whole percent once, not each of the 201 positions.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '%'), 101 + 1) << shown;
    EXPECT_NE(shown.find("\r\033[KTranslating XML to dataset... 50%"), std::string::npos);
    // The line is cleared before the message and at the end, so nothing is left half-written.
    EXPECT_NE(shown.find("100%\r\033[KError in getfiles with Log\\2026\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
}

} // namespace
} // namespace kn::testing
