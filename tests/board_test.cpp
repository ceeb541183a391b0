/*
 * Checks that a board starts empty, gives back the colours set on it, empties again, and stops the
 * program on a size, point or colour out of range.
 */
#include "gametypes/board.h"

#include <gtest/gtest.h>

namespace {

TEST(Board, NewBoardIsEmptyAndRemembersColours) {
    Board board(9);
    EXPECT_EQ(board.getSize(), 9);
    for (unsigned char r = 0; r < 9; ++r)
        for (unsigned char c = 0; c < 9; ++c) EXPECT_EQ(board.getVertex(Vertex(r, c)), Board::EMPTY);

    // Opposite corners in different colours: a board that swapped row and column would give them
    // back exchanged.
    board.setVertex(Vertex(0, 8), Board::BLACK);
    board.setVertex(Vertex(8, 0), Board::WHITE);
    EXPECT_EQ(board.getVertex(Vertex(0, 8)), Board::BLACK);
    EXPECT_EQ(board.getVertex(Vertex(8, 0)), Board::WHITE);
    EXPECT_EQ(board.getVertex(Vertex(8, 8)), Board::EMPTY);

    board.clearBoard();
    EXPECT_EQ(board.getVertex(Vertex(0, 8)), Board::EMPTY);
}

TEST(Board, LargestBoardHoldsItsCorners) {
    Board board(MAXBOARDSIZE);
    board.setVertex(Vertex(20, 20), Board::WHITE);
    EXPECT_EQ(board.getVertex(Vertex(20, 20)), Board::WHITE);
}

TEST(BoardDeathTest, BrokenPreconditionsStop) {
    EXPECT_DEATH(Board(22), "check failed: \"sz <= MAXBOARDSIZE\", file board\\.cpp");
    Board board(9);
    EXPECT_DEATH(board.getVertex(Vertex(0, 9)), "\"v\\.col\\(\\) < size\"");
    EXPECT_DEATH(board.setVertex(Vertex(9, 0), Board::BLACK), "\"v\\.row\\(\\) < size\"");
    // 3 is none of the three colours. The pattern is a regular expression, so the condition's
    // parentheses and bars are escaped; plain bars would separate alternatives.
    EXPECT_DEATH(board.setVertex(Vertex(0, 0), static_cast<Board::Colour>(3)),
                 "\"\\(val == EMPTY\\) \\|\\| \\(val == BLACK\\) \\|\\| \\(val == WHITE\\)\"");
}

}  // namespace
