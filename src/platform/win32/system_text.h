#pragma once

// Helpers of the Windows implementation only: texts across the UTF-8 / UTF-16 boundary, the system's
// error texts, and fresh names.

#include <string>
#include <string_view>
#include <windows.h>

namespace kn::win32 {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);

// The system's own text of an error code, in UTF-8, without the line end FormatMessageW adds.
std::string errorText(DWORD error);

// Six letters and digits that differ at every call, for names no other file has.
std::wstring freshNameCharacters();

// An open handle closed when it goes.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace kn::win32
