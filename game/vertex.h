#pragma once
// A board point by row and column, each counted from 0; 255 in either means
// no point (a pass). The text form is GTP's: a column letter without 'I',
// then the row counted from 1.

#include <istream>
#include <ostream>

class Vertex {
public:
    Vertex() : column(255), rowNr(255) {}
    Vertex(unsigned char row, unsigned char col) : column(col), rowNr(row) {}

    unsigned char row() const { return rowNr; }
    unsigned char col() const { return column; }
    bool isValid() const { return column != 255 && rowNr != 255; }

    Vertex above() const { return Vertex(static_cast<unsigned char>(rowNr - 1), column); }
    Vertex below() const { return Vertex(static_cast<unsigned char>(rowNr + 1), column); }
    Vertex left() const  { return Vertex(rowNr, static_cast<unsigned char>(column - 1)); }
    Vertex right() const { return Vertex(rowNr, static_cast<unsigned char>(column + 1)); }

    friend bool operator==(const Vertex& a, const Vertex& b) {
        return a.column == b.column && a.rowNr == b.rowNr;
    }

private:
    unsigned char column;
    unsigned char rowNr;
};

inline std::ostream& operator<<(std::ostream& out, const Vertex& v) {
    const char letter = static_cast<char>(v.col() < 8 ? 'A' + v.col() : 'A' + v.col() + 1);
    return out << letter << v.row() + 1;
}

inline std::istream& operator>>(std::istream& in, Vertex& v) {
    const std::ios_base::fmtflags flags = in.flags();
    in >> std::skipws;
    char c = 0;
    int n = 0;
    in >> c >> n;
    v = Vertex(static_cast<unsigned char>(n - 1), static_cast<unsigned char>(c > 'H' ? c - 'A' - 1 : c - 'A'));
    in.flags(flags);
    return in;
}
