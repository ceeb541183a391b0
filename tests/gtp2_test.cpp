// vorel-gtp2 between a client and a scripted version 2 engine: what each
// side receives, that the engine never outlives the adapter, and what the
// adapter says when it cannot go on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/gtp.h"
#include "enginetesting.h"

namespace {

// The build has to define VOREL_BUILD_DIR as a string literal, because the compiler joins it to
// the file name.
const std::string ADAPTER = VOREL_BUILD_DIR "/vorel-gtp2";
// Bounds every wait, so that a fault fails the test instead of hanging it.
constexpr auto PATIENCE = std::chrono::seconds(20);

// The adapter started as a wrapper would start it: standard input and output
// are pipes held by the test, standard error goes to a file.
class Adapter {
public:
    Adapter(const std::vector<std::string>& args, const std::string& errorFile) {
        int toAdapter[2], fromAdapter[2];
        // Both pipes are close-on-exec, so the adapter inherits only the copies made for it below.
        // If it also held the writing end of its own input, closeInput would never look like an
        // end of input to it.
        EXPECT_EQ(pipe2(toAdapter, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(fromAdapter, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // A descriptor made by dup2 does not carry the close-on-exec flag, so 0 and 1 stay open in
        // the adapter.
        posix_spawn_file_actions_adddup2(&actions, toAdapter[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromAdapter[1], 1);
        // O_TRUNC empties the file for each new adapter, so cases that share one error file read
        // only the message of their own run.
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The array borrows the characters of ADAPTER and args, which both outlive the spawn call.
        // The program's path comes first and a null pointer must come last.
        std::vector<char*> argv{const_cast<char*>(ADAPTER.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // posix_spawn returns the error number instead of setting errno, so a failed start shows
        // its cause in the expectation.
        EXPECT_EQ(posix_spawn(&pid, ADAPTER.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The test must give up the adapter's ends of the pipes. While it held the writing end of
        // the output, reading would never come to an end of file, even after the adapter had gone.
        close(toAdapter[0]);
        close(fromAdapter[1]);
        in = toAdapter[1];
        out = fromAdapter[0];
    }
    // Ends an adapter that a test left running, for instance after a failed assertion. Once wait()
    // has reaped it pid is 0, and the test skips the kill: signalling 0 would hit the test's own
    // process group.
    ~Adapter() {
        closeInput();
        close(out);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // A copy would close the same descriptors and kill the same process a second time.
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;

    // Sends the text exactly as given, so the caller supplies the newline. The pipe blocks, so a
    // text larger than its buffer is held here until the adapter reads.
    void send(const std::string& text) {
        EXPECT_EQ(write(in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeInput() {
        // The -1 makes a second call harmless; the destructor calls this again after a test has
        // closed the input itself.
        if (in >= 0) close(in);
        in = -1;
    }
    // Everything the adapter writes, until it closes its output.
    std::string readToEnd() { return readUntil(""); }
    // What it has written once 'text' has come (or its output has ended).
    std::string readUntil(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        // 'received' is kept from call to call, so a text that came earlier is found at once, and
        // the result is the whole output since the start. An empty text would be found anywhere,
        // so it is tested apart and means reading to the end.
        while (text.empty() || received.find(text) == std::string::npos) {
            pollfd p{out, POLLIN, 0};
            // Waiting in slices of 100 ms lets the deadline be looked at while the adapter is
            // silent. A closed output also wakes poll, and the read below then returns 0.
            if (poll(&p, 1, 100) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "the adapter's output stays open; so far: " << received;
                    break;
                }
                continue;
            }
            char bytes[4096];
            ssize_t n = read(out, bytes, sizeof bytes);
            if (n <= 0) break;
            received.append(bytes, n);
        }
        return received;
    }
    // Its exit status (128 + N for signal N), or -1 if it did not end.
    int wait() {
        auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        int status;
        // With WNOHANG, waitpid returns 0 for as long as the adapter runs, which leaves room to
        // check the deadline between looks.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the adapter did not end";
                // pid is kept here, so the destructor still kills and reaps the adapter.
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The process is reaped and its number may be given to another, so it is forgotten; id()
        // returns 0 from here on.
        pid = 0;
        // An exit with status 2 gives 2, and an end by SIGTERM (15) gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t id() const { return pid; }

private:
    pid_t pid = 0;
    int in = -1, out = -1;
    std::string received;
};

// A process that has ended and been reaped no longer exists.
bool gone(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists. A zombie still exists,
    // and the engine is not the test's own child to reap, so its disappearance may take a moment
    // after the adapter's end.
    auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (kill(pid, 0) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Another failure, such as EPERM, would mean that a process with this number is still there.
    return errno == ESRCH;
}

std::vector<std::string> engineArgs(const std::string& engine, std::vector<std::string> options = {}) {
    options.push_back("--");
    options.push_back(engine);
    return options;
}

struct Exchange {
    std::string send;                     // a line from the client
    std::vector<std::string> engineGets;  // the lines the engine receives for it
    std::string clientGets;               // the answer the client receives
};

TEST(Gtp2Adapter, RewritesTheSeatCommandsAndAnswersEachUnderItsNumber) {
    TempDir dir;
    std::string engine = scriptedEngine(dir, "v2",
                                        "gtp2\n"
                                        "genmove =%n d5\\n\\n\n"
                                        "genmove =%n pass\\n\\n\n"
                                        "genmove =%n c3\\n\\n\n"
                                        "boardsize =%n\\n\\n\n"
                                        "boardsize ?%n unacceptable size\\n\\n\n"
                                        "clear_board =%n\\n\\n\n"
                                        "clear_board ? a swallowed error\\nand its second line\\n\\n\n"
                                        "final_score =%n b+3.5\\n\\n\n"
                                        "showboard =%n\\n   A B\\n 2 . .\\n\\n\n");
    // What the adapter adds after each boardsize, without numbers, even when the engine refuses
    // the size as it does for command 5. The client must see none of the answers, not even the
    // two-line error to the second clear_board.
    const std::vector<std::string> settings{"clear_board", "kata-set-rules chinese", "komi 6.5",
                                            "time_settings 0 2 1"};
    auto boardsize = [&](const std::string& line) {
        std::vector<std::string> gets{line};
        gets.insert(gets.end(), settings.begin(), settings.end());
        return gets;
    };
    // A generated move comes back in capitals (d5 as D5), while other answers keep their letters,
    // as b+3.5 does. A command sent without a number is answered without one.
    const std::vector<Exchange> exchanges{
        {"0 boardsize 19", boardsize("0 boardsize 19"), "=0\n\n"},
        {"1 black D4", {"1 play black D4"}, "=1\n\n"},
        {"2 white q16", {"2 play white q16"}, "=2\n\n"},
        {"3 genmove_black", {"3 genmove black"}, "=3 D5\n\n"},
        {"4 genmove_white", {"4 genmove white"}, "=4 PASS\n\n"},
        {"genmove_black", {"genmove black"}, "= C3\n\n"},
        {"5 boardsize 9", boardsize("5 boardsize 9"), "?5 unacceptable size\n\n"},
        {"6 final_score", {"6 final_score"}, "=6 b+3.5\n\n"},
        {"7 showboard", {"7 showboard"}, "=7\n   A B\n 2 . .\n\n"},
        {"8 is_legal black D4", {"8 is_legal black D4"}, "?8 unknown command\n\n"},
        {"9 loadsgf game.sgf", {"9 loadsgf game.sgf"}, "=9\n\n"},
        {"10 play black E5", {"10 play black E5"}, "=10\n\n"},
        // The clock's commands, and the question that tells whether an engine knows them.
        {"11 known_command kgs-time_settings", {"11 known_command kgs-time_settings"}, "?11 unknown command\n\n"},
        {"12 kgs-time_settings byoyomi 60 5 3", {"12 kgs-time_settings byoyomi 60 5 3"}, "?12 unknown command\n\n"},
        {"13 time_settings 60 5 1", {"13 time_settings 60 5 1"}, "=13\n\n"},
        {"14 time_left white 57 0", {"14 time_left white 57 0"}, "?14 unknown command\n\n"},
        {"quit", {"quit"}, "=\n\n"},
    };
    // The options stand in another order than the settings they lead to: komi, seconds, rules
    // here, but rules, komi, time towards the engine.
    Adapter adapter(engineArgs(engine, {"--komi", "6.5", "--seconds", "2", "--kata-rules", "chinese"}),
                    dir.path + "/err");
    std::vector<std::string> engineGets;
    std::string clientGets;
    for (const Exchange& e : exchanges) {
        // No answer is read between commands, so the adapter has to keep order and numbers right
        // with several of them under way.
        adapter.send(e.send + '\n');
        engineGets.insert(engineGets.end(), e.engineGets.begin(), e.engineGets.end());
        clientGets += e.clientGets;
    }
    // Reading to the end comes first: the output closes after "quit", and once the adapter has
    // ended the logs compared below are complete.
    EXPECT_EQ(adapter.readToEnd(), clientGets);
    EXPECT_EQ(adapter.wait(), 0);
    EXPECT_EQ(received(dir, "v2"), engineGets);
    EXPECT_EQ(readFile(dir.path + "/err"), "");
}

// The program's own client through the adapter: no answer it did not ask
// for reaches its table, and the board is cleared after every board size
// (the scripted version 2 engine keeps its stones over a boardsize).
TEST(Gtp2Adapter, TheProgramsClientPlaysThroughIt) {
    TempDir dir;
    std::string engine = scriptedEngine(dir, "v2", "gtp2\nplay-first-empty\n");
    std::string wrapper = dir.path + "/wrapper";
    // The client is given a single program to start, so a script carries the arguments. With exec
    // the shell becomes the adapter, and the client's child is the adapter itself.
    writeFile(wrapper, "#!/bin/sh\nexec '" + ADAPTER + "' -- '" + engine + "'\n", 0755);
    testing::internal::CaptureStdout();
    {
        GTP gtp(wrapper);
        gtp.boardsize(19);
        gtp.moveBlack(Vertex(0, 0));
        // The stone on A1 must be gone after this. The engine plays the first empty point, so
        // without the adapter's clear_board the move below would not be A1.
        gtp.boardsize(19);
        int ticket = gtp.cmd_genmoveWhite();
        Vertex move;
        while (!gtp.res_genmove(ticket, move)) gtp.awaitOutput();
        EXPECT_EQ(toString(move), "A1");
        gtp.quit();
    }
    testing::internal::GetCapturedStdout();
    // The adapter's clear_board takes no number, so the client's own run on from 0 to 3. Without
    // options, clear_board is the only setting sent.
    EXPECT_EQ(received(dir, "v2"), (std::vector<std::string>{"0 boardsize 19", "clear_board", "1 play black A1",
                                                             "2 boardsize 19", "clear_board", "3 genmove white",
                                                             "quit"}));
}

TEST(Gtp2Adapter, NeverLeavesItsEngineBehind) {
    struct Engine {
        const char* name;
        const char* script;
    };
    // The third engine yields neither to "quit" nor to SIGTERM, so the adapter needs a stronger
    // means to end it.
    const Engine engines[] = {
        {"polite", ""},
        {"hangs-on-quit", "quit \\h\n"},
        {"hangs-on-quit-ignores-sigterm", "ignore-sigterm\nquit \\h\n"},
    };
    enum class End { QuitCommand, InputClosed, Sigterm };
    for (End end : {End::QuitCommand, End::InputClosed, End::Sigterm}) {
        for (const Engine& e : engines) {
            SCOPED_TRACE(std::string(e.name) + ", ended by " +
                         (end == End::QuitCommand ? "quit" : end == End::InputClosed ? "closed input" : "SIGTERM"));
            TempDir dir;
            Adapter adapter(engineArgs(scriptedEngine(dir, "engine", e.script)), dir.path + "/err");
            adapter.send("1 boardsize 19\n");
            adapter.readUntil("=1\n\n");  // running, and the engine has logged its pid
            pid_t enginePid = loggedPid(dir, "engine");
            // Stops here if no pid was logged, since gone(0) would ask about the test's own
            // process group.
            ASSERT_GT(enginePid, 0);
            if (end == End::QuitCommand) adapter.send("2 quit\n");
            if (end == End::InputClosed) adapter.closeInput();
            if (end == End::Sigterm) kill(adapter.id(), SIGTERM);
            // After SIGTERM the adapter must report the signal in its status, yet still have dealt
            // with its engine first.
            EXPECT_EQ(adapter.wait(), end == End::Sigterm ? 128 + SIGTERM : 0);
            EXPECT_TRUE(gone(enginePid));
            EXPECT_EQ(readFile(dir.path + "/err"), "");
            // The engine heard "quit" once: the client's own or the adapter's.
            std::vector<std::string> got = received(dir, "engine");
            EXPECT_EQ(got.back(), end == End::QuitCommand ? "2 quit" : "quit");
        }
    }
}

TEST(Gtp2Adapter, SaysWhyItCannotGoOn) {
    TempDir dir;
    std::string endsAtOnce = dir.path + "/ends-at-once", killed = dir.path + "/killed";
    writeFile(endsAtOnce, "#!/bin/sh\nexit 3\n", 0755);
    writeFile(killed, "#!/bin/sh\nkill -KILL $$\n", 0755);
    std::string diesOnMove = scriptedEngine(dir, "dies", "gtp2\ngenmove \\x\n");
    std::string endlessLine = scriptedEngine(dir, "endless", "gtp2\ngenmove =%n \\Z\n");
    struct Case {
        std::vector<std::string> args;
        std::string send;
        int status;
        std::string message;  // the first line on standard error
    };
    // Status 1 stands for an engine or a client that makes going on impossible, status 2 for a
    // wrong command line. The overlong client line is MAX_LINE + 1 bytes without a newline, so the
    // adapter must give up before any line end comes.
    const std::vector<Case> cases{
        {engineArgs("/nonexistent/engine"), "", 1,
         "vorel-gtp2: cannot start the engine \"/nonexistent/engine\": No such file or directory"},
        {engineArgs(endsAtOnce), "", 1, "vorel-gtp2: the engine \"" + endsAtOnce + "\" ended with exit status 3"},
        {engineArgs(killed), "", 1, "vorel-gtp2: the engine \"" + killed + "\" was killed by signal 9 (Killed)"},
        {engineArgs(diesOnMove), "1 genmove_black\n", 1,
         "vorel-gtp2: the engine \"" + diesOnMove + "\" ended with exit status 0"},
        {engineArgs(endlessLine), "1 genmove_black\n", 1,
         "vorel-gtp2: the engine \"" + endlessLine + "\" sent a line of more than 1048576 bytes"},
        {engineArgs(endlessLine), std::string(GTP::MAX_LINE + 1, 'x'), 1,
         "vorel-gtp2: the client sent a command line of more than 1048576 bytes"},
        {{"--komi", "x", "--", "e"}, "", 2, "vorel-gtp2: --komi needs a number such as 6.5, not \"x\""},
        {{"--seconds", "0", "--", "e"}, "", 2, "vorel-gtp2: --seconds needs a whole number from 1 to 86400, not \"0\""},
        {{"--seconds"}, "", 2, "vorel-gtp2: --seconds needs a value"},
        {{"--kata-rules", "Chinese rules", "--", "e"}, "", 2,
         "vorel-gtp2: --kata-rules needs a rule set such as japanese, not \"Chinese rules\""},
        {{"--ponder", "--", "e"}, "", 2, "vorel-gtp2: unknown option \"--ponder\""},
        {{"e"}, "", 2, "vorel-gtp2: unknown option \"e\""},
        {{}, "", 2, "vorel-gtp2: no \"--\" before the engine"},
        {{"--"}, "", 2, "vorel-gtp2: no engine after \"--\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Adapter adapter(c.args, dir.path + "/err");
        adapter.send(c.send);
        // The input is still open here, so the adapter has to end of its own accord.
        EXPECT_EQ(adapter.wait(), c.status);
        // Only the first line is compared; at(0) throws on an empty file, which fails the test.
        EXPECT_EQ(lines(readFile(dir.path + "/err")).at(0), c.message);
    }
}

}  // namespace

// Live analysis through the adapter: the stream's lines come through as
// they are, and both ways of stopping it (an empty line, the next command)
// reach the engine, whose empty line then ends the answer.
TEST(Gtp2Adapter, PassesAnAnalysisStreamAndItsStops) {
    TempDir dir;
    // The scripted answer has no closing empty line, so the stream stays open until it is stopped.
    const std::string engine =
        scriptedEngine(dir, "v2", "gtp2\nkata-analyze =%n\\ninfo move D4 visits 7 winrate 0.25 order 0\\n\n");
    const std::string wrapper = dir.path + "/wrapper";
    writeFile(wrapper, "#!/bin/sh\nexec '" + ADAPTER + "' -- '" + engine + "'\n", 0755);
    testing::internal::CaptureStdout();
    {
        GTP gtp(wrapper);
        gtp.boardsize(19);
        gtp.startStream("kata-analyze b 25");
        std::string line;
        while (!gtp.takeStreamLine(line)) gtp.awaitOutput();
        EXPECT_EQ(line, "info move D4 visits 7 winrate 0.25 order 0");
        // The client sends an empty line of its own before the command, which is why "" stands
        // before "2 play black D4" below.
        gtp.moveBlack(Vertex(3, 3));  // the next command stops it
        gtp.startStream("lz-analyze w 25");
        while (!gtp.takeStreamLine(line)) gtp.awaitOutput();
        gtp.stopStream();  // an empty line stops it
        EXPECT_FALSE(gtp.streaming());
        gtp.quit();
    }
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("o1 kata-analyze b 25\no\ni(1 analysis lines)\no2 black D4\no3 lz-analyze w 25\no\n"
                         "i(1 analysis lines)\n"),
              std::string::npos)
        << trace;
    const std::vector<std::string> gets{"0 boardsize 19", "clear_board", "1 kata-analyze b 25", "",
                                        "2 play black D4", "3 lz-analyze w 25", ""};
    std::vector<std::string> got = received(dir, "v2");
    // Lines after the second stop are left out of the comparison. The size is never raised:
    // resizing a shorter log to seven would add an empty string, and a missing last stop would
    // pass for one received.
    got.resize(std::min(got.size(), gets.size()));
    EXPECT_EQ(got, gets);
}
