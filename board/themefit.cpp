/*
 * Refits a theme to another window size. ThemeFit::of works out one scale factor and the centring
 * offset, and its position and length functions apply them. fitTheme copies the theme and
 * overwrites what depends on size or palette, while FittedPictures scales the pictures and
 * remembers each result, so that equal requests share one. Palette indices become true colours
 * before scaling, because mixing neighbouring pixels makes sense for colours but not for indices.
 */
#include "board/themefit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "gfx/picturescale.h"

ThemeFit ThemeFit::of(int themeW, int themeH, int w, int h) {
    ThemeFit fit;
    if (themeW <= 0 || themeH <= 0 || (w == themeW && h == themeH)) return fit;
    // The tighter direction decides. An 800 x 600 theme in a 1600 x 900 window gets min(2, 1.5) =
    // 1.5, so it is 1200 wide and starts at x = 200, y = 0.
    fit.scale = std::min(double(w) / themeW, double(h) / themeH);
    fit.x = (w - int(std::lround(themeW * fit.scale))) / 2;
    fit.y = (h - int(std::lround(themeH * fit.scale))) / 2;
    return fit;
}

int ThemeFit::atX(int x0) const { return x + int(std::lround(x0 * scale)); }
int ThemeFit::atY(int y0) const { return y + int(std::lround(y0 * scale)); }
int ThemeFit::length(int n) const { return std::max(1, int(std::lround(n * scale))); }

namespace {

// A colour of the theme as 0xRRGGBB.
format::Pixel trueColourOf(format::Pixel p, const format::Rgb* palette) {
    if (!palette) return p;
    // An index beyond the palette falls back to entry 0 instead of reading past the table.
    const format::Rgb& c = palette[p < format::kPaletteSize ? p : 0];
    return format::Pixel(c.r) << 16 | format::Pixel(c.g) << 8 | c.b;
}

// Clear pixels are skipped because they mark transparency; looked up in the palette, they would
// turn into an ordinary colour.
format::Picture inTrueColour(const format::Picture& picture, const format::Rgb* palette) {
    if (!palette) return picture;
    format::Picture out = picture;
    for (format::Pixel& p : out.pixels)
        if (p != format::kClear) p = trueColourOf(p, palette);
    return out;
}

// A side from 'at' of 'n' pixels, so that pictures that meet in the theme
// meet in the window (the offset of the window cancels out).
int side(int at, int n, const ThemeFit& fit) { return std::max(1, fit.atX(at + n) - fit.atX(at)); }

// Limits the value before narrowing it, so that 40000 becomes 32767 and does not wrap to a
// negative position.
std::int16_t clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

// The returned reference stays valid while this object lives, even as more pictures are added,
// because an unordered_multimap does not move its elements when it rehashes. The palette need not
// be part of the key, since it is fixed for the object.
const format::Picture& FittedPictures::picture(const format::Picture& from, int w, int h, Edges edges) {
    const std::string_view pixels(reinterpret_cast<const char*>(from.pixels.data()),
                                  from.pixels.size() * sizeof(format::Pixel));
    const std::size_t hash = std::hash<std::string_view>()(pixels) ^
                             (std::size_t(from.width) << 48 | std::size_t(from.height) << 32 | std::size_t(w) << 16 |
                              std::size_t(h) << 1 | (edges == Edges::Blend ? 1 : 0));
    const auto [first, last] = made.equal_range(hash);
    // Different pictures can share a hash, so a match counts only after size, edges and the whole
    // source picture compare equal. That is why Made keeps a copy of the source.
    for (auto it = first; it != last; ++it)
        if (it->second.w == w && it->second.h == h && it->second.edges == edges && it->second.from == from)
            return it->second.scaled;
    Made m{from, w, h, edges, scalePicture(inTrueColour(from, palette), w, h, edges)};
    return made.emplace(hash, std::move(m))->second.scaled;
}

format::Placed FittedPictures::placed(const format::Placed& from, Edges edges) {
    format::Placed out;
    out.x = clamp16(fit.atX(from.x));
    out.y = clamp16(fit.atY(from.y));
    // An empty picture keeps its scaled position but must not reach side, which would give it a
    // length of at least 1.
    if (from.picture.empty()) return out;
    out.picture =
        picture(from.picture, side(from.x, from.picture.width, fit), side(from.y, from.picture.height, fit), edges);
    return out;
}

format::StoneRecord FittedPictures::record(const format::StoneRecord& from) {
    format::StoneRecord out;
    // The stone is fitted first because its final size is then imposed on the overlays; rounding
    // each on its own could leave them a pixel apart.
    out.stone = placed(from.stone, Edges::Cut);
    // Overlays lie over the stone, pixel for pixel.
    for (std::size_t i = 0; i < from.overlays.size(); ++i)
        if (from.overlays[i])
            out.overlays[i] = picture(*from.overlays[i], out.stone.picture.width, out.stone.picture.height, Edges::Cut);
    return out;
}

format::Theme fitTheme(const format::Theme& theme, const ThemeFit& fit, int w, int h) {
    // Points into the source theme, which must outlive the pictures object below.
    const format::Rgb* palette = theme.mode == format::Mode::Palette ? theme.palette.data() : nullptr;
    FittedPictures pictures(fit, palette);
    const auto scaled = [&](const format::Picture& p) {
        // These pictures have no position in the theme, so their sides are scaled as plain
        // lengths.
        return p.empty() ? p : pictures.picture(p, fit.length(p.width), fit.length(p.height), Edges::Cut);
    };
    format::Theme out = theme;
    out.xRes = static_cast<std::uint16_t>(w);
    out.yRes = static_cast<std::uint16_t>(h);
    out.mode = format::Mode::TrueColor;
    out.specialSizes.clear();
    forEachField(out, [&](format::Pixel& p) { p = trueColourOf(p, palette); }, [](format::Picture&, bool) {});
    out.background.tile = scaled(theme.background.tile);
    out.panel.picture = pictures.placed(theme.panel.picture, Edges::Blend);
    for (std::size_t i = 0; i < out.panel.buttons.size(); ++i) {
        const format::Button& from = theme.panel.buttons[i];
        format::Button& b = out.panel.buttons[i];
        b.x = clamp16(fit.atX(from.x));
        b.y = clamp16(fit.atY(from.y));
        // Sides come from the scaled end positions. At scale 1.5, buttons of width 3 at 0 and 3
        // become 5 and 4 wide and meet at 5; rounding each width alone would give 5 twice and make
        // them overlap.
        b.width = static_cast<std::uint16_t>(side(from.x, from.width, fit));
        b.height = static_cast<std::uint16_t>(side(from.y, from.height, fit));
        b.pressed = pictures.placed(from.pressed, Edges::Cut);
    }
    for (std::size_t i = 0; i < out.board.corners.size(); ++i) {
        out.board.corners[i].x = clamp16(fit.atX(theme.board.corners[i].x));
        out.board.corners[i].y = clamp16(fit.atY(theme.board.corners[i].y));
    }
    out.stones.black = scaled(theme.stones.black);
    out.stones.white = scaled(theme.stones.white);
    out.stones.marker = scaled(theme.stones.marker);
    // Only the colours are converted here; this sprite keeps its own size.
    out.markerSprite = inTrueColour(theme.markerSprite, palette);
    return out;
}
