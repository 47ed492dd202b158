/*
 * Converts text between UTF-8 and UTF-16, turns error codes into their system text, and draws
 * short random names. Each conversion first asks for the needed length with no buffer, then
 * converts into a string of exactly that size.
 */
#include "platform/win32/system_text.h"

#include <atomic>
#include <random>

namespace kn::win32 {

std::wstring wideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    std::string utf8(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::string errorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        // When the system has no text for the code, the number itself is reported, e.g. "System
        // error 1234".
        return "System error " + std::to_string(error);
    }
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.remove_suffix(1);
    }
    std::string utf8 = utf8FromWide(text);
    // The view points into the system's buffer, so the buffer is freed only after the conversion
    // has copied the text.
    LocalFree(buffer);
    return utf8;
}

std::wstring freshNameCharacters() {
    static constexpr std::wstring_view kCharacters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> counter{0};
    // The seed mixes a random device, the process id in the high bits, the uptime and a shared
    // counter. Two calls in one process and one tick therefore still feed different counter values
    // into it.
    std::mt19937_64 generator(std::random_device{}() ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                              GetTickCount64() ^ counter++);
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    // Six picks from 62 characters give 62^6, about 5.7e10, possible names.
    std::wstring name(6, L'0');
    for (wchar_t& c : name) {
        c = kCharacters[pick(generator)];
    }
    return name;
}

} // namespace kn::win32
