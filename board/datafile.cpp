// The loader of the graphics data file, in file order: header and palette,
// background, panel, marker sprite, reserved fields, board lines, stones,
// ownership colours, the index of special sizes; then the special-size
// reader used when such a size is selected.
#include "board/datafile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "board/filefields.h"
#include "core/check.h"
#include "gfx/image.h"

namespace {

// Every check of the loader reads "false"; its line tells them apart.
void loaderCheck(bool ok, int line) {
    if (!ok) vorel::checkFailed("false", __FILE__, line);
}
#define LOADER_CHECK(cond) loaderCheck((cond), __LINE__)

// A marker character, white space skipped before it.
void expectMarker(std::istream& in, char marker, int line) {
    char c = 0;
    in >> c;
    loaderCheck(in && c == marker, line);
}

}  // namespace

Datafile::Datafile(const std::string& file, const std::string& origin) : updateRect(Rect::empty), fileName(file) {
    std::ifstream in(fileName, std::ios::binary);
    // A directory opens; its first read fails, and the magic check stops.
    std::error_code notDirectory;
    const int error = !in ? errno : std::filesystem::is_directory(fileName, notDirectory) ? EISDIR : 0;
    if (error != 0)
        std::cerr << "vorel: cannot open the theme file \"" << fileName << "\""
                  << (origin.empty() ? "" : " (" + origin + ")") << ": " << std::strerror(error) << std::endl;
    LOADER_CHECK(in.good());
    load(in, "timrom.ttf");
}

Datafile::Datafile(std::istream& in, const std::string& fontPath) : updateRect(Rect::empty), source(&in) {
    LOADER_CHECK(in.good());
    load(in, fontPath);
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

void Datafile::load(std::istream& in, const std::string& fontPath) {
    labelFontPath = fontPath;
    for (const char c : {'V', 'o', 'r', 'e', 'l'}) LOADER_CHECK(in.get() == c);
    LOADER_CHECK(in.get() == 0);
    // The name ends at the first white-space byte, which is also the low
    // byte of the x resolution.
    in >> name;
    xRes = readU16(in);
    yRes = readU16(in);
    const Uint8 mode = readU8(in);

    // The palette's own records are 3 bytes, so read it in true-colour mode.
    Color::setTrueColor();
    if (mode == 0) {
        std::unique_ptr<SDL_Color[]> table(new SDL_Color[256]());
        for (int i = 0; i < 255; ++i) table[i] = Color(in);
        Color::setPalette(table.release());
    }

    background.reset(new Background(in));
    expectMarker(in, 'B', __LINE__);
    panel.reset(new Menu(in, fontPath));
    expectMarker(in, 'M', __LINE__);

    const int w = readU16(in);
    const int h = readU16(in);
    if (w != 0 && h != 0) markerSprite = readSprite(in, w, h);
    expectMarker(in, 'P', __LINE__);

    readU16(in);  // two reserved fields
    readU16(in);
    expectMarker(in, 'F', __LINE__);
    for (int i = 0; i < 3; ++i) {  // three reserved characters
        char reserved = 0;
        in >> reserved;
    }
    expectMarker(in, 'S', __LINE__);

    boardLines.reset(new BoardLines(in));
    expectMarker(in, 'L', __LINE__);
    stones.reset(new Stones(in, boardLines.get()));
    ownerBlack = Color(in);
    ownerWhite = Color(in);
    expectMarker(in, 'C', __LINE__);

    readIndex(in);
    // The screen's own layout, 32 bits with no alpha mask, so that copying
    // the dirty rectangle to the screen is a plain copy rather than a
    // per-pixel conversion (five times slower); the view's alpha is never shown.
    view = newPicture(xRes, yRes, Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    updateRect = Rect::empty;
}

// Entries of size, length and data up to a size of 0. Only the position of
// the data is kept; they are read when their size is selected.
void Datafile::readIndex(std::istream& in) {
    specialPos.fill(0);
    for (;;) {
        const int s = in.get();
        LOADER_CHECK(in.good());  // a file that ends inside the index
        if (s == 0) break;
        LOADER_CHECK(s <= MAXBOARDSIZE);  // no board has that size
        const Uint32 length = readU32(in);
        LOADER_CHECK(in.good());
        specialPos[s] = in.tellg();
        in.ignore(length);
        LOADER_CHECK(in.gcount() == static_cast<std::streamsize>(length));
    }
}

std::streamoff Datafile::getSpecialPos(unsigned char size) const {
    return size < specialPos.size() ? specialPos[size] : 0;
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
    in.clear();  // the load may have read to the end
    in.seekg(getSpecialPos(size));
    boardLines->setBoardSize(in, size);
    stones->setBoardSize(in, size);
}
