/*
 * Walks a byte range with one cursor, fills the theme as it goes and stops at the first fault by
 * throwing. The functions for the sections run in file order, because the header fixes how many
 * bytes a colour takes and each later section starts where the one before ended. They share the
 * cursor, which also holds the name and start of the current section, for error messages and for
 * the list of sections. The data of the special sizes are first stepped over while the index is
 * read. They are then decoded, if asked for, by a second cursor that is confined to the length in
 * the index and reports offsets in the whole file.
 */
#include "format/themereader.h"

#include <algorithm>

#include "format/picture.h"

namespace format {

// The text of what() is put together here, for example "header section, byte 5: no name", while
// the three parts are kept for callers that show them separately.
ReadError::ReadError(const std::string& sec, std::size_t at, const std::string& what)
    : std::runtime_error(sec + " section, byte " + std::to_string(at) + ": " + what), section(sec), offset(at), problem(what) {}

namespace {

std::string sizeText(const Picture& p) { return std::to_string(p.width) + " x " + std::to_string(p.height); }
std::string placedText(const Placed& p) {
    return sizeText(p.picture) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// A cursor over bytes it does not own, so the buffer must outlive it. The position must never pass
// the limit: the length test subtracts one from the other without a sign, and a position beyond
// the limit would look like a huge remainder. Code that moves the position by hand therefore calls
// need() first or compares with the limit.
class In {
public:
    // 'size' bytes that begin at byte 'base' of the file; sections are
    // recorded in 'out' when given.
    In(const std::uint8_t* b, std::size_t size, std::size_t base, std::vector<SectionInfo>* out)
        : bytes(b), limit(size), base(base), sections(out) {}

    // Sets the name that errors carry from here on, and the start from which end() measures the
    // length.
    void begin(const std::string& name) {
        section = name;
        start = pos;
    }
    // Records the bytes from begin() up to the current position, so it has to be called after the
    // closing marker is read and before anything of the next section.
    void end(const std::string& detail = "") {
        if (sections) sections->push_back({section, base + start, pos - start, detail});
    }
    // 'at' is a position in the bytes; the error names the byte of the file.
    [[noreturn]] void fail(const std::string& what, std::size_t at) const { throw ReadError(section, base + at, what); }
    [[noreturn]] void fail(const std::string& what) const { fail(what, pos); }

    // Compares with what is left rather than adding n to the position, so that a large n cannot
    // wrap round.
    void need(std::size_t n, const char* what) const {
        if (limit - pos < n) missing(n, what);
    }
    // Apart from need, so that need's test stays small enough to inline:
    // pictures call it for every byte.
    [[noreturn]] __attribute__((noinline)) void missing(std::size_t n, const char* what) const {
        fail(std::string(indexBound ? "the data of this size, as long as the index says, end" : "the file ends") +
             " inside " + what + " (" + std::to_string(n - (limit - pos)) + " bytes missing)");
    }
    std::uint8_t u8(const char* what) { need(1, what); return bytes[pos++]; }
    // Low byte first: the bytes 0x20 0x03 give 0x0320, which is 800.
    std::uint16_t u16(const char* what) {
        need(2, what);
        const unsigned v = bytes[pos] | (bytes[pos + 1] << 8);
        pos += 2;
        return static_cast<std::uint16_t>(v);
    }
    // Takes the 16 bits as two's complement, so 0xFFFF becomes -1; positions may lie left of or
    // above the screen's origin.
    std::int16_t s16(const char* what) { return static_cast<std::int16_t>(u16(what)); }
    std::uint32_t u32(const char* what) {
        // The low half is read in a statement of its own, since C++ does not fix which operand of
        // | is evaluated first and the two reads move the cursor.
        const std::uint32_t lo = u16(what);
        return lo | (std::uint32_t(u16(what)) << 16);
    }

    // Depends on the mode being set already. A true-colour value is three bytes with red first,
    // unlike the numbers, which have their low byte first.
    Pixel colour(const char* what) {
        if (mode == Mode::TrueColor) {
            need(3, what);
            const Pixel p = (Pixel(bytes[pos]) << 16) | (Pixel(bytes[pos + 1]) << 8) | bytes[pos + 2];
            pos += 3;
            return p;
        }
        // Kept before the read, so that the error names the byte of the index and not the one
        // behind it.
        const std::size_t at = pos;
        const Pixel p = u8(what);
        if (p >= kPaletteSize) fail(std::string(what) + " uses palette index 255, the transparent key", at);
        return p;
    }

    // A character read the way the program reads markers: white space first.
    std::uint8_t skipped(const char* what) {
        while (pos < limit && isWhiteSpace(bytes[pos])) ++pos;
        return u8(what);
    }
    // Reads the letter that closes a section and so shows that the fields before it took up the
    // expected bytes. White space in front of the letter is accepted, but an error gives the
    // position before that white space, where the section ended.
    void marker(char m) {
        const std::string what = std::string("the marker '") + m + "'";
        const std::size_t at = pos;
        const std::uint8_t c = skipped(what.c_str());
        if (c != m)
            fail("expected " + what + " behind the section, found byte " + std::to_string(c) +
                 " (the section does not have the length its fields announce)", at);
    }

    void size(Picture& p, const char* what) {
        p.width = u16(what);
        p.height = u16(what);
    }
    void at(Placed& p, const char* what) {
        p.x = s16(what);
        p.y = s16(what);
    }

    void tooLarge(const Picture& p, const char* what) const {
        if (!format::screenFits(p.width, p.height))
            fail(std::string(what) + " is " + sizeText(p) + " pixels, larger than the program draws");
    }

    // The width and height must be filled in before the call. Both the size and the bytes left are
    // checked before the pixels are allocated, so a few bytes that announce a huge picture cost no
    // memory.
    void image(Picture& p, const char* what) {
        const std::size_t n = std::size_t(p.width) * p.height;
        tooLarge(p, what);
        need(n * recordSize(), what);
        p.pixels.resize(n);
        for (Pixel& px : p.pixels) px = colour(what);
    }

    // Decodes the runs with the program's own rule.
    void sprite(Picture& p, const char* what) {
        // Widened before multiplying, because two 16-bit sides multiplied as int could overflow,
        // and the product is formed before the size is checked. The test on the bytes left below
        // works like this: with 10 bytes left, 2805 pixels may pass and 2806 may not, as 2806 /
        // 255 is 11, more than the 10 there are, so need() throws.
        const std::size_t w = p.width, h = p.height, n = w * h;
        tooLarge(p, what);
        // Each byte left moves the position on by at most 255 pixels.
        if (n > 255 * (limit - pos) + 255) need(n / 255, what);
        // Filled as decoded, each pixel written once: the skipped ones
        // transparent up to the next colour, the rest at the end.
        std::vector<Pixel>& px = p.pixels;
        // The lambda below takes the vector's length as the position reached so far, so it has to
        // start at 0.
        px.clear();
        px.reserve(n);
        // u8() throws at the end of the input instead of giving a negative number, so a sprite
        // that is cut short is refused here and not filled up with transparent pixels.
        format::decodeSprite(
            w, h, [&] { return int(u8(what)); },
            [&](std::size_t at) {
                // Read before the index is tested: a colour past the last pixel is dropped, but
                // its bytes must still be consumed or the next field would start too early.
                const Pixel c = colour(what);
                if (at < n) {
                    // Positions only rise, so this never shortens the vector. With a skip of 3 and
                    // a count of 2, the first colour finds at = 3, adds three clear pixels and
                    // becomes the fourth; the second finds at = 4 and adds none.
                    px.resize(at, kClear);
                    px.push_back(c);
                }
                return true;
            });
        px.resize(n, kClear);
    }

    std::size_t recordSize() const { return mode == Mode::TrueColor ? 3 : 1; }

    const std::uint8_t* bytes;
    std::size_t limit;  // reads stop here
    std::size_t base;
    std::vector<SectionInfo>* sections;
    bool indexBound = false;  // the limit is the length the index gives, not the end of the file
    std::size_t pos = 0;
    std::size_t start = 0;
    std::string section;
    // Stays at this value until readHeader or readSpecialSize sets it, which must happen before
    // the first colour is read.
    Mode mode = Mode::TrueColor;
};

void readHeader(In& in, Theme& t) {
    in.begin("header");
    static const char magic[] = "Vorel";
    for (int i = 0; i < 5; ++i)
        if (in.u8("the magic \"Vorel\"") != std::uint8_t(magic[i])) in.fail("not a theme file: it does not begin with \"Vorel\"", i);
    if (in.u8("the byte behind the magic") != 0) in.fail("not a theme file: no 0 byte behind \"Vorel\"", 5);
    while (in.pos < in.limit && isWhiteSpace(in.bytes[in.pos])) ++in.pos;
    // The name runs from here to the next white-space byte. If the file ends first, the name takes
    // all that is left and reading the x resolution then fails.
    const std::size_t nameAt = in.pos;
    while (in.pos < in.limit && !isWhiteSpace(in.bytes[in.pos])) ++in.pos;
    if (in.pos == nameAt) in.fail("no name", nameAt);
    t.name.assign(in.bytes + nameAt, in.bytes + in.pos);
    // The white-space byte that ended the name has not been skipped, because it is also the low
    // byte of this number: the space, 32, behind a name and a following 3 make 3 * 256 + 32 = 800.
    t.xRes = in.u16("the x resolution");
    t.yRes = in.u16("the y resolution");
    if (!format::screenFits(t.xRes, t.yRes))
        in.fail("a screen of " + std::to_string(t.xRes) + " x " + std::to_string(t.yRes) +
                    " pixels is larger than the program draws", in.pos - 4);
    // Any value but 0 means true colour.
    t.mode = in.u8("the colour mode") == 0 ? Mode::Palette : Mode::TrueColor;
    in.end("name \"" + t.name + "\", " + std::to_string(t.xRes) + " x " + std::to_string(t.yRes) + ", " +
           (t.mode == Mode::Palette ? "palette" : "true colour"));
    if (t.mode == Mode::Palette) {
        in.begin("palette");
        for (Rgb& c : t.palette) {
            c.r = in.u8("the palette");
            c.g = in.u8("the palette");
            c.b = in.u8("the palette");
        }
        in.end("255 colours");
    }
    // From here on colour() reads one byte or three. The palette above is read byte by byte and
    // does not depend on the mode.
    in.mode = t.mode;
}

void readBackground(In& in, Background& b) {
    in.begin("background");
    in.size(b.tile, "the tile size");
    std::string detail;
    if (b.tile.empty()) {
        b.color = in.colour("the background colour");
        // Turns a size such as 0 x 7 into 0 x 0, so an absent tile has one form in the model.
        b.tile = Picture();
        detail = "colour";
    } else {
        in.image(b.tile, "the background tile");
        detail = "tile " + sizeText(b.tile);
    }
    in.marker('B');
    in.end(detail);
}

// An empty size stands alone in the file: neither a position nor a sprite follows it, and the
// position in the model is left as it was.
void readOptionalPlaced(In& in, Placed& p, const char* what) {
    in.size(p.picture, what);
    if (p.picture.empty()) p.picture = Picture();
    else in.at(p, what), in.sprite(p.picture, what);
}

void readPanel(In& in, Panel& panel) {
    in.begin("button panel");
    if (in.u8("the panel mode") != 0) {
        panel.style = PanelStyle::InBackground;
    } else {
        readOptionalPlaced(in, panel.picture, "the panel picture");
        // Mode 0 covers two styles, told apart by the picture: an empty size means 3D buttons. The
        // style has to be known before the buttons, as it decides whether colours or a pressed
        // picture follow each record.
        panel.style = panel.picture.picture.empty() ? PanelStyle::ThreeD : PanelStyle::Picture;
    }
    int pressed = 0;
    for (Button& b : panel.buttons) {
        b.width = in.u16("a button record");
        b.height = in.u16("a button record");
        b.x = in.s16("a button record");
        b.y = in.s16("a button record");
        if (panel.style == PanelStyle::ThreeD) {
            b.face = in.colour("a button colour");
            b.light = in.colour("a button colour");
            b.shadow = in.colour("a button colour");
            b.text = in.colour("a button colour");
        } else {
            readOptionalPlaced(in, b.pressed, "a pressed picture");
            pressed += !b.pressed.picture.empty();
        }
    }
    // Checked before the jump, which would otherwise carry the position past the limit.
    in.need(16, "the reserved points");
    in.pos += 16;
    in.marker('M');
    // In the order of PanelStyle, whose value is the index; a new style needs its text at the same
    // place.
    const char* styles[] = {"3D buttons", "panel picture", "buttons in the background"};
    std::string detail = styles[int(panel.style)];
    if (panel.style == PanelStyle::Picture) detail += " " + placedText(panel.picture);
    if (panel.style != PanelStyle::ThreeD) detail += ", " + std::to_string(pressed) + " pressed pictures";
    in.end(detail);
}

void readMarkerAndReserved(In& in, Theme& t) {
    in.begin("marker sprite");
    in.size(t.markerSprite, "the marker sprite size");
    if (t.markerSprite.empty()) t.markerSprite = Picture();
    else in.sprite(t.markerSprite, "the marker sprite");
    in.marker('P');
    in.end(t.markerSprite.empty() ? "none" : sizeText(t.markerSprite));

    in.begin("reserved fields");
    in.u32("the reserved numbers");
    in.marker('F');
    // White space before each of the three characters is passed over and does not count as one of
    // them. The values are not kept.
    for (int i = 0; i < 3; ++i) in.skipped("the reserved characters");
    in.marker('S');
    in.end();
}

void readBoard(In& in, BoardLines& b) {
    in.begin("board lines");
    for (Corner& c : b.corners) {
        c.x = in.s16("the corners");
        c.y = in.s16("the corners");
    }
    b.lineColor = in.colour("the line colour");
    in.marker('L');
    std::string detail = "corners";
    for (const Corner& c : b.corners) detail += " (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    in.end(detail);
}

void readStones(In& in, Theme& t) {
    Stones& s = t.stones;
    in.begin("stones");
    // The file gives one size for both stones, so they cannot differ in it.
    Picture size;
    in.size(size, "the stone size");
    std::string detail;
    if (size.empty()) {
        s.blackColor = in.colour("the stone colours");
        s.whiteColor = in.colour("the stone colours");
        detail = "colours";
    } else {
        // Copies only the size, as no pixels are there yet; each sprite() call below fills its own
        // picture.
        s.black = s.white = size;
        in.sprite(s.black, "the black stone picture");
        in.sprite(s.white, "the white stone picture");
        detail = "pictures " + sizeText(size);
    }
    // This letter stands between the stones and the marker. The marker has none of its own, so the
    // section ends directly after its colour or picture.
    in.marker('T');
    in.size(s.marker, "the marker size");
    if (s.marker.empty()) {
        s.marker = Picture();
        s.markerColor = in.colour("the marker colour");
        detail += ", marker colour";
    } else {
        in.sprite(s.marker, "the marker picture");
        detail += ", marker picture " + sizeText(s.marker);
    }
    in.end(detail);

    in.begin("ownership colours");
    t.ownerBlack = in.colour("the ownership colours");
    t.ownerWhite = in.colour("the ownership colours");
    in.marker('C');
    in.end();
}

void readSpecial(In& in, std::uint8_t size, Placed& lines, const RecordSink& record) {
    const std::string prefix = "special size " + std::to_string(size);
    in.begin(prefix + " lines");
    // Size and position are both present here even for an empty picture, unlike in
    // readOptionalPlaced; sprite() then reads nothing.
    in.size(lines.picture, "the lines picture");
    in.at(lines, "the lines picture");
    in.sprite(lines.picture, "the lines picture");
    in.end(placedText(lines));

    in.begin(prefix + " stones");
    // Two records for each point: size 9 gives 2 * 9 * 9 = 162.
    const std::size_t records = 2u * size * size;
    std::size_t overlays = 0;
    for (std::size_t i = 0; i < records; ++i) {
        StoneRecord r;
        in.size(r.stone.picture, "a stone record");
        in.at(r.stone, "a stone record");
        in.sprite(r.stone.picture, "a stone record's picture");
        const unsigned mask = in.u8("a stone record's overlay mask");
        for (int j = 0; j < 8; ++j) {
            // The highest bit belongs to slot 0. A mask of 0xA0 announces slots 0 and 2, whose
            // sprites follow in that order.
            if (!(mask & (0x80u >> j))) continue;
            Picture& overlay = r.overlays[j].emplace();  // sprite() gives it its pixels
            // An overlay has no size in the file and takes the stone's, so the stone's size must
            // be read before it.
            overlay.width = r.stone.picture.width, overlay.height = r.stone.picture.height;
            in.sprite(overlay, "an overlay");
            ++overlays;
            const std::size_t at = in.pos;
            // Compared directly and not through marker(), so white space is not accepted before
            // this letter.
            if (in.u8("an overlay's end byte") != 'M') in.fail("an overlay is not followed by 'M'", at);
        }
        const std::size_t at = in.pos;
        if (in.u8("a stone record's end byte") != 'S') in.fail("a stone record does not end with 'S'", at);
        // The record is made anew in each round, so the receiver may move its contents out.
        record(r);
    }
    if (in.pos != in.limit)
        in.fail("the data of this size end " + std::to_string(in.base + in.pos) + " bytes into the file, but the index says " +
                std::to_string(in.base + in.limit));
    in.end(std::to_string(records) + " stone records, " + std::to_string(overlays) + " overlays");
}

// Each entry is a size byte, a four-byte length and then the data themselves; a size of 0 ends the
// index.
void readIndex(In& in, ReadResult& result, SpecialData special) {
    in.begin("index of special sizes");
    std::size_t entryAt = in.pos;
    std::string sizes;
    while (const std::uint8_t size = in.u8("the index")) {
        if (size > MAXBOARDSIZE)
            in.fail("board size " + std::to_string(size) + " in the index: sizes go up to " + std::to_string(MAXBOARDSIZE), entryAt);
        // Renames the section already begun, whose start is the size byte, so that the entry is
        // listed on its own with its five bytes and without the data.
        in.section = "index entry for size " + std::to_string(size);
        const std::uint32_t length = in.u32("the index");
        in.end("data at byte " + std::to_string(in.base + in.pos) + ", " + std::to_string(length) + " bytes");
        // Must come before the position is moved on by a length taken from the file.
        in.need(length, "the data of a special size");
        result.index.push_back(IndexEntry{size, in.base + in.pos, length});
        in.pos += length;
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
        in.begin("index of special sizes");
        entryAt = in.pos;
    }
    in.end(sizes.empty() ? "no special sizes" : "end of the index; special sizes " + sizes);
    // The whole index first, so that a fault of the index is found before
    // one in the data, as by the program, which reads a size's data when it
    // is selected.
    if (special == SpecialData::Skip) return;
    for (const IndexEntry& entry : result.index) {
        // The reference is used only within this round; adding the next size may move the
        // elements.
        SpecialSize& s = result.theme.specialSizes.emplace_back();
        s.size = entry.size;
        // Passing the entry's own length as the available bytes is right here, since need() has
        // already found them all in the file.
        s.lines = readSpecialSize(in.bytes + (entry.offset - in.base), entry.length, entry, in.mode,
                                  [&](StoneRecord& r) { s.records.push_back(std::move(r)); }, in.sections);
    }
    // The sections of the special sizes were added after the complete index. Sorting by offset
    // puts each size's lines and stones behind its index entry.
    if (in.sections)
        std::stable_sort(in.sections->begin(), in.sections->end(),
                         [](const SectionInfo& a, const SectionInfo& b) { return a.offset < b.offset; });
}

}  // namespace

ReadResult readTheme(const std::uint8_t* bytes, std::size_t size, SpecialData special) {
    ReadResult result;
    In in(bytes, size, 0, &result.sections);
    Theme& t = result.theme;
    readHeader(in, t);
    readBackground(in, t.background);
    readPanel(in, t.panel);
    readMarkerAndReserved(in, t);
    readBoard(in, t.board);
    readStones(in, t);
    readIndex(in, result, special);
    // The position is now just behind the 0 that ends the index; bytes after it are not looked at.
    result.end = in.pos;
    return result;
}

Placed readSpecialSize(const std::uint8_t* data, std::size_t available, const IndexEntry& entry, Mode mode,
                       const RecordSink& record, std::vector<SectionInfo>* sections) {
    // Takes the smaller of the two lengths, so reading goes neither past the buffer nor into the
    // data of the next entry. The entry's offset becomes the base, which makes errors and sections
    // count from the start of the file.
    In in(data, std::min<std::size_t>(available, entry.length), entry.offset, sections);
    // Only chooses the wording when data run out: the length in the index was too short, or the
    // file ended.
    in.indexBound = available >= entry.length;
    in.mode = mode;
    Placed lines;
    readSpecial(in, entry.size, lines, record);
    return lines;
}

}  // namespace format
