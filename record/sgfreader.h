#pragma once
// Reads an SGF file into a tree: FF[1] to FF[4], properties of a node in
// any order, old long identifiers ("AddBlack"), a first game tree without
// its ';', the text encodings CA names and UTF-8 or UTF-16 byte order
// marks. The tree's text is UTF-8, and its root says CA[UTF-8], first. The
// whole file must be well formed, later games of a collection included;
// only the first game is taken. What is wrong gives one SgfError line
// naming the byte of the file and the reason; what is odd but readable
// gives warnings.

#include <string>
#include <vector>

#include "record/sgferror.h"
#include "record/sgftree.h"

struct SgfRead {
    SgfTree tree;
    // One line each, for the caller to show: "the file holds 2 games: the
    // first is read", "byte 120: bytes that are no GB2312 text (shown as ?)".
    std::vector<std::string> warnings;
};

SgfRead readSgfTree(const std::string& bytes);
// A file that cannot be read gives an SgfError with the reason.
SgfRead readSgfTreeFile(const std::string& path);
