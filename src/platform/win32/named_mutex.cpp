#include "platform/named_mutex.h"

#include "platform/win32/system_text.h"

namespace kn {

// The system's own named mutex, under the very name the tracker uses, so each sees the other. It is
// created, not owned (as the tracker's is), and the system drops it when its last holder ends.
NamedMutex::NamedMutex(const std::string& name) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, win32::wideFromUtf8(name).c_str());
    if (mutex != nullptr) {
        handle_ = reinterpret_cast<NativeHandle>(mutex);
    }
}

NamedMutex::~NamedMutex() {
    if (handle_ != kNoHandle) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

bool NamedMutex::exists(const std::string& name) {
    const win32::OwnedHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, win32::wideFromUtf8(name).c_str()));
    return mutex.valid();
}

} // namespace kn
