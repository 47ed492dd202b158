/*
 * Forks the test program to run a body apart from the other tests and sends its text result back
 * over a pipe. The parent reads until end of file, then reaps the child and reports a death by
 * signal instead of the text. limitFileSize sets the file-size limit for the whole process of such
 * a child.
 */
#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kn::testing {

namespace {

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        // A failed or zero write ends the loop, and the parent then gets a shortened text.
        if (wrote <= 0) {
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

} // namespace

std::string runInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        }
        writeAll(channel[1], result);
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent closed its own write end just above; if it still held that end open, read would
    // never see end of file.
    std::string output;
    char buffer[4096];
    // A read interrupted by a signal is retried, and any other error stops reading with what has
    // arrived so far.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    // The child is reaped even after a read error, so no zombie is left behind.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports that, even if it had already written some text.
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return output;
}

void limitFileSize(std::uint64_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both set, so the child cannot raise its soft limit again without
    // privilege.
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
}

} // namespace kn::testing
