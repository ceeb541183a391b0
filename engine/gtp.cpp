#include "engine/gtp.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/check.h"
#include "game/board.h"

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
int answerDescriptor(const DuplexPipe& pipe, const std::string& program) {
    if (pipe.startError() != 0)
        vorel::fatal("cannot start the engine \"" + program + "\": " + std::strerror(pipe.startError()));
    return pipe.in()->fd();
}

}  // namespace

GTP::GTP(const std::string& prog, std::chrono::milliseconds answerTimeLimit)
    : program(prog),
      pipe(std::make_unique<DuplexPipe>(prog)),
      timeLimit(answerTimeLimit),
      reader(answerDescriptor(*pipe, prog)) {}

GTP::~GTP() = default;

void GTP::boardsize(unsigned char size) { send("boardsize " + std::to_string(size), true); }
void GTP::moveBlack(const Vertex& v) { send("black " + toString(v), true); }
void GTP::moveWhite(const Vertex& v) { send("white " + toString(v), true); }

bool GTP::loadSGF(std::string file, int moveNumber) {
    for (unsigned char c : file) {
        if (c < 0x20 || c == 0x7f) {
            std::cerr << "vorel: refusing to load a game record whose file name holds a control character"
                      << std::endl;
            return false;
        }
    }
    send("loadsgf " + file + (moveNumber > 0 ? " " + std::to_string(moveNumber) : std::string()), true);
    return true;
}

bool GTP::cmd_blackLegal(const Vertex& v) { return ask("is_legal black " + toString(v)) == "1"; }
bool GTP::cmd_whiteLegal(const Vertex& v) { return ask("is_legal white " + toString(v)) == "1"; }

unsigned char GTP::cmd_getVertex(const Vertex& v) {
    std::string colour = ask("color " + toString(v));
    if (colour == "black") return Board::BLACK;
    if (colour == "white") return Board::WHITE;
    return Board::EMPTY;
}

int GTP::cmd_genmoveBlack() { return send("genmove_black", false); }
int GTP::cmd_genmoveWhite() { return send("genmove_white", false); }

bool GTP::res_genmove(int nr, Vertex& v, bool* resigned) {
    getOutput();
    auto record = commands.find(nr);
    if (record == commands.end() || record->second.answer.empty()) {
        if (reader.ended()) engineEnded();
        return false;
    }
    std::string answer = std::move(record->second.answer);
    commands.erase(record);
    trace('i', answer);
    if (resigned) *resigned = strcasecmp(answer.c_str(), "resign") == 0;
    if (answer == "PASS" || (resigned && *resigned)) {
        v = Vertex();
    } else if (!parseVertex(answer, v)) {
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
    if (record->second.complete) commands.erase(record);
    else record->second.discard = true;
}

int GTP::sendWhole(const std::string& command) {
    int nr = send(command, false);
    commands[nr].whole = true;
    return nr;
}

void GTP::quit() {
    // An engine that has ended already needs no telling: a failed write is fine here.
    std::ostream& out = *pipe->out();
    out << "quit\n";
    out.flush();
    trace('o', "quit");
}

void GTP::getOutput() {
    Clock::time_point lineDeadline{};
    for (size_t reads = 0;; ++reads) {
        fileBufferedLines();
        if (reader.hasPartialLine() && !reader.ended()) {
            // The engine has begun a line and is trusted to finish it, but not for ever.
            if (lineDeadline == Clock::time_point{}) lineDeadline = Clock::now() + timeLimit;
            if (!reader.waitReadable(lineDeadline))
                vorel::fatal("the engine \"" + program + "\" began an answer line and did not finish it within " +
                             seconds(timeLimit));
        } else if (reads * LineReader::READ_SIZE >= READ_BUDGET) {
            return;  // the rest of a flood waits for the next call
        }
        LineReader::Fill got = reader.fill();
        if (got == LineReader::Fill::Ended) return;
        if (got == LineReader::Fill::Nothing && !reader.hasPartialLine()) return;
    }
}

void GTP::awaitOutput() { reader.waitReadable(Clock::time_point::max()); }

int GTP::send(const std::string& command, bool discard) {
    int nr = nextNumber++;
    commands[nr] = GTPCommand{"", discard};  // replaces a record left from before a wrap
    writeLine(std::to_string(nr) + ' ' + command);
    return nr;
}

std::string GTP::ask(const std::string& command) {
    int nr = send(command, false);
    auto deadline = Clock::now() + timeLimit;
    auto record = commands.find(nr);
    // Waits in poll rather than spinning; a line the engine has begun is
    // finished within the same time limit.
    for (;;) {
        fileBufferedLines();
        if (!record->second.answer.empty()) break;
        if (reader.ended()) engineEnded();
        if (!reader.waitReadable(deadline)) {
            record->second.discard = true;  // a late answer must not meet an empty table
            vorel::fatal("the engine \"" + program + "\" gave no answer to \"" + std::to_string(nr) + ' ' +
                         command + "\" within " + seconds(timeLimit));
        }
        reader.fill();
    }
    std::string answer = std::move(record->second.answer);
    commands.erase(record);
    trace('i', answer);
    return answer;
}

void GTP::writeLine(const std::string& line) {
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
        vorel::fatal("the engine \"" + program + "\" sent a line of more than " + std::to_string(MAX_LINE) +
                     " bytes");
}

void GTP::fileLine(std::string_view line) {
    if (fileWholeLine(line)) return;
    // Only answers matter: the empty line closing every answer, error answers
    // ("?"), the further lines of long answers and any other text are skipped.
    if (line.empty() || line[0] != '=') return;
    std::uint16_t cNumber = 0;
    size_t i = 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        cNumber = static_cast<std::uint16_t>(cNumber * 10 + (line[i] - '0'));
    if (i < line.size()) ++i;  // the byte that ends the number, normally a space
    VOREL_CHECK(commands.count(cNumber) == 1);
    auto record = commands.find(cNumber);
    if (record->second.discard) {
        commands.erase(record);
        return;
    }
    std::string_view text = line.substr(i);
    // An engine with CRLF line ends must not have "1\r" read as "not legal".
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    record->second.answer.append(text);
}

// The lines of answers that are read whole: the first line ("=N TEXT" or
// "?N TEXT"), then every further line up to the empty one. An answer line
// of any other command also ends one, for an engine that leaves out the
// empty line. False for a line that is none of these.
bool GTP::fileWholeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto collected = commands.find(collecting);
    if (collected == commands.end()) collecting = -1;
    if (collecting != -1) {
        auto& record = collected;
        if (line.empty() || line[0] == '=' || line[0] == '?') {
            record->second.complete = true;
            collecting = -1;
            if (record->second.discard) commands.erase(record);
            if (line.empty()) return true;
        } else {
            record->second.answer.append("\n").append(line);
            if (record->second.answer.size() > MAX_LINE)
                vorel::fatal("the engine \"" + program + "\" sent an answer of more than " +
                             std::to_string(MAX_LINE) + " bytes");
            return true;
        }
    }
    if (line.empty() || (line[0] != '=' && line[0] != '?')) return false;
    size_t i = 1;
    std::uint16_t cNumber = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        cNumber = static_cast<std::uint16_t>(cNumber * 10 + (line[i] - '0'));
    auto record = commands.find(cNumber);
    if (i == 1 || record == commands.end() || !record->second.whole) return false;
    if (record->second.complete) return true;  // answered twice: the first answer stands
    if (i < line.size()) ++i;  // the byte that ends the number, normally a space
    const std::string text(line.substr(i));
    record->second.answer = line[0] == '=' ? text : text.empty() ? "?" : "? " + text;
    collecting = cNumber;
    return true;
}

void GTP::engineEnded() const { vorel::fatal("the engine \"" + program + "\" has ended"); }
