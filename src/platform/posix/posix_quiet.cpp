// Quiet sections on POSIX: stdout and stderr point at /dev/null while one is open.
#include "platform/edition.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {
// Quiet sections nest and may overlap across threads: the first one in silences, the last one
// out restores, and the real stderr stays reachable for the one line the program may print.
struct quiet_state {
    std::mutex lock;
    std::atomic<int> depth = 0;
    int saved_out = -1;
    std::atomic<int> saved_err = -1;
};
quiet_state quiet_fds;

void silence_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0)
        return;
    // With stdout or stderr closed at launch, /dev/null would land on fd 1 or 2 and be
    // closed again below, leaving that fd free for a socket opened while we are quiet.
    if (null_fd <= 2) {
        const int high = fcntl(null_fd, F_DUPFD_CLOEXEC, 3);
        close(null_fd);
        null_fd = high;
        if (null_fd < 0)
            return;
    }
    // A closed stdout or stderr stays on /dev/null afterwards (nothing is saved to restore).
    quiet_fds.saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    quiet_fds.saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(null_fd, 1);
    dup2(null_fd, 2);
    close(null_fd);
}

void restore_output()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (quiet_fds.saved_out >= 0) {
        dup2(quiet_fds.saved_out, 1);
        close(quiet_fds.saved_out);
    }
    if (quiet_fds.saved_err >= 0) {
        dup2(quiet_fds.saved_err, 2);
        close(quiet_fds.saved_err);
    }
    quiet_fds.saved_out = -1;
    quiet_fds.saved_err = -1;
}
}  // namespace

void quiet_begin()
{
    std::lock_guard hold(quiet_fds.lock);
    if (quiet_fds.depth++ == 0)
        silence_output();
}

void quiet_end()
{
    std::lock_guard hold(quiet_fds.lock);
    if (--quiet_fds.depth == 0)
        restore_output();
}

void write_error_line(const char* line)
{
    // No lock: the closer thread may sit inside a quiet section for good.
    const int saved = quiet_fds.saved_err;
    const int fd = quiet_fds.depth > 0 && saved >= 0 ? saved : 2;
    // A pipe whose reader has gone raises SIGPIPE, which would end the run over a line nobody
    // reads: it is held back on this thread for the write, and taken if the write raised it.
    sigset_t pipe_signal, before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    const ssize_t written = write(fd, line, std::strlen(line));
    if (written < 0 && errno == EPIPE) {
        const timespec no_wait{};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
