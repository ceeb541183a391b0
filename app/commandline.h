#pragma once
// The command line: options that override the settings file, one game
// record to open, and the requests for help and the version. Parsed before
// anything starts, and before the program moves into its own directory, so
// that every path given here is made absolute against the user's.

#include <iosfwd>
#include <string>
#include <vector>

class Options;

struct CommandLine {
    enum class Action { Play, Help, Version, Mistake };

    Action action = Action::Play;
    std::string settingsFile;            // absolute; empty: the default places (Options::load)
    std::vector<std::string> overrides;  // settings lines, "key value", in the order given
    std::string record;                  // a game record to open, absolute; empty: none
    std::string mistake;                 // for Action::Mistake: one line naming the option
    bool showStops = false;              // a stop is shown in the window too (the desktop entry)
    std::vector<std::string> arguments;  // as given, without the program's name: to start again

    // Reads the settings file this command line asks for, then its overrides
    // through the settings' own line parser, so that each has the file's
    // meaning. A line it cannot use, and a value it puts in the place of an
    // unusable one, is told on standard error, one line each. Returns the
    // line of a mistake the game cannot start with (no engine to referee),
    // with how to start without the file; empty when the game can start.
    // 'told', when given, gets the lines told.
    std::string loadSettings(Options& options, std::vector<std::string>* told = nullptr) const;

    // For every action but Play: writes what the user asked for, or the
    // mistake and the usage, and gives the exit status (0, or 2 for a mistake).
    int answer(std::ostream& out, std::ostream& err) const;
};

// Parses argv (getopt_long; argv may be reordered). Relative paths are made
// absolute against workingDirectory; empty means it is unknown, and a
// relative path is then a mistake.
CommandLine parseCommandLine(int argc, char* argv[], const std::string& workingDirectory);

extern const char* const usageText;
