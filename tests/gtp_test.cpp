#include "engine/gtp.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <thread>

#include "core/check.h"
#include "enginetesting.h"
#include "stop_capture.h"
#include "gametypes/board.h"

namespace {

using namespace std::chrono_literals;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A short time limit keeps the tests of silent engines quick.
constexpr auto LIMIT = 300ms;

// A client that tells its engine to quit when the test is done with it.
struct Client {
    GTP gtp;
    explicit Client(const std::string& program) : gtp(program, LIMIT) {}
    ~Client() { gtp.quit(); }
};

Vertex collect(GTP& gtp, int ticket) {
    Vertex v(7, 7);
    while (!gtp.res_genmove(ticket, v)) gtp.awaitOutput();
    return v;
}

TEST(GTP, CommandLinesNumbersAndTrace) {
    TempDir dir;
    // The first quit is ignored, so that numbering after it can be seen.
    std::string program = scriptedEngine(dir, "engine", "quit -\n");
    CaptureStdout();
    {
        GTP gtp(program);
        gtp.boardsize(9);
        gtp.moveBlack(Vertex(3, 3));
        gtp.moveWhite(Vertex(4, 4));
        EXPECT_TRUE(gtp.loadSGF("game.sgf"));
        EXPECT_FALSE(gtp.cmd_blackLegal(Vertex(3, 3)));
        EXPECT_TRUE(gtp.cmd_whiteLegal(Vertex(2, 2)));
        EXPECT_EQ(gtp.cmd_getVertex(Vertex(3, 3)), Board::BLACK);
        EXPECT_EQ(gtp.cmd_getVertex(Vertex(4, 4)), Board::WHITE);
        EXPECT_EQ(gtp.cmd_getVertex(Vertex(0, 0)), Board::EMPTY);
        int ticket = gtp.cmd_genmoveBlack();
        EXPECT_EQ(ticket, 9);
        EXPECT_FALSE(collect(gtp, ticket).isValid());  // "PASS"
        Vertex v;
        EXPECT_FALSE(gtp.res_genmove(ticket, v));      // the record is gone
        gtp.quit();
        EXPECT_EQ(gtp.cmd_genmoveWhite(), 10);         // quit took no number
        gtp.quit();
    }
    std::vector<std::string> sent = {
        "0 boardsize 9", "1 black D4", "2 white E5", "3 loadsgf game.sgf", "4 is_legal black D4",
        "5 is_legal white C3", "6 color D4", "7 color E5", "8 color A1", "9 genmove_black",
        "quit", "10 genmove_white", "quit"};
    EXPECT_EQ(received(dir, "engine"), sent);
    std::vector<std::string> trace = {
        "o0 boardsize 9", "o1 black D4", "o2 white E5", "o3 loadsgf game.sgf", "o4 is_legal black D4", "i0",
        "o5 is_legal white C3", "i1", "o6 color D4", "iblack", "o7 color E5", "iwhite", "o8 color A1",
        "iempty", "o9 genmove_black", "iPASS", "oquit", "o10 genmove_white", "oquit"};
    EXPECT_EQ(lines(GetCapturedStdout()), trace);
}

TEST(GTP, NumberingWrapsAfter65535AndReplacesTheRecordLeftBehind) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "genmove_black -\ngenmove_black =%n D4\\n\\n\n"));
    CaptureStdout();
    EXPECT_EQ(c.gtp.cmd_genmoveBlack(), 0);  // never answered: its record stays
    for (int n = 1; n <= 65535; ++n) {
        c.gtp.boardsize(9);
        if (n % 512 == 0) c.gtp.getOutput();  // the engine must not block on a full pipe
    }
    int ticket = c.gtp.cmd_genmoveBlack();
    GetCapturedStdout();
    EXPECT_EQ(ticket, 0);
    EXPECT_EQ(collect(c.gtp, ticket), Vertex(3, 3));
}

TEST(GTP, WaitingQuestionFindsItsAnswerBehindOthers) {
    TempDir dir;
    // Fire-and-forget answers with text, noise and a late one come first.
    Client c(scriptedEngine(dir, "engine",
                            "boardsize =%n dropped whatever it says\\n\\n\n"
                            "black chatter\\n=%n\\n\\n\n"
                            "white \\d=%n\\n\\n\n"));
    c.gtp.boardsize(9);
    c.gtp.moveBlack(Vertex(3, 3));
    c.gtp.moveWhite(Vertex(4, 4));
    EXPECT_EQ(c.gtp.cmd_getVertex(Vertex(4, 4)), Board::WHITE);
}

TEST(GTP, TicketAnsweredWhileAWaitingQuestionPolls) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "genmove_white \\d\\d=%n E5\\n\\n\n"));
    int ticket = c.gtp.cmd_genmoveWhite();
    EXPECT_TRUE(c.gtp.cmd_blackLegal(Vertex(3, 3)));  // answered after the move
    CaptureStdout();
    Vertex v;
    EXPECT_TRUE(c.gtp.res_genmove(ticket, v));
    EXPECT_EQ(GetCapturedStdout(), "iE5\n");
    EXPECT_EQ(v, Vertex(4, 4));
}

// An engine busy with a move or a count sent before a question is not
// silent: the question's time limit runs from the ticket's answer. Each
// ticket here takes longer than the limit; the question is answered at once.
struct BusyCase {
    const char* name;
    const char* script;
    int (*send)(GTP&);
    bool forget;  // as New does with the tickets of a count
};

const BusyCase busyCases[] = {
    {"SlowMove", "genmove_black \\d\\d\\d\\d\\d=%n D4\\n\\n\n", [](GTP& g) { return g.cmd_genmoveBlack(); }, false},
    {"SlowCount", "final_score \\d\\d\\d\\d\\d=%n B+1\\n\\n\n", [](GTP& g) { return g.cmd_finalScore(); }, false},
    {"SlowForgottenCount", "final_status_list \\d\\d\\d\\d\\d=%n A1\\nB2\\n\\n\n",
     [](GTP& g) { return g.cmd_finalStatusList("dead"); }, true},
};

TEST(GTP, QuestionWaitsForAnEngineBusyWithATicket) {
    for (const BusyCase& b : busyCases) {
        TempDir dir;
        GTP gtp(scriptedEngine(dir, "engine", b.script), LIMIT, LIMIT);
        CaptureStdout();
        std::string stop = testing_stops::stopMessage([&] {
            int ticket = b.send(gtp);
            if (b.forget) gtp.forget(ticket);
            EXPECT_TRUE(gtp.cmd_blackLegal(Vertex(0, 0))) << b.name;
            EXPECT_EQ(gtp.hasAnswer(ticket), !b.forget) << b.name;
        });
        GetCapturedStdout();
        EXPECT_EQ(stop, "") << b.name;
        gtp.quit();
    }
}

// busy() reads what has come and tells whether a ticket's answer, a
// forgotten one's too, is still due; fire-and-forget commands never count.
TEST(GTP, BusyWhileATicketIsDue) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "final_score =%n B+1\\n\\n\nfinal_score -\nboardsize -\n"));
    EXPECT_FALSE(c.gtp.busy());
    CaptureStdout();
    int score = c.gtp.cmd_finalScore();
    c.gtp.awaitOutput();  // the whole answer comes in one write
    EXPECT_FALSE(c.gtp.busy());
    EXPECT_TRUE(c.gtp.hasAnswer(score));  // read off the pipe, not yet collected
    c.gtp.boardsize(9);  // never answered
    EXPECT_FALSE(c.gtp.busy());
    c.gtp.forget(c.gtp.cmd_finalScore());  // never answered
    EXPECT_TRUE(c.gtp.busy());
    GetCapturedStdout();
}

struct AnswerCase {
    const char* text;  // what the engine writes, %n its number
    bool legal;
    unsigned char colour;
};

const AnswerCase answerCases[] = {
    {"=%n 1\\n\\n", true, Board::EMPTY},
    {"=%n 0\\n\\n", false, Board::EMPTY},
    {"=%n yes\\n\\n", false, Board::EMPTY},
    {"=%n 10\\n\\n", false, Board::EMPTY},
    {"=%n black\\n\\n", false, Board::BLACK},
    {"=%n white\\n\\n", false, Board::WHITE},
    {"=%n BLACK\\n\\n", false, Board::EMPTY},
    {"=%n purple\\n\\n", false, Board::EMPTY},
    {"=%n 1\\r\\n\\r\\n", true, Board::EMPTY},       // CRLF line ends
    {"=%n white\\r\\n\\r\\n", false, Board::WHITE},
    {"=%n 1\\nblack\\nwhite\\n\\n", true, Board::EMPTY},       // only the first line counts
    {"=%n white\\n1\\nblack\\n\\n", false, Board::WHITE},
    {"some chatter\\n\\n=%n 1\\n\\n", true, Board::EMPTY},      // noise first
    {"?999 stray\\n\\n=%n 1\\n\\n", true, Board::EMPTY},        // an error naming no command due
    {"\\F=%n white\\n\\n", false, Board::WHITE},               // a flood of noise first
    {"=%n \\d1\\n\\n", true, Board::EMPTY},                    // a begun line is finished
};

TEST(GTP, WaitingQuestionsReadTheirAnswers) {
    TempDir dir;
    std::string script;
    for (const AnswerCase& a : answerCases) script += std::string("is_legal ") + a.text + "\ncolor " + a.text + "\n";
    Client c(scriptedEngine(dir, "engine", script));
    CaptureStdout();
    for (const AnswerCase& a : answerCases) {
        EXPECT_EQ(c.gtp.cmd_blackLegal(Vertex(0, 0)), a.legal) << a.text;
        EXPECT_EQ(c.gtp.cmd_getVertex(Vertex(0, 0)), a.colour) << a.text;
    }
    GetCapturedStdout();
}

struct MoveCase {
    const char* text;
    Vertex move;   // the invalid vertex for a pass
    bool warning;  // an answer that is no move is taken as a pass, with a warning
};

const MoveCase moveCases[] = {
    {"=%n Q16\\n\\n", Vertex(15, 15), false},
    {"=%n PASS\\n\\n", Vertex(), false},
    {"=%n C3\\nD4\\n\\n", Vertex(2, 2), false},
    {"=%n T19\\r\\n\\r\\n", Vertex(18, 18), false},
    {"=%n resign\\n\\n", Vertex(), true},
    {"=%n RESIGN\\n\\n", Vertex(), true},
    // GTP vertices and "pass" are case-insensitive.
    {"=%n pass\\n\\n", Vertex(), false},
    {"=%n Pass\\r\\n\\r\\n", Vertex(), false},
    {"=%n d4\\n\\n", Vertex(3, 3), false},
    {"=%n q16\\n\\n", Vertex(15, 15), false},
    {"=%n I5\\n\\n", Vertex(), true},
    {"=%n i5\\n\\n", Vertex(), true},
    {"=%n D4 D5\\n\\n", Vertex(), true},
};

TEST(GTP, GeneratedMovesAndAnswersThatAreNoMove) {
    TempDir dir;
    std::string script;
    for (const MoveCase& m : moveCases) script += std::string("genmove_black ") + m.text + "\n";
    Client c(scriptedEngine(dir, "engine", script));
    for (const MoveCase& m : moveCases) {
        CaptureStderr();
        EXPECT_EQ(collect(c.gtp, c.gtp.cmd_genmoveBlack()), m.move) << m.text;
        std::string warning = GetCapturedStderr();
        EXPECT_EQ(warning.find("is no board point; taken as a pass") != std::string::npos, m.warning)
            << m.text << ": " << warning;
    }
}

// The instant engine the benchmarks use fills the board from A1 and passes
// once it is full.
TEST(GTP, ScriptedEngineCanFillTheBoard) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "play-first-empty\n"));
    c.gtp.boardsize(2);
    c.gtp.moveBlack(Vertex(0, 1));
    EXPECT_EQ(collect(c.gtp, c.gtp.cmd_genmoveWhite()), Vertex(0, 0));
    EXPECT_EQ(c.gtp.cmd_getVertex(Vertex(0, 0)), Board::WHITE);
    EXPECT_EQ(collect(c.gtp, c.gtp.cmd_genmoveBlack()), Vertex(1, 0));
    EXPECT_EQ(collect(c.gtp, c.gtp.cmd_genmoveBlack()), Vertex(1, 1));
    EXPECT_EQ(collect(c.gtp, c.gtp.cmd_genmoveWhite()), Vertex());
}

// A move may take as long as the engine likes, also when its answer line
// has begun: the look at the ticket returns instead of waiting for the rest.
TEST(GTP, GeneratedMoveMayPauseInItsAnswerLine) {
    for (const char* script : {"genmove_black =%n \\d\\d\\dD4\\n\\n\n", "genmove_black =\\d\\d\\d%n D4\\n\\n\n"}) {
        TempDir dir;
        Client c(scriptedEngine(dir, "engine", script));
        CaptureStdout();
        int ticket = c.gtp.cmd_genmoveBlack();
        c.gtp.awaitOutput();  // the line has begun
        Vertex v;
        EXPECT_FALSE(c.gtp.res_genmove(ticket, v)) << script;
        EXPECT_EQ(collect(c.gtp, ticket), Vertex(3, 3)) << script;
        GetCapturedStdout();
    }
}

// Until its first answer an engine may still be starting, and is waited for
// longer; from then on the shorter limit holds.
TEST(GTP, FirstAnswerMayTakeLonger) {
    TempDir dir;
    GTP gtp(scriptedEngine(dir, "engine", "boardsize \\d\\d\\d\\d\\d=%n\\n\\n\n"), LIMIT, 10 * LIMIT);
    CaptureStdout();
    gtp.boardsize(9);
    EXPECT_TRUE(gtp.cmd_blackLegal(Vertex(0, 0)));  // answered after 0.5 s
    GetCapturedStdout();
    gtp.quit();
}

// Answers that are read whole: of several lines, empty, or an error.
struct WholeCase {
    const char* script;  // the engine's answer
    const char* answer;  // what res_answer gives
};

const WholeCase wholeCases[] = {
    {"=%n B+3.5\\n\\n", "B+3.5"},
    {"=%n G7\\nC3\\n\\n", "G7\nC3"},
    {"=%n\\n\\n", ""},
    {"=%n A1 B1\\r\\nC1\\r\\n\\r\\n", "A1 B1\nC1"},
    {"?%n cannot score\\n\\n", "? cannot score"},
    {"noise\\n?%n\\nmore\\n\\n", "?\nmore"},
    // No closing empty line: the next answer ends this one.
    {"=%n D4\\n", "D4"},
};

TEST(GTP, WholeAnswersOfSeveralLinesEmptyOrErrors) {
    TempDir dir;
    std::string script;
    for (const WholeCase& w : wholeCases) script += std::string("final_status_list ") + w.script + "\n";
    Client c(scriptedEngine(dir, "engine", script));
    CaptureStdout();
    for (const WholeCase& w : wholeCases) {
        int ticket = c.gtp.cmd_finalStatusList("dead");
        EXPECT_TRUE(c.gtp.cmd_whiteLegal(Vertex(0, 0)));  // its answer follows the whole one
        std::string answer = "unset";
        EXPECT_TRUE(c.gtp.res_answer(ticket, answer)) << w.script;
        EXPECT_EQ(answer, w.answer) << w.script;
        EXPECT_FALSE(c.gtp.res_answer(ticket, answer));  // the record is gone
    }
    std::string trace = GetCapturedStdout();
    EXPECT_NE(trace.find("\niG7 C3\n"), std::string::npos) << trace;  // one trace line per answer
    EXPECT_NE(trace.find(" final_status_list dead\n"), std::string::npos);
}

TEST(GTP, ForgottenTicketsAnswerIntoNothing) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "final_score =%n B+1\\n\\n\nfinal_score =%n W+2\\nmore\\n\\n\n"));
    CaptureStdout();
    int answered = c.gtp.cmd_finalScore();
    EXPECT_TRUE(c.gtp.cmd_blackLegal(Vertex(0, 0)));  // the score has been filed by now
    c.gtp.forget(answered);
    c.gtp.forget(c.gtp.cmd_finalScore());  // not answered yet
    EXPECT_TRUE(c.gtp.cmd_blackLegal(Vertex(0, 0)));
    std::string answer;
    EXPECT_FALSE(c.gtp.res_answer(answered, answer));
    EXPECT_EQ(GetCapturedStdout().find("\niB+1"), std::string::npos);
}

TEST(GTP, ResignationIsToldWhenAsked) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "genmove_black =%n resign\\n\\n\ngenmove_black =%n Resign\\n\\n\n"
                                           "genmove_black =%n D4\\n\\n\n"));
    for (bool expected : {true, true, false}) {
        int ticket = c.gtp.cmd_genmoveBlack();
        Vertex v(7, 7);
        bool resigned = !expected;
        CaptureStderr();
        while (!c.gtp.res_genmove(ticket, v, &resigned)) c.gtp.awaitOutput();
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(resigned, expected);
        EXPECT_EQ(v.isValid(), !expected);
    }
}

// GTP ends a command at a newline and splits it into words at blanks: a file
// name holding either would not reach the engine whole, so nothing is sent.
TEST(GTP, LoadSGFRefusesNamesThatGTPCannotCarry) {
    using namespace std::string_literals;
    const struct {
        std::string name;
        bool carried;
    } cases[] = {
        {"games/one-game.sgf", true},
        {"partie-\xc3\xa9t\xc3\xa9.sgf", true},  // UTF-8
        {"one game.sgf", false},
        {"a.sgf\n1 genmove_black", false},
        {"a\rb.sgf", false},
        {"tab\tname.sgf", false},
        {"nul\0.sgf"s, false},
        {"del\x7f.sgf", false},
    };
    TempDir dir;
    Client c(scriptedEngine(dir, "engine"));
    std::vector<std::string> sent;
    for (const auto& [name, carried] : cases) {
        EXPECT_EQ(gtpCanCarry(name), carried) << name;
        CaptureStdout();
        CaptureStderr();
        EXPECT_EQ(c.gtp.loadSGF(name), carried) << name;
        EXPECT_EQ(GetCapturedStdout().empty(), !carried) << name;
        EXPECT_EQ(GetCapturedStderr().find("holds a blank or a control character") != std::string::npos, !carried)
            << name;
        if (carried) sent.push_back(std::to_string(sent.size()) + " loadsgf " + name);
    }
    EXPECT_TRUE(c.gtp.cmd_blackLegal(Vertex(0, 0)));  // the engine has read every line sent
    sent.push_back(std::to_string(sent.size()) + " is_legal black A1");
    EXPECT_EQ(received(dir, "engine"), sent);
}

// An engine that floods its output for ever while it thinks must not hold
// the event loop: each look at the ticket reads a bounded share and returns.
TEST(GTP, EndlessFloodWhileThinkingLeavesTheTicketOpen) {
    TempDir dir;
    Client c(scriptedEngine(dir, "engine", "genmove_black \\Y\n"));
    int ticket = c.gtp.cmd_genmoveBlack();
    Vertex v;
    for (int look = 0; look < 20; ++look) {
        c.gtp.awaitOutput();
        EXPECT_FALSE(c.gtp.res_genmove(ticket, v));
    }
}

long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

// Whatever became of the engine, a client that has been destroyed leaves no
// descriptor open and its engine reaped (neither running nor a zombie).
struct TeardownCase {
    const char* name;
    const char* script;      // null: the program does not exist
    void (*run)(GTP&);       // may end in a stop, thrown here
};

const TeardownCase teardownCases[] = {
    {"Quits", "", [](GTP& g) { g.cmd_blackLegal(Vertex(0, 0)); }},
    {"CannotStart", nullptr, [](GTP&) {}},
    {"EndedBeforeAQuestion", "boardsize \\x\n", [](GTP& g) {
         g.boardsize(9);
         g.cmd_blackLegal(Vertex(0, 0));
     }},
    {"SilentPastTheTimeLimit", "is_legal -\n", [](GTP& g) { g.cmd_blackLegal(Vertex(0, 0)); }},
    {"FloodsForEver", "genmove_black \\Y\n", [](GTP& g) {
         Vertex v;
         g.res_genmove(g.cmd_genmoveBlack(), v);
     }},
    {"IgnoresQuitAndSigterm", "quit -\nignore-sigterm\n", [](GTP&) {}},
};

TEST(GTP, DestroyedClientLeavesNoDescriptorAndNoProcess) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    for (const TeardownCase& c : teardownCases) {
        TempDir dir;
        std::string program = c.script ? scriptedEngine(dir, "engine", c.script) : dir.path + "/missing";
        long before = openDescriptors();
        CaptureStdout();
        try {
            GTP gtp(program, LIMIT, LIMIT);
            try {
                c.run(gtp);
            } catch (const vorel::StopError&) {
            }
            gtp.quit();
        } catch (const vorel::StopError&) {
        }
        GetCapturedStdout();
        EXPECT_EQ(openDescriptors(), before) << c.name;
        pid_t pid = loggedPid(dir, "engine");
        EXPECT_TRUE(pid == 0 || kill(pid, 0) != 0) << c.name << ": engine " << pid << " is still there";
    }
}

// Answers that come late, well within the time limit, are waited for. (What
// the wait costs in CPU time is a figure of bench/, not a test.)
TEST(GTP, SlowAnswersAreWaitedFor) {
    TempDir dir;
    GTP gtp(scriptedEngine(dir, "engine", "is_legal \\d\\d\\d=%n 1\\n\\n\ngenmove_black \\d\\d\\d=%n D4\\n\\n\n"));
    EXPECT_TRUE(gtp.cmd_blackLegal(Vertex(0, 0)));
    EXPECT_EQ(collect(gtp, gtp.cmd_genmoveBlack()), Vertex(3, 3));
    gtp.quit();
}

// The answer sent just before the end is filed, and later calls return too.
TEST(GTP, GetOutputReturnsAtOnceOnceTheEngineHasEnded) {
    TempDir dir;
    CaptureStdout();  // the ended engine's teardown reports it
    {
        GTP gtp(scriptedEngine(dir, "engine", "genmove_black =%n D4\\n\\n\\x\n"));
        const int ticket = gtp.cmd_genmoveBlack();
        while (gtp.connected()) std::this_thread::sleep_for(1ms);
        gtp.getOutput();
        gtp.getOutput();
        Vertex v;
        EXPECT_TRUE(gtp.res_genmove(ticket, v));
        EXPECT_EQ(v, Vertex(3, 3));
    }
    GetCapturedStdout();
}

// Every stop names the engine and ends the program with status 1.
struct StopCase {
    const char* name;
    const char* script;
    void (*run)(GTP&);
    const char* message;
    std::chrono::milliseconds firstLimit = LIMIT;  // before the engine's first answer
};

const StopCase stopCases[] = {
    {"EndsWhileAQuestionWaits", "is_legal \\x\n", [](GTP& g) { g.cmd_blackLegal(Vertex(3, 3)); },
     "the engine \".*/engine\" has ended"},
    {"EndsWhileThinking", "genmove_black \\d\\x\n", [](GTP& g) { collect(g, g.cmd_genmoveBlack()); },
     "the engine \".*/engine\" has ended"},
    {"EndedBeforeAWrite", "boardsize \\x\n",
     [](GTP& g) {
         g.boardsize(9);
         while (g.connected()) std::this_thread::sleep_for(1ms);
         g.boardsize(9);
     },
     "the engine \".*/engine\" has ended"},
    {"NeverAnswers", "is_legal -\n", [](GTP& g) { g.cmd_blackLegal(Vertex(3, 3)); },
     "the engine \".*/engine\" gave no answer to \"0 is_legal black D4\" within 0\\.3 seconds"},
    {"NeverAnswersAfterAnAnswer", "is_legal \\d\\d\\d\\d\\d=%n 1\\n\\n\nis_legal \\d\\d\\d\\d\\d=%n 1\\n\\n\n",
     [](GTP& g) {
         g.cmd_blackLegal(Vertex(0, 0));
         g.cmd_blackLegal(Vertex(0, 0));
     },
     "the engine \".*/engine\" gave no answer to \"1 is_legal black A1\" within 0\\.3 seconds", 10 * LIMIT},
    // Busy with a ticket for longer than the limit, then silent.
    {"SilentAfterASlowCount", "final_score \\d\\d\\d\\d\\d=%n B+1\\n\\n\nis_legal -\n",
     [](GTP& g) {
         g.cmd_finalScore();
         g.cmd_blackLegal(Vertex(0, 0));
     },
     "the engine \".*/engine\" gave no answer to \"1 is_legal black A1\" within 0\\.3 seconds"},
    // A fire-and-forget command is quick: one never answered does not hold the limit.
    {"NeverAnswersAMoveNorAQuestion", "black -\nis_legal -\n",
     [](GTP& g) {
         g.moveBlack(Vertex(3, 3));
         g.cmd_blackLegal(Vertex(0, 0));
     },
     "the engine \".*/engine\" gave no answer to \"1 is_legal black A1\" within 0\\.3 seconds"},
    {"NeverStarts", "is_legal -\n", [](GTP& g) { g.cmd_blackLegal(Vertex(3, 3)); },
     "the engine \".*/engine\" gave no answer to \"0 is_legal black D4\" within 3 seconds", 10 * LIMIT},
    // Error answers, with their number dropped, and the command as sent.
    {"AnswersAColourQuestionWithAnError", "color ?%n no\\n\\n\n", [](GTP& g) { g.cmd_getVertex(Vertex(0, 0)); },
     "the engine \".*/engine\" answered \"\\? no\" to \"0 color A1\"\n$"},
    {"DoesNotKnowALegalityQuestion", "is_legal ?%n unknown command\\r\\n\\r\\n\n",
     [](GTP& g) { g.cmd_whiteLegal(Vertex(0, 0)); },
     "the engine \".*/engine\" answered \"\\? unknown command\" to \"0 is_legal white A1\"; it cannot referee: "
     "choose another Referee in Options \\(the controller setting\\)\n$"},
    {"RefusesAGeneratedMove", "genmove_white ?%n\\n\\n\n", [](GTP& g) { collect(g, g.cmd_genmoveWhite()); },
     "the engine \".*/engine\" answered \"\\?\" to \"0 genmove_white\"\n$"},
    {"KnowsNoGeneratedMoveOfGTPVersion1", "genmove_black ?%n unknown command\\n\\n\n",
     [](GTP& g) { collect(g, g.cmd_genmoveBlack()); },
     "the engine \".*/engine\" answered \"\\? unknown command\" to \"0 genmove_black\"; it may speak only GTP "
     "version 2: seat it through vorel-gtp2 \\(README, \"Engines\"\\)\n$"},
    // Refused commands that change the position, noticed wherever their answer is read.
    {"RefusesTheBoardSize", "boardsize ?%n unacceptable size\\n\\n\n",
     [](GTP& g) {
         g.boardsize(9);
         g.cmd_blackLegal(Vertex(0, 0));
     },
     "the engine \".*/engine\" answered \"\\? unacceptable size\" to \"0 boardsize 9\"\n$"},
    {"RefusesAMoveWhileThinking", "white ?%n illegal move\\n\\n\n",
     [](GTP& g) {
         g.moveWhite(Vertex(4, 4));
         collect(g, g.cmd_genmoveBlack());
     },
     "the engine \".*/engine\" answered \"\\? illegal move\" to \"0 white E5\"\n$"},
    {"RefusesAGameRecord", "loadsgf ?%n cannot load file\\n\\n\n",
     [](GTP& g) {
         g.loadSGF("game.sgf");
         g.cmd_getVertex(Vertex(0, 0));
     },
     "the engine \".*/engine\" answered \"\\? cannot load file\" to \"0 loadsgf game.sgf\"\n$"},
    // Answers to no command due: a number never sent, and a fire-and-forget
    // command answered twice (its record went with the first answer).
    {"AnswersANumberNeverSent", "is_legal =77 1\\n\\n\n", [](GTP& g) { g.cmd_blackLegal(Vertex(0, 0)); },
     "the engine \".*/engine\" sent \"=77 1\", which answers no command due\n$"},
    {"AnswersTwice", "boardsize =%n\\n\\n=%n again\\n\\n\n",
     [](GTP& g) {
         g.boardsize(9);
         g.cmd_blackLegal(Vertex(0, 0));
     },
     "the engine \".*/engine\" sent \"=0 again\", which answers no command due\n$"},
    // Only a generated move may pause in its answer line.
    {"NeverFinishesALine", "boardsize =%n \\h\n",
     [](GTP& g) {
         g.boardsize(9);
         collect(g, g.cmd_genmoveBlack());
     },
     "the engine \".*/engine\" began an answer line and did not finish it within 0\\.3 seconds"},
    // Bytes without a newline would otherwise fill the memory before any time limit.
    {"SendsAnEndlessLineWhileAQuestionWaits", "is_legal =%n \\Z\n", [](GTP& g) { g.cmd_blackLegal(Vertex(0, 0)); },
     "the engine \".*/engine\" sent a line of more than 1048576 bytes"},
    {"SendsAnEndlessLineWhileThinking", "genmove_black \\Z\n", [](GTP& g) { collect(g, g.cmd_genmoveBlack()); },
     "the engine \".*/engine\" sent a line of more than 1048576 bytes"},
    {"FloodsWhileAQuestionWaits", "is_legal \\Y\n", [](GTP& g) { g.cmd_blackLegal(Vertex(0, 0)); },
     "the engine \".*/engine\" gave no answer to \"0 is_legal black A1\" within 0\\.3 seconds"},
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class EngineStop : public testing::TestWithParam<StopCase> {};

TEST_P(EngineStop, NamesTheEngine) {
    TempDir dir;
    std::string program = scriptedEngine(dir, "engine", GetParam().script);
    EXPECT_EXIT(
        {
            GTP gtp(program, LIMIT, GetParam().firstLimit);
            GetParam().run(gtp);
        },
        testing::ExitedWithCode(1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(GTPDeathTest, EngineStop, testing::ValuesIn(stopCases),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(GTPDeathTest, EngineThatCannotStartStopsAtOnce) {
    TempDir dir;
    writeFile(dir.path + "/engine", "#!/bin/sh\n", 0644);
    EXPECT_EXIT(GTP(dir.path + "/missing"), testing::ExitedWithCode(1),
                "vorel: cannot start the engine \".*/missing\": No such file or directory");
    EXPECT_EXIT(GTP(dir.path + "/engine"), testing::ExitedWithCode(1),
                "vorel: cannot start the engine \".*/engine\": Permission denied");
}

// Quit with an analysis stream open stops the stream first, as GTP asks,
// so that the engine takes "quit" for a command.
TEST(GTP, QuitStopsAnOpenStreamFirst) {
    TempDir dir;
    testing::internal::CaptureStdout();
    {
        GTP gtp(scriptedEngine(dir, "analyst"));
        gtp.startStream("kata-analyze b 25");
        std::string line;
        while (!gtp.takeStreamLine(line)) gtp.awaitOutput();
        gtp.quit();
    }
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("o0 kata-analyze b 25\no\noquit\n"), std::string::npos) << trace;
    const std::vector<std::string> got = received(dir, "analyst");
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(got.end() - 2, got.end()), (std::vector<std::string>{"", "quit"}));
}

}  // namespace
