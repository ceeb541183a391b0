// Damaged themes, each read by the program's loader and by `vorel-theme
// info`: both refuse it naming the same section and byte, and the program
// stops with that line, never with a failed check, a crash or a hang.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "core/check.h"
#include "info.h"
#include "model.h"
#include "theme_fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The rich theme, whose special size's first record has an overlay too.
Bytes richTheme(bool tc) {
    format::Theme t = theme::richModel(tc);
    t.specialSizes[0].records[0].overlays[1] = theme::picture(4, 4, theme::solid(8), tc);
    return format::writeTheme(t);
}

// What the program's stop says about the bytes, the theme's problem after
// its "cannot be used: " ("" when it loads and every special size too).
std::string programVerdict(const Bytes& bytes) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    std::streambuf* saved = std::cout.rdbuf(nullptr);  // the special-size notes
    std::string verdict;
    try {
        Datafile d(in, theme::labelFont);
        for (int size = 1; size <= MAXBOARDSIZE; ++size)
            if (d.getSpecialPos(static_cast<unsigned char>(size)) != 0) d.setBoardSize(static_cast<unsigned char>(size));
    } catch (const vorel::StopError& e) {
        verdict = e.kind == vorel::StopKind::Check ? std::string("a failed check: ") + e.what() : e.what();
    }
    std::cout.rdbuf(saved);
    const std::string prefix = "the theme cannot be used: ";
    return verdict.rfind(prefix, 0) == 0 ? verdict.substr(prefix.size()) : verdict;
}

std::string infoVerdict(const Bytes& bytes) {
    std::ostringstream out, err;
    if (theme::info("t.vgf", bytes, out, err) == 0) return "";
    const std::string prefix = "t.vgf: not a loadable theme file: ";
    std::string line = err.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

struct Damage {
    std::string what;
    Bytes bytes;
};

std::vector<Damage> damages(bool tc) {
    const Bytes good = richTheme(tc);
    const format::ReadResult r = format::readTheme(good);
    std::vector<Damage> out;
    auto changed = [&](const std::string& what, std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b.at(at) = value;
        out.push_back({what, b});
    };
    auto u16At = [&](const std::string& what, std::size_t at, unsigned value) {
        Bytes b = good;
        b.at(at) = static_cast<std::uint8_t>(value), b.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
        out.push_back({what, b});
    };
    for (const format::SectionInfo& s : r.sections) {
        out.push_back({"cut at the start of " + s.name, Bytes(good.begin(), good.begin() + long(s.offset))});
        if (s.length > 1)
            out.push_back({"cut inside " + s.name, Bytes(good.begin(), good.begin() + long(s.offset + s.length / 2))});
    }
    out.push_back({"cut before the index's end", Bytes(good.begin(), good.end() - 1)});
    // The marker that ends each of these sections.
    for (const char* name : {"background", "button panel", "marker sprite", "reserved fields", "board lines",
                             "ownership colours", "special size 2 stones"}) {
        const format::SectionInfo& s = theme::section(r, name);
        changed(std::string("bad marker behind ") + name, s.offset + s.length - 1, '#');
    }
    const format::SectionInfo& stones = theme::section(r, "stones");
    Bytes sprites;
    format::encodeSprite(format::Picture(3, 3, 0), tc ? format::Mode::TrueColor : format::Mode::Palette, sprites);
    changed("bad marker 'T' in the stones", stones.offset + 4 + 2 * sprites.size(), '#');
    changed("wrong magic", 1, 'x');
    changed("no 0 behind the magic", 5, '!');

    // Wrong counts: the index's length, an overlay mask naming overlays that are not there.
    const format::IndexEntry& entry = r.index.at(0);
    const std::size_t lengthAt = entry.offset - 4;
    changed("index length one more", lengthAt, static_cast<std::uint8_t>(good[lengthAt] + 1));
    changed("index length one less", lengthAt, static_cast<std::uint8_t>(good[lengthAt] - 1));
    const format::SectionInfo& records = theme::section(r, "special size 2 stones");
    Bytes first;
    format::encodeSprite(theme::picture(4, 4, theme::solid(1), tc), tc ? format::Mode::TrueColor : format::Mode::Palette, first);
    changed("overlay mask of every overlay", records.offset + 8 + first.size(), 0xFF);

    // Sizes out of range.
    changed("index entry for size 22", lengthAt - 1, 22);
    u16At("x resolution beyond any screen", 10, 0x4020);
    u16At("tile beyond any screen", theme::section(r, "background").offset, 20000);
    u16At("stone picture beyond any screen", records.offset, 60000);
    if (!tc) changed("palette index 255 as the line colour", theme::section(r, "board lines").offset + 16, 255);
    return out;
}

TEST(DamagedTheme, ProgramAndInfoNameTheSameSectionAndByte) {
    for (bool tc : {false, true}) {
        ASSERT_EQ(programVerdict(richTheme(tc)), "");
        ASSERT_EQ(infoVerdict(richTheme(tc)), "");
        for (const Damage& d : damages(tc)) {
            SCOPED_TRACE(d.what + (tc ? ", true colour" : ", palette"));
            const std::string program = programVerdict(d.bytes), info = infoVerdict(d.bytes);
            EXPECT_NE(info.find(" section, byte "), std::string::npos) << info;
            EXPECT_EQ(program, info);
        }
    }
}

// The program itself: one line naming the file, the section and the byte,
// and exit status 1.
TEST(DamagedThemeDeathTest, TheProgramStopsWithTheLine) {
    const std::string path = testing::TempDir() + "vorel-damaged-theme-" + std::to_string(getpid());
    const Bytes good = richTheme(true);
    theme::writeFile(path, std::string(good.begin(), good.begin() + 800));
    EXPECT_EXIT(Datafile d(path), testing::ExitedWithCode(1),
                "^vorel: the theme file \"" + path + "\" cannot be used: [a-z0-9 ]+ section, byte [0-9]+: .*\n$");
    std::remove(path.c_str());
}

}  // namespace
