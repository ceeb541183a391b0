#pragma once
// One game of an SGF collection as a tree of nodes. Each node keeps its
// properties in the order they were read, each value exactly as it stood
// between its brackets (escapes and line breaks included, the text in
// UTF-8), so that writing the tree again keeps everything it held. The
// children of a node are its variations, the first one the main line.
//
// Nodes are only ever added, never removed, so a node's handle names the
// same node for the tree's whole life.

#include <cstdint>
#include <string>
#include <vector>

struct SgfProperty {
    std::string id;                   // capital letters: "AB", never "AddBlack"
    std::vector<std::string> values;  // as written, at least one (possibly empty)
};

class SgfNodeId {
public:
    SgfNodeId() = default;  // no node
    explicit SgfNodeId(std::uint32_t i) : nr(i) {}
    bool isValid() const { return nr != NONE; }
    std::uint32_t index() const { return nr; }
    friend bool operator==(SgfNodeId a, SgfNodeId b) { return a.nr == b.nr; }
    friend bool operator!=(SgfNodeId a, SgfNodeId b) { return a.nr != b.nr; }

private:
    static constexpr std::uint32_t NONE = ~std::uint32_t(0);
    std::uint32_t nr = NONE;
};

class SgfTree {
public:
    SgfTree();  // a root node without properties
    explicit SgfTree(std::vector<SgfProperty> rootProperties);

    SgfNodeId root() const { return SgfNodeId(0); }
    std::size_t size() const { return nodes.size(); }
    // The root's parent is no node. Handles of another tree are checked.
    SgfNodeId parent(SgfNodeId node) const;
    const std::vector<SgfNodeId>& children(SgfNodeId node) const;
    const std::vector<SgfProperty>& properties(SgfNodeId node) const;

    // The property 'id' of a node, or null.
    const SgfProperty* find(SgfNodeId node, const std::string& id) const;
    // Its first value as written, or "" where the node has none.
    std::string value(SgfNodeId node, const std::string& id) const;
    // Its first value as text: escapes undone, soft line breaks removed.
    std::string text(SgfNodeId node, const std::string& id) const;

    // Replaces the property's values where the node has it, in its place,
    // else adds it last. 'values' are as written: escape text with
    // sgfEscapeValue (record/sgfvalue.h), or use setText.
    void set(SgfNodeId node, const std::string& id, std::vector<std::string> values);
    void setText(SgfNodeId node, const std::string& id, const std::string& text);
    void remove(SgfNodeId node, const std::string& id);

    // A new last child of 'parent', that is a new variation after the
    // existing ones (the main line when it is the first).
    SgfNodeId addChild(SgfNodeId parent, std::vector<SgfProperty> properties = {});

    // Same nodes, same properties in the same order, same values, same
    // variations in the same order.
    friend bool operator==(const SgfTree& a, const SgfTree& b);
    friend bool operator!=(const SgfTree& a, const SgfTree& b) { return !(a == b); }

private:
    struct Node {
        SgfNodeId parent;
        std::vector<SgfNodeId> children;
        std::vector<SgfProperty> properties;
    };
    const Node& at(SgfNodeId node) const;
    Node& at(SgfNodeId node);
    std::vector<Node> nodes;
};
