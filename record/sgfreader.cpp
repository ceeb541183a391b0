/*
 * Reads a record in stages: the file's bytes are loaded, decoded to UTF-8 and parsed in one
 * forward pass, then the first game's tree is checked for its content. The Parser's methods share
 * the position pos: read() follows the parentheses, node() collects one node's properties and
 * hangs it in the tree, and value() takes one bracketed value. Offsets refer to the decoded text
 * and are turned back into file offsets only when a message is made.
 */
#include "record/sgfreader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "record/sgfcheck.h"
#include "record/sgfencoding.h"

namespace {

// Keeps references into the SgfText, which must therefore outlive the parser. One parser serves
// one call of read(), which moves the finished tree out.
class Parser {
public:
    explicit Parser(const SgfText& t) : decoded(t), text(t.text) {}
    SgfRead read();

private:
    [[noreturn]] void fail(const std::string& what) const { failAt(pos, what); }
    [[noreturn]] void failAt(size_t at, const std::string& what) const {
        // Offsets count from 0 and messages from 1, so a fault at the very start is "byte 1".
        throw SgfError("byte " + std::to_string(decoded.fileOffset(at) + 1) + ": " + what);
    }
    void skipBlanks() {
        while (pos < text.size() && std::strchr(" \t\r\n\v\f", text[pos]) && text[pos] != '\0') ++pos;
    }
    void node();
    std::string value();

    const SgfText& decoded;
    const std::string& text;
    size_t pos = 0;
    int games = 0;
    SgfTree first, later;  // the game read, and each further one, checked for its form only
    // One entry per node in the order the nodes are added, so an entry's index is the node's
    // index, with one offset per property inside it.
    SgfPlaces places;      // where the first game's properties begin
    std::vector<SgfNodeId> open;  // for each '(' not yet closed, the node its sequence hangs from
    SgfNodeId current;            // the node read last, none at the start of a game
};

SgfRead Parser::read() {
    skipBlanks();
    if (pos >= text.size() || text[pos] != '(') fail("not an SGF record: it does not begin with \"(;\"");
    for (;;) {
        skipBlanks();
        if (pos >= text.size()) break;
        const char c = text[pos];
        if (c == '(') {
            // Only an outermost "(" begins a game; clearing the current node makes the next one
            // read its root.
            if (open.empty()) {
                ++games;
                current = SgfNodeId();
            }
            open.push_back(current);
            ++pos;
            skipBlanks();
            if (pos >= text.size()) fail("the record ends after \"(\"");
            // The Nihon Kiin's files begin "(" and the root's properties.
            const bool rootWithoutSemicolon =
                games == 1 && open.size() == 1 && std::isalpha(static_cast<unsigned char>(text[pos]));
            if (rootWithoutSemicolon) node();
            else if (text[pos] != ';') fail("a game tree that does not begin with a node");
        } else if (c == ')') {
            if (open.empty()) fail("\")\" closes no game tree");
            // Goes back to the node before the matching "(". In "(;B[aa](;W[bb])(;W[cc]))" this
            // makes W[cc] a second child of B[aa] rather than a child of W[bb].
            current = open.back();
            open.pop_back();
            ++pos;
        } else if (c == ';') {
            if (open.empty()) fail("a node outside any game tree");
            ++pos;
            node();
        } else if (open.empty()) {
            break;  // text after the last game tree is no part of the record
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
    }
    if (!open.empty()) fail("the record ends before its game tree is closed");
    // Runs after the whole text is parsed, so a fault of form, even in a later game, is reported
    // before one of content in the first.
    if (const auto fault = checkSgfTree(first, places)) failAt(fault->at, fault->what);
    SgfRead result{std::move(first), decoded.warnings};
    if (games > 1)
        result.warnings.push_back("the file holds " + std::to_string(games) + " games: the first is read");
    return result;
}

void Parser::node() {
    std::vector<SgfProperty> properties;
    std::vector<size_t> at;
    for (;;) {
        skipBlanks();
        if (pos >= text.size() || !std::isalpha(static_cast<unsigned char>(text[pos]))) break;
        // Old records spell identifiers with lower-case letters between the
        // capitals ("AddBlack" for AB); only the capitals count.
        SgfProperty property;
        // Kept because pos has moved past the name by the time a missing value is noticed.
        const size_t start = pos;
        while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) {
            if (std::isupper(static_cast<unsigned char>(text[pos]))) property.id += text[pos];
            ++pos;
        }
        skipBlanks();
        // Brackets in a row belong to one property: AB[aa][bb] holds two values.
        while (pos < text.size() && text[pos] == '[') {
            property.values.push_back(value());
            skipBlanks();
        }
        if (property.values.empty()) failAt(start, "the property " + property.id + " has no value");
        if (property.id.empty()) failAt(start, "a property without a name");
        properties.push_back(std::move(property));
        at.push_back(start);
    }
    SgfTree& tree = games == 1 ? first : later;
    if (games == 1 && !current.isValid()) {
        // The text was made UTF-8 above, whatever the file's encoding; the
        // writer puts CA first, where the decoder looks for it.
        for (size_t i = properties.size(); i-- > 0;)
            if (properties[i].id == "CA") {
                // Going from the back keeps the indices still to be visited valid. Both lists must
                // lose the same entry, or later faults would point at the wrong property.
                properties.erase(properties.begin() + long(i));
                at.erase(at.begin() + long(i));
            }
        properties.insert(properties.begin(), {"CA", {"UTF-8"}});
        // The added CA has no place of its own in the text; the 0 keeps the offsets in step with
        // the properties.
        at.insert(at.begin(), 0);
    }
    if (current.isValid()) {
        current = tree.addChild(current, std::move(properties));
    } else {
        // Each further game replaces the one before it, so no more than two trees are held.
        tree = SgfTree(std::move(properties));
        current = tree.root();
    }
    if (games == 1) places.push_back(std::move(at));
}

std::string Parser::value() {
    // pos stands on the "[" here and is left just after the closing "]".
    const size_t start = pos++;
    for (size_t end = pos; end < text.size(); ++end) {
        if (text[end] == '\\') {
            // Skips the escaped character, so "\]" does not end the value; the backslash itself
            // stays in what is returned. Going byte by byte is sound because no byte of a longer
            // UTF-8 character equals "]" or a backslash.
            ++end;
        } else if (text[end] == ']') {
            pos = end + 1;
            return text.substr(start + 1, end - start - 1);
        }
    }
    failAt(start, "the record ends inside a property value");
}

}  // namespace

SgfRead readSgfTree(const std::string& bytes) {
    if (bytes.empty()) throw SgfError("the file is empty");
    if (bytes.size() > MAX_SGF_SIZE) throw SgfError("the file is too large for a game record");
    const SgfText text = decodeSgfText(bytes);
    return Parser(text).read();
}

SgfRead readSgfTreeFile(const std::string& path) {
    std::error_code error;
    // Asked first because some systems open a directory as a stream and fail only on reading. With
    // the error argument a missing path does not throw here, and the open below reports it.
    if (std::filesystem::is_directory(path, error)) throw SgfError("it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SgfError(std::strerror(errno));
    std::string bytes;
    char buffer[65536];
    // The last block is usually short: read() then fails, but gcount() still tells how many bytes
    // to keep.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > MAX_SGF_SIZE) throw SgfError("the file is too large for a game record");
    }
    if (in.bad()) throw SgfError("the file cannot be read");
    return readSgfTree(bytes);
}
