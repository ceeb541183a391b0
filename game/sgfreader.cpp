#include "game/sgfreader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>

#include "gametypes/board.h"
#include "game/sgfpoint.h"

namespace {

// An SGF number, with a sign, or a real one ("47.5") when 'real'; short
// enough that it stays far from overflow.
bool sgfNumber(const std::string& value, bool real) {
    const auto digits = [&](size_t from) {
        size_t end = from;
        while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end]))) ++end;
        return end;
    };
    const size_t start = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    size_t end = digits(start);
    if (end == start || value.size() > 9) return false;
    if (real && end < value.size() && value[end] == '.' && digits(end + 1) > end + 1) end = digits(end + 1);
    return end == value.size();
}

class Reader {
public:
    explicit Reader(const std::string& t) : text(t) {}
    SgfGame read();

private:
    [[noreturn]] void fail(const std::string& what) const { failAt(pos, what); }
    // What a property means is wrong: told at the property's name.
    [[noreturn]] void bad(const std::string& what) const { failAt(propertyStart, what); }
    [[noreturn]] static void failAt(size_t at, const std::string& what) {
        throw SgfError("byte " + std::to_string(at + 1) + ": " + what);
    }
    void skipBlanks() {
        while (pos < text.size() && std::strchr(" \t\r\n\v\f", text[pos]) && text[pos] != '\0') ++pos;
    }
    std::string value();
    void node();
    void property(const std::string& id, const std::vector<std::string>& values);
    void sizeProperty(const std::string& value);
    void moveProperty(bool black, const std::string& value);
    void timeProperty(const std::string& id, const std::string& value);
    void setupProperty(const std::string& id, const std::vector<std::string>& values);
    Vertex point(const std::string& value);

    const std::string& text;
    size_t pos = 0;
    size_t propertyStart = 0;
    SgfGame game;
    bool onMainLine = true;  // the main line is every node before the first ')'
    bool firstNode = true;
    bool nodeHasMove = false;
    std::string nodeComment;
    MoveTime nodeTimes[2];  // the node's BL and OB, WL and OW
    // The colour each setup property left on a point, row by row.
    std::array<unsigned char, MAXBOARDSIZE * MAXBOARDSIZE> setup{};
    bool anySetup = false;
};

SgfGame Reader::read() {
    if (text.empty()) throw SgfError("the file is empty");
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a UTF-8 byte order mark
    skipBlanks();
    if (pos >= text.size() || text[pos] != '(') fail("not an SGF record: it does not begin with \"(;\"");
    int depth = 0;
    bool gameSeen = false;
    for (;;) {
        skipBlanks();
        if (pos >= text.size()) break;
        const char c = text[pos];
        if (c == '(') {
            if (depth == 0 && gameSeen) onMainLine = false;  // a further game of the collection
            ++depth;
            ++pos;
            skipBlanks();
            if (pos >= text.size()) fail("the record ends after \"(\"");
            if (text[pos] != ';') fail("a game tree that does not begin with a node");
        } else if (c == ')') {
            if (depth == 0) fail("\")\" closes no game tree");
            --depth;
            ++pos;
            onMainLine = false;
            gameSeen = true;
        } else if (c == ';') {
            if (depth == 0) fail("a node outside any game tree");
            ++pos;
            node();
        } else if (depth == 0) {
            break;  // text after the last game tree is no part of the record
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
    }
    if (depth > 0) fail("the record ends before its game tree is closed");
    game.comments.resize(game.moves.size() + 1);
    for (unsigned char r = 0; r < game.size; ++r)
        for (unsigned char c = 0; c < game.size; ++c) {
            const unsigned char colour = setup[r * MAXBOARDSIZE + c];
            if (colour == Board::BLACK) game.addBlack.push_back(Vertex(r, c));
            if (colour == Board::WHITE) game.addWhite.push_back(Vertex(r, c));
        }
    return game;
}

void Reader::node() {
    nodeHasMove = false;
    nodeComment.clear();
    nodeTimes[0] = nodeTimes[1] = MoveTime();
    for (;;) {
        skipBlanks();
        if (pos >= text.size() || !std::isalpha(static_cast<unsigned char>(text[pos]))) break;
        // Old records spell identifiers with lower-case letters between the
        // capitals ("AddBlack" for AB); only the capitals count.
        std::string id;
        propertyStart = pos;
        while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) {
            if (std::isupper(static_cast<unsigned char>(text[pos]))) id += text[pos];
            ++pos;
        }
        std::vector<std::string> values;
        skipBlanks();
        while (pos < text.size() && text[pos] == '[') {
            values.push_back(value());
            skipBlanks();
        }
        if (values.empty()) bad("the property " + id + " has no value");
        if (id.empty()) bad("a property without a name");
        if (onMainLine) property(id, values);
    }
    if (onMainLine) firstNode = false;
    if (onMainLine && !nodeComment.empty()) {
        // Comments of several nodes before the first move read as one.
        game.comments.resize(game.moves.size() + 1);
        std::string& c = game.comments[game.moves.size()];
        c += (c.empty() ? "" : "\n\n") + nodeComment;
    }
    if (onMainLine && nodeHasMove) {
        game.moveTimes.resize(game.moves.size());
        game.moveTimes.back() = nodeTimes[game.moves.back().black ? 0 : 1];
    }
}

std::string Reader::value() {
    const size_t start = pos++;
    std::string result;
    for (;;) {
        if (pos >= text.size()) {
            pos = start;
            fail("the record ends inside a property value");
        }
        char c = text[pos++];
        if (c == ']') return result;
        if (c == '\\') {
            if (pos >= text.size()) continue;  // reported above
            c = text[pos++];
        }
        result += c;
    }
}

void Reader::property(const std::string& id, const std::vector<std::string>& values) {
    const std::string& v = values.front();
    if (id == "GM") {
        if (v != "1") bad("not a game of Go (GM[" + v + "])");
    } else if (id == "SZ") {
        if (!firstNode || !game.moves.empty() || anySetup)
            bad("the board size (SZ) comes after the first stones");
        sizeProperty(v);
    } else if (id == "B" || id == "W") {
        moveProperty(id == "B", v);
    } else if (id == "AB" || id == "AW" || id == "AE") {
        setupProperty(id, values);
    } else if (id == "PL") {
        if (v == "B" || v == "b") game.blackToMove = true;
        else if (v == "W" || v == "w") game.blackToMove = false;
        else bad("PL[" + v + "] names no colour");
    } else if (id == "BL" || id == "WL" || id == "OB" || id == "OW") {
        timeProperty(id, v);
    } else if (id == "C") {
        nodeComment = v;
    } else if (firstNode && (id == "PB" || id == "BR" || id == "PW" || id == "WR" || id == "RE" || id == "DT")) {
        RecordFacts& f = game.facts;
        std::string& field = id == "PB"   ? f.black
                             : id == "BR" ? f.blackRank
                             : id == "PW" ? f.white
                             : id == "WR" ? f.whiteRank
                             : id == "RE" ? f.result
                                          : f.date;
        field = v;
    } else if (firstNode && id == "KM") {
        game.komi = game.facts.komi = v;
    } else if (firstNode && id == "HA") {
        game.handicap = v;
    }
}

void Reader::sizeProperty(const std::string& value) {
    size_t colon = value.find(':');
    if (colon != std::string::npos && value.substr(0, colon) != value.substr(colon + 1))
        bad("a board of " + value.substr(0, colon) + " by " + value.substr(colon + 1) +
             " lines: only square boards can be played");
    const std::string lines = value.substr(0, colon);
    if (lines.empty() || lines.size() > 3 || lines.find_first_not_of("0123456789") != std::string::npos)
        bad("SZ[" + value + "] is no board size");
    const int n = std::stoi(lines);
    if (n < MINBOARDSIZE || n > MAXBOARDSIZE)
        bad("a board of " + lines + " lines: the sizes that can be played are " + std::to_string(MINBOARDSIZE) +
             " to " + std::to_string(MAXBOARDSIZE));
    game.size = static_cast<unsigned char>(n);
}

void Reader::moveProperty(bool black, const std::string& value) {
    if (nodeHasMove) bad("two moves in one node");
    nodeHasMove = true;
    Vertex v;
    // "tt" was the pass of old records, on boards of up to 19 lines.
    if (!value.empty() && !(value == "tt" && game.size <= 19)) v = point(value);
    game.moves.push_back({v, black});
    game.blackToMove = !black;
}

void Reader::timeProperty(const std::string& id, const std::string& value) {
    MoveTime& times = nodeTimes[id[0] == 'B' || id[1] == 'B' ? 0 : 1];
    const bool time = id[1] == 'L';
    if (!sgfNumber(value, time)) bad(id + "[" + value + "] is no " + (time ? "number of seconds" : "count"));
    if (time) times.seconds = std::stod(value);
    else times.count = std::stoi(value);
}

void Reader::setupProperty(const std::string& id, const std::vector<std::string>& values) {
    // Stones set up between moves would have to be replayed among them;
    // games carry them (handicap) only before the first move.
    if (!game.moves.empty()) bad("stones set up (" + id + ") after the first move");
    for (const std::string& value : values) {
        // FF[4] may give a rectangle of points as two corners, "aa:cc".
        const size_t colon = value.find(':');
        const Vertex a = point(value.substr(0, colon));
        const Vertex b = colon == std::string::npos ? a : point(value.substr(colon + 1));
        for (int r = std::min(a.row(), b.row()); r <= std::max(a.row(), b.row()); ++r)
            for (int c = std::min(a.col(), b.col()); c <= std::max(a.col(), b.col()); ++c)
                setup[r * MAXBOARDSIZE + c] = id == "AB" ? Board::BLACK : id == "AW" ? Board::WHITE : Board::EMPTY;
    }
    anySetup = true;
}

Vertex Reader::point(const std::string& value) {
    Vertex v;
    if (!parseSgfPoint(value, game.size, v))
        bad("the point [" + value + "] is off the board of " + std::to_string(game.size) + " lines");
    return v;
}

}  // namespace

namespace {

std::string named(const std::string& name, const std::string& rank) {
    const std::string shown = name.empty() ? "?" : name;
    return rank.empty() ? shown : shown + " " + rank;
}

}  // namespace

std::string RecordFacts::players() const {
    if (black.empty() && white.empty()) return "";
    return named(black, blackRank) + " – " + named(white, whiteRank);
}

std::string RecordFacts::summary() const {
    std::string text = players();
    const auto add = [&](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    };
    add(result);
    add(komi.empty() ? "" : "komi " + komi);
    add(date);
    return text;
}

SgfGame readSgf(const std::string& text) {
    if (text.size() > MAX_SGF_SIZE) throw SgfError("the file is too large for a game record");
    return Reader(text).read();
}

SgfGame readSgfFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw SgfError("it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SgfError(std::strerror(errno));
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > MAX_SGF_SIZE) throw SgfError("the file is too large for a game record");
    }
    if (in.bad()) throw SgfError("the file cannot be read");
    return readSgf(text);
}
