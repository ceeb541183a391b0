// vorel-theme: builds, inspects and takes apart Vorel's theme files.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "info.h"
#include "manifest.h"
#include "model.h"

namespace {

const char* const USAGE =
    "usage: vorel-theme build MANIFEST -o FILE\n"
    "       vorel-theme info FILE\n"
    "       vorel-theme extract FILE DIR\n";

int usage() {
    std::cerr << USAGE;
    return 2;
}

int help() {
    std::cout << USAGE
              << "Builds a theme file from its manifest, checks one and lists its sections,\n"
                 "or writes its pictures and manifest back into a folder.\n"
                 "  -h, --help  show this help and exit\n";
    return 0;
}

// Binary mode stops newline translation, and the stream buffer iterators take whitespace bytes
// too, which formatted reading would skip.
std::vector<std::uint8_t> load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw theme::ThemeError(path + ": cannot open the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int build(const std::string& manifest, const std::string& file) {
    // Everything is built and checked in memory first: a refused theme leaves no file.
    const std::vector<std::uint8_t> bytes = theme::writeTheme(theme::readManifest(manifest));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing before the test brings out errors that buffered bytes would otherwise meet in the
    // destructor, where nobody sees them. A failed open ends here as well, since writing to a
    // failed stream leaves it failed.
    if (!out.flush()) throw theme::ThemeError(file + ": cannot write the file");
    return 0;
}

int extract(const std::string& file, const std::string& dir) {
    const std::vector<std::uint8_t> bytes = load(file);
    // The temporary result of readTheme lives until the end of this statement, so extractTheme can
    // work on a reference into it.
    theme::extractTheme(theme::readTheme(bytes).theme, dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return help();
    // Each command matches on its exact argument count, so a missing or extra argument falls
    // through to the usage text and exit code 2. Exceptions from a command that did match give 1.
    // The table of info goes to standard output and its load errors to standard error.
    try {
        if (args.size() == 4 && args[0] == "build" && args[2] == "-o") return build(args[1], args[3]);
        if (args.size() == 2 && args[0] == "info") return theme::info(args[1], load(args[1]), std::cout, std::cerr);
        if (args.size() == 3 && args[0] == "extract") return extract(args[1], args[2]);
    } catch (const std::exception& e) {
        std::cerr << "vorel-theme: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
