#include "engine/duplexpipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "core/check.h"
#include "engine/children.h"

namespace {

void closeAll(std::initializer_list<int> fds) {
    for (int fd : fds) close(fd);
}

// Reports the child's failed exec to the parent through a close-on-exec pipe:
// end of input means the exec worked, an errno value that it failed.
int readExecError(int fd) {
    int error = 0;
    ssize_t n;
    do n = read(fd, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    return n == sizeof error ? error : 0;
}

[[noreturn]] void runEngine(const std::string& program, int answer[2], int command[2], int status[2]) {
    dup2(answer[1], 1);
    dup2(command[0], 0);
    closeAll({answer[0], command[1], status[0]});
    // This program ignores SIGPIPE; the engine gets the usual behaviour back.
    signal(SIGPIPE, SIG_DFL);
    execl(program.c_str(), "gnugo", "--mode", "gtp", "--quiet", static_cast<char*>(nullptr));
    int error = errno;
    ssize_t ignored = write(status[1], &error, sizeof error);
    (void)ignored;
    // No exit-time clean-up or buffered output inherited from the parent runs.
    _exit(1);
}

}  // namespace

void ignoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

DuplexPipe::DuplexPipe(const std::string& program) {
    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    VOREL_CHECK(pipeAction.sa_handler == SIG_IGN);  // ignoreBrokenPipes() at start-up

    int answer[2], command[2], status[2];
    if (pipe(answer) != 0) {
        startErrno = errno;
        return;
    }
    if (pipe(command) != 0) {
        startErrno = errno;
        closeAll({answer[0], answer[1]});
        return;
    }
    if (pipe2(status, O_CLOEXEC) != 0) {
        startErrno = errno;
        closeAll({answer[0], answer[1], command[0], command[1]});
        return;
    }
    pid = fork();
    if (pid < 0) {
        startErrno = errno;
        pid = 0;
        closeAll({answer[0], answer[1], command[0], command[1], status[0], status[1]});
        return;
    }
    if (pid == 0) runEngine(program, answer, command, status);

    children::add(pid);
    close(status[1]);
    startErrno = readExecError(status[0]);
    close(status[0]);
    inStream = std::make_unique<PipeReadEnd>(answer[0]);
    outStream = std::make_unique<PipeWriteStream>(command[1]);
    closeAll({answer[1], command[0]});
}

DuplexPipe::~DuplexPipe() {
    // The engine has been told to quit; once it is reaped, the members close
    // the pipes (the output stream first).
    if (pid == 0 || reaped || !children::end(pid, QUIT_GRACE))
        std::cout << "Error Closing connection to Go Program" << std::endl;
}

bool DuplexPipe::connected() {
    if (pid == 0 || reaped) return false;
    int status;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return true;
    // Ended and reaped now, or not ours to wait for: either way gone for good.
    reaped = true;
    children::remove(pid);
    return false;
}
