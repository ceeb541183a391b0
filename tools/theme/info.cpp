#include "info.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "board/datafile.h"
#include "core/check.h"
#include "core/executable.h"
#include "reader.h"
#include "writer.h"

namespace theme {
namespace {

// SDL's video (the dummy driver without a display) and its fonts, for one scope.
struct SdlScope {
    SdlScope() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
    }
    ~SdlScope() {
        TTF_Quit();
        SDL_Quit();
    }
};

// Standard output silenced for one scope: the loader notes each special size there.
struct QuietOutput {
    std::streambuf* previous = std::cout.rdbuf(nullptr);
    ~QuietOutput() { std::cout.rdbuf(previous); }
};

// Loads the bytes with the program's own loader, and every special size the
// way selecting it in a game does. "" when the program takes them, else the
// program's stop message. The panel's font is the one installed beside the
// tool, as beside the program.
std::string programVerdict(const std::vector<std::uint8_t>& bytes) {
    const std::string font = (std::filesystem::path(executablePath()).parent_path() / "timrom.ttf").string();
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    const SdlScope sdl;
    const QuietOutput quiet;
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    try {
        Datafile file(in, font);
        for (int size = 1; size <= MAXBOARDSIZE; ++size)
            if (file.getSpecialPos(static_cast<unsigned char>(size)) != 0)
                file.setBoardSize(static_cast<unsigned char>(size));
    } catch (const vorel::StopError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

int info(const std::string& name, const std::vector<std::uint8_t>& bytes, std::ostream& out, std::ostream& err) {
    ReadResult r;
    try {
        r = readTheme(bytes);
    } catch (const ReadError& e) {
        err << name << ": not a loadable theme file: " << e.what() << "\n";
        return 1;
    }
    const std::string verdict = programVerdict(bytes);
    if (!verdict.empty()) {
        err << name << ": the program refuses it: " << verdict << "\n";
        return 1;
    }
    const Theme& t = r.theme;
    out << name << ": theme \"" << t.name << "\", " << t.xRes << " x " << t.yRes << ", "
        << (t.mode == Mode::Palette ? "palette" : "true colour") << ", " << bytes.size() << " bytes\n";
    out << "  offset   length  section\n";
    for (const SectionInfo& s : r.sections) {
        out << std::setw(8) << s.offset << " " << std::setw(8) << s.length << "  " << s.name;
        if (!s.detail.empty()) out << ": " << s.detail;
        out << "\n";
    }
    out << "  the program loads it, every special size included\n";
    if (r.end < bytes.size()) out << "  " << bytes.size() - r.end << " bytes after the index, which the program does not read\n";

    // The writer's bytes for the same theme tell whether extract and build
    // would give this file back.
    std::vector<std::uint8_t> again;
    try {
        again = writeTheme(t);
    } catch (const ThemeError& e) {
        out << "  not in the form the builder writes: " << e.what() << "\n";
        return 0;
    }
    std::size_t same = 0;
    while (same < again.size() && same < r.end && again[same] == bytes[same]) ++same;
    if (same == again.size() && same == r.end) out << "  in the form the builder writes: extract and build give it back byte for byte\n";
    else out << "  not in the form the builder writes (first difference at byte " << same << "): extract and build give an equivalent file\n";
    return 0;
}

}  // namespace theme
