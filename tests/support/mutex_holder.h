#pragma once

#include <sys/types.h>

namespace kn::testing {

// Another process that holds a named mutex (a stand-in tracker holding "KestrinMutex"): the
// constructor returns once the name is held; kill() ends the process as a crash would, and the
// destructor does so if the test has not.
class MutexHolder {
public:
    explicit MutexHolder(const char* name);
    ~MutexHolder();
    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;

    void kill();

private:
    pid_t child_ = -1;
};

} // namespace kn::testing
