#include "platform/clock.h"
#include "platform/file_read.h"
#include "platform/named_mutex.h"
#include "sample_logs.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kn::testing {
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

bool isRunning(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// A copy of the reporter in a program folder of its own, with day log files up to today, so that it
// goes through the whole start-up: consolidation, loading and the main window.
class ReporterCopy {
public:
    explicit ReporterCopy(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(KN_REPORTER_EXECUTABLE, folder_ / "KNReporter");
        samples::SampleLogOptions options;
        options.records = 40;
        options.years = 1;
        options.lastDay = SystemClock().today();
        samples::writeSampleLogs(folder_, options);
    }
    ~ReporterCopy() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ReporterCopy(const ReporterCopy&) = delete;
    ReporterCopy& operator=(const ReporterCopy&) = delete;

    void start() {
        const std::string executable = (folder_ / "KNReporter").string();
        char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
        ASSERT_EQ(::posix_spawn(&pid_, executable.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    void stop() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    bool running() const { return isRunning(pid_); }

    // The consolidation has written the combined log file with the records of the day files; the
    // loading that follows reads it. The file is renamed into place whole, so it is never seen half.
    bool consolidated() const {
        try {
            return readWholeFile(folder_ / "orvtotal.xml").find("</ORVTotal>") != std::string::npos;
        } catch (const FileReadError&) {
            return false;
        }
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = 0;
};

TEST(ReporterProcess, TwoReportersRunSideBySidePastTheLoadingWhileTheMutexesExist) {
    const testing::TempFolder root;
    std::filesystem::create_directories(root.path() / "runtime");
    std::filesystem::permissions(root.path() / "runtime", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root.path() / "runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ReporterCopy first(root.path() / "first");
    ReporterCopy second(root.path() / "second");

    ASSERT_FALSE(NamedMutex::exists("KNReporterMutex"));
    first.start();
    EXPECT_TRUE(waitFor([] { return NamedMutex::exists("KNReporterMutex") && NamedMutex::exists("KestrinInstall"); }));
    EXPECT_TRUE(waitFor([&] { return first.consolidated(); }));

    // A second reporter is not turned away: it goes through the same start-up beside the first.
    second.start();
    EXPECT_TRUE(waitFor([&] { return second.consolidated(); }));
    // Past the consolidation only the loading, the first rebuild and the main window's event loop
    // remain; a reporter that crashed or quit on the way would be gone by now.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(first.running()) << "the first reporter ended";
    EXPECT_TRUE(second.running()) << "the second reporter ended";

    second.stop();
    EXPECT_TRUE(NamedMutex::exists("KNReporterMutex")); // still held by the first
    first.stop();
    EXPECT_FALSE(NamedMutex::exists("KNReporterMutex"));
    EXPECT_FALSE(NamedMutex::exists("KestrinInstall"));
}

} // namespace
} // namespace kn::testing
