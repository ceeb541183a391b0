/*
 * Keeps the record's tree and two places in it: 'node', the one on screen, and 'tip', the end of
 * the line being followed. 'node' is 'tip' or one of its ancestors; goTo keeps this so, and play
 * moves through goTo.
 */
#include "game/gametree.h"

#include "record/sgfposition.h"
#include "record/sgfwriter.h"

void GameTree::start(const RecordHeader& header) {
    record = SgfTree(rootProperties(header));
    // Both ids are set anew with the tree, as the old ones belonged to the tree just replaced.
    node = tip = record.root();
}

void GameTree::open(SgfTree opened) {
    record = std::move(opened);
    node = tip = sgfMainLineEnd(record);
}

std::vector<Move> GameTree::movesTo(SgfNodeId at) const {
    std::vector<Move> moves;
    for (const SgfStep& step : sgfPath(record, at).steps)
        if (step.kind == SgfStep::MOVE) moves.push_back({step.vertex, step.black});
    return moves;
}

bool GameTree::blackToMove(SgfNodeId at) const { return sgfBlackToMove(record, at); }

void GameTree::play(const Move& move, const MoveTime& time) {
    // A move already among the children is stepped to, not added twice; its node keeps the clock
    // it has and 'time' goes unused.
    SgfNodeId next = sgfFindMove(record, node, move);
    if (!next.isValid()) next = record.addChild(node, moveProperties(move, sgfBoardSize(record), time));
    goTo(next);
}

bool GameTree::onLine(SgfNodeId at) const {
    for (SgfNodeId n = tip; n.isValid(); n = record.parent(n))
        if (n == at) return true;
    return false;
}

void GameTree::goTo(SgfNodeId at) {
    node = at;
    if (!onLine(at)) tip = at;
}

SgfNodeId GameTree::forward() const {
    // Looks up from 'tip' for the node whose parent is on screen. At 'tip' itself none matches,
    // and the first child continues the line.
    for (SgfNodeId n = tip; n.isValid(); n = record.parent(n))
        if (record.parent(n) == node) return n;
    const std::vector<SgfNodeId>& children = record.children(node);
    return children.empty() ? SgfNodeId() : children.front();
}

SgfNodeId GameTree::lineEnd() const {
    SgfNodeId end = tip;
    while (!record.children(end).empty()) end = record.children(end).front();
    return end;
}

void GameTree::setRootText(const std::string& id, const std::string& text) {
    if (text.empty()) record.remove(record.root(), id);
    else record.setText(record.root(), id, text);
}

std::string GameTree::text() const { return writeSgf(record); }

void GameTree::annotate(SgfNodeId at, const std::vector<SgfProperty>& properties) {
    for (const SgfProperty& p : properties) record.set(at, p.id, p.values);
}
