#include "game/sgfrecord.h"

#include <cstdio>

#include "record/sgfpoint.h"
#include "record/sgfvalue.h"

#ifndef VOREL_VERSION
#error "VOREL_VERSION comes from the build (the project's version)"
#endif

namespace {

void property(std::string& out, const char* id, const std::string& value) {
    out += id;
    out += '[' + sgfEscapeValue(value) + ']';
}

void points(std::string& out, const char* id, const std::vector<Vertex>& stones, unsigned char size) {
    if (stones.empty()) return;
    out += id;
    for (const Vertex& v : stones) out += '[' + sgfPoint(v, size) + ']';
}

// Milliseconds at most, without trailing zeros: "47.5", "3".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

void clockProperties(std::string& out, bool black, const MoveTime& time) {
    if (time.seconds) out += std::string(black ? "BL[" : "WL[") + seconds(*time.seconds) + "]";
    if (time.count) out += std::string(black ? "OB[" : "OW[") + std::to_string(*time.count) + "]";
}

}  // namespace

std::string sgfText(const RecordHeader& header, const std::vector<Move>& moves, const std::vector<MoveTime>& times) {
    std::string out = "(;FF[4]GM[1]CA[UTF-8]AP[Vorel:" VOREL_VERSION "]";
    property(out, "SZ", std::to_string(header.size));
    property(out, "DT", header.date);
    property(out, "PB", header.black);
    property(out, "PW", header.white);
    property(out, "RU", header.rules);
    if (!header.result.empty()) property(out, "RE", header.result);
    if (!header.handicap.empty()) property(out, "HA", header.handicap);
    if (!header.komi.empty()) property(out, "KM", header.komi);
    if (!header.timeLimit.empty()) property(out, "TM", header.timeLimit);
    if (!header.overtime.empty()) property(out, "OT", header.overtime);
    points(out, "AB", header.addBlack, header.size);
    points(out, "AW", header.addWhite, header.size);
    out += '\n';
    for (size_t n = 0; n < moves.size(); ++n) {
        const Move& m = moves[n];
        out += m.black ? ";B[" : ";W[";
        if (m.vertex.isValid()) out += sgfPoint(m.vertex, header.size);
        out += ']';
        if (n < times.size()) clockProperties(out, m.black, times[n]);
        if (n % 10 == 9) out += '\n';  // short lines for anyone reading it
    }
    out += ")\n";
    return out;
}
