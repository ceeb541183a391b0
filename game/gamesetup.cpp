/*
 * Turns the komi and handicap options into the values a game starts with, and words the complaint
 * when they are unusable. gameSetup() refuses nothing: a komi it cannot read gives way to the
 * default, so only setupMistake() tells the user.
 */
#include "game/gamesetup.h"

#include <cstdio>

std::string defaultKomi(bool chinese, int handicap) {
    // Any handicap overrides the rule set's komi.
    if (handicap > 0) return "0.5";
    return chinese ? "7.5" : "6.5";
}

std::string komiText(double komi) {
    char text[32];
    // Negative zero equals 0, so it takes the literal; %g turns 7.0 into "7".
    std::snprintf(text, sizeof text, "%g", komi == 0 ? 0.0 : komi);  // no "-0"
    return text;
}

GameSetup gameSetup(const Options& options) {
    GameSetup setup;
    setup.chinese = options.getRulset() == 1;
    // One stone is no handicap: black simply moves first.
    const int stones = options.getHandicap();
    setup.handicap = stones >= GameSetup::MIN_HANDICAP ? stones : 0;
    double komi = 0;
    setup.komiChosen = readKomi(options.getKomi(), komi);
    // Needs the handicap set above, since the default depends on it.
    setup.komi = setup.komiChosen ? komiText(komi) : defaultKomi(setup.chinese, setup.handicap);
    return setup;
}

std::string setupMistake(const Options& options) {
    double komi = 0;
    const std::string& written = options.getKomi();
    // An empty komi is no mistake: it asks for the default.
    if (!written.empty() && !readKomi(written, komi))
        return "the komi \"" + written + "\" is no number of half points from -" + komiText(MAX_KOMI) + " to " +
               komiText(MAX_KOMI) + " such as 6.5 (" + options.origin("komi") + ")";
    const int stones = options.getHandicap();
    if (stones < 0 || stones > GameSetup::MAX_HANDICAP)
        return "the handicap " + std::to_string(stones) + " is outside 0 to " +
               std::to_string(GameSetup::MAX_HANDICAP) + " stones (" + options.origin("handicap") + ")";
    return "";
}
