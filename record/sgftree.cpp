/*
 * Stores the nodes in one vector, linked by index in both directions: each node knows its parent
 * and its children. A handle is just such an index, so it stays good when the vector grows, while
 * references and pointers into a node may not. Access to a node by its handle goes through at(),
 * which checks the index first.
 */
#include "record/sgftree.h"

#include <algorithm>

#include "core/check.h"
#include "record/sgfvalue.h"

// Both constructors make one node, so root() has index 0 to refer to.
SgfTree::SgfTree() : nodes(1) {}

SgfTree::SgfTree(std::vector<SgfProperty> rootProperties) : nodes(1) {
    nodes[0].properties = std::move(rootProperties);
}

const SgfTree::Node& SgfTree::at(SgfNodeId node) const {
    VOREL_CHECK(node.isValid() && node.index() < nodes.size());
    return nodes[node.index()];
}

SgfTree::Node& SgfTree::at(SgfNodeId node) {
    VOREL_CHECK(node.isValid() && node.index() < nodes.size());
    return nodes[node.index()];
}

SgfNodeId SgfTree::parent(SgfNodeId node) const { return at(node).parent; }

const std::vector<SgfNodeId>& SgfTree::children(SgfNodeId node) const { return at(node).children; }

const std::vector<SgfProperty>& SgfTree::properties(SgfNodeId node) const { return at(node).properties; }

const SgfProperty* SgfTree::find(SgfNodeId node, const std::string& id) const {
    // The first match wins where a node holds the same id twice.
    for (const SgfProperty& p : at(node).properties)
        if (p.id == id) return &p;
    return nullptr;
}

std::string SgfTree::value(SgfNodeId node, const std::string& id) const {
    const SgfProperty* p = find(node, id);
    // front() relies on the rule that a property has at least one value.
    return p ? p->values.front() : std::string();
}

std::string SgfTree::text(SgfNodeId node, const std::string& id) const { return sgfUnescape(value(node, id)); }

void SgfTree::set(SgfNodeId node, const std::string& id, std::vector<std::string> values) {
    // An empty list would break value(), which takes the first entry unasked.
    VOREL_CHECK(!values.empty());
    std::vector<SgfProperty>& properties = at(node).properties;
    for (SgfProperty& p : properties)
        if (p.id == id) {
            // Changing the values in place keeps the property's position, and with it the order in
            // which it is written.
            p.values = std::move(values);
            return;
        }
    properties.push_back({id, std::move(values)});
}

void SgfTree::setText(SgfNodeId node, const std::string& id, const std::string& text) {
    set(node, id, {sgfEscapeValue(text)});
}

void SgfTree::remove(SgfNodeId node, const std::string& id) {
    std::vector<SgfProperty>& properties = at(node).properties;
    // Takes out every property with this id; where there is none, nothing changes.
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [&](const SgfProperty& p) { return p.id == id; }),
                     properties.end());
}

SgfNodeId SgfTree::addChild(SgfNodeId parent, std::vector<SgfProperty> properties) {
    at(parent);  // checks the handle before the vector can move
    // Keeps the index of a new node below the all-ones number that means no node.
    VOREL_CHECK(nodes.size() < ~std::uint32_t(0) - 1);
    const SgfNodeId child(static_cast<std::uint32_t>(nodes.size()));
    nodes.push_back({parent, {}, std::move(properties)});
    // The parent is looked up again by index, since push_back may have moved the nodes. For the
    // same reason a reference from children() or properties() must not be kept across this call.
    nodes[parent.index()].children.push_back(child);
    return child;
}

bool operator==(const SgfTree& a, const SgfTree& b) {
    // Two trees built in another order hold their nodes at other indices:
    // compared from the roots down.
    std::vector<std::pair<SgfNodeId, SgfNodeId>> todo = {{a.root(), b.root()}};
    // A list of pairs instead of recursion, so a game of many moves does not deepen the call
    // stack.
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const SgfTree::Node& n = a.at(x);
        const SgfTree::Node& m = b.at(y);
        // Equal counts are settled first, which lets the loops below index both nodes with the
        // same i.
        if (n.children.size() != m.children.size() || n.properties.size() != m.properties.size()) return false;
        for (size_t i = 0; i < n.properties.size(); ++i)
            if (n.properties[i].id != m.properties[i].id || n.properties[i].values != m.properties[i].values)
                return false;
        for (size_t i = 0; i < n.children.size(); ++i) todo.push_back({n.children[i], m.children[i]});
    }
    return true;
}
