/*
 * Prints a table of a theme's sections, then writes the parsed theme again in memory and compares
 * the two byte strings. A ReadError ends the run with 1 before anything reaches out. A theme that
 * writeTheme refuses still gives 0, because it did load.
 */
#include "info.h"

#include <iomanip>

#include "model.h"

namespace theme {

int info(const std::string& name, const std::vector<std::uint8_t>& bytes, std::ostream& out, std::ostream& err) {
    ReadResult r;
    try {
        r = readTheme(bytes);
    } catch (const ReadError& e) {
        err << name << ": not a loadable theme file: " << e.what() << "\n";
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
    // The count stops at r.end, so bytes after the index do not spoil a match. Equal prefixes are
    // not enough: if again has 100 bytes, r.end is 120 and those 100 agree, same is 100 and is
    // reported as the first difference.
    std::size_t same = 0;
    while (same < again.size() && same < r.end && again[same] == bytes[same]) ++same;
    if (same == again.size() && same == r.end) out << "  in the form the builder writes: extract and build give it back byte for byte\n";
    else out << "  not in the form the builder writes (first difference at byte " << same << "): extract and build give an equivalent file\n";
    return 0;
}

}  // namespace theme
