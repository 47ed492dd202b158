// Day file writes killed at random points, by a forked writer.
#include "record_editing_fixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kn::testing {
namespace {

// A writer killed at any point leaves each day file as it was or as it was to become.
TEST(DayFileWrites, AWriterKilledAtRandomPointsNeverLeavesATornFile) {
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "Log";
    const Date days[] = {kMarch7, kMarch8};
    // Versions large enough that a kill often lands inside a write.
    const auto version = [](Date day, const char* task, int count) {
        std::vector<LogRecord> records;
        for (int i = 0; i < count; ++i) {
            records.push_back(rec(day, hms(0, 0, i % 60), "Garden\\Shed", task, 100, std::to_string(i).c_str()));
        }
        return records;
    };
    std::mt19937 random(20);
    for (int run = 0; run < 30; ++run) {
        std::string old[2];
        std::string next[2];
        for (int d = 0; d < 2; ++d) {
            const std::vector<LogRecord> before = version(days[d], "Old", 1500 + run);
            const std::vector<LogRecord> after = version(days[d], "New", 3000 - run);
            writeDayFile(log, days[d], before);
            old[d] = dayBytes(days[d], before);
            next[d] = dayBytes(days[d], after);
        }
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Writes the new versions, then the old ones, and so on until it is killed.
            for (int round = 0;; ++round) {
                for (int d = 0; d < 2; ++d) {
                    writeDayFile(
                        log, days[d],
                        version(days[d], round % 2 == 0 ? "New" : "Old", round % 2 == 0 ? 3000 - run : 1500 + run));
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        for (int d = 0; d < 2; ++d) {
            const std::string now = readFile(dayFilePath(log, days[d]));
            EXPECT_TRUE(now == old[d] || now == next[d]) << "run " << run << ": " << now.size() << " bytes";
        }
    }
}

} // namespace
} // namespace kn::testing
