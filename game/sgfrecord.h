#pragma once
// The SGF text of a game: a root node with the game's facts, then one node
// per move in the order played.

#include <optional>
#include <string>
#include <vector>

#include "gametypes/move.h"
#include "record/sgftree.h"

struct RecordHeader {
    unsigned char size = 19;
    std::string date;         // DT, e.g. "2026-12-21"
    std::string black;        // PB: "Human", or the engine's name in the settings
    std::string white;        // PW
    std::string rules;        // RU: "Japanese" or "Chinese"
    std::string result;       // RE, written when not empty ("B+3.5", "W+R")
    // What a record opened to play on brought with it: setup stones
    // (handicap), komi and handicap as that record gave them.
    std::vector<Vertex> addBlack;
    std::vector<Vertex> addWhite;
    std::string komi;
    std::string handicap;
    std::string timeLimit;  // TM, the main time in seconds, when a clock is set
    std::string overtime;   // OT, "5x30 byo-yomi"
};

// What a side's clock held when it played a move: BL or WL, the seconds
// left (of the main time, or in overtime of the period), and in overtime OB
// or OW, the byo-yomi periods or the Canadian stones left.
struct MoveTime {
    std::optional<double> seconds;
    std::optional<int> count;
};

// The root's properties for a header, and a move's node with its clock,
// as the program writes them (values escaped).
std::vector<SgfProperty> rootProperties(const RecordHeader& header);
std::vector<SgfProperty> moveProperties(const Move& move, unsigned char size, const MoveTime& time);

// 'times', where given, belong to the moves of the same index.
std::string sgfText(const RecordHeader& header, const std::vector<Move>& moves,
                    const std::vector<MoveTime>& times = {});
