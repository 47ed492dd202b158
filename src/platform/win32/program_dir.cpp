#include "platform/program_dir.h"

#include <string>
#include <windows.h>

namespace kn {

std::filesystem::path runningExecutable() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2); // cut short: the path is longer than the buffer
    }
}

} // namespace kn
