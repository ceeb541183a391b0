// Fuzzes the command line parser: the input is the arguments, split at zero
// bytes. Whatever they are, the parser gives one answer, a mistake of one
// line, or settings lines of known keys.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/commandline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"vorel"};
    std::string arg;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] != 0) {
            arg += char(data[i]);
            continue;
        }
        args.push_back(arg);
        arg.clear();
    }
    args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The first byte picks a known or an unknown working directory.
    const CommandLine line = parseCommandLine(int(args.size()), argv.data(), size > 0 && data[0] & 1 ? "/w" : "");

    const bool mistake = line.action == CommandLine::Action::Mistake;
    if (mistake == line.mistake.empty() || line.mistake.find('\n') != std::string::npos) std::abort();
    for (const std::string& o : line.overrides) {
        const std::string key = o.substr(0, o.find(' '));
        if (o.find(' ') == std::string::npos ||
            (key != "boardsize" && key != "black" && key != "white" && key != "controller" && key != "computer1" &&
             key != "computer2" && key != "computer3" && key != "graphics" && key != "records"))
            std::abort();
    }
    if (line.action != CommandLine::Action::Play) return 0;
    if (!line.record.empty() && line.record[0] != '/') std::abort();
    if (!line.settingsFile.empty() && line.settingsFile[0] != '/') std::abort();
    return 0;
}
