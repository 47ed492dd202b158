/*
 * Keeps the program's value in the current user's Run key: writing stores a quoted path as REG_SZ,
 * removing deletes it, reading returns its text or nullopt when absent, and restoring puts back
 * what a read returned. Each call opens its own RunKey, which is closed on scope exit. Each
 * failing registry call throws std::runtime_error with the system's error text.
 */
#include "platform/autostart_entry.h"

#include "platform/win32/system_text.h"

#include <stdexcept>

namespace kn {

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Kestrin";

std::runtime_error registryError(const char* what, LSTATUS status) {
    return std::runtime_error(std::string(what) +
                              " the start-up entry \"Kestrin\": " + win32::errorText(static_cast<DWORD>(status)));
}

// The current user's Run key, made when missing, as the system's own start-up list reads it.
class RunKey {
public:
    // Creates the key when it is missing, so a read on a fresh account finds no value instead of
    // failing.
    explicit RunKey(REGSAM access) {
        const LSTATUS status =
            RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access, nullptr, &key_, nullptr);
        if (status != ERROR_SUCCESS) {
            throw registryError("Cannot open the key of", status);
        }
    }
    ~RunKey() { RegCloseKey(key_); }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

void writeValue(const std::string& utf8) {
    const std::wstring value = win32::wideFromUtf8(utf8);
    const RunKey key(KEY_SET_VALUE);
    // REG_SZ sizes count bytes and include the terminating null: 10 characters take (10 + 1) * 2 =
    // 22 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key.get(), kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    if (status != ERROR_SUCCESS) {
        throw registryError("Cannot write", status);
    }
}

} // namespace

// The path is quoted, so that one with blanks starts the program and not a prefix of it.
void writeAutostartEntry(const std::filesystem::path& executable) {
    writeValue("\"" + win32::utf8FromWide(executable.wstring()) + "\"");
}

void removeAutostartEntry() {
    const RunKey key(KEY_SET_VALUE);
    const LSTATUS status = RegDeleteValueW(key.get(), kValueName);
    // A value that is already absent counts as removed, so removing twice does not throw.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw registryError("Cannot delete", status);
    }
}

std::optional<std::string> readAutostartEntry() {
    const RunKey key(KEY_QUERY_VALUE);
    DWORD type = 0;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key.get(), kValueName, nullptr, &type, nullptr, &bytes);
    if (status == ERROR_FILE_NOT_FOUND) {
        return std::nullopt;
    }
    // The first query only reports the size. One spare character keeps a terminator even if the
    // stored data has none, e.g. 22 bytes give 12 characters.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (status == ERROR_SUCCESS) {
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key.get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes);
    }
    if (status != ERROR_SUCCESS) {
        throw registryError("Cannot read", status);
    }
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') {
        value.pop_back();
    }
    return win32::utf8FromWide(value);
}

// Text from readAutostartEntry is written back unchanged, quotes included; nullopt removes the
// value.
void restoreAutostartEntry(const std::optional<std::string>& bytes) {
    if (bytes) {
        writeValue(*bytes);
    } else {
        removeAutostartEntry();
    }
}

} // namespace kn
