/*
 * Puts four questions to the referee at once and turns the answers into a result and an owner for
 * each point. The constructor only sends the commands; later calls of finished() collect the
 * answers, and the call that completes them runs settle() once. Score and ownership fail
 * separately: an unreadable score still leaves the ownership to be shown, and the other way round.
 */
#include "game/count.h"

#include <algorithm>
#include <iostream>
#include <regex>
#include <sstream>

namespace {

// In the order of the enum in Count, whose values index this table, the tickets and the answers
// alike.
const char* const QUESTION[] = {"final_score", "final_status_list dead", "final_status_list black_territory",
                                "final_status_list white_territory"};

// A quoted answer in a message: junk can be a mebibyte long.
std::string quoted(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 80) text = text.substr(0, 80) + "...";
    return '"' + text + '"';
}

}  // namespace

Count::Count(GTP& r, const Board& pos) : referee(r), position(std::make_unique<Board>(pos)) {
    tickets[SCORE] = referee.cmd_finalScore();
    tickets[DEAD] = referee.cmd_finalStatusList("dead");
    tickets[BLACK_TERRITORY] = referee.cmd_finalStatusList("black_territory");
    tickets[WHITE_TERRITORY] = referee.cmd_finalStatusList("white_territory");
}

// The referee must outlive the count, since open tickets are dropped there.
Count::~Count() {
    for (int q = 0; q < QUESTIONS; ++q)
        if (!answered[q]) referee.forget(tickets[q]);
}

bool Count::finished() {
    bool all = true;
    for (int q = 0; q < QUESTIONS; ++q) {
        if (!answered[q]) answered[q] = referee.res_answer(tickets[q], answers[q]);
        all = all && answered[q];
    }
    // A null position marks that settle() has run, so it neither runs twice nor reads through the
    // null pointer.
    if (all && !position) return true;  // settled already
    if (!all) return false;
    settle();
    position.reset();
    return true;
}

bool Count::ready() const {
    for (int q = 0; q < QUESTIONS; ++q)
        if (!answered[q] && !referee.hasAnswer(tickets[q])) return false;
    return true;
}

void Count::settle() {
    if (!readScore(answers[SCORE])) complain(SCORE, "the result is unknown");
    // Filled aside and handed over only after all three lists were read, so getOwnership() never
    // gives a half-marked board.
    auto owner = std::make_unique<Board>(position->getSize());
    for (int q = DEAD; q < QUESTIONS; ++q) {
        if (!markPoints(answers[q], q, *owner)) {
            complain(q, "no ownership is shown");
            return;
        }
    }
    ownership = std::move(owner);
}

bool Count::readScore(const std::string& answer) {
    // "B+3.5", "W+R" or "0" for a draw.
    static const std::regex score("[BW]\\+([0-9]+(\\.[0-9]+)?|R)|0");
    if (!std::regex_match(answer, score)) return false;
    result = answer;
    return true;
}

bool Count::markPoints(const std::string& answer, int question, Board& owner) {
    if (answer.rfind("?", 0) == 0) return false;
    std::istringstream words(answer);
    for (std::string word; words >> word;) {
        Vertex v;
        // One unreadable or outlying word rejects the whole list; an empty list is accepted and
        // marks nothing.
        if (!parseVertex(word, v) || v.row() >= owner.getSize() || v.col() >= owner.getSize()) return false;
        Board::Colour who = question == BLACK_TERRITORY ? Board::BLACK : Board::WHITE;
        if (question == DEAD) {
            // A dead stone's point belongs to the other side.
            const Board::Colour stone = position->getVertex(v);
            // A dead stone on an empty point means that the answer does not fit the position.
            if (stone == Board::EMPTY) return false;
            who = stone == Board::BLACK ? Board::WHITE : Board::BLACK;
        }
        owner.setVertex(v, who);
    }
    return true;
}

void Count::complain(int question, const std::string& what) const {
    std::cerr << "vorel: the engine \"" << referee.getProgram() << "\" answered " << quoted(answers[question])
              << " to \"" << tickets[question] << ' ' << QUESTION[question] << "\"; " << what << std::endl;
}
