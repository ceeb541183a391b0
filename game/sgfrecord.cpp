/*
 * Builds a game record in two stages: rootProperties and moveProperties turn the header and the
 * moves into property lists, and write prints each list as one node. sgfText joins them within a
 * single pair of parentheses, the root first. Escaping belongs to the first stage, since write
 * adds nothing but the brackets.
 */
#include "game/sgfrecord.h"

#include <cstdio>

#include "record/sgfpoint.h"
#include "record/sgfvalue.h"

#ifndef VOREL_VERSION
#error "VOREL_VERSION comes from the build (the project's version)"
#endif

namespace {

// Free text must come through here: an unescaped "]" in a player's name would close the value
// early.
void property(std::vector<SgfProperty>& node, const char* id, const std::string& value) {
    node.push_back({id, {sgfEscapeValue(value)}});
}

// All stones share one property with a value each, as in AB[dd][pp]. An empty list adds nothing,
// because a property needs at least one value.
void points(std::vector<SgfProperty>& node, const char* id, const std::vector<Vertex>& stones, unsigned char size) {
    if (stones.empty()) return;
    SgfProperty p{id, {}};
    for (const Vertex& v : stones) p.values.push_back(sgfPoint(v, size));
    node.push_back(p);
}

// Milliseconds at most, without trailing zeros: "47.5", "3".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    std::string shown = text;
    // Three decimals are always printed, so the trimming stops at the point at the latest and
    // never eats a whole number's zeros: 30 goes from "30.000" to "30." and then "30".
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

void write(std::string& out, const std::vector<SgfProperty>& node) {
    out += ';';
    for (const SgfProperty& p : node) {
        out += p.id;
        for (const std::string& value : p.values) out += '[' + value + ']';
    }
}

}  // namespace

std::vector<SgfProperty> rootProperties(const RecordHeader& header) {
    std::vector<SgfProperty> root{{"FF", {"4"}}, {"GM", {"1"}}, {"CA", {"UTF-8"}}, {"AP", {"Vorel:" VOREL_VERSION}}};
    property(root, "SZ", std::to_string(header.size));
    property(root, "DT", header.date);
    property(root, "PB", header.black);
    property(root, "PW", header.white);
    property(root, "RU", header.rules);
    if (!header.result.empty()) property(root, "RE", header.result);
    if (!header.handicap.empty()) property(root, "HA", header.handicap);
    if (!header.komi.empty()) property(root, "KM", header.komi);
    if (!header.timeLimit.empty()) property(root, "TM", header.timeLimit);
    if (!header.overtime.empty()) property(root, "OT", header.overtime);
    points(root, "AB", header.addBlack, header.size);
    points(root, "AW", header.addWhite, header.size);
    return root;
}

std::vector<SgfProperty> moveProperties(const Move& move, unsigned char size, const MoveTime& time) {
    // A pass is written as an empty value, B[] or W[].
    std::vector<SgfProperty> node{{move.black ? "B" : "W", {move.vertex.isValid() ? sgfPoint(move.vertex, size) : ""}}};
    if (time.seconds) node.push_back({move.black ? "BL" : "WL", {seconds(*time.seconds)}});
    if (time.count) node.push_back({move.black ? "OB" : "OW", {std::to_string(*time.count)}});
    return node;
}

std::string sgfText(const RecordHeader& header, const std::vector<Move>& moves, const std::vector<MoveTime>& times) {
    std::string out = "(";
    write(out, rootProperties(header));
    out += '\n';
    for (size_t n = 0; n < moves.size(); ++n) {
        // When 'times' is shorter than 'moves', the remaining moves get an empty MoveTime and so
        // no clock properties.
        write(out, moveProperties(moves[n], header.size, n < times.size() ? times[n] : MoveTime()));
        if (n % 10 == 9) out += '\n';  // short lines for anyone reading it
    }
    out += ")\n";
    return out;
}
