#include "record/sgfwriter.h"

namespace {

void writeNode(std::string& out, const SgfTree& tree, SgfNodeId node) {
    out += ';';
    // Whatever the file was, the tree's text is UTF-8: said first, where
    // a reader looks for the encoding before it reads the text.
    const bool root = node == tree.root();
    if (root) out += "CA[UTF-8]";
    for (const SgfProperty& p : tree.properties(node)) {
        if (root && p.id == "CA") continue;
        out += p.id;
        for (const std::string& value : p.values) out += '[' + value + ']';
    }
}

}  // namespace

std::string writeSgf(const SgfTree& tree) {
    std::string out;
    // Without recursion: a record may nest its variations deeper than a
    // stack would go.
    struct Item {
        SgfNodeId node;  // a game tree to write, or none for its ')'
    };
    std::vector<Item> todo = {{tree.root()}};
    bool first = true;
    while (!todo.empty()) {
        const Item item = todo.back();
        todo.pop_back();
        if (!item.node.isValid()) {
            out += ')';
            continue;
        }
        if (!first && out.back() != '\n') out += '\n';
        first = false;
        out += '(';
        SgfNodeId node = item.node;
        for (;;) {
            writeNode(out, tree, node);
            if (node == tree.root()) out += '\n';
            if (tree.children(node).size() != 1) break;
            node = tree.children(node).front();
        }
        todo.push_back({SgfNodeId()});
        const std::vector<SgfNodeId>& children = tree.children(node);
        for (auto child = children.rbegin(); child != children.rend(); ++child) todo.push_back({*child});
    }
    out += '\n';
    return out;
}
