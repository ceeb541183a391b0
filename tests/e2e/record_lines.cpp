// Prints every line of a game record (the path from its root to each node
// without a child, the main line first) as a record of its own, one per
// line of output: "MOVES SGF", the number of moves and the text, so that an
// engine can load each line with "loadsgf".
// Usage: record_lines FILE

#include <iostream>
#include <string>

#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfwriter.h"

namespace {

void printLines(const SgfTree& tree, SgfNodeId node) {
    if (tree.children(node).empty()) {
        // The line's nodes, each with its own properties, one after the other.
        SgfTree line(tree.properties(tree.root()));
        SgfNodeId at = line.root();
        const SgfPath path = sgfPath(tree, node);
        for (size_t n = 1; n < path.nodes.size(); ++n) at = line.addChild(at, tree.properties(path.nodes[n]));
        std::string text = writeSgf(line);
        for (char& c : text)
            if (c == '\n') c = ' ';
        std::cout << sgfMoveNumber(tree, node) << ' ' << text << '\n';
        return;
    }
    for (SgfNodeId child : tree.children(node)) printLines(tree, child);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_lines FILE\n";
        return 2;
    }
    try {
        const SgfTree tree = readSgfTreeFile(argv[1]).tree;
        printLines(tree, tree.root());
    } catch (const SgfError& e) {
        std::cerr << "record_lines: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
