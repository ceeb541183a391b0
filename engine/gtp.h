#pragma once
// The client for one engine speaking the Go Text Protocol. It owns the engine
// process, numbers every command it sends, files the answers by number and
// reads them without ever blocking on an engine that has not begun to answer.
//
// Three kinds of command: fire-and-forget (board size, moves, loading a game
// record: their answers are dropped on arrival), waiting (legality, colour of
// a point: the answer is awaited, within the time limit) and ticket (generate
// a move: the caller polls res_genmove with the returned number). And one
// stream at a time (live analysis): answered "=N" at once, then a line now
// and then until it is stopped; whatever is sent next stops it first.
//
// Every command line sent is traced on standard output prefixed by "o", and
// every answer used prefixed by "i"; a stream's stop is the line "o" (the
// empty line sent) and its lines are only counted, "i(N analysis lines)"
// once it has ended. An engine that has ended, that leaves
// a waiting command unanswered past the time limit, that sends a line
// longer than MAX_LINE, or an answer ("=N") to no command due, stops the
// program with a message naming the engine, and with the last lines it
// wrote on standard error.
// The time limit of a waiting command runs only while no ticket sent before
// it is still due: an engine busy with a move or a count is not silent.
// So does an error answer ("?") to a waiting or ticket command, or to a
// fire-and-forget command that changes the engine's position: the engine
// and the board would no longer agree.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/duplexpipe.h"
#include "engine/linereader.h"
#include "gametypes/board.h"
#include "gametypes/vertex.h"

// GTP ends a command at a newline and splits it into words at blanks: true
// when 'word' (a file name, say) holds neither a blank nor a control
// character, and so reaches an engine as one word of a command.
bool gtpCanCarry(std::string_view word);

struct GTPCommand {
    std::string answer;    // empty until the answer line has been read
    bool discard = false;  // fire-and-forget: dropped on arrival
    bool refusalStops = false;  // fire-and-forget, but an error answer stops the program
    bool error = false;    // the answer was an error: 'answer' is "?" and its text
    std::string line;      // the command line as sent, for messages
    bool ticket = false;   // answered later, perhaps much later: a move, the count
    // Read whole: every line of the answer, an error answer too, which is
    // kept as "? TEXT"; complete once the answer's closing empty line has come.
    bool whole = false;
    bool complete = false;
    // Asked about the engine, not the game (its name): no one waits for the
    // answer, so it never makes the engine busy.
    bool aside = false;

    bool answered() const { return whole ? complete : !answer.empty(); }
};

class GTP {
public:
    // The referee answers its questions in microseconds; an engine silent
    // for this long is taken as hung.
    static constexpr std::chrono::milliseconds ANSWER_TIME_LIMIT{10000};
    // Until an engine has sent its first answer it may still be starting
    // (loading a large network or an opening book): a question waits longer.
    static constexpr std::chrono::milliseconds FIRST_ANSWER_TIME_LIMIT{60000};
    // GTP answers are short; an engine that sends a longer line is sending
    // junk, and buffering all of it could exhaust the memory.
    static constexpr size_t MAX_LINE = 1 << 20;
    // What one getOutput call reads at most (and the rest of a line it has
    // begun), so that an engine flooding its output cannot hold the event loop.
    static constexpr size_t READ_BUDGET = 1 << 20;
    // How long a stop about an engine waits for the engine's last words on
    // standard error: a running engine's have come or will not; one that
    // has ended closes the pipe once they are written.
    static constexpr std::chrono::milliseconds WORDS_PATIENCE{100};
    static constexpr std::chrono::milliseconds ENDED_WORDS_PATIENCE{1000};

    // Starts the engine; one that cannot be started stops the program with a
    // message naming the path and the reason.
    explicit GTP(const std::string& program,
                 std::chrono::milliseconds answerTimeLimit = ANSWER_TIME_LIMIT,
                 std::chrono::milliseconds firstAnswerTimeLimit = FIRST_ANSWER_TIME_LIMIT);
    // Ends the engine process, which quit() should have told to end.
    ~GTP();
    GTP(const GTP&) = delete;
    GTP& operator=(const GTP&) = delete;

    bool connected() { return pipe->connected(); }
    const std::string& getProgram() const { return program; }

    void boardsize(unsigned char size);
    void moveBlack(const Vertex& v);
    void moveWhite(const Vertex& v);
    // Takes back the engine's last move or pass; a refusal stops the program.
    void undo();
    // False, with a message on standard error and nothing sent, for a file
    // name that GTP cannot carry (gtpCanCarry). With a move number, the
    // position before that move of the record.
    bool loadSGF(std::string file, int moveNumber = 0);

    // What every engine is told at the start of a game, after the board
    // size. A refusal stops the program when 'required'; otherwise it is
    // dropped, and the engine plays by its own komi.
    void komi(const std::string& komi, bool required = true);
    // The handicap stones on the empty board, as handicap rather than moves.
    void setFreeHandicap(const std::vector<Vertex>& stones);
    // The standard placement of this many stones on the empty board: the
    // points, as the engine answers them. A refusal stops the program, as
    // does an answer that is not that many points of the board.
    std::vector<Vertex> cmd_fixedHandicap(int stones, unsigned char boardSize);

    bool cmd_blackLegal(const Vertex& v);
    bool cmd_whiteLegal(const Vertex& v);
    Board::Colour cmd_getVertex(const Vertex& v);

    // Whether the engine knows a command ("known_command"); one that refuses
    // the question knows none.
    bool knows(const std::string& command);
    // A question about the engine, awaited: its answer, or "? TEXT" when
    // it refused ("kata-get-param maxVisits").
    std::string question(const std::string& command) { return ask(command, true); }
    // A fire-and-forget command that changes how the engine searches, not
    // its position: a refusal stops nothing ("kata-set-param maxVisits 8").
    void setting(const std::string& command) { send(command, true); }
    // The clock's commands, fire-and-forget: an engine that refuses one
    // only plays without knowing its time.
    void timeSettings(int mainSeconds, int periodSeconds, int stones);
    void kgsByoYomi(int mainSeconds, int periodSeconds, int periods);
    void timeLeft(bool black, int seconds, int stones);

    int cmd_genmoveBlack();
    int cmd_genmoveWhite();
    // False while the ticket's answer has not come. Then true with 'v' the
    // move, the invalid vertex for "PASS" (and, with a warning on standard
    // error, for an answer that is no vertex); as in GTP, letters may come
    // in either case. An error answer stops the program. With 'resigned' given, it
    // tells whether the answer was "resign" (any case), which then brings
    // no warning.
    bool res_genmove(int nr, Vertex& v, bool* resigned = nullptr);

    // Tickets whose answer is read whole: an empty answer, an answer of
    // several lines (joined by newlines) and an error answer all count.
    int cmd_finalScore();
    int cmd_finalStatusList(const std::string& status);
    // False while the ticket's answer is incomplete; then true with 'answer'
    // its text, "? TEXT" for an error answer ("?12 TEXT" without its number).
    bool res_answer(int nr, std::string& answer);
    // Tickets for the engine's own name and version, read whole; an engine
    // that does not know them answers with an error, which stops nothing.
    // They never count as work the engine is busy with.
    int cmd_name() { return sendAside("name"); }
    int cmd_version() { return sendAside("version"); }
    // The ticket's answer will not be read: it is dropped when it comes.
    void forget(int nr);
    // True once the ticket's answer has been read off the pipe (a question
    // to the same engine may have read it), so its res_ call will return it.
    bool hasAnswer(int nr) const {
        auto record = commands.find(nr);
        return record != commands.end() && record->second.answered();
    }
    // Whether the engine still works on a ticket, forgotten ones included (a
    // count, a move): ticketDue() by what has been read off the pipe so far,
    // busy() after reading what is there. Fire-and-forget commands do not
    // count: they are answered at once.
    bool ticketDue() const;
    // Whether any command's answer, a fire-and-forget one's too, has not been
    // read yet: then the answer pipe is worth watching.
    bool answerDue() const;
    // Whether a command that changes the engine's position (a board size, a
    // move told) is still unanswered: its refusal may yet stop the program.
    bool tellingDue() const;
    bool busy() {
        getOutput();
        return ticketDue();
    }
    // Starts a stream (no ticket may be due): "kata-analyze B 25", say.
    void startStream(const std::string& command);
    // A stream was started and its answer has not ended yet.
    bool streaming() const { return stream.number != -1; }
    // The newest line of the stream since the last call (the lines before
    // it are dropped: each tells all); false when none has come.
    bool takeStreamLine(std::string& line);
    // A line of the stream has been read off the pipe and not taken yet.
    bool streamLineWaiting() const { return stream.fresh; }
    // How the last stream ended: refused ("? TEXT", its error answer),
    // ended by the engine before it was stopped, or stopped.
    const std::string& streamRefusal() const { return stream.refusal; }
    bool streamEndedByEngine() const { return stream.endedByEngine; }
    // Sends the empty line that stops the stream and reads its answer to its
    // end; an engine that has not ended it within the time limit stops the
    // program. Nothing when no stream is open.
    void stopStream();

    // The pipe the engine's answers come on, for waiting on them in poll.
    int answerDescriptor() const { return pipe->in()->fd(); }

    // Tells the engine to quit; one still at work on a ticket gets
    // BUSY_QUIT_GRACE to end, then SIGTERM, as long again, and SIGKILL, so
    // that the program ends within a second in any state.
    void quit();
    static constexpr std::chrono::milliseconds BUSY_QUIT_GRACE{300};

    // Files every answer line the engine has begun to send; returns at the
    // first moment no byte is ready, at the end of the engine's output, or
    // at the first line end after READ_BUDGET bytes. A begun line must be
    // finished within the time limit, unless it may be the answer to a
    // generated move, which may take as long as the engine likes.
    void getOutput();
    // Blocks, without a time limit, until the engine sends something or ends.
    void awaitOutput();

private:
    using Clock = LineReader::Clock;

    int send(const std::string& command, bool discard, bool refusalStops = false);
    int sendTicket(const std::string& command);
    // A fire-and-forget command that changes the engine's position.
    void tell(const std::string& command) { send(command, true, true); }
    int sendWhole(const std::string& command);
    int sendAside(const std::string& command);
    // An error answer stops the program, unless it is to be returned ("? TEXT").
    std::string ask(const std::string& command, bool refusalIsAnswer = false);
    void writeLine(const std::string& line);
    void fileBufferedLines();
    void fileLine(std::string_view line);
    void beginWholeAnswer(int number, std::string_view line, size_t numberEnd);
    bool continueWholeAnswer(std::string_view line);
    bool continueStream(std::string_view line);
    void endStream(bool byEngine);
    bool partialLineMayBeAMove() const;
    void noteAnswer();
    [[noreturn]] void refused(const GTPCommand& command) const;
    [[noreturn]] void engineEnded() const;
    // Stops the program with a line about the engine and the last lines it
    // wrote on standard error, waiting up to 'patience' for them.
    [[noreturn]] void stop(const std::string& message, std::chrono::milliseconds patience = WORDS_PATIENCE) const;

    std::string program;
    std::unique_ptr<DuplexPipe> pipe;
    std::map<int, GTPCommand> commands;  // the commands whose answers are due
    std::uint16_t nextNumber = 0;
    std::chrono::milliseconds timeLimit;
    std::chrono::milliseconds firstTimeLimit;
    LineReader::Clock::time_point firstAnswer{};  // when the engine, starting, first answered
    LineReader::Clock::time_point lastAnswer{};   // when the latest answer was read
    LineReader reader;
    int collecting = -1;  // the whole answer whose further lines are being read
    struct Stream {
        int number = -1;       // the open stream's command number; -1: none
        std::string line;      // its command line as sent, for messages
        bool opened = false;   // its "=N" or "?N" has come
        bool stopSent = false;
        std::string latest;    // its newest line, not taken yet
        bool fresh = false;
        size_t lines = 0;
        std::string refusal;
        bool endedByEngine = false;
    } stream;
};
