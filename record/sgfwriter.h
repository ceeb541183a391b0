#pragma once
// Writes a tree as SGF text: every node, property and variation in its
// order, the values as the tree holds them, the root saying CA[UTF-8] first
// (the tree's text is UTF-8). Reading the text gives the same tree.

#include <string>

#include "record/sgftree.h"

std::string writeSgf(const SgfTree& tree);
