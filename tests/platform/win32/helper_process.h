#pragma once

#include "platform/program_dir.h"

#include <string>
#include <windows.h>

namespace kn::testing {

// The test helper program (kn_win32_test_helper.exe, beside the test program) in a process of its
// own, started with the given arguments; ended when the object goes, if it still runs.
class HelperProcess {
public:
    explicit HelperProcess(const std::wstring& arguments) {
        const std::wstring program = (programDirectory() / "kn_win32_test_helper.exe").wstring();
        std::wstring command = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &process_);
        if (started_) {
            CloseHandle(process_.hThread);
        }
    }
    ~HelperProcess() {
        if (started_) {
            TerminateProcess(process_.hProcess, 3);
            CloseHandle(process_.hProcess);
        }
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool started() const { return started_; }
    void kill() const { TerminateProcess(process_.hProcess, 9); }
    // The exit code once the process has ended; -1 when it runs on past the wait.
    long waitForExit() const {
        if (!started_ || WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

inline std::wstring wideAscii(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace kn::testing
