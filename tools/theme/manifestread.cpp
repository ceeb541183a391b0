/*
 * Turns a JSON manifest and its PNG pictures into a Theme, or throws a ThemeError naming the place
 * in the manifest. Node pairs a JSON value with its path and checks type and range as values are
 * taken out. Builder fills the Theme first with 24-bit colours, kClear and tagged palette indices.
 * Its last step, encode, replaces them by the file's form, so the colours of an unpinned palette
 * theme are quantized together. Mode and palette are read before any colour or picture, because
 * reading those depends on them.
 */
#include "manifest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "grid.h"
#include "pngio.h"
#include "quantize.h"

namespace theme {

// Slots k and k + 4 share a direction, black first and then white. Builder::special relies on this
// order when it takes k % 4 to drop overlays at the board's edge.
const char* const kOverlayKeys[8] = {"down-black", "right-black", "up-black", "left-black",
                                     "down-white", "right-white", "up-white", "left-white"};

namespace {

using json = nlohmann::json;

// While the manifest is read, a pixel is 0xRRGGBB, kClear, or a palette index
// carrying this tag (integer colours and indexed PNGs of a pinned palette).
constexpr Pixel kIndexTag = 0x01000000;

// A JSON value and the path that names it in messages.
class Node {
public:
    Node(const json& v, std::string p) : value(v), path(std::move(p)) {}

    [[noreturn]] void fail(const std::string& what) const { throw ThemeError(path + ": " + what); }
    bool has(const char* key) const { return value.contains(key); }
    // The test comes first because the const operator of the JSON library must not be given a
    // missing key. A value that is not an object contains no key, so it also ends in this message.
    Node operator[](const char* key) const {
        if (!has(key)) fail(std::string("\"") + key + "\" is missing");
        return Node(value[key], path + "." + key);
    }
    // Does no range check of its own: call array() first and stay below the size it returns.
    Node at(std::size_t i) const { return Node(value[i], path + "[" + std::to_string(i) + "]"); }

    // An object with only these keys: a misspelt key is an error, not a silent default.
    const Node& object(std::initializer_list<const char*> allowed) const {
        if (!value.is_object()) fail("must be an object");
        for (const auto& item : value.items()) {
            bool known = false;
            for (const char* k : allowed) known = known || item.key() == k;
            if (!known) fail("unknown key \"" + item.key() + "\"");
        }
        // Returns the node itself so that calls can be chained. When the node is a temporary, as
        // in root["board"].object(...), the caller has to copy the result, because a reference
        // would dangle after the statement.
        return *this;
    }
    // Both limits are inclusive. The size comes back so that a loop can check the list and get its
    // bound in one call.
    std::size_t array(std::size_t min, std::size_t max) const {
        if (!value.is_array() || value.size() < min || value.size() > max)
            fail(min == max ? "must be a list of " + std::to_string(min) + " items"
                            : "must be a list of " + std::to_string(min) + " to " + std::to_string(max) + " items");
        return value.size();
    }
    long integer(long lo, long hi, const char* field) const {
        if (!value.is_number_integer()) fail("must be a whole number");
        // The parser keeps every number from 0 up unsigned; read as a long, one
        // above the signed range would wrap (18446744073709551615 to -1).
        bool fits;
        if (value.is_number_unsigned()) {
            const std::uint64_t u = value.get<std::uint64_t>();
            // The signs of hi and lo are tested before the casts, since a negative limit would
            // become a huge unsigned number. For a position, lo is -32768 and is skipped, and
            // 40000 fails against 32767.
            fits = hi >= 0 && u <= std::uint64_t(hi) && (lo <= 0 || u >= std::uint64_t(lo));
        } else {
            // Only negative numbers come here from the parser, and they fit the signed type.
            const std::int64_t v = value.get<std::int64_t>();
            fits = v >= lo && v <= hi;
        }
        if (!fits)
            fail(value.dump() + " does not fit " + field + " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        return long(value.get<std::int64_t>());
    }
    std::string string() const {
        if (!value.is_string()) fail("must be a string");
        return value.get<std::string>();
    }
    double number(double lo, double hi) const {
        if (!value.is_number() || value.get<double>() < lo || value.get<double>() > hi)
            fail("must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return value.get<double>();
    }
    // A string or an integer names a colour; any other string a PNG file.
    bool isColour() const { return value.is_number() || (value.is_string() && value.get<std::string>().rfind('#', 0) == 0); }

    // A reference into the parsed document, not a copy, so the JSON root must outlive every Node
    // made from it.
    const json& value;
    std::string path;
};

std::int16_t coordinate(const Node& n) { return std::int16_t(n.integer(-32768, 32767, "a signed 16-bit position")); }
std::uint16_t length(const Node& n) { return std::uint16_t(n.integer(0, 65535, "an unsigned 16-bit size")); }

void position(const Node& n, std::int16_t& x, std::int16_t& y) {
    n.array(2, 2);
    x = coordinate(n.at(0)), y = coordinate(n.at(1));
}

// The checks leave exactly six hex digits, so stoul cannot throw and the result stays below
// kIndexTag. "#1a2b3c" gives 0x1A2B3C.
Pixel hexColour(const Node& n) {
    const std::string s = n.string();
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        n.fail("\"" + s + "\" is not a colour of the form \"#rrggbb\"");
    return static_cast<Pixel>(std::stoul(s.substr(1), nullptr, 16));
}

// Serves one manifest: the pinned palette and the picture cache stay in the object while build()
// runs. Pixels keep their working form until encode().
class Builder {
public:
    explicit Builder(const std::string& manifestPath) : dir(std::filesystem::path(manifestPath).parent_path()) {}

    Theme build(const Node& root) {
        root.object({"name", "resolution", "mode", "palette", "dither", "background", "panel", "marker_sprite",
                     "board", "stones", "ownership", "special_sizes"});
        Theme t;
        t.name = root["name"].string();
        const Node res = root["resolution"];
        res.array(2, 2);
        t.xRes = length(res.at(0)), t.yRes = length(res.at(1));
        const std::string mode = root["mode"].string();
        if (mode != "palette" && mode != "truecolor") root["mode"].fail("must be \"palette\" or \"truecolor\"");
        t.mode = mode == "palette" ? Mode::Palette : Mode::TrueColor;
        // Has to follow the mode, which readPalette checks, and come before the first colour() or
        // picture(), which look at pinned and palette.
        if (root.has("palette")) readPalette(root["palette"], t);
        const float dither = root.has("dither") ? float(root["dither"].number(0, 1)) : 1.0f;

        background(root["background"], t.background);
        panel(root["panel"], t.panel);
        if (root.has("marker_sprite")) t.markerSprite = picture(root["marker_sprite"]);
        const Node board = root["board"].object({"corners", "lines"});
        board["corners"].array(4, 4);
        for (std::size_t i = 0; i < 4; ++i) position(board["corners"].at(i), t.board.corners[i].x, t.board.corners[i].y);
        t.board.lineColor = colour(board["lines"]);
        stones(root["stones"], t.stones);
        const Node owner = root["ownership"].object({"black", "white"});
        t.ownerBlack = colour(owner["black"]), t.ownerWhite = colour(owner["white"]);
        if (root.has("special_sizes")) {
            const Node list = root["special_sizes"];
            for (std::size_t i = 0, n = list.array(0, 255); i < n; ++i) {
                // The board corners must already be in t here, because special() computes stone
                // positions from them.
                t.specialSizes.push_back(special(list.at(i), t.board));
                for (std::size_t k = 0; k < i; ++k)
                    if (t.specialSizes[k].size == t.specialSizes[i].size) list.at(i).fail("this board size is listed twice");
            }
        }
        // Comes last because it walks the pixels and colours stored in t; a field filled after it
        // would keep its working form.
        encode(t, dither);
        return t;
    }

private:
    void readPalette(const Node& n, Theme& t) {
        if (t.mode != Mode::Palette) n.fail("only palette themes have a palette");
        pinned = true;
        // The palette gets its full size at once, so a shorter list leaves Rgb{} in the remaining
        // entries. Indices up to 254 can then be looked up without a further check.
        palette.assign(kPaletteSize, Rgb{});
        for (std::size_t i = 0, count = n.array(1, kPaletteSize); i < count; ++i) {
            const Pixel p = hexColour(n.at(i));
            palette[i] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        }
    }

    // A number becomes a tagged index and a string a plain colour. The tag keeps them apart until
    // encode(): index 5 is 0x01000005, while "#000005" is 0x000005.
    Pixel colour(const Node& n) const {
        if (!n.value.is_number()) return hexColour(n);
        if (!pinned) n.fail("a palette index needs a \"palette\" list in a palette theme");
        // The range includes 255 so that the transparent key gets its own message instead of the
        // general one.
        const long i = n.integer(0, 255, "a palette index");
        if (i == 255) n.fail("palette index 255 is the transparent key; opaque colours use 0 to 254");
        return kIndexTag | Pixel(i);
    }

    // The cache key is the name as the manifest spells it, so a file used for many points is
    // decoded once. The returned reference points into the map, whose entries do not move when
    // others are added. Callers copy the picture into the theme, so encode() leaves the cached one
    // as it was.
    const Picture& picture(const Node& n) {
        const std::string file = n.string();
        auto cached = pictures.find(file);
        if (cached != pictures.end()) return cached->second;
        const PngImage png = readPng((dir / file).string());
        // Checked before the casts to 16 bits below, which would silently cut a larger size down:
        // 65537 would become 1.
        if (png.width > 65535 || png.height > 65535)
            n.fail(file + " is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                   ": sizes above 65535 do not fit the file's 16-bit fields");
        Picture p(std::uint16_t(png.width), std::uint16_t(png.height));
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            const Rgba& c = png.pixels[i];
            // Alpha is reduced to on or off: 127 is transparent, 128 is opaque and loses its alpha
            // value.
            if (c.a < 128) continue;  // stays transparent
            p.pixels[i] = (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b;
            // Exact indices are kept for indexed PNGs under a pinned palette. Other pixels stay
            // 24-bit colours and get their index in encode().
            if (!pinned || !png.indexed) continue;
            const std::uint8_t index = png.indices[i];
            if (index >= kPaletteSize)
                n.fail(file + ": palette index 255 is the transparent key, but an opaque pixel uses it");
            // An index is taken over only if both palettes agree on its colour; otherwise the
            // picture would change its look without notice. Entries that no opaque pixel uses may
            // differ.
            if (!(palette[index] == Rgb{c.r, c.g, c.b}))
                n.fail(file + ": its palette differs from the manifest's at index " + std::to_string(index));
            p.pixels[i] = kIndexTag | index;
        }
        return pictures.emplace(file, std::move(p)).first->second;
    }

    void background(const Node& n, Background& b) {
        if (n.isColour()) {
            b.color = colour(n);
            return;
        }
        b.tile = picture(n);
        for (Pixel p : b.tile.pixels)
            if (p == kClear) n.fail("a background tile cannot have transparent pixels");
    }

    // The style is read before the key check because it decides which keys are allowed. A key of
    // another style is therefore an error rather than being ignored.
    void panel(const Node& n, Panel& p) {
        const std::string style = n["style"].string();
        if (style == "3d") {
            n.object({"style", "buttons", "face", "light", "shadow", "text"});
            p.style = PanelStyle::ThreeD;
        } else if (style == "picture") {
            n.object({"style", "buttons", "picture", "at"});
            p.style = PanelStyle::Picture;
            p.picture.picture = picture(n["picture"]);
            position(n["at"], p.picture.x, p.picture.y);
        } else if (style == "background") {
            n.object({"style", "buttons"});
            p.style = PanelStyle::InBackground;
        } else {
            n["style"].fail("must be \"3d\", \"picture\" or \"background\"");
        }
        const Node buttons = n["buttons"];
        buttons.array(kButtons, kButtons);
        for (std::size_t i = 0; i < kButtons; ++i) button(buttons.at(i), n, i, p.buttons.at(i), p.style == PanelStyle::ThreeD);
    }

    void button(const Node& b, const Node& panel, std::size_t i, Button& out, bool threeD) {
        if (threeD) b.object({"label", "rect", "face", "light", "shadow", "text"});
        else b.object({"label", "rect", "pressed", "pressed_at"});
        // The label is optional and sets nothing. It confirms that the button stands at the right
        // place in the list, whose order alone decides which button is meant.
        if (b.has("label") && b["label"].string() != kButtonLabels[i] && b["label"].string() != kShownLabels[i])
            b["label"].fail(std::string("button ") + std::to_string(i) + " is \"" + kButtonLabels[i] + "\"" +
                            (kButtonLabels[i] == std::string(kShownLabels[i]) ? "" : std::string(" or \"") + kShownLabels[i] + "\""));
        const Node rect = b["rect"];
        rect.array(4, 4);
        out.x = coordinate(rect.at(0)), out.y = coordinate(rect.at(1));
        out.width = length(rect.at(2)), out.height = length(rect.at(3));
        if (threeD) {
            // A button's own colour wins over the panel's. If neither has the key, the panel
            // lookup fails, so the message names the panel and not the button.
            auto pick = [&](const char* key) { return colour(b.has(key) ? b[key] : panel[key]); };
            out.face = pick("face"), out.light = pick("light"), out.shadow = pick("shadow"), out.text = pick("text");
        } else if (b.has("pressed")) {
            // A given "pressed" makes "pressed_at" required. Without it the pressed picture stays
            // as default-constructed.
            out.pressed.picture = picture(b["pressed"]);
            position(b["pressed_at"], out.pressed.x, out.pressed.y);
        }
    }

    void stones(const Node& n, Stones& s) {
        n.object({"black", "white", "marker"});
        const Node black = n["black"], white = n["white"];
        // The marker is not part of this rule: it may be a colour beside picture stones, or the
        // reverse.
        if (black.isColour() != white.isColour()) n.fail("black and white must both be colours or both pictures");
        if (black.isColour()) {
            s.blackColor = colour(black), s.whiteColor = colour(white);
        } else {
            s.black = picture(black), s.white = picture(white);
            if (s.black.width != s.white.width || s.black.height != s.white.height)
                n.fail("the black and the white stone picture must have the same size");
        }
        if (n["marker"].isColour()) s.markerColor = colour(n["marker"]);
        else s.marker = picture(n["marker"]);
    }

    // The stone picture of r must be set before this call, since each overlay is compared with its
    // size. Slots without a key are left as they are.
    void overlays(const Node& n, StoneRecord& r) {
        if (!n.value.is_object()) n.fail("must be an object");
        for (const auto& item : n.value.items()) {
            int slot = -1;
            for (int k = 0; k < 8; ++k) if (item.key() == kOverlayKeys[k]) slot = k;
            if (slot < 0) n.fail("unknown overlay \"" + item.key() + "\"; overlays are up, down, left or right, then -black or -white");
            const Picture& o = picture(n[kOverlayKeys[slot]]);
            if (o.width != r.stone.picture.width || o.height != r.stone.picture.height)
                n[kOverlayKeys[slot]].fail("an overlay must have the size of its stone picture");
            r.overlays[slot] = o;
        }
    }

    SpecialSize special(const Node& n, const BoardLines& board) {
        n.object({"size", "lines", "lines_at", "black", "white", "overlays", "points"});
        SpecialSize s;
        s.size = std::uint8_t(n["size"].integer(kMinSpecialSize, MAXBOARDSIZE, "a board size"));
        s.lines.picture = picture(n["lines"]);
        position(n["lines_at"], s.lines.x, s.lines.y);
        const int size = s.size;
        // Two records for each point, one per colour; size 9 would give 162. The vector given
        // marks the filled ones, so that gaps can be found at the end.
        s.records.resize(2u * size * size);
        std::vector<bool> given(s.records.size());
        // Either key leads here, but the loop asks for both, so "black" alone fails with "white"
        // reported as missing.
        if (n.has("black") || n.has("white")) {
            // One picture per colour, centred on every point.
            const std::vector<GridPoint> grid = gridPoints(board.corners, size);
            for (bool black : {true, false}) {
                const char* colourName = black ? "black" : "white";
                StoneRecord rule;
                rule.stone.picture = picture(n[colourName]);
                if (n.has("overlays") && n["overlays"].object({"black", "white"}).has(colourName))
                    overlays(n["overlays"][colourName], rule);
                for (int row = 0; row < size; ++row)
                    for (int col = 0; col < size; ++col) {
                        StoneRecord& r = s.records[recordIndex(size, row, col, black)];
                        r = rule;
                        // A neighbour off the board counts as empty: its overlays would never show.
                        const bool off[4] = {row == 0, col == size - 1, row == size - 1, col == 0};
                        // The directions in off follow kOverlayKeys: down, right, up, left. At row
                        // 0, column 0 this clears slots 0 and 4 (down) and 3 and 7 (left).
                        for (int k = 0; k < 8; ++k)
                            if (off[k % 4]) r.overlays[k].reset();
                        const GridPoint& g = gridPoint(grid, size, row, col);
                        // Positions are the picture's top left corner, half its size away from the
                        // point. The division rounds down: with g.x at 100 and a width of 31, x is
                        // 85.
                        r.stone.x = std::int16_t(g.x - rule.stone.picture.width / 2);
                        r.stone.y = std::int16_t(g.y - rule.stone.picture.height / 2);
                        given[recordIndex(size, row, col, black)] = true;
                    }
            }
        } else if (n.has("overlays")) {
            n.fail("\"overlays\" go with \"black\" and \"white\"; give a point's own overlays in \"points\"");
        }
        // Runs after the rule above, so single points can replace what it set. With "points"
        // alone, the list has to cover the whole board in both colours.
        if (n.has("points")) {
            const Node points = n["points"];
            for (std::size_t i = 0, count = points.array(0, s.records.size()); i < count; ++i) {
                const Node p = points.at(i).object({"row", "col", "color", "picture", "at", "overlays"});
                const int row = int(p["row"].integer(0, size - 1, "the board"));
                const int col = int(p["col"].integer(0, size - 1, "the board"));
                const std::string c = p["color"].string();
                if (c != "black" && c != "white") p["color"].fail("must be \"black\" or \"white\"");
                StoneRecord& r = s.records[recordIndex(size, row, col, c == "black")];
                // Starting from an empty record drops the overlays of the general rule; a point
                // without its own "overlays" has none. If the same point and colour is listed
                // twice, the later entry stands.
                r = StoneRecord();
                r.stone.picture = picture(p["picture"]);
                position(p["at"], r.stone.x, r.stone.y);
                if (p.has("overlays")) overlays(p["overlays"], r);
                given[recordIndex(size, row, col, c == "black")] = true;
            }
        }
        // Reports the first gap, going up from row 0. With neither the two pictures nor "points",
        // that is the black stone at row 0, column 0.
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                for (bool black : {true, false})
                    if (!given[recordIndex(size, row, col, black)])
                        n.fail(std::string("no ") + (black ? "black" : "white") + " stone for row " + std::to_string(row) +
                               ", column " + std::to_string(col) + " (give \"black\" and \"white\" or \"points\")");
        return s;
    }

    // Turns the manifest's colours into the file's: true colour as it is,
    // palette indices through the pinned palette or a quantized one.
    void encode(Theme& t, float dither) {
        if (t.mode == Mode::TrueColor) return;
        if (pinned) {
            // kClear is tested first so that transparent pixels never get a colour's index. Tagged
            // values just lose their tag, 0x01000005 becoming 5, and the rest take the closest
            // pinned colour.
            forEachPixel(t, [&](Pixel& p, bool) {
                if (p == kClear) return;
                p = (p & kIndexTag) ? (p & 0xFF) : nearestIndex(palette, p);
            });
        } else {
            // No tagged values can occur in this branch, since they are made only with a pinned
            // palette. The pointers lead into t, so its vectors must not be resized before the
            // results are written back.
            std::vector<Picture*> pics;
            std::vector<Pixel*> cols;
            forEachField(t, [&](Pixel& p) { cols.push_back(&p); }, [&](Picture& p, bool) { pics.push_back(&p); });
            // Pictures used many times (stone records) are quantized once.
            std::map<std::pair<int, std::vector<Pixel>>, std::size_t> unique;
            std::vector<std::size_t> slot;
            std::vector<RgbPicture> inputs;
            for (Picture* p : pics) {
                // Width and pixels identify a picture, as the height follows from them. slot maps
                // each use to its place in inputs: for uses A, B, A it holds 0, 1, 0.
                auto [it, added] = unique.emplace(std::make_pair(int(p->width), p->pixels), inputs.size());
                // The input points at the pixels in the map's key, which stay put when more
                // entries are inserted. The map must live until quantize() has returned.
                if (added) inputs.push_back({p->width, p->height, &it->first.second});
                slot.push_back(it->second);
            }
            std::vector<Pixel> colourValues;
            for (Pixel* c : cols) colourValues.push_back(*c);
            // Pictures and single colours go in together because they share one palette. The
            // results are read back by the position each had in the input.
            const Quantized q = quantize(inputs, colourValues, dither);
            for (std::size_t i = 0; i < pics.size(); ++i) pics[i]->pixels = q.pictures[slot[i]];
            for (std::size_t i = 0; i < cols.size(); ++i) *cols[i] = q.colours[i];
            palette = q.palette;
            // Brings a palette with fewer colours to the full size, so the copy below fills the
            // theme's table with nothing left from before.
            palette.resize(kPaletteSize);
        }
        std::copy(palette.begin(), palette.end(), t.palette.begin());
    }

    std::filesystem::path dir;
    bool pinned = false;
    std::vector<Rgb> palette;
    std::map<std::string, Picture> pictures;
};

}  // namespace

Theme readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ThemeError(path + ": cannot open the manifest");
    json root;
    try {
        // The arguments after the stream mean no callback, errors as exceptions, and comments
        // skipped.
        root = json::parse(in, nullptr, true, true);  // comments allowed
    } catch (const json::parse_error& e) {
        throw ThemeError(path + ": " + e.what());
    }
    return Builder(path).build(Node(root, "manifest"));
}

}  // namespace theme
