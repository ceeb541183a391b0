// The game record tree: records as servers and programs write them, read,
// written and read again; what cannot be read, at which byte; the paths to
// positions and the moves added to a tree.

#include <gtest/gtest.h>

#include "record/sgfinfo.h"
#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfvalue.h"
#include "record/sgfwriter.h"

namespace {

// The macro must expand to a string literal, since it is joined to the next literal at compile
// time. The trailing slash lets the tests append a bare file name.
const std::string FIXTURES = VOREL_SOURCE_DIR "/tests/fixtures/records/";

// A text that does not parse fails the test but does not stop it: the caller still gets a vertex
// and goes on.
Vertex at(const char* text) {
    Vertex v;
    EXPECT_TRUE(parseVertex(text, v)) << text;
    return v;
}

// The node 'n' moves down the main line (0: the root).
SgfNodeId mainLineNode(const SgfTree& tree, size_t n) {
    // The line is walked anew on each call, so the result also fits a tree that has grown since.
    // Past the end the caller gets a default id, which the fixture test catches with isValid()
    // before it reads a property.
    const std::vector<SgfNodeId> line = sgfMainLine(tree);
    return n < line.size() ? line[n] : SgfNodeId();
}

struct Text {
    size_t node;  // on the main line
    const char* id;
    const char* text;  // escapes undone, in UTF-8
};

// The two counts differ by the root and by the side variations. ogs.sgf has 3 and 5: four nodes on
// the main line with the root, and one more beside it.
struct Fixture {
    const char* file;
    int size;
    size_t mainLine;  // nodes after the root
    size_t nodes;     // in the whole tree
    std::vector<Text> texts;
    const char* warning;  // a part of the one warning expected, or null for none
};

// The texts are samples, not the full content of a record. Values stay as the file spells them
// once decoded: a komi of "375" or a pass of "tt" is not interpreted at this level.
const Fixture fixtures[] = {
    {"kgs-cgoban.sgf", 19, 6, 7,
     {{0, "PB", "Shusaku"},
      {0, "C", "Shusaku [5d]: good luck \\o/\nHoninbo [7d]: you too "},
      {2, "C", "Honinbo [7d]: a joseki: the usual"},
      {1, "BL", "1795.3"},
      {5, "B", "tt"}},
     nullptr},
    {"ogs.sgf", 19, 3, 5,
     {{0, "PC", "OGS: game 4242"}, {0, "C", "alice: hello!\nbob: have fun"}, {3, "C", "bob: the 3-3"}}, nullptr},
    {"fox.sgf", 19, 4, 5,
     {{0, "GN", "棋局名称"}, {0, "PB", "黑方棋手"}, {0, "WR", "6段"}, {0, "KM", "375"}, {0, "TT", "30"}}, nullptr},
    {"tygem.sgf", 19, 4, 5, {{0, "GN", "친선 대국"}, {0, "PB", "흑돌"}, {0, "PC", "타이젬"}}, nullptr},
    {"multigo.sgf", 19, 2, 4,
     {{0, "PB", "黑"}, {0, "MULTIGOGM", "1"}, {1, "C", "白棋挂角"}, {2, "C", "黑棋夹击"}}, nullptr},
    {"sabaki.sgf", 9, 3, 5, {{1, "SBKV", "55.3"}, {1, "SBKS", "ee:1.5"}, {3, "LB", "gg:A"}}, nullptr},
    {"katrain.sgf", 19, 2, 3,
     {{0, "KTV", "1.0"},
      {1, "C", "Move 1: B Q16\nScore: B+0.5\nWin rate: B 52.1%\n\nPredicted top move was Q16 (B+0.5).\nPV: BQ16 WD4 BQ3\n"},
      {1, "KT", "eJyrVkrLz1eyUkrKz1eqBQAbBwQ1"},
      {2, "C", "Move 2: W D4 (a soft line break above)"}},
     nullptr},
    {"nihonkiin.sgf", 19, 4, 5, {{0, "EV", "第１期名人戦"}, {0, "PB", "山田表"}, {0, "PW", "佐藤十"}}, nullptr},
    {"ff3.sgf", 19, 6, 7, {{0, "US", "A collector"}, {5, "B", "tt"}, {6, "W", "tt"}}, nullptr},
    {"ff1.sgf", 9, 3, 4, {{0, "PB", "Ancient"}, {0, "C", "An old ] record"}, {3, "C", "one more"}}, nullptr},
    {"utf16le.sgf", 9, 2, 3, {{0, "PB", "Zoë"}, {0, "PW", "李"}, {0, "C", "UTF-16 with a mark"}}, nullptr},
    {"utf16be.sgf", 9, 2, 3, {{0, "PB", "Zoë"}, {0, "PW", "李"}}, nullptr},
    {"big5.sgf", 19, 2, 3, {{0, "PB", "許"}, {0, "PW", "林海峰"}, {0, "C", "臺灣的棋譜"}}, nullptr},
    {"latin1.sgf", 13, 2, 3, {{0, "PB", "José Müller"}, {0, "PW", "Søren Ærø"}, {0, "C", "Très bien, ça va"}}, nullptr},
    {"two-games.sgf", 9, 2, 3, {{0, "PB", "First"}}, "the file holds 2 games: the first is read"},
    {"setup-later.sgf", 9, 4, 5, {{3, "PL", "W"}, {3, "C", "a problem from here"}}, nullptr},
};

TEST(RecordFixtures, ReadWrittenAndReadAgainTheSameTreeInUtf8) {
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        // Declared before the assertion because a variable declared inside ASSERT_NO_THROW would
        // end with the macro's own block.
        SgfRead read;
        ASSERT_NO_THROW(read = readSgfTreeFile(FIXTURES + f.file));
        const SgfTree& tree = read.tree;
        EXPECT_EQ(sgfBoardSize(tree), f.size);
        EXPECT_EQ(sgfMainLine(tree).size(), f.mainLine + 1);
        EXPECT_EQ(tree.size(), f.nodes);
        for (const Text& t : f.texts) {
            const SgfNodeId node = mainLineNode(tree, t.node);
            // An ASSERT leaves the whole test, so a main line that is too short also skips the
            // fixtures after this one.
            ASSERT_TRUE(node.isValid()) << t.node;
            EXPECT_EQ(tree.text(node, t.id), t.text) << t.id << " of node " << t.node;
        }
        // Holds whatever the file itself was written in, Big5 and UTF-16 included: the tree's text
        // is UTF-8 by now and its CA has to agree with that.
        EXPECT_EQ(tree.value(tree.root(), "CA"), "UTF-8");
        if (f.warning) {
            // The count is asserted first because the next line indexes the list.
            ASSERT_EQ(read.warnings.size(), 1u);
            EXPECT_NE(read.warnings[0].find(f.warning), std::string::npos) << read.warnings[0];
        } else {
            // The streamed part is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
        }

        const std::string written = writeSgf(tree);
        SgfRead again;
        ASSERT_NO_THROW(again = readSgfTree(written)) << written;
        EXPECT_TRUE(again.tree == tree) << written;
        // This holds for two-games.sgf too: only the game that was read is written, so the second
        // reading finds a single game.
        EXPECT_TRUE(again.warnings.empty());
        // Writing must reach a fixed point after one round, or a record would change a little each
        // time it is opened and saved.
        EXPECT_EQ(writeSgf(again.tree), written);
    }
}

TEST(RecordFixtures, TheGamesFacts) {
    const SgfTree kgs = readSgfTreeFile(FIXTURES + "kgs-cgoban.sgf").tree;
    EXPECT_EQ(sgfKomi(kgs), 6.5);
    EXPECT_EQ(sgfMainTime(kgs), 1800.0);
    EXPECT_EQ(sgfOvertime(kgs), "5x30 byo-yomi");
    EXPECT_EQ(sgfRootText(kgs, "RE"), "W+Res.");
    // SimpleText: a line break is a space.
    EXPECT_EQ(sgfRootText(kgs, "C"), "Shusaku [5d]: good luck \\o/ Honinbo [7d]: you too ");
    // The last argument picks the colour, true for black. The node carries BL but no time for
    // white, so the same question for white has no answer rather than zero.
    EXPECT_EQ(sgfTimeLeft(kgs, mainLineNode(kgs, 1), true), 1795.3);
    EXPECT_FALSE(sgfTimeLeft(kgs, mainLineNode(kgs, 1), false));
    EXPECT_EQ(sgfComment(kgs, mainLineNode(kgs, 2)), "Honinbo [7d]: a joseki: the usual");

    const SgfTree ogs = readSgfTreeFile(FIXTURES + "ogs.sgf").tree;
    EXPECT_EQ(sgfHandicap(ogs), 2);
    EXPECT_EQ(sgfPeriodsLeft(ogs, mainLineNode(ogs, 1), false), 5);
    // The tree keeps the raw 375 and only sgfKomi turns it into points, here 375 / 50 = 7.5. Code
    // that reads KM directly has to expect such values.
    EXPECT_EQ(readSgfTreeFile(FIXTURES + "fox.sgf").tree.value(SgfNodeId(0), "KM"), "375");
    EXPECT_EQ(sgfKomi(readSgfTreeFile(FIXTURES + "fox.sgf").tree), 7.5);
}

// 325 and 375 come out divided by 50, with the sign kept for -375, while 150 and 150.5 are taken
// as they stand. Text that is no number gives no komi at all; "7,5" is refused as a whole and not
// cut to 7.
TEST(RecordKomi, AsServersWriteIt) {
    const struct {
        const char* km;
        std::optional<double> komi;
    } cases[] = {
        {"6.5", 6.5},   {"7.50", 7.5},   {"0", 0.0},      {"-3", -3.0},     {"375", 7.5},
        {"325", 6.5},   {"150", 150.0},  {"-375", -7.5},  {"150.5", 150.5}, {"", std::nullopt},
        {"six", std::nullopt}, {"7,5", std::nullopt},
    };
    for (const auto& c : cases) {
        SgfTree tree;
        tree.set(tree.root(), "KM", {c.km});
        EXPECT_EQ(sgfKomi(tree), c.komi) << c.km;
    }
}

// Bytes count from 1, and a record that stops early is reported one past its end: "(;SZ[9];B[ee]"
// has 13 bytes, so the message says 14. A fault in a property points at the first letter of its
// name, an unclosed value at its opening bracket. In "(;AB[aa:jj]SZ[9])" the size stands after the
// stones, yet it already bounds them, so points can be checked only once the node's size is known.
TEST(RecordReader, WhatCannotBeReadNamesTheByteOfTheFile) {
    using namespace std::string_literals;
    const struct {
        // A std::string, because the UTF-16 record is full of zero bytes at which a plain C string
        // would end; hence also the explicit length of 28. Its B is the ninth character: 2 bytes
        // of mark and 8 characters of 2 bytes come before it, so it is byte 19. In the Shift-JIS
        // record the second byte of each character is 0x5C, the backslash, so the text must be
        // decoded before escapes are looked for, or the closing bracket would count as escaped.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "the file is empty"},
        {"GNU Go 3.8 game record", "byte 1: not an SGF record"},
        {"  \n ", "byte 5: not an SGF record"},
        {"\xEF\xBB\xBFjunk", "byte 4: not an SGF record"},
        {"(;SZ[9];B[ee]", "byte 14: the record ends before its game tree is closed"},
        {"(", "byte 2: the record ends after \"(\""},
        {"(;SZ[9];B[ee]{)", "byte 14: unexpected character '{'"},
        {"(;SZ[9];B[jj])", "byte 9: the point [jj] is off the board of 9 lines"},
        {"(;AB[aa:jj]SZ[9])", "byte 3: the point [jj] is off the board of 9 lines"},
        {"(;SZ[9];B[ee](;W[cc];B[ja]))", "byte 22: the point [ja] is off the board"},
        {"(;C[abc\\", "byte 4: the record ends inside a property value"},
        {"(;C[abc\\]", "byte 4: the record ends inside a property value"},
        {"(;SZ[9])(;C[x)", "byte 12: the record ends inside a property value"},
        {"()", "byte 2: a game tree that does not begin with a node"},
        {"(;SZ[9]))", "byte 9: \")\" closes no game tree"},
        {"(;SZ[9][9]", "byte 11: the record ends before"},
        {"(;[aa])", "byte 3: unexpected character '['"},
        {"(;B[aa]W[bb])", "byte 8: two moves in one node"},
        {"(;SZ[9]PB[x]SZ[19])", "byte 13: a second board size (SZ)"},
        {"(;B[aa];SZ[9])", "byte 9: the board size (SZ) comes after the first stones"},
        {"(;SZ[9];B[ee];GM[2])", "byte 15: not a game of Go (GM[2])"},
        {"(;W[cc]PL[X])", "byte 8: PL[X] names no colour"},
        {"(;B[aa]OB[x])", "byte 8: OB[x] is no count"},
        // Where the text is decoded, the byte is still the file's.
        {"\xFF\xFE"s + std::string("(\0;\0S\0Z\0[\0009\0]\0;\0B\0[\0j\0j\0]\0)\0", 28), "byte 19: the point [jj]"},
        {"(;CA[SJIS]PB[\x95\x5c\x95\x5c];B[zz])", "byte 20: the point [zz] is off the board of 19 lines"},
        {"(;CA[UTF-8]PB[\xC3\xA9\xC3\xA9];B[zz])", "byte 21: the point [zz]"},
    };
    for (const auto& c : cases) {
        try {
            readSgfTree(c.bytes);
            // Reached only if the reader took the record. An exception of another type than
            // SgfError is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const SgfError& e) {
            // Only a part of the message is compared, so a case may give just its beginning.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.bytes << ": " << e.what();
        }
    }
}

// In these cases the reader goes on and reports at most one warning. Each undecodable byte becomes
// one U+FFFD (EF BF BD in UTF-8): the two bad bytes from byte 16 on give two of them, but a single
// warning that counts both. Words after the last game tree are passed over without one.
TEST(RecordReader, WhatIsOddButReadableIsAWarning) {
    const struct {
        const char* bytes;
        const char* warning;
        const char* pb;  // as read
    } cases[] = {
        {"(;CA[UTF-8]PB[a\xFF\xFE])", "byte 16: 2 bytes that are no UTF-8 text", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"(;PB[Jos\xE9])", "the text is no UTF-8 and the record names no encoding (CA): read as ISO-8859-1",
         "Jos\xC3\xA9"},
        {"(;CA[Klingon]PB[x])", "CA[Klingon] names no encoding known here: read as UTF-8", "x"},
        {"(;CA[EUC-KR]PB[\xC8\xE6\xFF])", "byte 18: 1 byte that is no EUC-KR text", "\xED\x9D\x91\xEF\xBF\xBD"},
        {"(;PB[a])(;PB[b])(;PB[c])", "the file holds 3 games: the first is read", "a"},
        {"(;PB[a])  some words after the record", nullptr, "a"},
    };
    for (const auto& c : cases) {
        SgfRead read;
        ASSERT_NO_THROW(read = readSgfTree(c.bytes)) << c.bytes;
        EXPECT_EQ(read.tree.text(read.tree.root(), "PB"), c.pb) << c.bytes;
        // A null warning means that the record must be read without any.
        if (!c.warning) {
            EXPECT_TRUE(read.warnings.empty()) << c.bytes;
            continue;
        }
        ASSERT_EQ(read.warnings.size(), 1u) << c.bytes;
        EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << read.warnings[0];
    }
}

// A fault of a later variation is found too, and a record cut short at any
// byte is refused rather than half read.
TEST(RecordReader, ACutRecordIsRefusedAtEveryByte) {
    const std::string record = "(;FF[4]CA[UTF-8]GM[1]SZ[9]PB[a\\]b\xC3\xA9];B[cc](;W[gg];B[]AB[aa:bb])(;W[cg]))";
    // The whole record must read first; otherwise the refusals below could come from a fault in
    // the record and not from the cut.
    ASSERT_NO_THROW(readSgfTree(record));
    // Length 0 is the empty file. Every longer cut leaves at least the outermost "(" open, and
    // some fall inside the escape, the two-byte letter or the second variation.
    for (size_t length = 0; length < record.size(); ++length)
        EXPECT_THROW(readSgfTree(record.substr(0, length)), SgfError) << record.substr(0, length);
}

// Deep variations, as a fuzzer or a long review makes them, take no stack.
TEST(RecordReader, VariationsNestedDeeplyReadAndWrite) {
    const size_t depth = 200000;
    std::string text;
    // Each "(" opens a variation with one node, so nesting depth, node count and move number are
    // all the same figure. White plays the same point every time: reading a record does not check
    // that a move is legal.
    for (size_t n = 0; n < depth; ++n) text += n % 2 ? "(;W[aa]" : "(;B[]";
    text += std::string(depth, ')');
    const SgfTree tree = readSgfTree(text).tree;
    EXPECT_EQ(tree.size(), depth);
    EXPECT_EQ(sgfMoveNumber(tree, sgfMainLineEnd(tree)), int(depth));
    // The writer and the comparison have to get through the same depth as the reader.
    EXPECT_TRUE(readSgfTree(writeSgf(tree)).tree == tree);
}

TEST(RecordValue, TextEscapedAndBack) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"plain", "plain"},
        {"a]b", "a\\]b"},
        {"back\\slash", "back\\\\slash"},
        {"end\\", "end\\\\"},
        {"two\nlines", "two\nlines"},
        {"colon: kept", "colon: kept"},
    };
    for (const auto& c : cases) {
        // First the two functions alone, which must undo each other, then the whole way through
        // setText, writer and reader, which would show a value escaped twice or not at all. The
        // text ending in a backslash matters most there: left as it is, it would escape the
        // closing bracket of its value.
        EXPECT_EQ(sgfEscapeValue(c.text), c.value);
        EXPECT_EQ(sgfUnescape(c.value), c.text);
        SgfTree tree;
        tree.setText(tree.root(), "C", c.text);
        EXPECT_EQ(sgfComment(readSgfTree(writeSgf(tree)).tree, SgfNodeId(0)), c.text) << writeSgf(tree);
    }
    // The flag is for one half of a composed value, where a bare colon would be taken as the
    // separator. Without it colons are left alone, as in the table above.
    EXPECT_EQ(sgfEscapeValue("a:b", true), "a\\:b");
    // Soft line breaks of every kind are nothing; an escaped letter is itself.
    EXPECT_EQ(sgfUnescape("a\\\nb\\\r\nc\\\rd\\\n\re\\x"), "abcdex");
    // A carriage return and line feed together make one space, not two.
    EXPECT_EQ(sgfSimpleText("a\nb\r\nc\td"), "a b c d");
}

// The positions of setup-later.sgf: the root, two moves, setup with PL, a move.
TEST(RecordPath, SetupAndMovesInOrderAndTheSideToMove) {
    const SgfTree tree = readSgfTreeFile(FIXTURES + "setup-later.sgf").tree;
    const std::vector<SgfNodeId> line = sgfMainLine(tree);
    ASSERT_EQ(line.size(), 5u);
    // The path ends at the setup node, so the move after it on the main line must not appear among
    // the steps.
    const SgfPath path = sgfPath(tree, line[3]);
    EXPECT_EQ(path.size, 9);
    EXPECT_EQ(path.nodes, std::vector<SgfNodeId>(line.begin(), line.begin() + 4));
    const struct {
        SgfStep::Kind kind;
        const char* vertex;  // "" for a pass
        bool black;
        // An index into the main line, not a node id: all five setup steps come from the same node
        // 3, and each stone is a step of its own.
        size_t node;
    } expected[] = {
        {SgfStep::MOVE, "E5", true, 1},       {SgfStep::MOVE, "C7", false, 2},
        {SgfStep::ADD_BLACK, "G3", true, 3},  {SgfStep::ADD_BLACK, "G7", true, 3},
        {SgfStep::ADD_BLACK, "H7", true, 3},  {SgfStep::ADD_WHITE, "C3", false, 3},
        {SgfStep::ADD_EMPTY, "C7", false, 3},
    };
    // Two moves and five setup points. The sizes must agree before the loop uses one index for
    // both lists.
    ASSERT_EQ(path.steps.size(), std::size(expected));
    for (size_t n = 0; n < path.steps.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(path.steps[n].kind, expected[n].kind);
        EXPECT_EQ(path.steps[n].vertex, at(expected[n].vertex));
        EXPECT_EQ(path.steps[n].black, expected[n].black);
        EXPECT_EQ(path.steps[n].node, line[expected[n].node]);
    }
    // PL says white, though black moved last.
    EXPECT_FALSE(path.blackToMove);
    // A setup node does not count as a move, so nodes 2 and 3 share the number 2.
    const int numbers[] = {0, 1, 2, 2, 3};
    // Turns alternate until PL overrides them: white's C7 at node 2 would leave black to move, and
    // PL at node 3 hands the turn to white, whose move at node 4 gives it back to black.
    const bool blackNext[] = {true, false, true, false, true};
    for (size_t n = 0; n < line.size(); ++n) {
        EXPECT_EQ(sgfMoveNumber(tree, line[n]), numbers[n]) << n;
        EXPECT_EQ(sgfBlackToMove(tree, line[n]), blackNext[n]) << n;
    }
}

// PL decides when it is there, in either case of the letter. Without it, HA gives white the first
// move, while black stones alone do not: the second and fourth records differ only in HA.
TEST(RecordPath, WhoMovesFirst) {
    const struct {
        const char* record;
        bool black;
    } cases[] = {
        {"(;SZ[9])", true},
        {"(;SZ[9]HA[2]AB[cc][gg])", false},  // a handicap game: white moves after the stones
        {"(;SZ[9]HA[2]AB[cc][gg]PL[B])", true},
        {"(;SZ[9]AB[cc][gg])", true},  // a problem, without handicap
        {"(;SZ[9]PL[w])", false},
    };
    for (const auto& c : cases) {
        const SgfTree tree = readSgfTree(c.record).tree;
        // The question is answered by two functions, and both must give the same side for the same
        // node.
        EXPECT_EQ(sgfBlackToMove(tree, tree.root()), c.black) << c.record;
        EXPECT_EQ(sgfPath(tree, tree.root()).blackToMove, c.black) << c.record;
    }
}

TEST(RecordTree, MovesAddedAsVariationsOrFoundWithHandlesThatStay) {
    SgfTree tree = readSgfTreeFile(FIXTURES + "sabaki.sgf").tree;
    const SgfNodeId first = mainLineNode(tree, 1);  // B E5, answered by W C7 and W G7
    ASSERT_EQ(tree.children(first).size(), 2u);
    const SgfNodeId c7 = tree.children(first)[0];
    // Finding and adding a move that is already there both lead to the existing node, so replaying
    // a known move does not create a twin variation.
    EXPECT_EQ(sgfFindMove(tree, first, {at("C7"), false}), c7);
    EXPECT_EQ(sgfAddMove(tree, first, {at("C7"), false}), c7);
    // The colour is part of the match, not only the point.
    EXPECT_FALSE(sgfFindMove(tree, first, {at("C7"), true}).isValid());  // the other colour's
    // Taken after the call that found C7, so the difference below is the D4 node alone.
    const size_t before = tree.size();
    const SgfNodeId d4 = sgfAddMove(tree, first, {at("D4"), false});
    EXPECT_EQ(tree.size(), before + 1);
    EXPECT_EQ(tree.children(first).back(), d4);
    EXPECT_EQ(tree.children(first)[0], c7);  // the main line stays the main line
    // SGF counts rows from the top: on 9 lines D4 is the fourth column, d, and the sixth row down,
    // f.
    EXPECT_EQ(tree.value(d4, "W"), "df");
    // Many more nodes: the handles name the same nodes.
    SgfNodeId last = d4;
    // Passes, since they never run out of room. D4 was white's, so black begins at n = 0 and the
    // colours go on alternating.
    for (int n = 0; n < 1000; ++n) last = sgfAddMove(tree, last, {Vertex(), n % 2 == 0});
    EXPECT_EQ(tree.parent(d4), first);
    EXPECT_EQ(sgfMove(tree, d4)->vertex, at("D4"));
    // E5, D4 and the 1000 passes.
    EXPECT_EQ(sgfMoveNumber(tree, last), 1002);
    // A pass found however it is written.
    const SgfTree ff3 = readSgfTreeFile(FIXTURES + "ff3.sgf").tree;
    const SgfNodeId beforePass = mainLineNode(ff3, 4);
    // The fixture writes this pass as "tt", the older form on boards up to 19 lines; it must match
    // a default Vertex all the same.
    EXPECT_EQ(sgfFindMove(ff3, beforePass, {Vertex(), true}), mainLineNode(ff3, 5));
    // What was added is written and read back in its place.
    const SgfTree again = readSgfTree(writeSgf(tree)).tree;
    EXPECT_TRUE(again == tree);
    // The D4 line is the last variation in the written text, so the node with the highest id is
    // its last pass, and its path holds the same 1002 moves.
    EXPECT_EQ(sgfPath(again, SgfNodeId(again.size() - 1)).steps.size(), 1002u);
}

TEST(RecordTree, SetReplacesInPlaceAndTheWriterSaysUtf8) {
    SgfTree tree;
    tree.set(tree.root(), "GM", {"1"});
    tree.set(tree.root(), "CA", {"Big5"});
    tree.set(tree.root(), "SZ", {"9"});
    tree.set(tree.root(), "AB", {"aa", "bb"});
    tree.setText(tree.root(), "PB", "x]y");
    // A second set keeps the property in the place it first took, so SZ still stands before AB in
    // the text expected below.
    tree.set(tree.root(), "SZ", {"13"});
    tree.remove(tree.root(), "GM");
    const SgfNodeId move = sgfAddMove(tree, tree.root(), {at("A1"), false});
    // The stored Big5 is not written, because the text that leaves the writer is UTF-8. An only
    // child follows its parent without parentheses. A1 becomes "am", as the bottom row of 13 is
    // the thirteenth letter, so the move was turned into letters with the new size and not with
    // the earlier 9.
    EXPECT_EQ(writeSgf(tree), "(;CA[UTF-8]SZ[13]AB[aa][bb]PB[x\\]y]\n;W[am])\n");
    sgfAddMove(tree, tree.root(), {Vertex(), false});
    // Added last, yet written before W[]: the output follows the tree, not the order in which
    // nodes were made. With two children the root now puts each in parentheses on a line of its
    // own.
    sgfAddMove(tree, move, {at("B2"), true});
    EXPECT_EQ(writeSgf(tree), "(;CA[UTF-8]SZ[13]AB[aa][bb]PB[x\\]y]\n(;W[am];B[bl])\n(;W[]))\n");
    // A new tree already has its root, and the encoding is written even when that root holds
    // nothing.
    SgfTree bare;
    EXPECT_EQ(writeSgf(bare), "(;CA[UTF-8]\n)\n");
    // Whatever encodings a root names, and a comment that looks like one,
    // the tree says UTF-8 once, first, and reads back the same.
    const SgfTree named = readSgfTree("(;C[see CA[GB2312\\]]CA[Big5]GM[1]CA[UTF-16])").tree;
    EXPECT_EQ(writeSgf(named), "(;CA[UTF-8]C[see CA[GB2312\\]]GM[1]\n)\n");
    EXPECT_TRUE(readSgfTree(writeSgf(named)).tree == named);
}

}  // namespace
