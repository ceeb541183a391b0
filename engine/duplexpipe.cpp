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

[[noreturn]] void failStart(int status) {
    int error = errno;
    ssize_t ignored = write(status, &error, sizeof error);
    (void)ignored;
    // No exit-time clean-up or buffered output inherited from the parent runs.
    _exit(1);
}

// Every pipe is close-on-exec, so the engine keeps only the two ends made
// its standard input and output here, and no pipe of another engine. The
// ends move above 2 first: a program started with 0 or 1 closed gets its
// pipes there, and dup2 onto a descriptor itself would keep close-on-exec.
[[noreturn]] void runEngine(const char* file, char* const* argv, bool searchPath, int answer[2], int command[2],
                            int errors[2], int status[2]) {
    const int in = fcntl(command[0], F_DUPFD_CLOEXEC, 3);
    const int out = fcntl(answer[1], F_DUPFD_CLOEXEC, 3);
    const int err = fcntl(errors[1], F_DUPFD_CLOEXEC, 3);
    if (in < 0 || out < 0 || err < 0) failStart(status[1]);
    closeAll({answer[0], answer[1], command[0], command[1], errors[0], errors[1], status[0]});
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) failStart(status[1]);
    closeAll({in, out, err});
    // This program ignores SIGPIPE and may block signals; the engine gets the
    // usual behaviour back.
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (searchPath) execvp(file, argv);
    else execv(file, argv);
    failStart(status[1]);
}

}  // namespace

void ignoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

DuplexPipe::DuplexPipe(const std::string& program) { start(program, {"gnugo", "--mode", "gtp", "--quiet"}, false); }

DuplexPipe::DuplexPipe(const std::vector<std::string>& command) {
    if (command.empty()) {
        startErrno = EINVAL;
        return;
    }
    start(command[0], command, true);
}

void DuplexPipe::start(const std::string& file, const std::vector<std::string>& arguments, bool searchPath) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    struct sigaction pipeAction {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    VOREL_CHECK(pipeAction.sa_handler == SIG_IGN);  // ignoreBrokenPipes() at start-up

    int answer[2], command[2], errors[2], status[2];
    int* pipes[] = {answer, command, errors, status};
    for (size_t made = 0; made < 4; ++made) {
        if (pipe2(pipes[made], O_CLOEXEC) == 0) continue;
        startErrno = errno;
        for (size_t i = 0; i < made; ++i) closeAll({pipes[i][0], pipes[i][1]});
        return;
    }
    pid = fork();
    if (pid < 0) {
        startErrno = errno;
        pid = 0;
        for (int* p : pipes) closeAll({p[0], p[1]});
        return;
    }
    if (pid == 0) runEngine(file.c_str(), argv.data(), searchPath, answer, command, errors, status);

    children::add(pid);
    close(status[1]);
    startErrno = readExecError(status[0]);
    close(status[0]);
    inStream = std::make_unique<PipeReadEnd>(answer[0]);
    outStream = std::make_unique<PipeWriteStream>(command[1]);
    closeAll({answer[1], command[0], errors[1]});
    errorTail = std::make_unique<StderrTail>(errors[0]);
}

DuplexPipe::~DuplexPipe() {
    if (ended) return;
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

std::string DuplexPipe::lastWords(std::chrono::milliseconds patience) {
    return errorTail ? errorTail->lastLines(patience) : "";
}

int DuplexPipe::end(std::chrono::milliseconds grace, std::chrono::milliseconds termGrace) {
    if (pid == 0 || reaped) return -1;
    outStream.reset();
    int status = -1;
    bool ours = children::end(pid, grace, termGrace, &status);
    reaped = ended = true;
    return ours ? status : -1;
}
