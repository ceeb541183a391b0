/*
 * Each reader looks up the first value of one property and hands it to a parser, so an absent
 * property reaches the parser as an empty string. The root's facts go through sgfSimpleText first,
 * while a node's clock values are parsed as written.
 */
#include "record/sgfinfo.h"

#include <cmath>

#include "record/sgfvalue.h"

std::optional<double> sgfKomi(const SgfTree& tree) {
    const auto komi = sgfReal(sgfSimpleText(tree.value(tree.root(), "KM")));
    if (!komi) return std::nullopt;
    // No komi is worth more than 150 points (a 21-line board holds 441);
    // a whole number beyond that is Fox's hundredths of a stone.
    if (std::fabs(*komi) > 150 && *komi == std::floor(*komi)) return *komi / 50;
    // A fraction beyond the limit stays as it is: 150.5 is returned unchanged, where 151 becomes
    // 3.02.
    return komi;
}

std::optional<int> sgfHandicap(const SgfTree& tree) { return sgfNumber(sgfSimpleText(tree.value(tree.root(), "HA"))); }

std::string sgfRootText(const SgfTree& tree, const std::string& id) {
    return sgfSimpleText(tree.value(tree.root(), id));
}

std::string sgfComment(const SgfTree& tree, SgfNodeId node) { return tree.text(node, "C"); }

std::optional<double> sgfMainTime(const SgfTree& tree) { return sgfReal(sgfSimpleText(tree.value(tree.root(), "TM"))); }

std::string sgfOvertime(const SgfTree& tree) { return sgfRootText(tree, "OT"); }

// Only this node is asked; no earlier clock value is looked up through its parents.
std::optional<double> sgfTimeLeft(const SgfTree& tree, SgfNodeId node, bool black) {
    return sgfReal(tree.value(node, black ? "BL" : "WL"));
}

std::optional<int> sgfPeriodsLeft(const SgfTree& tree, SgfNodeId node, bool black) {
    return sgfNumber(tree.value(node, black ? "OB" : "OW"));
}
