#pragma once

#include "platform/native_handle.h"

#include <string>

namespace kn {

// A system-wide named object that other processes can test for, held (not owned) for this object's
// life. The kernel drops it when the process dies, so a crashed holder never counts as running.
class NamedMutex {
public:
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool isHeld() const { return handle_ != kNoHandle; }

    // True while some process holds the named object.
    static bool exists(const std::string& name);

private:
    NativeHandle handle_ = kNoHandle;
};

} // namespace kn
