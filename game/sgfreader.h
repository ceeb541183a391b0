#pragma once
// Reads the main line of an SGF game record (record/sgfreader.h reads the
// whole tree): the board size, the setup stones placed before the first
// move, and the moves. The whole text must be well formed, variations and
// later games included, so that a record cut short anywhere is refused
// rather than half read.

#include <string>
#include <vector>

#include "game/sgfrecord.h"
#include "gametypes/move.h"
#include "record/sgferror.h"

// What a record says of its game: the players (PB, BR, PW, WR), the result
// (RE), the komi (KM) and the date (DT) of the first node, as written.
struct RecordFacts {
    std::string black, blackRank, white, whiteRank, result, komi, date;
    // "Shusaku 4d – Gennan 8d", empty when the record names neither player.
    std::string players() const;
    // "Shusaku 4d – Gennan 8d, B+2, komi 0, 1846-09-11": the facts it gives.
    std::string summary() const;
};

struct SgfGame {
    unsigned char size = 19;
    std::vector<Vertex> addBlack;  // setup stones (AB, AW) before the first move
    std::vector<Vertex> addWhite;
    std::string komi;      // KM and HA of the first node, as written (Fox's KM[375] as "7.5")
    std::string handicap;
    std::vector<Move> moves;  // the main line's moves and passes, in order
    std::vector<MoveTime> moveTimes;  // BL/WL, OB/OW of each move's node, of the mover's colour
    bool blackToMove = true;  // the side after the last move, or as PL says
    std::vector<std::string> warnings;  // what was odd but readable, a line each
    RecordFacts facts;
    // Whether engines can read the file themselves ("loadsgf"): not one in UTF-16.
    bool enginesCanRead = true;
};

SgfGame readSgf(const std::string& text);
// Reads a file; a file that cannot be read gives an SgfError with the reason.
SgfGame readSgfFile(const std::string& path);
