// A display that is named but gone (a stale DISPLAY) must not end the tracker: Qt would abort the
// process, so each call says why and gives its neutral answer. Runs the stand-in host as a child.
#include "support/temp_folder.h"
#include "tracker_folder_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace kn::testing {
namespace {

// An X display number with no server: neither its socket file nor its abstract socket exists.
std::string unusedDisplay() {
    const std::string sockets = readFile("/proc/net/unix");
    for (int number = 99; number < 200; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos) {
            return ":" + std::to_string(number);
        }
    }
    ADD_FAILURE() << "no free display number";
    return ":99";
}

struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

HostRun runHost(const std::string& display, const std::string& command) {
    const kn::testing::TempFolder folder;
    const auto out = folder.path() / "out";
    const auto err = folder.path() / "err";
    const std::string line = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=" + display +
                             " '" KNGUI_HOST_PATH "' --library '" KNGUI_PRODUCTION_LIBRARY_PATH "' " + command + " >'" +
                             out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(line.c_str());
    HostRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

struct CallCase {
    const char* command;
    const char* answer; // what the host prints of the call's result
    friend void PrintTo(const CallCase& callCase, std::ostream* out) { *out << callCase.command; }
};

class StaleDisplay : public ::testing::TestWithParam<CallCase> {};

TEST_P(StaleDisplay, EachCallSaysWhyAndGivesItsNeutralAnswer) {
    const std::string display = unusedDisplay();
    const HostRun run = runHost(display, GetParam().command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().answer);
    EXPECT_NE(run.err.find("kngui: The display \"" + display + "\" cannot be reached"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Calls, StaleDisplay,
                         ::testing::Values(CallCase{"splash 0", ""}, CallCase{"alarm", "0\n"}, CallCase{"about", ""},
                                           CallCase{"options", "0\n"}),
                         [](const auto& info) {
                             std::string name = info.param.command;
                             return name.substr(0, name.find(' '));
                         });

} // namespace
} // namespace kn::testing
