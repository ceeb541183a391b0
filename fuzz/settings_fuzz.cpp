// Fuzzes the settings file reader with arbitrary file contents.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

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
    return 0;
}
