#pragma once
// Live analysis: one engine, the analyst, streams its view of the position
// on screen ("kata-analyze" of KataGo, else "lz-analyze" of Leela Zero)
// while the analysis is on. The analyst is one of the game's engines and is
// told every move like them; anything sent to it stops its stream first
// (GTP), and the next step() starts it again on the position then shown,
// once the analyst is free (not thinking of a move, not counting).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gtp.h"
#include "gametypes/vertex.h"

// One reading of the analyst: its candidate moves, best first, and who
// owns each point.
struct AnalysisReading {
    struct Candidate {
        Vertex move;
        int visits = 0;
        double winrate = 0;                // of the side to move, 0 to 1
        std::optional<double> scoreLead;   // the side to move's, in points (KataGo only)
        int order = 0;
        std::vector<Vertex> pv;            // the line it expects, this move first, up to a pass
    };
    std::vector<Candidate> candidates;  // by order
    // Index row * size + column (row 0 the bottom line), 1 black's for sure,
    // -1 white's; empty when the line held none.
    std::vector<float> ownership;

    // Up to 'most' of the best candidates that each have a fair share of the
    // visits (a twentieth of them all).
    std::vector<Candidate> shown(size_t most = 5) const;
    // "B 62% +3.5": the best line's win rate and score lead for the side to
    // move; empty without candidates.
    std::string summary(bool blackToMove) const;
};

// Reads one line of the stream, field by field by name, so that fields added
// or moved in later versions do no harm. Win rates come as fractions
// (KataGo) or, with 'percentTimes100', as integers of 10000 (Leela Zero);
// ownership values are for the side to move. Candidates off a board of
// 'size' lines or without a move are left out; false when none is left.
bool parseAnalysis(std::string_view line, unsigned char size, bool blackToMove, bool percentTimes100,
                   AnalysisReading& reading);

class Analysis {
public:
    // Centiseconds between two readings: a few a second is all the eye needs.
    static constexpr int INTERVAL_CS = 25;

    // 'analyst' null: there is none, and nothing ever happens.
    Analysis(GTP* analyst, unsigned char size);

    bool isOn() const { return on; }
    // Turns it on or off; off stops the stream at once. Nothing without an
    // analyst, or once it has refused both commands.
    void toggle();
    // One pass of the event loop on the position on screen ('position', a
    // key of its stones, side to move and ko): reads what has come and, when
    // 'mayStart', starts the stream if it is on, the analyst is free and no
    // stream runs on this position. True when the reading changed (a new
    // one, one kept from an earlier visit of the position, or none).
    bool step(const std::string& position, bool blackToMove, bool mayStart = true);
    // Whether step() has work without waiting, and the pipe to wait on.
    bool due() const;
    int descriptor() const { return running() ? analyst->answerDescriptor() : -1; }

    // The latest reading on the position on screen, or the last one of an
    // earlier visit until the stream gives one; null when none.
    const AnalysisReading* reading() const { return latest ? &*latest : nullptr; }
    bool readingBlackToMove() const { return position.blackToMove; }

private:
    struct Position {
        std::string key;
        bool blackToMove = true;
        bool operator==(const Position& o) const { return key == o.key && blackToMove == o.blackToMove; }
    };
    bool running() const { return analyst && analyst->streaming(); }
    void start();
    // After a stream ended: the analyst refused it, or ended it by itself.
    void ended();

    GTP* analyst;
    unsigned char size;
    bool on = false;
    bool refusedBoth = false;
    bool leelaZero = false;      // the analyst knows only "lz-analyze"
    bool started = false;        // a stream was started on 'position'
    bool givenUp = false;        // the analyst ended it by itself: not again on 'position'
    Position position;
    std::optional<AnalysisReading> latest;
    std::unordered_map<std::string, AnalysisReading> kept;  // the last reading of each position seen, by key
    std::string line;
};
