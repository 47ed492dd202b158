/*
 * Tests the desktop autostart entry: the text built for a program path, the path chosen from
 * XDG_CONFIG_HOME or HOME, and reading, writing, removing and restoring the entry on disk. These
 * tests change the process environment, and both tests that set XDG_CONFIG_HOME unset it when they
 * finish.
 */
#include "platform/autostart_entry.h"
#include "platform/posix/autostart_desktop_file.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

struct ExecCase {
    const char* program;
    const char* exec;
    // googletest uses this to name a case by its program path rather than by the struct's raw
    // bytes.
    friend void PrintTo(const ExecCase& execCase, std::ostream* out) { *out << execCase.program; }
};

class AutostartExec : public ::testing::TestWithParam<ExecCase> {};

// The desktop entry quotes the program once for the command line and escapes it once more as a value.
TEST_P(AutostartExec, QuotesTheProgramPath) {
    const std::string text = autostartEntryText(GetParam().program);
    // The search includes the newlines on both sides, so the Exec value must fill a whole line and
    // cannot match a prefix or a longer value.
    EXPECT_NE(text.find(std::string("\nExec=") + GetParam().exec + "\n"), std::string::npos) << text;
}

// The expected values are C++ literals, so every backslash is doubled again. For "/x/back\\slash",
// whose path holds one backslash, the Exec line holds four: two from quoting for the command line
// and two more from escaping the value. A percent sign is doubled, and $, backtick and a double
// quote each get two backslashes.
INSTANTIATE_TEST_SUITE_P(Paths, AutostartExec,
                         ::testing::Values(ExecCase{"/opt/kestrin/kestrin", "\"/opt/kestrin/kestrin\""},
                                           ExecCase{"/home/a b/kestrin", "\"/home/a b/kestrin\""},
                                           ExecCase{"/x/100%/k", "\"/x/100%%/k\""},
                                           ExecCase{"/x/$HOME/`k`", "\"/x/\\\\$HOME/\\\\`k\\\\`\""},
                                           ExecCase{"/x/\"q\"", "\"/x/\\\\\"q\\\\\"\""},
                                           ExecCase{"/x/back\\slash", "\"/x/back\\\\\\\\slash\""}));

TEST(AutostartEntry, FollowsTheConfigurationHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/config-home", 1);
    EXPECT_EQ(autostartEntryPath(), std::filesystem::path("/tmp/config-home/autostart/Kestrin.desktop"));
    // A relative XDG_CONFIG_HOME is ignored, so the path falls back to HOME followed by .config.
    setenv("XDG_CONFIG_HOME", "relative", 1); // only an absolute path counts
    setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(autostartEntryPath(), std::filesystem::path("/tmp/home/.config/autostart/Kestrin.desktop"));
    unsetenv("XDG_CONFIG_HOME");
}

// A save that fails after the entry changed puts the entry back as it was, present or not.
TEST(AutostartEntry, ReadingAndRestoringRoundTrips) {
    const kn::testing::TempFolder config;
    // A fresh folder keeps the test away from any real autostart folder and starts it with no
    // entry.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(readAutostartEntry(), std::nullopt);
    writeAutostartEntry("/opt/kestrin/kestrin");
    const std::optional<std::string> written = readAutostartEntry();
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, autostartEntryText("/opt/kestrin/kestrin"));

    removeAutostartEntry();
    // Restoring captured text brings the entry back byte for byte. Restoring nullopt deletes it.
    restoreAutostartEntry(written);
    EXPECT_EQ(readAutostartEntry(), written);
    restoreAutostartEntry(std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(autostartEntryPath()));

    // A folder at the entry's path is not an absent entry, so reading throws instead of returning
    // nullopt.
    std::filesystem::create_directories(autostartEntryPath());
    EXPECT_THROW(readAutostartEntry(), std::runtime_error) << "a folder in the entry's place";
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace kn::testing
