/*
 * Starts a forked child that takes the named mutex, tells the parent through a one-byte pipe
 * message that it holds it, and then waits until it is killed.
 */
#include "support/mutex_holder.h"

#include "platform/named_mutex.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kn::testing {

MutexHolder::MutexHolder(const char* name) {
    int ready[2];
    if (::pipe(ready) != 0) {
        throw std::runtime_error("pipe failed");
    }
    child_ = ::fork();
    if (child_ == 0) {
        NamedMutex held(name);
        const char byte = 'x';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        std::_Exit(0);
    }
    char byte = 0;
    // A failed fork and a child that dies before writing its byte both leave held false.
    const bool held = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    if (!held) {
        kill();
        throw std::runtime_error("the mutex holder did not start");
    }
}

MutexHolder::~MutexHolder() {
    kill();
}

void MutexHolder::kill() {
    // SIGKILL cannot be caught, and waitpid reaps the child; setting child_ to -1 makes later
    // calls, the destructor's included, do nothing.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    child_ = -1;
}

} // namespace kn::testing
