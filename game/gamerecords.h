#pragma once
// Keeps every game as an SGF file in a directory while it is played. A save
// that only adds to the end of the game is written into the record in place
// and synced; every other save writes a temporary file in that directory and
// renames it over the record, so a crash leaves the record whole, up to the
// last move saved; a temporary file that a crash left behind is removed at the
// next start. A directory that cannot be created or written costs one
// warning on standard error, and the games go on without records.

#include <ctime>
#include <string>

class GameRecords {
public:
    // The directory the "records" setting names: "off" for none, empty for
    // the default, $XDG_DATA_HOME/vorel/games (~/.local/share/vorel/games).
    // The empty string for none (with a warning when there is no home).
    static std::string directoryFor(const std::string& setting);

    // No records at all when 'directory' is empty. Removes the temporary
    // files of saves that a crash cut short (removeLeftovers).
    explicit GameRecords(std::string directory);
    ~GameRecords();
    GameRecords(const GameRecords&) = delete;
    GameRecords& operator=(const GameRecords&) = delete;

    // Removes the temporary records in 'directory' last written before
    // 'olderThan' that no running program is writing.
    static void removeLeftovers(const std::string& directory, std::time_t olderThan);

    // A new game: its file, named by the start time and the board size
    // ("2026-12-21-031502-19x19.sgf"), is made by its first save, so an
    // empty game leaves none.
    void startGame(std::time_t start, unsigned char size);
    // Replaces the current game's record with 'text'.
    void save(const std::string& text);
    // Removes the current game's record: a game taken back to its start is
    // an empty game again. The next save makes it anew.
    void discard();

    // The current game's record; empty before its first save.
    const std::string& currentFile() const { return file; }

private:
    // The temporary file's descriptor, locked and open until it is
    // published; -1 after giving up.
    int writeTemporary(const std::string& text, std::string& temporary);
    bool publish(const std::string& temporary);
    // Writes 'text' into the open record when it only adds to the game on
    // disk (true, also when that failed and records are given up).
    bool extendsInPlace(const std::string& text);
    void closeRecord();
    void giveUp(const std::string& reason);

    std::string directory;  // empty: no records
    std::string base;       // the current game's name without ".sgf"
    std::string file;
    int recordFd = -1;   // the current record, open after a whole save
    std::string onDisk;  // what it holds
};
