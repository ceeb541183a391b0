#pragma once
// A point of the Go board, and its text form in the Go Text Protocol:
// a column letter from 'A' with 'I' skipped, then the row counted from 1.

#include <iosfwd>
#include <string>

class Vertex {
public:
    // The invalid vertex: no point at all, which is how a pass is represented.
    Vertex() = default;
    Vertex(unsigned char row, unsigned char col) : column(col), rowNr(row) {}

    unsigned char row() const { return rowNr; }
    unsigned char col() const { return column; }
    bool isValid() const { return column != NONE && rowNr != NONE; }

    // Neighbours, computed in 8 bits without a bounds test: callers test first.
    Vertex above() const { return Vertex(rowNr - 1, column); }
    Vertex below() const { return Vertex(rowNr + 1, column); }
    Vertex left() const { return Vertex(rowNr, column - 1); }
    Vertex right() const { return Vertex(rowNr, column + 1); }

private:
    static constexpr unsigned char NONE = 255;
    unsigned char column = NONE;
    unsigned char rowNr = NONE;
};

bool operator==(const Vertex& a, const Vertex& b);
inline bool operator!=(const Vertex& a, const Vertex& b) { return !(a == b); }

// The text form, e.g. "D4" for row 3, column 3. Passes are never written.
std::string toString(const Vertex& v);
std::ostream& operator<<(std::ostream& out, const Vertex& v);

// Reads the text form, skipping leading white space whatever the stream's
// flags say, and leaves those flags as they were. Only capital letters are
// understood; nothing is reported for text that is no vertex.
std::istream& operator>>(std::istream& in, Vertex& v);

// Reads text that must be exactly one vertex (an engine's answer): a capital
// column letter other than 'I' and a row number from 1 to 255, nothing but
// surrounding blanks. False, with 'v' untouched, for anything else.
bool parseVertex(const std::string& text, Vertex& v);
