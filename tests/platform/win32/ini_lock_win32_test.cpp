// Two processes writing one settings file take turns through the lock file (LockFileEx).
#include "helper_process.h"
#include "platform/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kn::testing {
namespace {

// Two helper processes write kKeysPerProcess keys at once, each into its own section of one file.
// Every key must read back with its own number as value, so a writer that drops the other's keys
// fails the count.
TEST(IniFileOnWindows, TwoProcessesWritingDifferentKeysKeepEveryKey) {
    constexpr int kKeysPerProcess = 60;
    const TempFolder folder;
    const auto file = folder.path() / "kestrin.ini";
    std::vector<std::unique_ptr<HelperProcess>> writers;
    for (const char* section : {"Reporter", "Hot keys"}) {
        writers.push_back(std::make_unique<HelperProcess>(L"write-keys \"" + file.wstring() + L"\" \"" +
                                                          wideAscii(section) + L"\" " +
                                                          std::to_wstring(kKeysPerProcess)));
        ASSERT_TRUE(writers.back()->started());
    }
    for (const auto& writer : writers) {
        // -1 means the helper still ran after the wait; 0 is a clean end.
        EXPECT_EQ(writer->waitForExit(), 0);
    }
    const IniFile ini(file);
    int lost = 0;
    for (const char* section : {"Reporter", "Hot keys"}) {
        for (int i = 0; i < kKeysPerProcess; ++i) {
            // The bool adds 1 for each key that is missing or holds another value.
            lost += ini.readValue(section, "Key" + std::to_string(i)) != std::to_string(i);
        }
    }
    EXPECT_EQ(lost, 0);
}

} // namespace
} // namespace kn::testing
