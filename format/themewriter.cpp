/*
 * Turns a theme into the bytes of a theme file, in one pass over a growing buffer. The theme is
 * checked as a whole first, since the functions that emit bytes cut values to their width without
 * a test and leave out what the file has no room for. The sections then go out in the order in
 * which the reader expects them, each closed by its letter where it has one. Transparent and
 * opaque stretches of sprites become runs, and the length of each special size is filled in once
 * its data are written.
 */
#include "format/themewriter.h"

#include <string>

#include "format/picture.h"

namespace format {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends to a buffer owned by the caller. The mode may be changed between calls and affects only
// colours and sprites.
class Out {
public:
    Out(Bytes& b, Mode m) : bytes(b), mode(m) {}
    void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    // Low byte first, as the reader takes it; the comma operator guarantees the order of the two
    // calls.
    void u16(unsigned v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); }
    // The conversion keeps the two's complement bits: -1 becomes 65535 and is written as 0xFF
    // 0xFF.
    void s16(int v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    // u8() keeps the lowest eight bits, so the shifted values need no mask: 0x123456 is written as
    // 0x12, 0x34, 0x56. A palette index goes out as a single byte.
    void colour(Pixel p) {
        if (mode == Mode::Palette) u8(p);
        else u8(p >> 16), u8(p >> 8), u8(p);
    }
    void size(const Picture& p) { u16(p.width), u16(p.height); }
    void at(const Placed& p) { s16(p.x), s16(p.y); }
    void sprite(const Picture& p) { encodeSprite(p, mode, bytes); }
    // Sizes, then position and sprite when the picture is there.
    void optionalPlaced(const Placed& p) {
        size(p.picture);
        if (!p.picture.empty()) at(p), sprite(p.picture);
    }

    Bytes& bytes;
    Mode mode;
};

void fail(const std::string& what) { throw ThemeError(what); }

// The encoder goes by the number of pixels and the reader by width and height, so the two must
// agree or every field behind the picture would be misread.
void checkPicture(const Picture& p, const std::string& what) {
    if (p.pixels.size() != std::size_t(p.width) * p.height) fail(what + ": the pixel count does not match its size");
    if (!format::screenFits(p.width, p.height)) fail(what + ": larger than the program draws");
}

void writeSpecial(Out& out, const SpecialSize& s) {
    // Position and sprite are written without asking whether the picture is empty, because the
    // reader expects the position here in either case; an empty sprite adds no bytes.
    out.size(s.lines.picture), out.at(s.lines), out.sprite(s.lines.picture);
    for (const StoneRecord& r : s.records) {
        out.size(r.stone.picture), out.at(r.stone), out.sprite(r.stone.picture);
        unsigned mask = 0;
        // Slot 0 is the highest bit: overlays in slots 0 and 2 give 0x80 + 0x20 = 0xA0. The loop
        // below writes them in the same order.
        for (int j = 0; j < 8; ++j) if (r.overlays[j]) mask |= 0x80u >> j;
        out.u8(mask);
        for (const auto& o : r.overlays) {
            if (o) out.sprite(*o), out.u8('M');
        }
        out.u8('S');
    }
}

}  // namespace

// Appends runs that decodeSprite turns back into the same pixels. Each round covers one
// transparent stretch and the opaque one behind it, and either may be cut at 255 because its
// length is a single byte.
void encodeSprite(const Picture& picture, Mode mode, Bytes& bytes) {
    Out out(bytes, mode);
    const std::vector<Pixel>& px = picture.pixels;
    const std::size_t n = picture.empty() ? 0 : px.size();
    std::size_t p = 0;
    while (p < n) {
        std::size_t clear = 0;
        while (p + clear < n && px[p + clear] == kClear) ++clear;
        if (clear > 255) {  // a long transparent stretch: full skips with no pixels
            // 600 clear pixels become 255 0, 255 0 and a skip of 90. A stretch of exactly 255 does
            // not come here, as it fits into an ordinary skip.
            out.u8(255), out.u8(0);
            p += 255;
            continue;
        }
        // Written even when it is 0, since every run starts with a skip: 300 opaque pixels are 0
        // 255 with their colours, then 0 45 with the rest.
        out.u8(clear);
        p += clear;
        // A skip that reaches the last pixel ends the picture for the decoder, so a count written
        // here would be taken for the next field.
        if (p == n) break;
        std::size_t count = 0;
        while (count < 255 && p + count < n && px[p + count] != kClear) ++count;
        out.u8(count);
        for (std::size_t i = 0; i < count; ++i) out.colour(px[p + i]);
        p += count;
    }
}

void validate(const Theme& t) {
    if (t.name.empty()) fail("the name must not be empty");
    for (char c : t.name)
        if (isWhiteSpace(static_cast<std::uint8_t>(c))) fail("the name \"" + t.name + "\" must not contain white space");
    // The name has no terminator of its own; this byte ends it. 800 is 3 * 256 + 32 and so
    // supplies a space, while the low byte of 1024 is 0.
    if (!isWhiteSpace(t.xRes & 0xFF))
        fail("x resolution " + std::to_string(t.xRes) + ": its low byte (" + std::to_string(t.xRes & 0xFF) +
             ") must be a white-space byte (9 to 13 or 32), since the program reads the name before it as a word "
             "(800 works, 1024 does not)");
    if (!format::screenFits(t.xRes, t.yRes))
        fail("a screen of " + std::to_string(t.xRes) + " x " + std::to_string(t.yRes) +
             " is larger than the program draws (" + std::to_string(format::kMaxPictureSide) + " a side, " +
             std::to_string(format::kMaxPictureArea) + " pixels in all)");

    checkPicture(t.background.tile, "background tile");
    checkPicture(t.panel.picture.picture, "panel picture");
    // The file has no separate value for this style: mode 0 with an empty picture is read as 3D
    // buttons, so the style would be lost.
    if (t.panel.style == PanelStyle::Picture && t.panel.picture.picture.empty())
        fail("a picture panel needs a panel picture");
    if (t.panel.style != PanelStyle::Picture && !t.panel.picture.picture.empty())
        fail("only a picture panel has a panel picture");
    for (int i = 0; i < kButtons; ++i) {
        const Button& b = t.panel.buttons[i];
        checkPicture(b.pressed.picture, std::string("pressed picture of ") + kButtonLabels[i]);
        if (t.panel.style == PanelStyle::ThreeD && !b.pressed.picture.empty())
            fail(std::string("button ") + kButtonLabels[i] + ": 3D buttons have no pressed pictures");
    }
    checkPicture(t.markerSprite, "marker sprite");
    const Stones& s = t.stones;
    checkPicture(s.black, "black stone picture"), checkPicture(s.white, "white stone picture");
    checkPicture(s.marker, "marker picture");
    // Only the black stone's size is written, and the reader applies it to both.
    if (s.black.empty() != s.white.empty() || (!s.black.empty() && (s.black.width != s.white.width || s.black.height != s.white.height)))
        fail("the black and the white stone must both be pictures of one size, or both colours");

    for (const SpecialSize& sp : t.specialSizes) {
        const std::string what = "special size " + std::to_string(sp.size);
        if (sp.size < kMinSpecialSize || sp.size > MAXBOARDSIZE)
            fail(what + ": board sizes go from " + std::to_string(kMinSpecialSize) + " to " + std::to_string(MAXBOARDSIZE));
        // The number of records is not in the file; the reader works it out from the size, 162 for
        // size 9.
        if (sp.records.size() != 2u * sp.size * sp.size)
            fail(what + ": needs " + std::to_string(2 * sp.size * sp.size) + " stone records");
        checkPicture(sp.lines.picture, what + " lines");
        for (const StoneRecord& r : sp.records) {
            checkPicture(r.stone.picture, what + " stone");
            // An overlay is written without a size and decoded with that of its stone.
            for (const auto& o : r.overlays)
                if (o && (o->width != r.stone.picture.width || o->height != r.stone.picture.height || o->pixels.size() != r.stone.picture.pixels.size()))
                    fail(what + ": an overlay must have the size of its stone picture");
        }
    }

    const bool palette = t.mode == Mode::Palette;
    // Visits only what the file will hold, so an unused field, such as the face colour of a button
    // in a picture panel, may have any value. kClear is tested first because it is above both
    // colour limits and would otherwise be refused in sprites too.
    forEachPixel(t, [&](const Pixel& p, bool inSprite) {
        if (p == kClear) {
            if (!inSprite) fail("a colour or background tile pixel cannot be transparent");
        } else if (palette && p >= kPaletteSize) {
            fail("palette index " + std::to_string(p) + ": index 255 is the transparent key, so opaque colours use 0 to 254");
        } else if (!palette && p > 0xFFFFFF) {
            fail("a true-colour value above 0xFFFFFF");
        }
    });
}

Bytes writeTheme(const Theme& t) {
    // Comes before the first byte, as the code below relies on what it establishes.
    validate(t);
    Bytes bytes;
    Out out(bytes, Mode::TrueColor);  // the header and the palette are in true colour
    // The 0 ends the magic, not the name; the name runs straight into the x resolution.
    out.text("Vorel"), out.u8(0), out.text(t.name);
    out.u16(t.xRes), out.u16(t.yRes);
    out.u8(t.mode == Mode::Palette ? 0 : 1);
    if (t.mode == Mode::Palette)
        for (const Rgb& c : t.palette) out.u8(c.r), out.u8(c.g), out.u8(c.b);
    // Must be set before the first colour below, or a palette file would get three bytes for each.
    out.mode = t.mode;

    out.size(t.background.tile);
    if (t.background.tile.empty()) out.colour(t.background.color);
    else for (Pixel p : t.background.tile.pixels) out.colour(p);
    out.u8('B');

    const Panel& panel = t.panel;
    // 3D and picture panels share the 0. For 3D the picture is known to be empty, so only its size
    // follows, and that tells the reader which of the two it is.
    out.u8(panel.style == PanelStyle::InBackground ? 1 : 0);
    if (panel.style != PanelStyle::InBackground) out.optionalPlaced(panel.picture);
    for (const Button& b : panel.buttons) {
        out.u16(b.width), out.u16(b.height), out.s16(b.x), out.s16(b.y);
        if (panel.style == PanelStyle::ThreeD) out.colour(b.face), out.colour(b.light), out.colour(b.shadow), out.colour(b.text);
        else out.optionalPlaced(b.pressed);
    }
    for (int i = 0; i < 16; ++i) out.u8(0);
    out.u8('M');

    out.size(t.markerSprite);
    if (!t.markerSprite.empty()) out.sprite(t.markerSprite);
    out.u8('P');
    // The reader passes over white space before each of the three characters, so they have to be
    // something else.
    out.u32(0), out.u8('F'), out.text("---"), out.u8('S');

    for (const Corner& c : t.board.corners) out.s16(c.x), out.s16(c.y);
    out.colour(t.board.lineColor);
    out.u8('L');

    const Stones& s = t.stones;
    out.size(s.black);
    if (s.black.empty()) out.colour(s.blackColor), out.colour(s.whiteColor);
    else out.sprite(s.black), out.sprite(s.white);
    out.u8('T');
    out.size(s.marker);
    if (s.marker.empty()) out.colour(s.markerColor);
    else out.sprite(s.marker);
    out.colour(t.ownerBlack), out.colour(t.ownerWhite);
    out.u8('C');

    for (const SpecialSize& sp : t.specialSizes) {
        out.u8(sp.size);
        // Kept as an index and not as a pointer, because the buffer may move while the data are
        // added.
        const std::size_t lengthAt = bytes.size();
        out.u32(0);
        writeSpecial(out, sp);
        // Counts the data alone, without the four bytes of the length field.
        const std::uint64_t length = bytes.size() - lengthAt - 4;
        if (length > 0xFFFFFFFFu) fail("special size " + std::to_string(sp.size) + ": its data exceed 4 GiB");
        // Low byte first, like u32(): a length of 0x0123 overwrites the zeros with 0x23 0x01 0x00
        // 0x00.
        for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    // A size of 0 ends the index, and is needed even when there are no special sizes.
    out.u8(0);
    return bytes;
}

}  // namespace format
