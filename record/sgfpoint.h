#pragma once
// Board points in SGF: two lower-case letters, the column from 'a' at the
// left and the row from 'a' at the top. GTP vertices count rows from the
// bottom and skip 'I'; SGF letters skip nothing.

#include <string>

#include "gametypes/vertex.h"

// The two letters of a point of a board of 'size' lines (v inside it).
std::string sgfPoint(const Vertex& v, unsigned char size);

// Reads two letters that name a point of the board; false, with 'v'
// untouched, for anything else.
bool parseSgfPoint(const std::string& text, unsigned char size, Vertex& v);
