// The loader of the graphics data file: the theme format's reader makes the
// model of every section but the special sizes, from which the layers make
// their pictures; a special size is read when it is selected.
#include "board/datafile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/themepictures.h"
#include "core/check.h"
#include "gfx/image.h"

namespace {

// In one read where the stream can tell its length (files and strings).
std::vector<std::uint8_t> readAll(std::istream& in) {
    const std::streampos start = in.tellg();
    if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
        const std::streamoff length = in.tellg() - start;
        in.seekg(start);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(length, 0)));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
    in.clear();
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Datafile::Datafile(const std::string& file, const std::string& origin) : updateRect(Rect::empty), fileName(file) {
    std::ifstream in(fileName, std::ios::binary);
    // A directory opens; only its first read would fail.
    std::error_code notDirectory;
    const int error = !in ? errno : std::filesystem::is_directory(fileName, notDirectory) ? EISDIR : 0;
    if (error != 0)
        vorel::fatal("cannot open the theme file \"" + fileName + "\"" + (origin.empty() ? "" : " (" + origin + ")") +
                     ": " + std::strerror(error));
    load(readAll(in), "timrom.ttf");
}

Datafile::Datafile(std::istream& in, const std::string& fontPath) : updateRect(Rect::empty), source(&in) {
    load(readAll(in), fontPath);
}

Datafile::~Datafile() {
    shown.reset();
    background.reset();
    panel.reset();
    markerSprite.reset();
    boardLines.reset();
    stones.reset();
    view.reset();
}

void Datafile::refuse(const format::ReadError& e) const {
    vorel::fatal((source ? std::string("the theme") : "the theme file \"" + fileName + "\"") + " cannot be used: " +
                 e.what());
}

void Datafile::load(const std::vector<std::uint8_t>& bytes, const std::string& fontPath) {
    format::ReadResult file;
    try {
        file = format::readTheme(bytes, format::SpecialData::Skip);
    } catch (const format::ReadError& e) {
        refuse(e);
    }
    const format::Theme& t = file.theme;
    name = t.name;
    xRes = t.xRes;
    yRes = t.yRes;
    mode = t.mode;
    if (mode == format::Mode::Palette) {
        std::unique_ptr<SDL_Color[]> table(new SDL_Color[256]());
        for (int i = 0; i < format::kPaletteSize; ++i) table[i] = SDL_Color{t.palette[i].r, t.palette[i].g, t.palette[i].b, 0};
        Color::setPalette(table.release());
    } else {
        Color::setTrueColor();
    }

    background.reset(new Background(t.background));
    panel.reset(new Menu(t.panel, fontPath));
    if (!t.markerSprite.empty()) markerSprite = newSprite(t.markerSprite);
    boardLines.reset(new BoardLines(t.board));
    stones.reset(new Stones(t.stones, boardLines.get()));
    ownerBlack = themeColour(t.ownerBlack);
    ownerWhite = themeColour(t.ownerWhite);
    // Only where each size's data lie; they are read when the size is selected.
    special.fill(format::IndexEntry{});
    for (const format::IndexEntry& e : file.index) special[e.size] = e;

    // The screen's own layout, 32 bits with no alpha mask, so that copying
    // the dirty rectangle to the screen is a plain copy rather than a
    // per-pixel conversion (five times slower); the view's alpha is never shown.
    view = newPicture(xRes, yRes, Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    updateRect = Rect::empty;
}

std::streamoff Datafile::getSpecialPos(unsigned char size) const {
    return size < special.size() ? static_cast<std::streamoff>(special[size].offset) : 0;
}

void Datafile::readSpecialSize(unsigned char size) {
    VOREL_CHECK(getSpecialPos(size) != 0);
    std::ifstream file;
    if (!source) {
        file.open(fileName, std::ios::binary);
        if (!file.good())
            vorel::fatal("cannot open the graphics data file \"" + fileName + "\" again for board size " +
                         std::to_string(size));
    }
    std::istream& in = source ? *source : file;
    in.clear();  // the load read to the end
    in.seekg(getSpecialPos(size));
    const format::IndexEntry& entry = special[size];
    std::vector<std::uint8_t> data(entry.length);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());  // fewer when the file has changed since
    auto stoneData = std::make_unique<StoneData>(size);
    format::Placed lines;
    try {
        lines = format::readSpecialSize(data.data(), got, entry, mode,
                                        [&](const format::StoneRecord& r) { stoneData->add(r); });
    } catch (const format::ReadError& e) {
        refuse(e);
    }
    boardLines->setBoardSize(lines, size);
    stones->setBoardSize(std::move(stoneData));
}
