// Named mutexes between processes, seen through the system's own OpenMutexW.
#include "helper_process.h"
#include "platform/named_mutex.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace kn::testing {
namespace {

// Whether the system can open a mutex of that name; the handle is closed at once, so the check
// holds nothing afterwards.
bool openedBySystem(const std::wstring& name) {
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    if (mutex == nullptr) {
        return false;
    }
    CloseHandle(mutex);
    return true;
}

// The process id and tick count keep names from one run or process apart from any other's.
std::string uniqueName(const char* what) {
    return std::string("KestrinTest") + what + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(GetTickCount64());
}

// The helper holding the named mutex; ends as the test asks.
class HolderProcess {
public:
    // The events are declared before process_, so both manual-reset events exist before the helper
    // starts and opens them by name.
    explicit HolderProcess(const std::string& mutexName)
        : ready_(CreateEventA(nullptr, TRUE, FALSE, (mutexName + "Ready").c_str())),
          quit_(CreateEventA(nullptr, TRUE, FALSE, (mutexName + "Quit").c_str())),
          process_(L"hold-mutex " + wideAscii(mutexName) + L" " + wideAscii(mutexName) + L"Ready " +
                   wideAscii(mutexName) + L"Quit") {}
    ~HolderProcess() {
        CloseHandle(ready_);
        CloseHandle(quit_);
    }
    HolderProcess(const HolderProcess&) = delete;
    HolderProcess& operator=(const HolderProcess&) = delete;

    // False if the helper failed to start or gave no ready signal within 20 seconds.
    bool waitUntilHeld() const { return process_.started() && WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0; }
    void quit() const { SetEvent(quit_); }
    void kill() const { process_.kill(); }
    // True once the process ended within the helper's 60-second wait.
    bool waitForEnd() const { return process_.waitForExit() != -1; }

private:
    HANDLE ready_;
    HANDLE quit_;
    HelperProcess process_;
};

enum class Ending { quits, isKilled };

class NamedMutexAcrossProcesses : public ::testing::TestWithParam<Ending> {};

// After both a clean quit and a kill, the name must be gone for the system and for
// NamedMutex::exists.
TEST_P(NamedMutexAcrossProcesses, IsSeenWhileTheHolderRunsAndGoneWhenItEnds) {
    const std::string name = uniqueName(GetParam() == Ending::quits ? "Quits" : "Killed");
    EXPECT_FALSE(NamedMutex::exists(name));
    HolderProcess holder(name);
    ASSERT_TRUE(holder.waitUntilHeld());
    EXPECT_TRUE(openedBySystem(wideAscii(name)));
    EXPECT_TRUE(NamedMutex::exists(name));

    if (GetParam() == Ending::quits) {
        holder.quit();
    } else {
        holder.kill();
    }
    ASSERT_TRUE(holder.waitForEnd());
    EXPECT_FALSE(openedBySystem(wideAscii(name)));
    EXPECT_FALSE(NamedMutex::exists(name));
}

INSTANTIATE_TEST_SUITE_P(Endings, NamedMutexAcrossProcesses, ::testing::Values(Ending::quits, Ending::isKilled),
                         [](const auto& info) { return info.param == Ending::quits ? "Quits" : "IsKilled"; });

// A mutex the system made counts for exists, and ours under the same name reports held. The name
// goes only when the system's handle closes.
TEST(NamedMutexOnWindows, AMutexTheSystemMadeCountsAsRunningAndOursUsesTheSameName) {
    const std::string name = uniqueName("System");
    const HANDLE made = CreateMutexW(nullptr, FALSE, wideAscii(name).c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(NamedMutex::exists(name));
    {
        const NamedMutex ours(name);
        EXPECT_TRUE(ours.isHeld());
    }
    EXPECT_TRUE(NamedMutex::exists(name)); // the system's handle still holds it
    CloseHandle(made);
    EXPECT_FALSE(NamedMutex::exists(name));
}

} // namespace
} // namespace kn::testing
