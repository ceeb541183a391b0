#include "game/illegalmove.h"

#include <vector>

namespace {

std::vector<Vertex> neighbours(const Board& board, const Vertex& v) {
    std::vector<Vertex> around;
    const int last = board.getSize() - 1;
    if (v.row() > 0) around.push_back(v.above());
    if (v.row() < last) around.push_back(v.below());
    if (v.col() > 0) around.push_back(v.left());
    if (v.col() < last) around.push_back(v.right());
    return around;
}

// Whether the chain of 'colour' through 'from' has a liberty once 'filled',
// the point about to be played, holds a stone of 'mover'.
bool breathes(const Board& board, const Vertex& from, Board::Colour colour, const Vertex& filled, Board::Colour mover) {
    const int size = board.getSize();
    std::vector<bool> seen(size_t(size) * size, false);
    std::vector<Vertex> todo{from};
    seen[size_t(from.row()) * size + from.col()] = true;
    while (!todo.empty()) {
        const Vertex v = todo.back();
        todo.pop_back();
        for (const Vertex& n : neighbours(board, v)) {
            const size_t at = size_t(n.row()) * size + n.col();
            if (seen[at]) continue;
            const Board::Colour c = n == filled ? mover : board.getVertex(n);
            if (c == Board::EMPTY) return true;
            if (c != colour) continue;
            seen[at] = true;
            todo.push_back(n);
        }
    }
    return false;
}

}  // namespace

std::string whyIllegal(const Board& board, const Vertex& v, bool black) {
    if (!v.isValid() || v.row() >= board.getSize() || v.col() >= board.getSize()) return "Illegal move";
    if (board.getVertex(v) != Board::EMPTY) return "Illegal move: the point is taken";
    const Board::Colour own = black ? Board::BLACK : Board::WHITE, other = black ? Board::WHITE : Board::BLACK;
    for (const Vertex& n : neighbours(board, v))
        // A chain of the other side left without a liberty is taken: then it is no suicide.
        if (board.getVertex(n) == other && !breathes(board, n, other, v, own)) return "Illegal move";
    return breathes(board, v, own, v, own) ? "Illegal move" : "Illegal move: suicide";
}
