/*
 * Tests the autostart desktop entry: how the program path is written into its Exec line, and where
 * the entry file goes depending on XDG_CONFIG_HOME and HOME.
 */
#include "library/autostart_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kn {
namespace {

struct ExecCase {
    const char* program;
    const char* exec;
    friend void PrintTo(const ExecCase& execCase, std::ostream* out) { *out << execCase.program; }
};

class AutostartExec : public ::testing::TestWithParam<ExecCase> {};

// The desktop entry quotes the program once for the command line and escapes it once more as a value.
TEST_P(AutostartExec, QuotesTheProgramPath) {
    const std::string text = autostartEntryText(GetParam().program);
    EXPECT_NE(text.find(std::string("\nExec=") + GetParam().exec + "\n"), std::string::npos) << text;
}

// The expected texts are C++ literals. "$" becomes \$ for the command line and \\$ once the value
// is escaped again, which the literal writes with four backslashes; "%" is doubled to "%%"
// instead.
INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartExec,
    ::testing::Values(ExecCase{"/opt/kestrin/kestrin", "\"/opt/kestrin/kestrin\""},
                      ExecCase{"/home/a b/kestrin", "\"/home/a b/kestrin\""},
                      ExecCase{"/x/100%/k", "\"/x/100%%/k\""},
                      ExecCase{"/x/$HOME/`k`", "\"/x/\\\\$HOME/\\\\`k\\\\`\""},
                      ExecCase{"/x/\"q\"", "\"/x/\\\\\"q\\\\\"\""},
                      ExecCase{"/x/back\\slash", "\"/x/back\\\\\\\\slash\""}));

TEST(AutostartEntry, FollowsTheConfigurationHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/config-home", 1);
    EXPECT_EQ(autostartEntryPath(), std::filesystem::path("/tmp/config-home/autostart/Kestrin.desktop"));
    setenv("XDG_CONFIG_HOME", "relative", 1); // only an absolute path counts
    setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(autostartEntryPath(), std::filesystem::path("/tmp/home/.config/autostart/Kestrin.desktop"));
    // Only XDG_CONFIG_HOME is unset afterwards; HOME keeps the test's value.
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace kn
