// The spreadsheet program check against a file type registered in the classes root.
#include "platform/default_program.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace kn::testing {
namespace {

void setDefault(const std::wstring& key, const std::wstring& value) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
}

// Registers ".xlsx" with an open command, and takes it away again. The classes root, not the
// user's own classes: Wine does not merge those into it as Windows does.
class XlsxRegistration {
public:
    XlsxRegistration() {
        setDefault(L".xlsx", L"KestrinTest.Sheet");
        setDefault(L"KestrinTest.Sheet\\shell\\open\\command", L"\"C:\\windows\\notepad.exe\" \"%1\"");
    }
    ~XlsxRegistration() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"KestrinTest.Sheet");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".xlsx");
    }
    XlsxRegistration(const XlsxRegistration&) = delete;
    XlsxRegistration& operator=(const XlsxRegistration&) = delete;
};

TEST(SpreadsheetRegistered, DecidedByTheProgramThatOpensXlsx) {
    if (spreadsheetProgramRegistered()) {
        GTEST_SKIP() << "this system has a spreadsheet program already";
    }
    {
        const XlsxRegistration registered;
        EXPECT_TRUE(spreadsheetProgramRegistered());
    }
    EXPECT_FALSE(spreadsheetProgramRegistered());
}

} // namespace
} // namespace kn::testing
