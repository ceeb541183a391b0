#include "engine/gtp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "core/check.h"
#include "gametypes/board.h"

namespace {

void trace(char direction, const std::string& text) {
    std::string line = direction + text + '\n';
    std::cout.write(line.data(), line.size()).flush();
}

std::string seconds(std::chrono::milliseconds limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g seconds", limit.count() / 1000.0);
    return text;
}

// The answer pipe of an engine that was started; a stop for one that was not.
int startedAnswerPipe(const DuplexPipe& pipe, const std::string& program) {
    if (pipe.startError() != 0)
        vorel::fatal("cannot start the engine \"" + program + "\": " + std::strerror(pipe.startError()));
    return pipe.in()->fd();
}

}  // namespace

GTP::GTP(const std::string& prog, std::chrono::milliseconds answerTimeLimit,
         std::chrono::milliseconds firstAnswerTimeLimit)
    : program(prog),
      pipe(std::make_unique<DuplexPipe>(prog)),
      timeLimit(answerTimeLimit),
      firstTimeLimit(std::max(firstAnswerTimeLimit, answerTimeLimit)),
      reader(startedAnswerPipe(*pipe, prog)) {}

GTP::~GTP() = default;

void GTP::boardsize(unsigned char size) { tell("boardsize " + std::to_string(size)); }
void GTP::moveBlack(const Vertex& v) { tell("black " + toString(v)); }
void GTP::moveWhite(const Vertex& v) { tell("white " + toString(v)); }
void GTP::undo() { tell("undo"); }

bool gtpCanCarry(std::string_view word) {
    return std::none_of(word.begin(), word.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool GTP::loadSGF(std::string file, int moveNumber) {
    if (!gtpCanCarry(file)) {
        std::cerr << "vorel: refusing to load a game record whose file name holds a blank or a control character"
                  << std::endl;
        return false;
    }
    tell("loadsgf " + file + (moveNumber > 0 ? " " + std::to_string(moveNumber) : std::string()));
    return true;
}

void GTP::komi(const std::string& value, bool required) { send("komi " + value, true, required); }

void GTP::setFreeHandicap(const std::vector<Vertex>& stones) {
    std::string command = "set_free_handicap";
    for (const Vertex& v : stones) command += ' ' + toString(v);
    tell(command);
}

std::vector<Vertex> GTP::cmd_fixedHandicap(int stones, unsigned char boardSize) {
    const std::string command = "fixed_handicap " + std::to_string(stones);
    const std::string answer = ask(command);
    std::vector<Vertex> points;
    std::istringstream words(answer);
    for (std::string word; words >> word;) {
        Vertex v;
        if (!parseVertex(word, v) || v.row() >= boardSize || v.col() >= boardSize) break;
        points.push_back(v);
    }
    if (points.size() != size_t(stones) || !(words >> std::ws).eof())
        stop("the engine \"" + program + "\" answered \"" + answer + "\" to \"" + command + "\", which is not " +
                     std::to_string(stones) + " points of the board");
    return points;
}

bool GTP::cmd_blackLegal(const Vertex& v) { return ask("is_legal black " + toString(v)) == "1"; }
bool GTP::cmd_whiteLegal(const Vertex& v) { return ask("is_legal white " + toString(v)) == "1"; }

Board::Colour GTP::cmd_getVertex(const Vertex& v) {
    std::string colour = ask("color " + toString(v));
    if (colour == "black") return Board::BLACK;
    if (colour == "white") return Board::WHITE;
    return Board::EMPTY;
}

bool GTP::knows(const std::string& command) { return ask("known_command " + command, true) == "true"; }

void GTP::timeSettings(int mainSeconds, int periodSeconds, int stones) {
    send("time_settings " + std::to_string(mainSeconds) + " " + std::to_string(periodSeconds) + " " +
             std::to_string(stones),
         true);
}

void GTP::kgsByoYomi(int mainSeconds, int periodSeconds, int periods) {
    send("kgs-time_settings byoyomi " + std::to_string(mainSeconds) + " " + std::to_string(periodSeconds) + " " +
             std::to_string(periods),
         true);
}

void GTP::timeLeft(bool black, int seconds, int stones) {
    send(std::string("time_left ") + (black ? "black " : "white ") + std::to_string(seconds) + " " +
             std::to_string(stones),
         true);
}

int GTP::cmd_genmoveBlack() { return sendTicket("genmove_black"); }
int GTP::cmd_genmoveWhite() { return sendTicket("genmove_white"); }

bool GTP::res_genmove(int nr, Vertex& v, bool* resigned) {
    getOutput();
    auto record = commands.find(nr);
    if (record == commands.end() || record->second.answer.empty()) {
        if (reader.ended()) engineEnded();
        return false;
    }
    if (record->second.error) refused(record->second);
    std::string answer = std::move(record->second.answer);
    commands.erase(record);
    trace('i', answer);
    // GTP vertices and "pass" are case-insensitive.
    std::string upper = answer;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (resigned) *resigned = upper == "RESIGN";
    if (upper == "PASS" || (resigned && *resigned)) {
        v = Vertex();
    } else if (!parseVertex(upper, v)) {
        std::cerr << "vorel: the engine \"" << program << "\" answered \"" << answer
                  << "\" for its move, which is no board point; taken as a pass" << std::endl;
        v = Vertex();
    }
    return true;
}

int GTP::cmd_finalScore() { return sendWhole("final_score"); }
int GTP::cmd_finalStatusList(const std::string& status) { return sendWhole("final_status_list " + status); }

bool GTP::res_answer(int nr, std::string& answer) {
    getOutput();
    auto record = commands.find(nr);
    if (record == commands.end() || !record->second.complete) {
        if (reader.ended()) engineEnded();
        return false;
    }
    answer = std::move(record->second.answer);
    commands.erase(record);
    std::string line = answer;  // one trace line for the whole answer
    std::replace(line.begin(), line.end(), '\n', ' ');
    trace('i', line);
    return true;
}

void GTP::forget(int nr) {
    auto record = commands.find(nr);
    if (record == commands.end()) return;
    if (record->second.answered()) commands.erase(record);
    else record->second.discard = true;
}

int GTP::sendTicket(const std::string& command) {
    int nr = send(command, false);
    commands[nr].ticket = true;
    return nr;
}

int GTP::sendWhole(const std::string& command) {
    int nr = sendTicket(command);
    commands[nr].whole = true;
    return nr;
}

bool GTP::ticketDue() const {
    return std::any_of(commands.begin(), commands.end(),
                       [](const auto& entry) { return entry.second.ticket && !entry.second.aside && !entry.second.answered(); });
}

bool GTP::answerDue() const {
    return std::any_of(commands.begin(), commands.end(), [](const auto& entry) { return !entry.second.answered(); });
}

bool GTP::tellingDue() const {
    return std::any_of(commands.begin(), commands.end(),
                       [](const auto& entry) { return entry.second.refusalStops && !entry.second.answered(); });
}

int GTP::sendAside(const std::string& command) {
    const int nr = sendWhole(command);
    commands[nr].aside = true;
    return nr;
}

void GTP::quit() {
    // An engine that has ended already needs no telling: a failed write is fine here.
    std::ostream& out = *pipe->out();
    // A stream still open is stopped first, as GTP asks, without waiting
    // for the rest of its answer: the engine is ending anyway.
    if (streaming() && !stream.stopSent) {
        out << '\n';
        trace('o', "");
        stream.stopSent = true;
    }
    out << "quit\n";
    out.flush();
    trace('o', "quit");
    // An engine at work on a move or a count reads the quit only once it is
    // done, which may take long: the program does not wait for that.
    if (ticketDue()) pipe->end(BUSY_QUIT_GRACE, BUSY_QUIT_GRACE);
}

void GTP::startStream(const std::string& command) {
    VOREL_CHECK(!ticketDue());
    stopStream();
    const int nr = nextNumber++;
    commands.erase(nr);  // a record left from before a wrap
    stream = Stream();
    stream.line = std::to_string(nr) + ' ' + command;
    writeLine(stream.line);
    stream.number = nr;
}

bool GTP::takeStreamLine(std::string& line) {
    getOutput();
    if (!stream.fresh) {
        if (streaming() && reader.ended()) engineEnded();
        return false;
    }
    stream.fresh = false;
    line.swap(stream.latest);
    return true;
}

void GTP::stopStream() {
    if (!streaming()) return;
    if (!stream.stopSent) {
        // GTP skips an empty line, and every analysing engine stops at one.
        std::ostream& out = *pipe->out();
        out << '\n';
        out.flush();
        if (!out) engineEnded();
        trace('o', "");
        stream.stopSent = true;
    }
    // A fixed deadline: an engine that goes on streaming past the stop must
    // not hold the program for ever.
    const Clock::time_point deadline = Clock::now() + timeLimit;
    for (;;) {
        fileBufferedLines();
        if (!streaming()) return;
        if (reader.ended()) engineEnded();
        if (!reader.waitReadable(deadline))
            stop("the engine \"" + program + "\" did not end its answer to \"" + stream.line + "\" within " +
                         seconds(timeLimit) + " of being stopped");
        reader.fill();
    }
}

// The stream's lines: its opening answer, then any line up to the empty one
// that ends it (or an answer to another command, from an engine that leaves
// out the empty line). Lines before the opening answer belong to earlier
// commands.
bool GTP::continueStream(std::string_view line) {
    const bool answerLine = !line.empty() && (line[0] == '=' || line[0] == '?');
    if (!stream.opened) {
        if (!answerLine) return false;
        size_t end = line.find_first_not_of("0123456789", 1);
        if (line.substr(1, end == std::string_view::npos ? end : end - 1) != std::to_string(stream.number))
            return false;
        noteAnswer();
        stream.opened = true;
        if (line[0] == '?') {
            const std::string text(end == std::string_view::npos ? "" : line.substr(end));
            stream.refusal = text.empty() || text[0] == ' ' ? "?" + text : "? " + text;
        }
        return true;
    }
    if (answerLine) {
        endStream(true);
        return false;
    }
    if (line.empty()) {
        endStream(!stream.stopSent);
        return true;
    }
    noteAnswer();
    // A search's stream ends with the move it chose ("play D4"): the line
    // before it, its last reading, stays the newest.
    const bool chosenMove = line.substr(0, 5) == "play ";
    if (stream.refusal.empty() && !chosenMove) {
        stream.latest.assign(line);
        stream.fresh = true;
        ++stream.lines;
    }
    return true;
}

void GTP::endStream(bool byEngine) {
    noteAnswer();
    trace('i', stream.refusal.empty() ? "(" + std::to_string(stream.lines) + " analysis lines)" : stream.refusal);
    stream.number = -1;
    stream.endedByEngine = byEngine && stream.refusal.empty();
}

void GTP::getOutput() {
    Clock::time_point lineDeadline{};
    for (size_t reads = 0;; ++reads) {
        fileBufferedLines();
        // The engine has begun a line and is trusted to finish it, but not for
        // ever; a move it is still thinking of comes when it comes.
        const bool awaitLine = reader.hasPartialLine() && !reader.ended() && !partialLineMayBeAMove();
        if (awaitLine) {
            if (lineDeadline == Clock::time_point{}) lineDeadline = Clock::now() + timeLimit;
            if (!reader.waitReadable(lineDeadline))
                stop("the engine \"" + program + "\" began an answer line and did not finish it within " +
                             seconds(timeLimit));
        } else if (reads * LineReader::READ_SIZE >= READ_BUDGET) {
            return;  // the rest of a flood waits for the next call
        }
        LineReader::Fill got = reader.fill();
        if (got == LineReader::Fill::Ended) return;
        if (got == LineReader::Fill::Nothing && !awaitLine) return;
    }
}

bool GTP::partialLineMayBeAMove() const {
    std::string_view line = reader.partialLine();
    if (line.empty() || (line[0] != '=' && line[0] != '?')) return false;
    size_t end = line.find_first_not_of("0123456789", 1);
    std::string_view digits = line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    for (const auto& [number, record] : commands) {
        if (record.discard) continue;  // only tickets are due while no question waits
        std::string text = std::to_string(number);
        // Digits still coming may yet make the ticket's number.
        if (end == std::string_view::npos ? text.compare(0, digits.size(), digits) == 0 : text == digits) return true;
    }
    return false;
}

void GTP::awaitOutput() { reader.waitReadable(Clock::time_point::max()); }

int GTP::send(const std::string& command, bool discard, bool refusalStops) {
    int nr = nextNumber++;
    std::string line = std::to_string(nr) + ' ' + command;
    // Replaces a record left from before a wrap.
    commands[nr] = GTPCommand{"", discard, refusalStops, false, line};
    writeLine(line);
    return nr;
}

std::string GTP::ask(const std::string& command, bool refusalIsAnswer) {
    int nr = send(command, false);
    const auto sent = Clock::now();
    auto record = commands.find(nr);
    // Waits in poll rather than spinning; a line the engine has begun is
    // finished within the same time limit. Until the engine shows it has
    // started the longer limit holds, and the shorter one from then on.
    // While a move or a count sent earlier is still due the engine is busy,
    // not silent: the limit runs from its answer (or from the latest answer
    // before, or the send). Fire-and-forget commands are quick and do not
    // hold it: an engine that never answers one is silent.
    for (;;) {
        fileBufferedLines();
        if (!record->second.answer.empty()) break;
        if (reader.ended()) engineEnded();
        const bool started = firstAnswer != Clock::time_point{};
        const std::chrono::milliseconds limit = started ? timeLimit : firstTimeLimit;
        const Clock::time_point deadline = ticketDue() ? Clock::time_point::max() : std::max(sent, lastAnswer) + limit;
        if (!reader.waitReadable(deadline)) {
            record->second.discard = true;  // a late answer must not meet an empty table
            stop("the engine \"" + program + "\" gave no answer to \"" + record->second.line +
                         "\" within " + seconds(limit));
        }
        reader.fill();
    }
    if (record->second.error && !refusalIsAnswer) refused(record->second);
    std::string answer = std::move(record->second.answer);
    commands.erase(record);
    trace('i', answer);
    return answer;
}

void GTP::writeLine(const std::string& line) {
    // The engine must have ended the stream before it is told anything else.
    stopStream();
    std::ostream& out = *pipe->out();
    out << line << '\n';
    out.flush();
    if (!out) engineEnded();
    trace('o', line);
}

void GTP::fileBufferedLines() {
    std::string_view line;
    while (reader.nextLine(line)) fileLine(line);
    if (reader.partialLineSize() > MAX_LINE)
        stop("the engine \"" + program + "\" sent a line of more than " + std::to_string(MAX_LINE) +
                     " bytes");
}

void GTP::fileLine(std::string_view line) {
    // An engine with CRLF line ends must not have "1\r" read as "not legal".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (streaming() && continueStream(line)) return;
    if (continueWholeAnswer(line)) return;
    // Only answers matter: the empty line closing every answer, the further
    // lines of long answers and any other text are skipped.
    if (line.empty() || (line[0] != '=' && line[0] != '?')) return;
    const bool error = line[0] == '?';
    std::uint16_t cNumber = 0;
    size_t i = 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        cNumber = static_cast<std::uint16_t>(cNumber * 10 + (line[i] - '0'));
    auto record = commands.find(cNumber);
    if (i > 1 && record != commands.end() && record->second.whole) return beginWholeAnswer(cNumber, line, i);
    if (error) {
        // One that names no command due is skipped like other text.
        if (record == commands.end()) return;
        noteAnswer();
        GTPCommand& command = record->second;
        command.error = true;
        command.answer = "?" + std::string(line.substr(i));  // the number dropped
        if (command.refusalStops) refused(command);
        if (command.discard) commands.erase(record);
        return;
    }
    // An engine that answers twice, or does not echo the numbers, has lost
    // track of the commands: what it says next cannot be filed.
    if (record == commands.end())
        stop("the engine \"" + program + "\" sent \"" + std::string(line) + "\", which answers no command due");
    if (i < line.size()) ++i;  // the byte that ends the number, normally a space
    noteAnswer();
    if (record->second.discard) {
        commands.erase(record);
        return;
    }
    record->second.answer.append(line.substr(i));
}

// Answers read whole: the first line ("=N TEXT" or "?N TEXT", an error kept
// as "? TEXT"), then every further line up to the empty one. An answer line
// of any other command also ends one, for an engine that leaves out the
// empty line.
void GTP::beginWholeAnswer(int number, std::string_view line, size_t numberEnd) {
    GTPCommand& command = commands.at(number);
    noteAnswer();
    if (command.complete) return;  // answered twice: the first answer stands
    if (numberEnd < line.size()) ++numberEnd;  // the byte that ends the number, normally a space
    const std::string text(line.substr(numberEnd));
    command.answer = line[0] == '=' ? text : text.empty() ? "?" : "? " + text;
    collecting = number;
}

bool GTP::continueWholeAnswer(std::string_view line) {
    if (collecting == -1) return false;
    auto record = commands.find(collecting);
    if (record == commands.end()) {
        collecting = -1;
        return false;
    }
    if (line.empty() || line[0] == '=' || line[0] == '?') {
        noteAnswer();
        record->second.complete = true;
        collecting = -1;
        if (record->second.discard) commands.erase(record);
        return line.empty();
    }
    record->second.answer.append("\n").append(line);
    if (record->second.answer.size() > MAX_LINE)
        stop("the engine \"" + program + "\" sent an answer of more than " + std::to_string(MAX_LINE) +
                     " bytes");
    return true;
}

void GTP::noteAnswer() {
    lastAnswer = Clock::now();
    if (firstAnswer == Clock::time_point{}) firstAnswer = lastAnswer;
}

void GTP::refused(const GTPCommand& command) const {
    std::string message = "the engine \"" + program + "\" answered \"" + command.answer + "\" to \"" + command.line + "\"";
    // An engine that does not know the generate-move commands of GTP version 1.
    const bool move = command.line.find(" genmove_") != std::string::npos;
    if (move && command.answer.find("unknown command") != std::string::npos)
        message += "; it may speak only GTP version 2: seat it through vorel-gtp2 (README, \"Engines\")";
    // A referee's questions: an engine that cannot answer them cannot referee.
    const bool question = command.line.find(" is_legal ") != std::string::npos ||
                          command.line.find(" color ") != std::string::npos;
    if (question && command.answer.find("unknown command") != std::string::npos)
        message += "; it cannot referee: choose another Referee in Options (the controller setting)";
    stop(message);
}

void GTP::engineEnded() const {
    // An engine that ends before its first answer is usually a wrapper that
    // found something missing (KataGo's network, say) and said what: the
    // user must know where to look.
    // Its last words come before the end of its standard error: a moment
    // is given for them.
    const std::string what = firstAnswer == Clock::time_point{} ? "has ended before its first answer" : "has ended";
    stop("the engine \"" + program + "\" " + what, ENDED_WORDS_PATIENCE);
}

void GTP::stop(const std::string& message, std::chrono::milliseconds patience) const {
    const std::string words = pipe->lastWords(patience);
    vorel::fatal(words.empty() ? message : message + "; it wrote: " + words);
}
