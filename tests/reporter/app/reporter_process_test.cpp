#include "platform/named_mutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kn {
namespace {

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Runs a copy of the reporter in a folder of its own, so its settings and logs are the test's.
TEST(ReporterProcess, NamedMutexesExistExactlyWhileReportersRun) {
    const auto folder = std::filesystem::temp_directory_path() / ("kn-reporter-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "runtime");
    const auto executable = folder / "KNReporter";
    std::filesystem::copy_file(KN_REPORTER_EXECUTABLE, executable);
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ASSERT_FALSE(NamedMutex::exists("KNReporterMutex"));
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    ASSERT_EQ(::posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ), 0);

    EXPECT_TRUE(waitFor([] { return NamedMutex::exists("KNReporterMutex") && NamedMutex::exists("KestrinInstall"); }));

    // A second reporter is not turned away: it starts as well and keeps running beside the first.
    pid_t second = 0;
    ASSERT_EQ(::posix_spawn(&second, executable.c_str(), nullptr, nullptr, argv, environ), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(::waitpid(second, nullptr, WNOHANG), 0) << "the second reporter ended";
    ::kill(second, SIGKILL);
    ::waitpid(second, nullptr, 0);
    EXPECT_TRUE(NamedMutex::exists("KNReporterMutex")); // still held by the first

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_FALSE(NamedMutex::exists("KNReporterMutex"));
    EXPECT_FALSE(NamedMutex::exists("KestrinInstall"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kn
