// The start-up entry in the registry, read back through the system's own registry calls.
#include "platform/autostart_entry.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

namespace kn::testing {
namespace {

// The value as the system's start-up list reads it; nothing when there is none.
std::optional<std::wstring> runValue() {
    wchar_t buffer[1024];
    DWORD bytes = sizeof buffer;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                        L"Kestrin", RRF_RT_REG_SZ, nullptr, buffer, &bytes);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(buffer);
}

// Keeps the entry the machine had and puts it back after the test.
class AutostartRegistry : public ::testing::Test {
protected:
    void SetUp() override { saved_ = readAutostartEntry(); }
    void TearDown() override { restoreAutostartEntry(saved_); }

private:
    std::optional<std::string> saved_;
};

TEST_F(AutostartRegistry, WritesTheQuotedProgramAndDeletesIt) {
    const std::filesystem::path program(L"C:\\Program Files\\Kestrin \u00dcber\\kestrin.exe");
    writeAutostartEntry(program);
    EXPECT_EQ(runValue(), L"\"C:\\Program Files\\Kestrin \u00dcber\\kestrin.exe\"");
    EXPECT_EQ(readAutostartEntry(), "\"C:\\Program Files\\Kestrin \xC3\x9C"
                                    "ber\\kestrin.exe\"");

    removeAutostartEntry();
    EXPECT_EQ(runValue(), std::nullopt);
    EXPECT_EQ(readAutostartEntry(), std::nullopt);
    EXPECT_NO_THROW(removeAutostartEntry()); // a missing entry is deleted without complaint
}

TEST_F(AutostartRegistry, RestorePutsBackWhatWasReadOrNothing) {
    writeAutostartEntry("C:\\old\\kestrin.exe");
    const auto before = readAutostartEntry();
    writeAutostartEntry("C:\\new\\kestrin.exe");
    restoreAutostartEntry(before);
    EXPECT_EQ(runValue(), L"\"C:\\old\\kestrin.exe\"");
    restoreAutostartEntry(std::nullopt);
    EXPECT_EQ(runValue(), std::nullopt);
}

} // namespace
} // namespace kn::testing
