#pragma once
// The user's settings, read once at start-up from the settings file ".Vorel"
// and only read afterwards.

#include <iosfwd>
#include <string>

class Options {
public:
    // What getComputer gives for a number that names no engine.
    static const std::string empty;

    Options() = default;

    // Reads ".Vorel" in the working directory; a missing file changes nothing.
    void load();
    // Reads settings lines, "key value", from any stream.
    void load(std::istream& in);

    unsigned char getBoardsize() const { return boardsize; }
    unsigned char getHandicap() const { return handicap; }
    int getBlackplayer() const { return blackplayer; }
    int getWhiteplayer() const { return whiteplayer; }
    int getController() const { return controller; }
    // computer1 to computer3 for 1 to 3, the empty string for any other number.
    const std::string& getComputer(int n) const;
    const std::string& getGraphicsFile() const { return graphicsFile; }
    int getRulset() const { return ruleset; }
    // Where game records are kept: a directory, "off", or empty for the default.
    const std::string& getRecords() const { return records; }

private:
    void set(const std::string& key, const std::string& value);

    unsigned char boardsize = 19;
    std::string computer1;
    std::string computer2;
    std::string computer3;
    int blackplayer = 0;  // 0 a human, 1 to 3 the engine of computer1 to computer3
    int whiteplayer = 0;
    int controller = 0;  // the referee engine, 1 to 3
    std::string graphicsFile;
    int ruleset = 0;  // 0 Japanese, 1 Chinese
    unsigned char handicap = 0;
    std::string records;
};
