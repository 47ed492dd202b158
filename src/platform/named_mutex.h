#pragma once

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

    bool isHeld() const { return fd_ >= 0; }

    // True while some process holds the named object.
    static bool exists(const std::string& name);

private:
    int fd_ = -1;
};

} // namespace kn
