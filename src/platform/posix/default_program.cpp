/*
 * Asks the desktop whether a default program is set for xlsx spreadsheets by running xdg-mime and
 * reading what it prints. runForOutput spawns the program with its output on a pipe, reads until
 * the pipe closes or the deadline passes, kills the program on timeout and always reaps it.
 * spreadsheetProgramRegistered then accepts only a normal exit together with output that is not
 * blank.
 */
#include "platform/default_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kn {

namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(10);

// The standard output of the program until it closes it; nothing when the program cannot be started
// or does not answer in time (it is then killed).
struct Answer {
    bool exited = false;
    std::string output;
};

Answer runForOutput(const char* program, char* const argv[]) {
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child, except the write end that the file action copies
    // onto its standard output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int started = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's write end is already closed here, so a read later sees end of file once the
    // child closes its output.
    if (started != 0) {
        ::close(pipeEnds[0]);
        return {}; // not installed: nothing is known to open the file
    }
    Answer answer;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    // The time left is worked out again on each turn, so interrupted waits and partial reads never
    // stretch the ten-second limit.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        // A poll timeout loops back, where the time left is then zero or less and the run counts
        // as timed out.
        if (ready <= 0) {
            if (ready < 0 && errno != EINTR) {
                break;
            }
            continue;
        }
        char chunk[512];
        const ssize_t got = ::read(pipeEnds[0], chunk, sizeof chunk);
        if (got > 0) {
            answer.output.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    if (timedOut) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    // The child is reaped in every case, killed or not, so none is left behind as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as not exited; the exit code itself is not checked.
    answer.exited = !timedOut && WIFEXITED(status);
    return answer;
}

} // namespace

// The desktop's answer: xdg-mime names the default application of the type, or prints nothing.
bool spreadsheetProgramRegistered() {
    // argv needs non-const char pointers, hence the writable arrays.
    char program[] = "xdg-mime";
    char query[] = "query";
    char kind[] = "default";
    char type[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    char* const argv[] = {program, query, kind, type, nullptr};
    const Answer answer = runForOutput(program, argv);
    return answer.exited && answer.output.find_first_not_of(" \t\r\n") != std::string::npos;
}

} // namespace kn
