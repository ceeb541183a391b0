#include "engine/duplexpipe.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "core/check.h"
#include "enginetesting.h"

namespace {

// One command and its answer, through the raw pipes.
std::string roundTrip(DuplexPipe& pipe, const std::string& command) {
    *pipe.out() << command << '\n' << std::flush;
    std::string answer;
    char c;
    while (read(pipe.in()->fd(), &c, 1) == 1 && !(c == '\n' && !answer.empty() && answer.back() == '\n'))
        answer += c;
    return answer;
}

void waitUntilEnded(DuplexPipe& pipe) {
    while (pipe.connected()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Neither running nor a zombie: reaped, and so no longer this process's child.
bool gone(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD && kill(pid, 0) < 0; }

TEST(DuplexPipe, EngineGetsTheFixedArgumentsAndEndsOnQuit) {
    pid_t pid;
    {
        DuplexPipe pipe(VOREL_SCRIPTED_ENGINE);
        EXPECT_EQ(pipe.startError(), 0);
        EXPECT_TRUE(pipe.connected());
        EXPECT_EQ(roundTrip(pipe, "1 argv"), "=1 gnugo --mode gtp --quiet\n");
        roundTrip(pipe, "quit");
        waitUntilEnded(pipe);
        EXPECT_FALSE(pipe.connected());  // and stays so
    }
    TempDir dir;
    testing::internal::CaptureStdout();
    {
        DuplexPipe pipe(scriptedEngine(dir, "engine"));
        roundTrip(pipe, "1 boardsize 9");
        pid = loggedPid(dir, "engine");
        *pipe.out() << "quit\n" << std::flush;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(gone(pid));
}

TEST(DuplexPipe, BareNameRunsFromTheWorkingDirectoryNotFromPath) {
    TempDir dir;
    WorkingDirectory cd(dir.path);
    {
        DuplexPipe sh("sh");  // in PATH, but not here
        EXPECT_EQ(sh.startError(), ENOENT);
    }
    scriptedEngine(dir, "engine");
    DuplexPipe pipe("engine");
    EXPECT_EQ(pipe.startError(), 0);
    EXPECT_EQ(roundTrip(pipe, "3 boardsize 9"), "=3\n");
    *pipe.out() << "quit\n" << std::flush;
}

TEST(DuplexPipe, ProgramThatCannotRunIsReportedAndEnds) {
    TempDir dir;
    std::string notExecutable = dir.path + "/engine";
    writeFile(notExecutable, "#!/bin/sh\n", 0644);
    struct Case {
        std::string program;
        int error;
    } cases[] = {{dir.path + "/missing", ENOENT}, {notExecutable, EACCES}};
    for (const Case& c : cases) {
        // Reaped by connected(): the destructor has nothing left to wait for.
        testing::internal::CaptureStdout();
        {
            DuplexPipe pipe(c.program);
            EXPECT_EQ(pipe.startError(), c.error);
            ASSERT_NE(pipe.out(), nullptr);
            waitUntilEnded(pipe);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Closing connection to Go Program\n");
        // Never asked: the destructor reaps it quietly.
        testing::internal::CaptureStdout();
        { DuplexPipe pipe(c.program); }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST(DuplexPipe, WriteToAnEndedEngineFailsInsteadOfRaisingSigpipe) {
    testing::internal::CaptureStdout();  // the ended engine's destructor reports it
    {
        DuplexPipe pipe(VOREL_SCRIPTED_ENGINE);
        roundTrip(pipe, "quit");
        waitUntilEnded(pipe);
        *pipe.out() << "1 boardsize 9\n" << std::flush;
        EXPECT_FALSE(*pipe.out());
    }
    testing::internal::GetCapturedStdout();
}

TEST(DuplexPipe, TwoEnginesEndOneAfterTheOther) {
    TempDir dir;
    auto first = std::make_unique<DuplexPipe>(scriptedEngine(dir, "first"));
    DuplexPipe second(scriptedEngine(dir, "second"));
    EXPECT_EQ(roundTrip(*first, "1 boardsize 9"), "=1\n");
    EXPECT_EQ(roundTrip(second, "1 boardsize 9"), "=1\n");
    pid_t pid = loggedPid(dir, "first");
    testing::internal::CaptureStdout();
    *first->out() << "quit\n" << std::flush;
    first.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(gone(pid));
    EXPECT_EQ(roundTrip(second, "2 boardsize 9"), "=2\n");
    *second.out() << "quit\n" << std::flush;
}

// What every child of this process inherits besides the two pipe ends an
// engine gets as 0 and 1: the descriptors from 2 up open here without
// close-on-exec (standard error, and whatever the test runner passed on).
std::string inheritedDescriptors() {
    std::vector<int> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = fcntl(fd, F_GETFD);
        if (fd >= 2 && flags >= 0 && !(flags & FD_CLOEXEC)) fds.push_back(fd);
    }
    std::sort(fds.begin(), fds.end());
    std::string list = "0 1";
    for (int fd : fds) list += " " + std::to_string(fd);
    return list;
}

// An engine holds no pipe end of another: the first one sees the end of its
// input when its command pipe is closed, though the second still runs, and
// the second cannot read the first one's answers.
TEST(DuplexPipe, EachEngineHoldsOnlyItsOwnPipes) {
    TempDir dir;
    const std::string expected = inheritedDescriptors() + "\n";
    std::unique_ptr<DuplexPipe> engines[2];
    for (int e = 0; e < 2; ++e) {
        const std::string name = "engine" + std::to_string(e);
        engines[e] = std::make_unique<DuplexPipe>(scriptedEngine(dir, name, "fds " + dir.path + "/" + name + ".fds\n"));
    }
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(roundTrip(*engines[e], "1 boardsize 9"), "=1\n");  // its script has been read
        EXPECT_EQ(readFile(dir.path + "/engine" + std::to_string(e) + ".fds"), expected) << "engine " << e;
    }
    const int status = engines[0]->end(DuplexPipe::QUIT_GRACE, std::chrono::milliseconds(100));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(roundTrip(*engines[1], "2 boardsize 9"), "=2\n");
    *engines[1]->out() << "quit\n" << std::flush;
}

// What an engine writes on standard error still reaches this program's own,
// and its last lines are kept for a stop to show: whole lines, at most a
// few, control bytes made visible; a child of the engine that keeps the
// pipe open holds nothing up for longer than the patience given.
TEST(DuplexPipe, KeepsTheLastLinesTheEngineWroteOnStandardError) {
    struct Case {
        const char* name;
        std::string body;  // a shell script's, after "#!/bin/sh"
        std::string lastWords;
        std::string passedOn;  // the start of what reaches standard error
    };
    const std::string many = "i=0; while [ $i -lt 400 ]; do echo \"line $i of a long log\" >&2; i=$((i+1)); done";
    const Case cases[] = {
        {"nothing", "exit 0", "", ""},
        {"a wrapper's line", "echo 'ERROR: could not open model /nowhere.bin.gz' >&2; exit 1",
         "ERROR: could not open model /nowhere.bin.gz", "ERROR: could not open model /nowhere.bin.gz\n"},
        {"the last lines of many, blank ones skipped", many + "; echo >&2; echo '  ' >&2; exit 1",
         "line 396 of a long log / line 397 of a long log / line 398 of a long log / line 399 of a long log",
         "line 0 of a long log\nline 1 of a long log\n"},
        {"control bytes", "printf 'bad\\033[31m red\\ttab\\r\\n' >&2; exit 1", "bad?[31m red tab",
         "bad\033[31m red\ttab\r\n"},
        {"a line without its end", "printf 'no newline' >&2; exit 1", "no newline", "no newline"},
        {"a child that keeps the pipe", "echo 'started a helper' >&2; sleep 3 & exit 1", "started a helper",
         "started a helper\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = dir.path + "/engine";
        writeFile(program, std::string("#!/bin/sh\n") + c.body + "\n", 0755);
        testing::internal::CaptureStderr();
        const auto started = std::chrono::steady_clock::now();
        std::string words;
        {
            DuplexPipe pipe(program);
            words = pipe.lastWords(std::chrono::milliseconds(2000));
        }
        const std::string passed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(words, c.lastWords);
        EXPECT_EQ(passed.substr(0, c.passedOn.size()), c.passedOn);
        if (c.passedOn.empty()) {
            EXPECT_EQ(passed, "");
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "held up by the child";
    }
}

// Ignoring quit earns SIGTERM; ignoring SIGTERM too earns SIGKILL.
class StubbornEngine : public testing::TestWithParam<const char*> {};

TEST_P(StubbornEngine, IsEndedAndReaped) {
    TempDir dir;
    pid_t pid;
    {
        DuplexPipe pipe(scriptedEngine(dir, "stubborn", GetParam()));
        roundTrip(pipe, "1 boardsize 9");
        pid = loggedPid(dir, "stubborn");
        *pipe.out() << "quit\n" << std::flush;
    }
    EXPECT_TRUE(gone(pid));
}

INSTANTIATE_TEST_SUITE_P(DuplexPipe, StubbornEngine, testing::Values("quit -\n", "quit -\nignore-sigterm\n"));

}  // namespace

namespace {

// A stop of the program (a fatal error or a failed check) ends the engines
// it started instead of leaving them behind.
TEST(ChildrenDeathTest, StopEndsTheEnginesStarted) {
    TempDir dir;
    std::string program = scriptedEngine(dir, "orphan");
    auto startEngineThen = [&](void (*stop)()) {
        static DuplexPipe* pipe;  // never destroyed: the stop must do the work
        pipe = new DuplexPipe(program);
        roundTrip(*pipe, "1 boardsize 9");
        stop();
    };
    EXPECT_EXIT(startEngineThen([] { vorel::fatal("stopping"); }), testing::ExitedWithCode(1), "stopping");
    EXPECT_TRUE(kill(loggedPid(dir, "orphan"), 0) < 0 && errno == ESRCH);
    EXPECT_DEATH(startEngineThen([] { VOREL_CHECK(1 == 2); }), "\"1 == 2\"");
    EXPECT_TRUE(kill(loggedPid(dir, "orphan"), 0) < 0 && errno == ESRCH);
}

}  // namespace
