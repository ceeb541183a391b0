#pragma once
// Reads the main line of an SGF game record (FF[1] to FF[4]): the board
// size, the setup stones placed before the first move, and the moves. The
// whole text must be well formed, variations and later games included, so
// that a record cut short anywhere is refused rather than half read.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/sgfrecord.h"
#include "gametypes/move.h"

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
    std::string komi;      // KM and HA of the first node, as written
    std::string handicap;
    std::vector<Move> moves;  // the main line's moves and passes, in order
    std::vector<MoveTime> moveTimes;  // BL/WL, OB/OW of each move's node, of the mover's colour
    bool blackToMove = true;  // the side after the last move, or as PL says
    RecordFacts facts;
    // The comments (C) of the main line: [0] those before the first move,
    // [n] that of move n's node; as long as the moves and one more.
    std::vector<std::string> comments;
};

// What is wrong with a record, e.g. "byte 41: a move off the board (B[zz])".
struct SgfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records longer than this are no game of Go.
constexpr size_t MAX_SGF_SIZE = 16 << 20;

SgfGame readSgf(const std::string& text);
// Reads a file; a file that cannot be read gives an SgfError with the reason.
SgfGame readSgfFile(const std::string& path);
