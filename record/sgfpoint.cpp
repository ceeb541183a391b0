/*
 * Converts between vertices and SGF letter pairs, turning the rows over because the two count them
 * from opposite edges.
 */
#include "record/sgfpoint.h"

std::string sgfPoint(const Vertex& v, unsigned char size) {
    return {static_cast<char>('a' + v.col()), static_cast<char>('a' + (size - 1 - v.row()))};
}

bool parseSgfPoint(const std::string& text, unsigned char size, Vertex& v) {
    if (text.size() != 2) return false;
    // On 19 lines "dp" gives column 3 and 15 from the top, hence row 3.
    const int col = text[0] - 'a', fromTop = text[1] - 'a';
    if (col < 0 || col >= size || fromTop < 0 || fromTop >= size) return false;
    v = Vertex(static_cast<unsigned char>(size - 1 - fromTop), static_cast<unsigned char>(col));
    return true;
}
