// The loader of the graphics data file: the theme format's reader makes the
// model of every section but the special sizes, from which the layers make
// their pictures; a special size is read when it is selected.
#include "board/datafile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A theme file mapped into memory: the reader touches only the pages it
// reads, and the special sizes' data, most of a file, are not read at all
// until a size is selected. Copying the whole file first made the large
// theme's load half as slow again.
class MappedFile {
public:
    // Empty when the file cannot be mapped (an empty file, say).
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) data = static_cast<const std::uint8_t*>(p), size = static_cast<std::size_t>(st.st_size);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data) ::munmap(const_cast<std::uint8_t*>(data), size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

}  // namespace

Datafile::Datafile(const std::string& file, const std::string& origin) : updateRect(Rect::empty), fileName(file) {
    std::ifstream in(fileName, std::ios::binary);
    // A directory opens; only its first read would fail.
    std::error_code notDirectory;
    const int error = !in ? errno : std::filesystem::is_directory(fileName, notDirectory) ? EISDIR : 0;
    if (error != 0)
        vorel::fatal("cannot open the theme file \"" + fileName + "\"" + (origin.empty() ? "" : " (" + origin + ")") +
                     ": " + std::strerror(error));
    const MappedFile mapped(fileName);
    if (mapped.data) {
        load(mapped.data, mapped.size, "timrom.ttf");
    } else {
        const std::vector<std::uint8_t> bytes = readAll(in);
        load(bytes.data(), bytes.size(), "timrom.ttf");
    }
}

Datafile::Datafile(std::istream& in, const std::string& fontPath) : updateRect(Rect::empty), source(&in) {
    const std::vector<std::uint8_t> bytes = readAll(in);
    load(bytes.data(), bytes.size(), fontPath);
}

Datafile::~Datafile() {
    shown.reset();
    model.reset();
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

void Datafile::load(const std::uint8_t* bytes, std::size_t size, const std::string& fontPath) {
    labelFontPath = fontPath;
    format::ReadResult file;
    try {
        file = format::readTheme(bytes, size, format::SpecialData::Skip);
    } catch (const format::ReadError& e) {
        refuse(e);
    }
    model = std::make_unique<format::Theme>(std::move(file.theme));
    name = model->name;
    mode = model->mode;
    xRes = model->xRes;
    yRes = model->yRes;
    // Only where each size's data lie; they are read when the size is selected.
    special.fill(format::IndexEntry{});
    for (const format::IndexEntry& e : file.index) special[e.size] = e;
    build();
}

void Datafile::build() {
    const format::Theme fittedTheme = fit.identity() ? format::Theme() : fitTheme(*model, fit, xRes, yRes);
    const format::Theme& t = fit.identity() ? *model : fittedTheme;
    if (t.mode == format::Mode::Palette) {
        std::unique_ptr<SDL_Color[]> table(new SDL_Color[256]());
        for (int i = 0; i < format::kPaletteSize; ++i) table[i] = SDL_Color{t.palette[i].r, t.palette[i].g, t.palette[i].b, 0};
        Color::setPalette(table.release());
    } else {
        Color::setTrueColor();
    }

    background.reset(new Background(t.background));
    panel.reset(new Menu(t.panel, labelFontPath, fitted(Menu::LABEL_SIZE)));
    markerSprite.reset();
    if (!t.markerSprite.empty()) markerSprite = newSprite(t.markerSprite);
    boardLines.reset(new BoardLines(t.board));
    stones.reset(new Stones(t.stones, boardLines.get()));
    ownerBlack = themeColour(t.ownerBlack);
    ownerWhite = themeColour(t.ownerWhite);
    view.reset();
    updateRect = Rect::empty;
}

void Datafile::fitTo(unsigned short w, unsigned short h) {
    fit = ThemeFit::of(model->xRes, model->yRes, w, h);
    xRes = w;
    yRes = h;
    build();
    if (boardSize != 0) selectSize(boardSize);
}

Surface& Datafile::picture() {
    // Made at the first drawing, after the window has opened: clearing the
    // 2 MB of a whole screen was most of the theme's load before the map.
    // The screen's own layout, 32 bits with no alpha mask, so that copying
    // the dirty rectangle to the screen is a plain copy rather than a
    // per-pixel conversion (five times slower); the view's alpha is never shown.
    if (!view) view = newPicture(xRes, yRes, Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    return *view;
}

std::streamoff Datafile::getSpecialPos(unsigned char size) const {
    return size < special.size() ? static_cast<std::streamoff>(special[size].offset) : 0;
}

void Datafile::readSpecialSize(unsigned char size) {
    VOREL_CHECK(getSpecialPos(size) != 0);
    const format::IndexEntry& entry = special[size];
    // The size's data: mapped from the file, or read from the stream.
    std::unique_ptr<MappedFile> mapped;
    std::vector<std::uint8_t> read;
    const std::uint8_t* data = nullptr;
    std::size_t got = 0;  // fewer than entry.length when the file has changed since
    if (!source) {
        mapped = std::make_unique<MappedFile>(fileName);
        if (!mapped->data)
            vorel::fatal("cannot open the graphics data file \"" + fileName + "\" again for board size " +
                         std::to_string(size));
        data = mapped->data + std::min(entry.offset, mapped->size);
        got = mapped->size - std::min(entry.offset, mapped->size);
    } else {
        source->clear();  // the load read to the end
        source->seekg(getSpecialPos(size));
        read.resize(entry.length);
        source->read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(read.size()));
        data = read.data();
        got = static_cast<std::size_t>(source->gcount());
    }
    auto stoneData = std::make_unique<StoneData>(size);
    format::Placed lines;
    FittedPictures pictures(fit, mode == format::Mode::Palette ? model->palette.data() : nullptr);
    try {
        lines = format::readSpecialSize(data, got, entry, mode, [&](const format::StoneRecord& r) {
            if (fit.identity()) stoneData->add(r);
            else stoneData->add(pictures.record(r));
        });
    } catch (const format::ReadError& e) {
        refuse(e);
    }
    if (!fit.identity()) lines = pictures.placed(lines, Edges::Blend);
    boardLines->setBoardSize(lines, size);
    stones->setBoardSize(std::move(stoneData));
}
