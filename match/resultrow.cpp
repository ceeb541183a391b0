/*
 * Writes and reads the lines of the results file. formatRow and parseRow are counterparts that
 * must agree on the number and order of the fields, which the header line also spells out;
 * readRows applies parseRow to a whole file, and winnerOf turns a colour's win into an engine's.
 */
#include "match/resultrow.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

const char* const RESULTS_HEADER =
    "game\tblack\twhite\tresult\twinner\tmoves\tseconds\tblack_thinking\twhite_thinking\terror";

namespace {

// Must change together with the header, formatRow and the indices in parseRow.
constexpr size_t FIELDS = 10;

// A tab or line break left in a command line or error would split the row, and parseRow would then
// refuse it.
std::string clean(std::string field) {
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

// One decimal is kept, so a time read back can differ a little from the one written.
std::string fixed(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

bool readNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The text must be used up to its end; the range check also turns away infinities and NaN,
    // which fails every comparison.
    return *end == '\0' && value >= 0 && value < 1e9;
}

bool readCount(const std::string& text, int& value) {
    // Nine digits at most, so that stoi cannot overflow an int; signs and blanks are refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

std::string formatRow(const ResultRow& row) {
    return std::to_string(row.game) + '\t' + clean(row.black) + '\t' + clean(row.white) + '\t' + clean(row.result) +
           '\t' + row.winner + '\t' + std::to_string(row.moves) + '\t' + fixed(row.seconds) + '\t' +
           fixed(row.blackThinking) + '\t' + fixed(row.whiteThinking) + '\t' + clean(row.error);
}

// Fills a local row and copies it at the end, so 'row' is untouched when the line is refused.
bool parseRow(const std::string& line, ResultRow& row) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // getline yields no empty field after a final tab. A game without an error ends in just that,
    // and would come out as 9 fields.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    if (fields.size() != FIELDS) return false;
    ResultRow read;
    double number = 0;
    if (!readCount(fields[0], read.game) || read.game < 1 || !readCount(fields[5], read.moves)) return false;
    read.black = fields[1];
    read.white = fields[2];
    read.result = fields[3];
    read.winner = fields[4];
    if (read.winner != "" && read.winner != "first" && read.winner != "second") return false;
    if (!readNumber(fields[6], number)) return false;
    read.seconds = number;
    if (!readNumber(fields[7], number)) return false;
    read.blackThinking = number;
    if (!readNumber(fields[8], number)) return false;
    read.whiteThinking = number;
    read.error = fields[9];
    row = read;
    return true;
}

// "B+3.5" in game 4 gives "second", who plays black in even games; "0" gives "".
std::string winnerOf(const std::string& result, int game) {
    const bool firstBlack = game % 2 == 1;
    if (result.rfind("B+", 0) == 0) return firstBlack ? "first" : "second";
    if (result.rfind("W+", 0) == 0) return firstBlack ? "second" : "first";
    return "";
}

void readRows(const std::string& file, std::map<int, ResultRow>& rows) {
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts the header and skipped lines too, so a warning gives the line's place in the
        // file.
        ++number;
        if (line == RESULTS_HEADER) continue;
        ResultRow row;
        if (parseRow(line, row)) rows[row.game] = row;
        else std::cerr << "vorel-match: " << file << ", line " << number << ": not a result row, skipped" << std::endl;
    }
}
