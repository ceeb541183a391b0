#pragma once
// The user's settings, read once at start-up and only read afterwards: from
// a settings file (the user's own, else ".Vorel" beside the program) and
// then from the command line's overrides, each a settings line.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// Reads a komi: a number of half points from -MAX_KOMI to MAX_KOMI ("6.5",
// "-3", "0.5"), blanks (a CRLF line's "\r") around it allowed. Engines such
// as KataGo take nothing finer than half points.
constexpr double MAX_KOMI = 150;
bool readKomi(const std::string& text, double& komi);

class Options {
public:
    // What getComputer gives for a number that names no engine.
    static const std::string empty;
    // The place of the settings lines that come from the command line.
    static const std::string commandLine;

    Options() = default;

    // Reads the first settings file that exists of userSettingsFile() and
    // ".Vorel" in the working directory (the program's directory by then).
    // No file at all changes nothing; a user's file that exists but cannot
    // be read stops the program, and one that cannot even be looked at (a
    // link to itself) is a note, and ".Vorel" is read.
    void load();
    // Reads this settings file; one that cannot be read stops the program.
    void loadFile(const std::string& file);
    // Reads settings lines, "key value", from any stream.
    void load(std::istream& in);
    // One settings line; 'where' tells the user where it came from, e.g.
    // "in /home/ann/.config/vorel/settings" or Options::commandLine, and
    // 'number' is its line in that file (0: none). A line it cannot use (a
    // key it does not know, a value that is no value of its key) is noted.
    void loadLine(const std::string& line, const std::string& where, int number = 0);

    // The lines read that could not be used, one line of text each, naming
    // the file, the line and what was done: "FILE, line 3: unknown key
    // \"colour\", skipped (fix or remove the line)". Blank lines and
    // comments ('#') are no mistake.
    const std::vector<std::string>& getNotes() const { return notes; }
    // Where a key's last line was, for a line about it: "FILE, line 3", or
    // "on the command line"; empty when no line set it.
    std::string place(const std::string& key) const;
    // The text of a key's value as its last line gave it; empty when unset.
    std::string value(const std::string& key) const;
    // Puts a usable value in place of an unusable one: 'where' stays, so
    // that a line about it still names the line that was replaced.
    void replace(const std::string& key, const std::string& value);

    // $XDG_CONFIG_HOME/vorel/settings, or ~/.config/vorel/settings when that
    // variable is unset, empty or relative; empty without a home either.
    static std::string userSettingsFile();

    // The key of a settings line: it runs to the first space (tabs do not
    // split); the value is every byte after that space.
    static std::string keyOf(const std::string& line) { return line.substr(0, line.find(' ')); }

    // The key and where its value came from, for messages that ask the user
    // to fix it: "graphics, in /home/ann/.config/vorel/settings".
    std::string origin(const std::string& key) const;

    unsigned char getBoardsize() const { return boardsize; }
    // The handicap stones asked for, as written (0 and 1 mean none).
    int getHandicap() const { return handicap; }
    // The komi as written; empty when no line set it.
    const std::string& getKomi() const { return komi; }
    int getBlackplayer() const { return blackplayer; }
    int getWhiteplayer() const { return whiteplayer; }
    int getController() const { return controller; }
    // The engine, 1 to 3, that analyses the position on request; 0: none.
    int getAnalyst() const { return analyst; }
    // The visits the analyst gives each position of a whole-game analysis.
    int getReviewVisits() const { return reviewVisits; }
    // What a move must lose, in points (in win rate percent where the
    // analyst gives no score), to be marked a mistake.
    double getMistake() const { return mistake; }
    // computer1 to computer3 for 1 to 3, the empty string for any other number.
    const std::string& getComputer(int n) const;
    const std::string& getGraphicsFile() const { return graphicsFile; }
    int getRulset() const { return ruleset; }
    // Where game records are kept: a directory, "off", or empty for the default.
    const std::string& getRecords() const { return records; }
    // The game clock as written ("600 byoyomi 30 5"); empty: no clock.
    // The game clock as written; empty for none (no line, or "time off").
    const std::string& getTime() const { return time; }
    // Move numbers on the stones: "off" (the default), "last" (the last ten
    // moves) or "all".
    const std::string& getMoveNumbers() const { return moveNumbers; }
    // The game's sounds: "on" or "off" (the default).
    const std::string& getSound() const { return sound; }

private:
    // False, with errno set, when the file cannot be read.
    bool tryLoadFile(const std::string& file);
    // True when the value was taken: a known key with a value it can use.
    bool set(const std::string& key, const std::string& value);

    unsigned char boardsize = 19;
    std::string computer1;
    std::string computer2;
    std::string computer3;
    int blackplayer = 0;  // 0 a human, 1 to 3 the engine of computer1 to computer3
    int whiteplayer = 0;
    int controller = 0;  // the referee engine, 1 to 3
    int analyst = 0;     // the analysing engine, 1 to 3; 0 none
    int reviewVisits = 100;
    double mistake = 3;
    std::string graphicsFile;
    int ruleset = 0;  // 0 Japanese, 1 Chinese
    int handicap = 0;
    std::string komi;
    std::string records;
    std::string time;
    std::string moveNumbers = "off";
    std::string sound = "off";

    std::map<std::string, std::string> where;  // known key -> where its last line was
    std::map<std::string, int> lineNumber;     // known key -> its last line's number, 0 none
    std::map<std::string, std::string> values; // known key -> its last value as written
    std::vector<std::string> notes;
    std::string unsetWhere;                     // what origin() says of a key no line set
};
