// A GTP engine for the tests, able to misbehave in every way the program must
// survive. It is started like any engine ("gnugo --mode gtp --quiet"), so the
// script comes from "--script FILE" (given by a wrapper) or from the file
// named by $VOREL_SCRIPT; every other argument is ignored.
//
// Without a script it is a tiny engine on a board that knows no captures:
//   boardsize N       clears the board
//   black V, white V  puts a stone on V
//   is_legal C V      1 on an empty point, 0 on a stone
//   color V           empty, black or white
//   genmove_black, genmove_white   PASS, or with "play-first-empty" the first
//                     empty point counted from A1 along the rows (either
//                     move goes on its board, as a real engine plays its
//                     moves; a scripted one "=%n V..." too)
//   undo              takes back the last stone put or move generated (a
//                     generated pass too, as GNU Go keeps it); an error
//                     answer when there is none. "known_command" is not
//                     known: a script that wants undo used answers it
//   loadsgf F, komi K accepted, change nothing
//   argv              the arguments it was started with
//   kata-analyze ..., lz-analyze ...  a stream: "=N", one info line naming
//                     D4; a scripted TEXT is the stream instead (one that
//                     begins with "?" refuses). The next line received, an
//                     empty one or a command, ends the stream with an
//                     empty line first
//   an empty line     nothing, as GTP asks
//   quit              answers and ends
//   anything else     an error answer
// It also ends at the end of its input.
//
// Script lines:
//   # a comment
//   log FILE          writes "pid N" and then every command line received to FILE
//   ignore-sigterm    SIGTERM does not end it
//   play-first-empty  generated moves fill the board instead of passing
//   think MS          every generated move is answered MS milliseconds late
//   stamp FILE        writes to FILE the monotonic clock's milliseconds at
//                     which each generated move's answer was sent
//   fds FILE          writes to FILE the descriptors that were open when the
//                     engine started, before it opened any, as "0 1 2"
//   gate FILE         the file \g waits for
//   gtp2              speaks only GTP version 2, as Leela Zero does: knows
//                     "play C V", "genmove C", "clear_board", "komi K" and
//                     "time_settings ..."; "boardsize N" leaves the stones
//                     where they are; black, white, genmove_black,
//                     genmove_white, is_legal and color get an error answer
//   COMMAND TEXT      the next COMMAND is answered by writing TEXT instead (its
//                     effect on the board stays; a scripted quit does not end
//                     the engine); the rules of one command are used in order,
//                     then the default applies again. TEXT "-" writes nothing;
//                     "?%n unacceptable size\n\n" refuses the command.
// Escapes in TEXT: \n newline, \r carriage return, \\ backslash, %n the
// command's number (empty when it came without one), %% a percent sign,
// \d flushes and waits 100 ms, \g flushes and waits until the gate file
// exists (a test opens it when it is ready), \h flushes and hangs for ever, \x flushes and
// ends the process, \F floods: a mebibyte of noise lines, \E the same on
// standard error, \L one noise line of 512 KiB, \M an analysis line of
// 1 MiB; \Y noise lines and \Z bytes without a newline for ever (until the
// program closes the pipe).

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The descriptors open now, in rising order, without the one that reads
// the list.
std::string openDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return "unknown";
    std::vector<int> fds;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(dir)) fds.push_back(std::atoi(entry->d_name));
    closedir(dir);
    std::sort(fds.begin(), fds.end());
    std::string list;
    for (int fd : fds) list += (list.empty() ? "" : " ") + std::to_string(fd);
    return list;
}

std::string pending;

void flushOut() {
    size_t done = 0;
    while (done < pending.size()) {
        ssize_t n = write(1, pending.data() + done, pending.size() - done);
        if (n <= 0) std::_Exit(3);  // the program has gone
        done += n;
    }
    pending.clear();
}

std::string gateFile;  // what \g waits for

void play(const std::string& text, const std::string& id) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '%' && next == 'n') {
            pending += id;
            ++i;
        } else if (c == '%' && next == '%') {
            pending += '%';
            ++i;
        } else if (c == '\\' && next != '\0') {
            ++i;
            switch (next) {
                case 'n': pending += '\n'; break;
                case 'r': pending += '\r'; break;
                case 'd': flushOut(); usleep(100000); break;
                case 'g':
                    flushOut();
                    while (access(gateFile.c_str(), F_OK) != 0) usleep(10000);
                    break;
                case 'h': flushOut(); for (;;) pause();
                case 'x': flushOut(); std::_Exit(0);
                case 'F':
                case 'E':
                    flushOut();
                    for (int line = 0; line < 16384; ++line) pending += "noise of a chatty engine: 64 bytes a line, its newline included\n";
                    if (next == 'E') {
                        std::cerr << pending << std::flush;
                        pending.clear();
                    }
                    flushOut();
                    break;
                case 'M': {
                    // An analysis line of 1 MiB, the longest a line may be.
                    std::string info = "info move D4 visits 5 winrate 0.5 order 0 pv";
                    while (info.size() + 3 <= (1u << 20)) info += " D4";
                    pending += info + std::string((1u << 20) - info.size(), ' ') + '\n';
                    flushOut();
                    break;
                }
                case 'L':
                    pending += std::string(512 * 1024, 'l') + '\n';
                    flushOut();
                    break;
                case 'Y':
                case 'Z':
                    for (;;) {
                        pending = std::string(4096, 'z');
                        if (next == 'Y') pending += '\n';
                        flushOut();
                    }
                default: pending += next;
            }
        } else {
            pending += c;
        }
    }
    flushOut();
}

struct Engine {
    std::map<std::string, std::deque<std::string>> rules;
    std::map<std::string, std::string> stones;
    std::vector<std::string> history;  // the points put, in order; "PASS" for a generated pass
    int size = 19;
    bool fillBoard = false;  // generated moves take the first empty point
    int thinkMs = 0;         // how late generated moves are answered
    std::ofstream stamps;    // when each generated move was answered
    bool version2 = false;   // only the GTP version 2 commands
    std::string arguments;
    std::string startDescriptors;  // open before the engine opened any
    std::ofstream log;
    bool streaming = false;  // an analysis stream is open

    void loadScript(const std::string& file) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "scripted_engine: cannot read " << file << '\n';
            std::exit(2);
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            size_t space = line.find(' ');
            std::string key = line.substr(0, space);
            std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
            if (key == "log") {
                log.open(rest, std::ios::app);
                log << "pid " << getpid() << std::endl;
            } else if (key == "ignore-sigterm") {
                signal(SIGTERM, SIG_IGN);
            } else if (key == "play-first-empty") {
                fillBoard = true;
            } else if (key == "think") {
                thinkMs = std::atoi(rest.c_str());
            } else if (key == "stamp") {
                stamps.open(rest, std::ios::app);
            } else if (key == "fds") {
                std::ofstream(rest) << startDescriptors << '\n';
            } else if (key == "gate") {
                gateFile = rest;
            } else if (key == "gtp2") {
                version2 = true;
            } else {
                rules[key].push_back(rest);
            }
        }
    }

    std::string defaultAnswer(const std::string& name, std::istringstream& args, bool& end) {
        std::string a, b;
        args >> a >> b;
        if (version2) return version2Answer(name, a, b, end);
        if (name == "boardsize") {
            stones.clear();
            history.clear();
            size = std::atoi(a.c_str());
        }
        else if (name == "black" || name == "white") put(a, name);
        else if (name == "undo") {
            if (history.empty()) return "?";
            stones.erase(history.back());
            history.pop_back();
        }
        else if (name == "is_legal") return stones.count(b) ? "0" : "1";
        else if (name == "color") return stones.count(a) ? stones[a] : "empty";
        else if (name == "genmove_black" || name == "genmove_white") {
            if (fillBoard) return firstEmpty(name.substr(8));
            history.push_back("PASS");
            return "PASS";
        }
        else if (name == "argv") return arguments;
        else if (name == "quit") end = true;
        else if (name != "loadsgf" && name != "komi") return "?";
        return "";
    }

    std::string version2Answer(const std::string& name, const std::string& a, const std::string& b, bool& end) {
        if (name == "boardsize") size = std::atoi(a.c_str());
        else if (name == "clear_board") stones.clear();
        else if (name == "play") stones[b] = a;
        else if (name == "genmove") return fillBoard ? firstEmpty(a) : "PASS";
        else if (name == "argv") return arguments;
        else if (name == "quit") end = true;
        else if (name != "komi" && name != "time_settings" && name != "loadsgf") return "?";
        return "";
    }

    // Plays the first empty point, row 1 from A, then row 2; PASS on a full board.
    std::string firstEmpty(const std::string& colour) {
        for (int row = 1; row <= size; ++row) {
            for (int col = 0; col < size && col < 25; ++col) {
                std::string vertex = "ABCDEFGHJKLMNOPQRSTUVWXYZ"[col] + std::to_string(row);
                if (stones.count(vertex)) continue;
                put(vertex, colour);
                return vertex;
            }
        }
        history.push_back("PASS");
        return "PASS";
    }

    void put(const std::string& vertex, const std::string& colour) {
        stones[vertex] = colour;
        history.push_back(vertex);
    }

    // A scripted move ("=%n D4...") goes on the engine's own board, as a
    // real engine plays the moves it generates.
    void playOwnMove(const std::string& name, const std::string& colour, const std::string& scripted) {
        if (name != "genmove_black" && name != "genmove_white" && name != "genmove") return;
        if (scripted.rfind("=%n ", 0) != 0) return;
        size_t end = scripted.find_first_of(" \\", 4);
        std::string vertex = scripted.substr(4, end == std::string::npos ? end : end - 4);
        if (vertex != "PASS") stones[vertex] = name == "genmove" ? colour : name.substr(8);
        // In place of the move the default answer made, which was not sent.
        if (!history.empty() && name != "genmove") history.pop_back();
        history.push_back(vertex);
    }

    // Returns false after "quit".
    bool answer(const std::string& line) {
        if (log.is_open()) log << line << std::endl;
        if (streaming) {
            streaming = false;
            play("\n", "");
        }
        if (line.empty() || line == "\r") return true;
        size_t digits = line.find_first_not_of("0123456789");
        std::string id = line.substr(0, digits == std::string::npos ? line.size() : digits);
        std::istringstream args(line.substr(id.size()));
        std::string name, colour;
        args >> name;
        std::istringstream(args.str()) >> colour >> colour;  // the first argument: a genmove's colour
        bool end = false;
        std::string text = defaultAnswer(name, args, end);
        const bool generated = name == "genmove_black" || name == "genmove_white";
        if (generated && thinkMs > 0) usleep(thinkMs * 1000);
        const bool analyse = name == "kata-analyze" || name == "lz-analyze";
        auto rule = rules.find(name);
        if (rule != rules.end() && !rule->second.empty()) {
            std::string scripted = rule->second.front();
            streaming = analyse && scripted.rfind("?", 0) != 0;
            rule->second.pop_front();
            if (scripted != "-") play(scripted, id);
            playOwnMove(name, colour, scripted);
            if (generated) stamp();
            return true;  // a scripted quit does not end the engine
        }
        if (analyse) {
            streaming = true;
            play("=%n\ninfo move D4 visits 10 winrate 0.6 scoreLead 2.5 order 0 pv D4 Q16\n", id);
            return true;
        }
        if (text == "?") play("?%n unknown command\n\n", id);
        else play("=%n" + (text.empty() ? "" : " " + text) + "\n\n", id);
        if (generated) stamp();
        return !end;
    }

    void stamp() {
        if (!stamps.is_open()) return;
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        char text[32];
        std::snprintf(text, sizeof text, "%.1f\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6);
        stamps << text << std::flush;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Engine engine;
    engine.startDescriptors = openDescriptors();
    std::string script;
    if (const char* fromEnv = std::getenv("VOREL_SCRIPT")) script = fromEnv;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) engine.arguments += ' ';
        engine.arguments += argv[i];
        if (std::string(argv[i]) == "--script" && i + 1 < argc) script = argv[i + 1];
    }
    if (!script.empty()) engine.loadScript(script);
    std::string line;
    while (std::getline(std::cin, line))
        if (!engine.answer(line)) break;
    return 0;
}
