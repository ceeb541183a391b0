#pragma once
// The referee's count of a game that has ended: the result ("final_score")
// and who owns each point ("final_status_list" of the dead stones and of each
// side's territory). Counting can take an engine seconds, so the questions
// are tickets, collected on the passes of the event loop like a generated
// move. An error answer, or one that is no result or no list of points,
// leaves that part unknown, with a note on standard error.

#include <array>
#include <memory>
#include <string>

#include "engine/gtp.h"
#include "gametypes/board.h"

class Count {
public:
    // Sends the questions; 'position' is the referee's position, whose
    // stones tell which side owns a dead stone's point.
    Count(GTP& referee, const Board& position);
    // Answers still due are dropped when they come.
    ~Count();
    Count(const Count&) = delete;
    Count& operator=(const Count&) = delete;

    // True once every answer has come.
    bool finished();
    // True once every answer has been read off the referee's pipe, so that
    // finished() would be true without the pipe having more to give.
    bool ready() const;
    // Empty while unknown.
    const std::string& getResult() const { return result; }
    // Null while unknown: each point is EMPTY or the colour that owns it.
    const Board* getOwnership() const { return ownership.get(); }

private:
    enum { SCORE, DEAD, BLACK_TERRITORY, WHITE_TERRITORY, QUESTIONS };
    void settle();
    bool readScore(const std::string& answer);
    bool markPoints(const std::string& answer, int question, Board& owner);
    void complain(int question, const std::string& what) const;

    GTP& referee;
    std::unique_ptr<Board> position;  // a copy, until the answers are settled
    std::array<int, QUESTIONS> tickets;
    std::array<std::string, QUESTIONS> answers;
    std::array<bool, QUESTIONS> answered{};
    std::string result;
    std::unique_ptr<Board> ownership;
};
