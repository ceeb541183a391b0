// SGF points, the record writer and the main-line reader.

#include <gtest/gtest.h>

#include "enginetesting.h"
#include "gametypes/board.h"
#include "record/sgfpoint.h"
#include "game/sgfreader.h"
#include "game/sgfrecord.h"

namespace {

// Turns GTP text such as "C7" into a vertex. A misspelt point is reported with its text, but the
// test runs on with whatever the parse left in v.
Vertex at(const char* text) {
    Vertex v;
    EXPECT_TRUE(parseVertex(text, v)) << text;
    return v;
}

// The letter of the board's last line, counting 'a' as the first: size 5 gives 'e', size 19 gives
// 's'.
std::string last(unsigned char size) { return std::string(1, static_cast<char>('a' + size - 1)); }

// A Vertex counts rows from the bottom, an SGF point from the top, with the column letter first.
// On 9 lines Vertex(0, 0) is therefore "ai" and Vertex(8, 0) is "aa". Corners show a mirrored or
// swapped axis that a point in the middle would hide.
TEST(SgfPoint, EveryCornerOfEverySizeCountsRowsFromTheTop) {
    // The counter is an unsigned char, so MAXBOARDSIZE has to stay below 255 or the loop would
    // wrap round and never end.
    for (unsigned char size = 5; size <= MAXBOARDSIZE; ++size) {
        // The cast makes the trace print a number; an unsigned char would print as a character.
        SCOPED_TRACE(int(size));
        const unsigned char far = size - 1;
        const struct {
            Vertex v;
            std::string letters;
        } corners[] = {
            {Vertex(0, 0), "a" + last(size)},           // A1, lower left
            {Vertex(far, 0), "aa"},                      // upper left
            {Vertex(far, far), last(size) + "a"},        // upper right
            {Vertex(0, far), last(size) + last(size)},  // lower right
        };
        for (const auto& corner : corners) {
            EXPECT_EQ(sgfPoint(corner.v, size), corner.letters) << toString(corner.v);
            Vertex back;
            // The assertion ends the test here because back means nothing after a failed parse.
            ASSERT_TRUE(parseSgfPoint(corner.letters, size, back));
            EXPECT_EQ(back, corner.v) << corner.letters;
        }
        // One letter beyond the board, either way, is no point of it.
        const std::string beyond(1, static_cast<char>('a' + size));
        // On 9 lines beyond is "j", so "ja" is off by its column and "aj" by its row. Then come
        // text too short, too long and in upper case, and the backquote, which stands just before
        // 'a' in ASCII and would give -1 if only the upper bound were checked.
        for (const std::string& text : {beyond + "a", "a" + beyond, std::string("a"), std::string("aaa"),
                                        std::string("Aa"), std::string("a`")}) {
            Vertex v;
            EXPECT_FALSE(parseSgfPoint(text, size, v)) << text;
            // A refused point must not leave a usable vertex behind.
            EXPECT_FALSE(v.isValid());
        }
    }
    // 'i' is a column like any other: J in GTP text.
    EXPECT_EQ(sgfPoint(at("J10"), 19), "ij");
}

TEST(SgfRecord, HeaderAndMovesInOrderWithPassesAndEscapedNames) {
    RecordHeader header;
    header.size = 9;
    header.date = "2026-12-21";
    header.black = "Human";
    // The value holds a ']' and ends in one backslash. Unescaped, the first would close the
    // property early and the second would hide the real closing bracket.
    header.white = "engines/odd]name\\";
    header.rules = "Chinese";
    std::vector<Move> moves = {{at("C7"), true}, {Vertex(), false}, {at("J1"), true}};
    EXPECT_EQ(sgfText(header, moves),
              "(;FF[4]GM[1]CA[UTF-8]AP[Vorel:" VOREL_VERSION "]SZ[9]DT[2026-12-21]PB[Human]"
              "PW[engines/odd\\]name\\\\]RU[Chinese]\n;B[cc];W[];B[ii])\n");
    // These fields were empty above and left no property in the text. Once set they follow RU in a
    // fixed order, and the "\n)" at the end of the searched text shows that an empty move list
    // adds no node.
    header.result = "W+R";
    header.addBlack = {at("C3"), at("G7")};
    header.handicap = "2";
    header.komi = "0.5";
    EXPECT_NE(sgfText(header, {}).find("RU[Chinese]RE[W+R]HA[2]KM[0.5]AB[cg][gc]\n)"), std::string::npos);
}

// The clock's properties: TM and OT in the root, each move's time left and,
// in overtime, its periods or stones; a move without a time gets none.
TEST(SgfRecord, TheClockAtEachMove) {
    RecordHeader header;
    header.size = 9;
    header.timeLimit = "60";
    header.overtime = "3x5 byo-yomi";
    // There are four moves but only three times, so the last move tests a list that is shorter
    // than the game.
    const std::vector<Move> moves = {{at("C7"), true}, {Vertex(), false}, {at("J1"), true}, {at("A1"), false}};
    // Seconds are written to at most three decimals and without trailing zeros: 59.0 becomes 59
    // and 3.1239 becomes 3.124. Only the third entry has a count, so only that move gets an OB.
    const std::vector<MoveTime> times = {{57.25, {}}, {59.0, {}}, {3.1239, 2}};
    const std::string text = sgfText(header, moves, times);
    EXPECT_NE(text.find("TM[60]OT[3x5 byo-yomi]\n;B[cc]BL[57.25];W[]WL[59];B[ii]BL[3.124]OB[2];W[ai])"),
              std::string::npos)
        << text;
    const SgfGame read = readSgf(text);
    // The reader keeps one entry for each move, timed or not, so moveTimes and moves can share an
    // index.
    ASSERT_EQ(read.moveTimes.size(), moves.size());
    EXPECT_EQ(read.moveTimes[0].seconds, 57.25);
    EXPECT_EQ(read.moveTimes[1].seconds, 59.0);
    // The rounded value comes back, not the 3.1239 that went in.
    EXPECT_EQ(read.moveTimes[2].seconds, 3.124);
    EXPECT_EQ(read.moveTimes[2].count, 2);
    EXPECT_FALSE(read.moveTimes[3].seconds);
}

TEST(SgfReader, WhatItWritesReadsBack) {
    // Size 21 matters here because letters beyond 's' are then real points.
    for (unsigned char size : {5, 9, 13, 19, 21}) {
        RecordHeader header;
        header.size = size;
        // A bracket in both names makes the round trip depend on the reader undoing the writer's
        // escapes.
        header.black = header.white = "x]y";
        std::vector<Move> moves;
        // Moves 6, 13 and 20 are passes, and black has the even numbers. Moves n and n + size fall
        // on the same point, for example 0 and 9 on 9 lines, so neither writer nor reader may
        // refuse a point for being occupied.
        for (unsigned char n = 0; n < 25; ++n)
            moves.push_back({n % 7 == 6 ? Vertex() : Vertex(n % size, (n * 3) % size), n % 2 == 0});
        SgfGame game = readSgf(sgfText(header, moves));
        EXPECT_EQ(game.size, size);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(game.moves.size(), moves.size());
        for (size_t n = 0; n < moves.size(); ++n) {
            EXPECT_EQ(game.moves[n].vertex, moves[n].vertex) << n;
            EXPECT_EQ(game.moves[n].black, moves[n].black) << n;
        }
        EXPECT_FALSE(game.blackToMove);  // black made the 25th move
    }
}

// A record's text and what reading it must give: the moves of the main line, the colour to play
// after them, and the black stones set up beforehand.
struct GoodCase {
    const char* name;
    const char* text;
    int size;
    std::vector<Move> moves;
    bool blackToMove;
    std::vector<Vertex> addBlack;
};

// Tests below pick entries by position: index 5 for komi and handicap, and the last one for its
// times, so add new cases between those two. The addBlack lists run from the lowest row up, then
// by column, whatever the text's order: AB[aa:bb] on 5 lines covers A4, B4, A5 and B5, and AE[ab]
// takes A4 away. On 21 lines "tt" is column 19 and row 21 - 1 - 19 = 1, while on 19 lines it lies
// one past the edge.
const GoodCase goodCases[] = {
    {"no moves: black starts", "(;FF[4]GM[1]SZ[9])", 9, {}, true, {}},
    {"default size 19, blanks everywhere", " \n( ; B [pd] \r\n ; W[dp]\n)\n", 19,
     {{at("Q16"), true}, {at("D4"), false}}, true, {}},
    {"the main line is the first variation at every fork",
     "(;SZ[9];B[ee](;W[cc](;B[gg])(;B[cg]))(;W[gc]))", 9,
     {{at("E5"), true}, {at("C7"), false}, {at("G3"), true}}, false, {}},
    {"tt is a pass up to 19 lines, an empty value always", "(;SZ[19];B[tt];W[])", 19,
     {{Vertex(), true}, {Vertex(), false}}, true, {}},
    {"tt is a point on 21 lines", "(;SZ[21];B[tt])", 21, {{Vertex(1, 19), true}}, false, {}},
    {"handicap: setup stones and PL", "(;GM[1]SZ[9]HA[2]KM[0.5]AB[gc][cg]PL[W])", 9, {}, false,
     {at("C3"), at("G7")}},
    {"a rectangle of setup stones, AE taking one back", "(;SZ[5]AB[aa:bb]AE[ab])", 5, {}, true,
     {at("B4"), at("A5"), at("B5")}},
    {"old identifiers, text with escapes, a square size given twice",
     "(;GaMe[1]SiZe[7:7]C[a \\] b \\\\];AddBlack[dd];White[ee]Comment[x])", 7, {{at("E3"), false}}, true,
     {at("D4")}},
    {"a further game of the collection counts for nothing", "(;SZ[9];B[aa])(;SZ[25];B[zz])", 9,
     {{at("A9"), true}}, false, {}},
    {"a byte order mark", "\xEF\xBB\xBF(;SZ[9])", 9, {}, true, {}},
    {"setup before the size in the root, a handicap game without PL", "(;AB[cc][gg]HA[2]SZ[9];W[ee])", 9,
     {{at("E5"), false}}, true, {at("G3"), at("C7")}},
    {"the root without its ';'", "(\r\nSZ[9]PB[x]\r\n;B[ee])", 9, {{at("E5"), true}}, false, {}},
    {"a handicap's stones, white to move", "(;SZ[9]HA[2]AB[cc][gg])", 9, {}, false, {at("G3"), at("C7")}},
    {"times of both colours in a node, a sign", "(;SZ[9];B[aa]WL[-1]BL[+12]OB[0])", 9, {{at("A9"), true}}, false, {}},
};

TEST(SgfReader, RecordsItDidNotWrite) {
    for (const GoodCase& c : goodCases) {
        SCOPED_TRACE(c.name);
        SgfGame game;
        // The assignment sits inside the assertion so that a refused record fails under its case
        // name instead of leaving an empty game to be compared.
        ASSERT_NO_THROW(game = readSgf(c.text));
        EXPECT_EQ(game.size, c.size);
        ASSERT_EQ(game.moves.size(), c.moves.size());
        for (size_t n = 0; n < c.moves.size(); ++n) {
            EXPECT_EQ(game.moves[n].vertex, c.moves[n].vertex) << n;
            EXPECT_EQ(game.moves[n].black, c.moves[n].black) << n;
        }
        EXPECT_EQ(game.blackToMove, c.blackToMove);
        // The comparison is order-sensitive, so it also checks the sorting by row and column.
        EXPECT_EQ(game.addBlack, c.addBlack);
    }
    // The mover's time is the move's: white's in black's node is not.
    const SgfGame timed = readSgf(goodCases[std::size(goodCases) - 1].text);
    // The case has one move, black's, with BL[+12], OB[0] and WL[-1]. The leading plus is
    // accepted, and a count of zero is kept as a count.
    ASSERT_EQ(timed.moveTimes.size(), 1u);
    EXPECT_EQ(timed.moveTimes[0].seconds, 12.0);
    EXPECT_EQ(timed.moveTimes[0].count, 0);
    SgfGame handicap = readSgf(goodCases[5].text);
    EXPECT_EQ(handicap.komi, "0.5");
    EXPECT_EQ(handicap.handicap, "2");
    // Fox's komi in hundredths of a stone is given in points.
    EXPECT_EQ(readSgf("(;SZ[9]KM[375])").komi, "7.5");
    // An ordinary komi stays the text it was, trailing zero included. The 375 above is 3.75
    // stones, and twice that is 7.5 points.
    EXPECT_EQ(readSgf("(;SZ[9]KM[6.50])").komi, "6.50");
    // What was odd is told, a line each, for the caller.
    const SgfGame two = readSgf("(;SZ[9];B[aa])(;SZ[9])");
    // A second game is no error: the read succeeds and leaves a warning. The assertion guards the
    // index on the next line.
    ASSERT_EQ(two.warnings.size(), 1u);
    EXPECT_EQ(two.warnings[0], "the file holds 2 games: the first is read");
}

// A Shift_JIS record without its first ';', names ending in the byte of '\\'.
TEST(SgfReader, TheNihonKiinsRecordsOpen) {
    // In Shift_JIS the second byte of a character can equal a backslash. Taken for an escape just
    // before ']', it would hide the bracket and run the name on into the following properties.
    const SgfGame game = readSgfFile(VOREL_SOURCE_DIR "/tests/fixtures/records/nihonkiin.sgf");
    EXPECT_EQ(game.size, 19);
    ASSERT_EQ(game.moves.size(), 4u);
    EXPECT_EQ(game.moves[3].vertex, at("D16"));
    // Neither the encoding nor the absent ';' counts as odd enough for a warning.
    EXPECT_TRUE(game.warnings.empty());
}

// A record as a server writes it: the players' facts in the root after the
// moves' own properties.
TEST(SgfReader, PlayersResultKomiAndDate) {
    const SgfGame game = readSgf(
        "(;GM[1]FF[4]SZ[9]C[Game 1 of the match]PB[Honinbo Shusaku]BR[4d]PW[Gennan Inseki]WR[8d]"
        "DT[1846-09-11]RE[B+2]KM[0];B[ee])");
    // The summary joins players with ranks, result, komi and date in this order, whatever the
    // order in the record. A komi of 0 is still shown because the record states it.
    EXPECT_EQ(game.facts.summary(), "Honinbo Shusaku 4d – Gennan Inseki 8d, B+2, komi 0, 1846-09-11");
    // One unknown player becomes "?", but with both unknown the names are left out altogether, as
    // the next checks show.
    EXPECT_EQ(readSgf("(;PW[Gennan])").facts.players(), "? – Gennan");
    EXPECT_EQ(readSgf("(;RE[W+R]KM[6.5])").facts.summary(), "W+R, komi 6.5");
    EXPECT_EQ(readSgf("(;SZ[9])").facts.summary(), "");
}

// Each message is searched for as a part of the error's text, so a case may give only the telling
// piece. Bytes count from 1: in "(;SZ[9];B[jj])" the B is byte 9, where the faulty property
// starts, while an unclosed value is placed at its opening bracket.
TEST(SgfReader, BadRecordsSayWhatIsWrong) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "the file is empty"},
        {"GNU Go 3.8 game record", "byte 1: not an SGF record"},
        {"(;B[aa](W[bb]))", "byte 9: a game tree that does not begin with a node"},
        {"(;SZ[25])", "a board of 25 lines: the sizes that can be played are 5 to 21"},
        {"(;SZ[4])", "a board of 4 lines"},
        {"(;SZ[19:13])", "a board of 19 by 13 lines: only square boards can be played"},
        {"(;SZ[nine])", "SZ[nine] is no board size"},
        {"(;SZ[9];B[jj])", "byte 9: the point [jj] is off the board of 9 lines"},
        {"(;SZ[9];B[a])", "the point [a] is off the board"},
        {"(;SZ[9]AB[aa:zz])", "the point [zz] is off the board"},
        {"(;GM[2])", "not a game of Go (GM[2])"},
        {"(;B[aa]W[bb])", "two moves in one node"},
        {"(;B[aa];AB[cc])", "stones set up (AB) after the first move"},
        {"(;B[aa];SZ[9])", "the board size (SZ) comes after the first stones"},
        {"(;PL[X])", "PL[X] names no colour"},
        {"(;C)", "the property C has no value"},
        {"(;B[aa]))", "\")\" closes no game tree"},
        {"(;B[aa]{)", "unexpected character '{'"},
        {"(;SZ[9]", "the record ends before its game tree is closed"},
        {"(;C[a\\]", "byte 4: the record ends inside a property value"},
        {"(;B[aa]BL[ten])", "byte 8: BL[ten] is no number of seconds"},
        {"(;B[aa]BL[1.])", "BL[1.] is no number of seconds"},
        {"(;B[aa]BL[-])", "BL[-] is no number of seconds"},
        {"(;B[aa]BL[12345678901])", "BL[12345678901] is no number of seconds"},
        {"(;W[aa]OW[2.5])", "OW[2.5] is no count"},
    };
    for (const auto& c : cases) {
        // Reading on past readSgf means the record was accepted, which is recorded without
        // stopping the other cases. Only SgfError is caught, so an exception of another type fails
        // the test.
        try {
            readSgf(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SgfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

// The outer tree closes with the very last byte, so each shorter prefix is incomplete, the empty
// one included. Cuts inside the second variation catch a reader that stops once it has the main
// line.
TEST(SgfReader, ARecordCutAtAnyByteIsRefused) {
    const std::string record = "(;FF[4]GM[1]SZ[9]PB[a\\]b];B[cc](;W[gg];B[])(;W[cg]))";
    // The full record must be readable, or the refusals below would prove nothing about the cuts.
    ASSERT_NO_THROW(readSgf(record));
    for (size_t length = 0; length < record.size(); ++length)
        EXPECT_THROW(readSgf(record.substr(0, length)), SgfError) << record.substr(0, length);
}

TEST(SgfReader, FilesThatCannotBeRead) {
    TempDir dir;
    // A directory is refused with the same error type as a missing file.
    EXPECT_THROW(readSgfFile(dir.path), SgfError);
    EXPECT_THROW(readSgfFile(dir.path + "/missing.sgf"), SgfError);
    // The text is a well-formed record six bytes over MAX_SGF_SIZE, so its size is the only ground
    // for refusing it.
    writeFile(dir.path + "/big.sgf", "(;C[" + std::string(MAX_SGF_SIZE, 'x') + "])");
    EXPECT_THROW(readSgfFile(dir.path + "/big.sgf"), SgfError);
    // A small file in the same directory does open, which shows that the refusals above came from
    // the files and not from the place.
    writeFile(dir.path + "/game.sgf", "(;SZ[9];B[ee])");
    EXPECT_EQ(readSgfFile(dir.path + "/game.sgf").moves.size(), 1u);
}

}  // namespace
