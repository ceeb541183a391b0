/*
 * Converts points to and from their text form. The stream operator reads without judging what it
 * gets, so parseVertex first vets the whole string and only then lets that operator do the
 * conversion.
 */
#include "gametypes/vertex.h"

#include <istream>
#include <ostream>
#include <sstream>

bool operator==(const Vertex& a, const Vertex& b) {
    return a.col() == b.col() && a.row() == b.row();
}

std::string toString(const Vertex& v) {
    // 'I' is skipped so that it cannot be mistaken for 'J' or '1'.
    char letter = static_cast<char>(v.col() < 8 ? 'A' + v.col() : 'A' + v.col() + 1);
    return letter + std::to_string(v.row() + 1);
}

std::ostream& operator<<(std::ostream& out, const Vertex& v) { return out << toString(v); }

std::istream& operator>>(std::istream& in, Vertex& v) {
    std::ios_base::fmtflags previous = in.flags();
    in.setf(std::ios_base::skipws);
    char c = 'A';
    int n = 0;
    in >> c >> n;
    // Undoes the skipped 'I': 'H' gives 7 and 'J' gives 8, the column that toString writes as 'J'.
    unsigned char col = static_cast<unsigned char>(c > 'H' ? c - 'A' - 1 : c - 'A');
    v = Vertex(static_cast<unsigned char>(n - 1), col);
    in.flags(previous);
    return in;
}

bool parseVertex(const std::string& text, Vertex& v) {
    const char* blanks = " \t";
    size_t letter = text.find_first_not_of(blanks);
    if (letter == std::string::npos || text[letter] < 'A' || text[letter] > 'Z' ||
        text[letter] == 'I')
        return false;
    size_t end = text.find_first_not_of("0123456789", letter + 1);
    if (end == std::string::npos) end = text.size();
    // Only blanks may follow the digits, so "D4 x" is refused.
    if (text.find_first_not_of(blanks, end) != std::string::npos) return false;
    // A row of 1 to 255 fits the 8 bits of a vertex without meaning "no point".
    std::string digits = text.substr(letter + 1, end - letter - 1);
    // The length is tested before std::stoi runs, since a long run of digits would make it throw.
    // "D0" and "D256" fail on the range.
    if (digits.empty() || digits.size() > 3 || std::stoi(digits) < 1 || std::stoi(digits) > 255)
        return false;
    std::istringstream in(text);
    in >> v;
    return true;
}
