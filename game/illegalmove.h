#pragma once
// Why the referee refused a move, as far as its board tells: the referee's
// is_legal answers only yes or no. A point that holds a stone is taken; a
// stone that would have no liberty and take nothing is suicide; anything
// else (a ko, a rule of the referee's own) is told as no more than illegal.

#include <string>

#include "gametypes/board.h"
#include "gametypes/vertex.h"

// "Illegal move: the point is taken", "Illegal move: suicide" or "Illegal move".
std::string whyIllegal(const Board& board, const Vertex& v, bool black);
