// Fuzzes the settings file reader with arbitrary file contents, and the
// repair that follows it: whatever the file held, the settings it leaves
// are ones the game starts with, or it says that none can referee.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/check.h"
#include "game/gamesetup.h"
#include "game/settingsmistakes.h"
#include "settings/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Options options;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    options.load(in);
    // Every getter must give a defined value whatever the file held (summed
    // without sign: player numbers may be any int).
    volatile unsigned sum = 0u + options.getBoardsize() + options.getHandicap() +
                            unsigned(options.getBlackplayer()) + unsigned(options.getWhiteplayer()) +
                            unsigned(options.getController()) + unsigned(options.getRulset());
    for (int n = -1; n <= 4; ++n) sum = sum + unsigned(options.getComputer(n).size());
    sum = sum + unsigned(options.getGraphicsFile().size());
    std::vector<std::string> lines;
    if (repairSettings(options, lines)) {
        VOREL_CHECK(boardsizeMistake(options).empty() && playerMistake(options).empty());
        VOREL_CHECK(analystMistake(options).empty() && timeMistake(options).empty() && setupMistake(options).empty());
    }
    for (const std::string& line : lines) VOREL_CHECK(line.find('\n') == std::string::npos);
    return 0;
}
