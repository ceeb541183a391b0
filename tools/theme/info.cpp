#include "info.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "app/programdir.h"
#include "board/datafile.h"
#include "core/check.h"
#include "reader.h"
#include "writer.h"

namespace theme {
namespace {

// Loads the bytes with the program's own loader, and every special size the
// way selecting it in a game does. "" when the program takes them, else the
// program's stop message. The loader reads a file and the panel opens
// "timrom.ttf" in the working directory, so this works on a temporary copy in
// the tool's own directory, where the font is installed beside it.
std::string programVerdict(const std::vector<std::uint8_t>& bytes) {
    char previous[PATH_MAX];
    if (!getcwd(previous, sizeof previous)) return "cannot tell the working directory";
    changeToProgramDirectory("vorel-theme");
    char copy[] = "/tmp/vorel-theme-info-XXXXXX";
    const int fd = mkstemp(copy);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        if (fd >= 0) close(fd);
        return "cannot write a temporary copy";
    }
    close(fd);

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    vorel::StopHandler old = vorel::setStopHandler(vorel::throwingStopHandler);
    std::streambuf* out = std::cout.rdbuf(nullptr);  // the note of each special size
    std::string verdict;
    try {
        Datafile file(copy);
        for (int size = 1; size <= MAXBOARDSIZE; ++size)
            if (file.getSpecialPos(static_cast<unsigned char>(size)) != 0)
                file.setBoardSize(static_cast<unsigned char>(size));
    } catch (const vorel::StopError& e) {
        verdict = e.what();
    }
    std::cout.rdbuf(out);
    vorel::setStopHandler(old);
    TTF_Quit();
    SDL_Quit();
    unlink(copy);
    if (chdir(previous) != 0) return "cannot return to the working directory";
    return verdict;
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
