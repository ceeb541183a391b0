/*
 * Checks a Vertex's text form, its validity and its neighbours, and the strict parser
 * parseVertex(). One table serves both printing and reading, so the two directions cannot drift
 * apart unnoticed. Rows and columns count from 0 in the object and rows from 1 in the text.
 */
#include "gametypes/vertex.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct TextCase {
    unsigned char row, col;
    const char* text;
};

// 'I' is skipped: column 7 is H, column 8 is J.
const TextCase textCases[] = {
    {0, 0, "A1"}, {3, 3, "D4"}, {0, 7, "H1"}, {0, 8, "J1"}, {18, 7, "H19"}, {18, 18, "T19"}, {20, 20, "V21"},
};

TEST(Vertex, TextFormBothWays) {
    for (const TextCase& c : textCases) {
        std::ostringstream out;
        out << Vertex(c.row, c.col);
        EXPECT_EQ(out.str(), c.text);

        std::istringstream in(c.text);
        Vertex v;
        in >> v;
        EXPECT_EQ(v, Vertex(c.row, c.col)) << c.text;
    }
}

TEST(Vertex, ReadingSkipsBlanksAndKeepsTheStreamFlags) {
    std::istringstream in(" Q16");
    // With skipws off the stream no longer drops the blank itself, so the operator has to, and
    // must leave the flag off afterwards.
    in.unsetf(std::ios_base::skipws);
    Vertex v;
    in >> v;
    EXPECT_EQ(v.col(), 15);
    EXPECT_EQ(v.row(), 15);
    EXPECT_FALSE(in.flags() & std::ios_base::skipws);
}

TEST(Vertex, ValidityAndNeighbours) {
    EXPECT_FALSE(Vertex().isValid());
    EXPECT_FALSE(Vertex(0, 255).isValid());
    EXPECT_FALSE(Vertex(255, 0).isValid());
    EXPECT_TRUE(Vertex(0, 0).isValid());
    EXPECT_FALSE(Vertex(0, 4).above().isValid());  // computed in 8 bits: row 255
    EXPECT_EQ(Vertex(5, 4).above(), Vertex(4, 4));
    EXPECT_EQ(Vertex(5, 4).below(), Vertex(6, 4));
    EXPECT_EQ(Vertex(5, 4).left(), Vertex(5, 3));
    EXPECT_EQ(Vertex(5, 4).right(), Vertex(5, 5));
}

TEST(Vertex, ParseTakesOnlyAWholeVertex) {
    Vertex v;
    EXPECT_TRUE(parseVertex("D4", v));
    EXPECT_EQ(v, Vertex(3, 3));
    EXPECT_TRUE(parseVertex(" T19 ", v));
    EXPECT_EQ(v, Vertex(18, 18));
    for (const char* text : {"", "resign", "pass", "d4", "I5", "D0", "D", "4", "D4 D5", "D4x", "D1000", "D256"}) {
        // No text in the list means (1, 1), so any write to the target by a failed parse would
        // show.
        Vertex untouched(1, 1);
        EXPECT_FALSE(parseVertex(text, untouched)) << '"' << text << '"';
        EXPECT_EQ(untouched, Vertex(1, 1));
    }
}

}  // namespace
