/*
 * Keeps a game as a tree of SGF nodes plus one cursor, the node on screen, and answers questions
 * about the line running through it. Paths back to the start follow parents; the way forward takes
 * the first child at each step, so the order of siblings decides what counts as the line. follow()
 * moves the cursor and grows the tree when a move is new. text() turns the tree back into SGF, by
 * a short route for a single plain line and by copying all nodes otherwise.
 */
#include "game/gamelines.h"

#include <algorithm>

#include "record/sgfinfo.h"
#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfwriter.h"

GameLines::GameLines(unsigned char size) : lines({{"SZ", {std::to_string(size)}}}), node(lines.root()) {}

// The tree must be declared before the cursor in the class: members are initialised in that order,
// and the cursor is looked up in the tree just moved in.
GameLines::GameLines(SgfTree record) : lines(std::move(record)), node(sgfMainLineEnd(lines)), fromRecord(true) {}

// Climbs from the node to the root, so moves come out last first and are reversed. Nodes without a
// move add nothing.
std::vector<Move> GameLines::movesTo(SgfNodeId n) const {
    std::vector<Move> moves;
    for (; n.isValid(); n = lines.parent(n))
        if (const auto move = sgfMove(lines, n)) moves.push_back(*move);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

SgfNodeId GameLines::afterMoveless(SgfNodeId at) const {
    while (!lines.children(at).empty() && !sgfMove(lines, lines.children(at).front())) at = lines.children(at).front();
    return at;
}

void GameLines::follow(const std::vector<Move>& moves) {
    // Nodes without a move (setup, a comment) on the first line are passed through.
    SgfNodeId at = afterMoveless(lines.root());
    for (const Move& m : moves) {
        // A move already directly below wins, even beside a move-less first child; only when there
        // is none are the move-less nodes passed.
        if (!sgfFindMove(lines, at, m).isValid()) at = afterMoveless(at);
        at = sgfAddMove(lines, at, m);
    }
    node = at;
}

SgfNodeId GameLines::lineEnd() const {
    SgfNodeId end = node;
    while (!lines.children(end).empty()) end = lines.children(end).front();
    return end;
}

size_t GameLines::lineLength() const { return static_cast<size_t>(sgfMoveNumber(lines, lineEnd())); }

// Keeps index equal to move count: a move opens a new entry, a move-less node replaces the last
// one. Root, setup, B, comment, W gives {setup, comment, W}.
std::vector<SgfNodeId> GameLines::lineNodes() const {
    std::vector<SgfNodeId> path;
    for (SgfNodeId at = lineEnd(); at.isValid(); at = lines.parent(at)) path.push_back(at);
    std::vector<SgfNodeId> nodes{lines.root()};
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        if (at != path.rbegin() && sgfMove(lines, *at)) nodes.push_back(*at);
        else nodes.back() = *at;  // the last node of the same move number stands for it
    }
    return nodes;
}

// Walking back from the end finds the last node with that move number; a count beyond the line
// gives its end.
SgfNodeId GameLines::onLine(size_t moves) const {
    SgfNodeId at = lineEnd();
    while (at != lines.root() && static_cast<size_t>(sgfMoveNumber(lines, at)) > moves) at = lines.parent(at);
    return at;
}

SgfNodeId GameLines::nextVariation() const {
    // The root has no parent, so no siblings to look through.
    if (node == lines.root()) return node;
    const std::vector<SgfNodeId>& siblings = lines.children(lines.parent(node));
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    return at + 1 == siblings.end() ? siblings.front() : *(at + 1);
}

std::vector<Move> GameLines::otherMoves() const {
    std::vector<Move> others;
    const std::vector<SgfNodeId>& next = lines.children(node);
    // Starts at 1 because child 0 is the line's own next move.
    for (size_t n = 1; n < next.size(); ++n)
        if (const auto move = sgfMove(lines, next[n])) others.push_back(*move);
    return others;
}

std::string GameLines::comment() const {
    std::string text;
    for (SgfNodeId at = node; at.isValid(); at = lines.parent(at)) {
        const std::string own = sgfComment(lines, at);
        // Climbing meets later comments first, so each earlier one is put in front.
        if (!own.empty()) text = own + (text.empty() ? "" : "\n\n" + text);
        // Before the first move the comments of the root and its setup read as one.
        if (sgfMove(lines, at)) break;
    }
    return text;
}

void GameLines::annotate(SgfNodeId n, const std::vector<SgfProperty>& properties) {
    for (const SgfProperty& p : properties) lines.set(n, p.id, p.values);
    annotated = true;
}

std::string GameLines::text(const RecordHeader& header, const std::vector<MoveTime>& times) const {
    const std::vector<Move> current = movesTo(node);
    bool oneLine = !fromRecord && !annotated;
    for (SgfNodeId at = lines.root(); oneLine && !lines.children(at).empty(); at = lines.children(at).front())
        oneLine = lines.children(at).size() == 1;
    // Written to the line's end, not the cursor, so moves taken back stay in the record.
    if (oneLine) return sgfText(header, movesTo(lineEnd()), times);
    // The header's root, then every node below the record's root as it was.
    SgfTree out = readSgfTree(sgfText(header, {})).tree;
    for (const SgfProperty& p : lines.properties(lines.root()))
        if (!out.find(out.root(), p.id) && p.id != "AB" && p.id != "AW" && p.id != "AE") out.set(out.root(), p.id, p.values);
    std::vector<std::pair<SgfNodeId, SgfNodeId>> todo{{lines.root(), out.root()}};
    while (!todo.empty()) {
        const auto [from, to] = todo.back();
        todo.pop_back();
        const std::vector<SgfNodeId>& children = lines.children(from);
        std::vector<std::pair<SgfNodeId, SgfNodeId>> made;
        // Siblings are all added before any is descended into, which keeps their order.
        for (SgfNodeId child : children) made.push_back({child, out.addChild(to, lines.properties(child))});
        // Depth first, the first variation first: the order of the nodes is the order written.
        for (auto it = made.rbegin(); it != made.rend(); ++it) todo.push_back(*it);
    }
    // The clock of each move of the line on screen.
    SgfNodeId at = out.root();
    // Times pair by index with the moves up to the cursor; the shorter list ends the loop.
    for (size_t n = 0; n < current.size() && n < times.size(); ++n) {
        at = sgfFindMove(out, at, current[n]);
        if (!at.isValid()) break;
        if (times[n].seconds) out.setText(at, current[n].black ? "BL" : "WL", sgfSeconds(*times[n].seconds));
        if (times[n].count) out.setText(at, current[n].black ? "OB" : "OW", std::to_string(*times[n].count));
    }
    return writeSgf(out);
}
