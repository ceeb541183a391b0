/*
 * Runs an engine as a child process joined by two pipes and puts one blocking question to it at a
 * time. The constructor starts it, ask sends a numbered command and reads up to the blank line
 * ending the answer, and the destructor sends quit and reaps the process.
 */
#include "rawengine.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

RawEngine::RawEngine(const std::string& program) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The actions run in order: the child closes these only after copying two of them to 0 and 1.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    char* argv[] = {const_cast<char*>("gnugo"), const_cast<char*>("--mode"), const_cast<char*>("gtp"),
                    const_cast<char*>("--quiet"), nullptr};
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While the parent held this write end, read would never report the end of output.
    close(out[1]);
    toEngine = in[1];
    fromEngine = out[0];
    if (error != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
}

RawEngine::~RawEngine() {
    const char quit[] = "quit\n";
    if (write(toEngine, quit, sizeof quit - 1) < 0) {}  // an engine that has gone needs no telling
    close(toEngine);
    close(fromEngine);
    waitpid(pid, nullptr, 0);
}

std::string RawEngine::ask(const std::string& command) {
    std::string line = std::to_string(number++) + ' ' + command + '\n';
    if (write(toEngine, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("write to the engine failed");
    std::string answer;
    char bytes[4096];
    while (answer.size() < 2 || answer.compare(answer.size() - 2, 2, "\n\n") != 0) {
        ssize_t n = read(fromEngine, bytes, sizeof bytes);
        if (n <= 0) throw std::runtime_error("the engine has ended");
        answer.append(bytes, n);
    }
    // Drops the mark and number, and the two newlines: "=3 black\n\n" has 10 characters with the
    // space at 2, so 5 are kept.
    size_t text = answer.find(' ');
    return text == std::string::npos ? "" : answer.substr(text + 1, answer.size() - text - 3);
}
