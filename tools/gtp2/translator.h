#pragma once
// What vorel-gtp2 changes between a client that seats engines with the
// version 1 commands ("N black D4", "N genmove_white") and an engine that
// speaks only GTP version 2. Text in, text out: no processes, no Go rules.
//
//   black V, white V               -> play black V, play white V
//   genmove_black, genmove_white   -> genmove black, genmove white
//   boardsize N                    -> boardsize N, then clear_board (version 2
//                                     leaves the board undefined) and KataGo's
//                                     rules, the komi and time settings, if
//                                     given; their answers are swallowed
// Every command keeps its number, so its answer comes back under the number
// the client gave; everything else passes unchanged both ways, apart from a
// generated move, which is put in upper case ("d4" -> "D4", "pass" -> "PASS").

#include <deque>
#include <string>
#include <string_view>

class Translator {
public:
    struct Settings {
        std::string rules;    // "kata-set-rules R" after each boardsize; empty: none sent
        std::string komi;     // "komi K" after each boardsize; empty: none sent
        std::string seconds;  // "time_settings 0 S 1" after each boardsize; empty: none sent
    };

    explicit Translator(Settings settings) : settings(std::move(settings)) {}

    // The text for the engine for one command line of the client (given
    // without its newline): one or more lines, each ending in a newline.
    std::string command(std::string_view line);
    // The text for the client for one line of the engine (without its
    // newline): that line with its newline, changed or not, or nothing.
    std::string answer(std::string_view line);

    // A "quit" of our own, for when the client has gone: its answer is swallowed.
    std::string ownQuit();

    // The client has sent "quit".
    bool quitSeen() const { return quit; }

private:
    enum class Fate { Pass, Swallow, Move };

    void endAnswer();

    Settings settings;
    std::deque<Fate> due;  // one per command sent whose answer has not begun
    bool inAnswer = false;
    Fate current = Fate::Pass;
    bool quit = false;
};
