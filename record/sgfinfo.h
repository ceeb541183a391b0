#pragma once
// The game's facts as its root gives them, and a node's comment and
// clock: small readers over the tree, for what the program shows and
// plays on from. Each is empty where the record does not say, or says
// something that is no such fact.

#include <optional>
#include <string>

#include "record/sgftree.h"

// KM in points. Fox writes a whole number of hundredths of a stone
// (KM[375] for 7.5 points): a whole number above 150, which no komi is,
// is read that way, as fiftieths of a point.
std::optional<double> sgfKomi(const SgfTree& tree);
std::optional<int> sgfHandicap(const SgfTree& tree);  // HA

// Text facts of the root, escapes undone: PB, BR, PW, WR, RE, DT, RU, GN,
// EV, PC... any SimpleText property.
std::string sgfRootText(const SgfTree& tree, const std::string& id);

// A node's comment (C), as text with its line breaks.
std::string sgfComment(const SgfTree& tree, SgfNodeId node);

// The clock: TM, the main time in seconds, and OT, how overtime goes.
std::optional<double> sgfMainTime(const SgfTree& tree);
std::string sgfOvertime(const SgfTree& tree);

// A node's time left for a side (BL or WL, seconds) and its periods or
// stones left in overtime (OB or OW).
std::optional<double> sgfTimeLeft(const SgfTree& tree, SgfNodeId node, bool black);
std::optional<int> sgfPeriodsLeft(const SgfTree& tree, SgfNodeId node, bool black);
