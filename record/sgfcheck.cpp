/*
 * Checks a parsed game tree property by property and reports the first problem it meets.
 * checkSgfTree settles the board size from the root, then walks all nodes and hands each property
 * to check, which throws a Fault with the wording. The position is not known down there:
 * checkSgfTree notes it before each step and joins the two when it catches the Fault.
 */
#include "record/sgfcheck.h"

#include "gametypes/board.h"
#include "record/sgfpoint.h"
#include "record/sgfvalue.h"

namespace {

// Thrown and caught within this file only.
struct Fault {
    std::string what;
};

// The board of SZ: a number, or two equal ones ("19:19").
unsigned char boardSize(const std::string& value) {
    const size_t colon = value.find(':');
    if (colon != std::string::npos && value.substr(0, colon) != value.substr(colon + 1))
        throw Fault{"a board of " + value.substr(0, colon) + " by " + value.substr(colon + 1) +
                    " lines: only square boards can be played"};
    // Without a colon this is the whole value. Both halves were compared as text, so "19:019" is
    // refused above. Three digits at most keep stoi in range.
    const std::string lines = value.substr(0, colon);
    if (lines.empty() || lines.size() > 3 || lines.find_first_not_of("0123456789") != std::string::npos)
        throw Fault{"SZ[" + value + "] is no board size"};
    const int n = std::stoi(lines);
    if (n < MINBOARDSIZE || n > MAXBOARDSIZE)
        throw Fault{"a board of " + lines + " lines: the sizes that can be played are " +
                    std::to_string(MINBOARDSIZE) + " to " + std::to_string(MAXBOARDSIZE)};
    return static_cast<unsigned char>(n);
}

// Only tests the point; the parsed vertex is dropped.
void point(const std::string& value, unsigned char size) {
    Vertex v;
    if (!parseSgfPoint(value, size, v))
        throw Fault{"the point [" + value + "] is off the board of " + std::to_string(size) + " lines"};
}

// Needs at least one value in each property. 'moved' belongs to the node and is shared by B and W,
// so a black and a white move in one node are a fault as well.
void check(const SgfProperty& p, unsigned char size, bool root, bool& moved) {
    const std::string& v = p.values.front();
    const std::string& id = p.id;
    if (id == "GM") {
        if (v != "1") throw Fault{"not a game of Go (GM[" + v + "])"};
    } else if (id == "SZ") {
        // One size holds for the whole tree, as every point is checked against it.
        if (!root) throw Fault{"the board size (SZ) comes after the first stones"};
    } else if (id == "B" || id == "W") {
        if (moved) throw Fault{"two moves in one node"};
        moved = true;
        // "tt" was the pass of old records, on boards of up to 19 lines.
        if (!v.empty() && !(v == "tt" && size <= 19)) point(v, size);
    } else if (id == "AB" || id == "AW" || id == "AE") {
        // FF[4] may give a rectangle of points as two corners, "aa:cc".
        for (const std::string& value : p.values) {
            const size_t colon = value.find(':');
            // Checking the two corners is enough: with both on the board, so is every point
            // between them.
            point(value.substr(0, colon), size);
            if (colon != std::string::npos) point(value.substr(colon + 1), size);
        }
    } else if (id == "PL") {
        if (v != "B" && v != "b" && v != "W" && v != "w") throw Fault{"PL[" + v + "] names no colour"};
    } else if (id == "BL" || id == "WL") {
        if (!sgfReal(v)) throw Fault{id + "[" + v + "] is no number of seconds"};
    } else if (id == "OB" || id == "OW") {
        if (!sgfNumber(v)) throw Fault{id + "[" + v + "] is no count"};
    }
}

}  // namespace

// 'places' must have an entry for each node and each of its properties; it is indexed without a
// check.
std::optional<SgfFault> checkSgfTree(const SgfTree& tree, const SgfPlaces& places) {
    // The size that holds when the root has no SZ.
    unsigned char size = 19;
    size_t at = 0;
    try {
        const std::vector<SgfProperty>& root = tree.properties(tree.root());
        bool sized = false;
        // The size is looked up in a pass of its own, because stones may stand before SZ in the
        // root: in AB[jj]SZ[9] the point must already be judged on 9 lines.
        for (size_t i = 0; i < root.size(); ++i)
            if (root[i].id == "SZ") {
                at = places[0][i];
                if (sized) throw Fault{"a second board size (SZ)"};
                size = boardSize(root[i].values.front());
                sized = true;
            }
        // Nodes are numbered in the order they were read.
        for (std::uint32_t n = 0; n < tree.size(); ++n) {
            const std::vector<SgfProperty>& properties = tree.properties(SgfNodeId(n));
            bool moved = false;
            for (size_t i = 0; i < properties.size(); ++i) {
                // Set before the check, so that the handler below knows which property threw.
                at = places[n][i];
                check(properties[i], size, n == 0, moved);
            }
        }
    } catch (const Fault& fault) {
        return SgfFault{at, fault.what};
    }
    return std::nullopt;
}
