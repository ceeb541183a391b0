/*
 * Maps pictures and single colours onto one shared palette. The distinct colours are counted
 * first: if they fit, each gets its own entry and nothing is lost. Otherwise one libimagequant
 * histogram collects the pictures and colours, yields a palette, and each picture is remapped
 * against it. Clear pixels are not counted as colours and stay kClear in the output. Pictures and
 * colours come back in the order they were given.
 */
#include "quantize.h"

#include <libimagequant.h>

#include <map>

namespace theme {

namespace {

// The casts keep the low byte of each shift: 0x123456 gives 0x12, 0x34, 0x56.
Rgb toRgb(Pixel p) { return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)}; }

// Owns one libimagequant object.
template <class T, void (*Destroy)(T*)>
struct Liq {
    // Open to callers because liq_histogram_quantize stores its result through this pointer.
    // Copying is deleted, since two owners would destroy the object twice.
    T* p = nullptr;
    Liq() = default;
    explicit Liq(T* t) : p(t) {}
    Liq(const Liq&) = delete;
    Liq& operator=(const Liq&) = delete;
    ~Liq() { if (p) Destroy(p); }
};
using Attr = Liq<liq_attr, liq_attr_destroy>;
using Histogram = Liq<liq_histogram, liq_histogram_destroy>;
using Image = Liq<liq_image, liq_image_destroy>;
using Result = Liq<liq_result, liq_result_destroy>;

void check(liq_error e, const char* doing) {
    if (e != LIQ_OK) throw ThemeError(std::string("libimagequant cannot ") + doing + " (error " + std::to_string(int(e)) + ")");
}

std::vector<liq_color> rgbaOf(const RgbPicture& p) {
    std::vector<liq_color> out(p.pixels->size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pixel px = (*p.pixels)[i];
        // Tested before the shifts, because kClear is a marker and not a colour; it becomes alpha
        // 0, while real colours get 255.
        if (px == kClear) out[i] = {0, 0, 0, 0};
        else out[i] = {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px), 255};
    }
    return out;
}

Quantized exact(const std::vector<RgbPicture>& pictures, const std::vector<Pixel>& colours,
                const std::map<Pixel, Pixel>& distinct) {
    Quantized q;
    std::map<Pixel, Pixel> index;
    // The map runs in ascending order, so the palette is sorted by RGB value whatever the pixel
    // order: 0x0000FF and 0xFF0000 get indices 0 and 1. The lookups below find their key because
    // distinct was filled from these same pictures and colours.
    for (const auto& [rgb, unused] : distinct) {
        index[rgb] = Pixel(q.palette.size());
        q.palette.push_back(toRgb(rgb));
    }
    for (const RgbPicture& p : pictures) {
        std::vector<Pixel>& out = q.pictures.emplace_back();
        for (Pixel px : *p.pixels) out.push_back(px == kClear ? kClear : index[px]);
    }
    for (Pixel c : colours) q.colours.push_back(index[c]);
    return q;
}

// The closest entry among those that 'usable' allows (all when it is empty).
Pixel nearest(const std::vector<Rgb>& palette, const std::vector<bool>& usable, Pixel rgb) {
    const Rgb c = toRgb(rgb);
    Pixel best = 0;
    // Negative means no candidate yet. The strict comparison below keeps the first of equals. For
    // 0x000080 against black and 0x0000FF the squared distances are 16384 and 16129, so index 1
    // wins. With no usable entry the result is 0.
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (!usable.empty() && !usable[i]) continue;
        const long dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) best = Pixel(i), bestDistance = d;
    }
    return best;
}

}  // namespace

Pixel nearestIndex(const std::vector<Rgb>& palette, Pixel rgb) { return nearest(palette, {}, rgb); }

Quantized quantize(const std::vector<RgbPicture>& pictures, const std::vector<Pixel>& colours, float dither) {
    std::map<Pixel, Pixel> distinct;
    // Indexing only inserts the key; the mapped values are not used.
    for (Pixel c : colours) distinct[c];
    for (const RgbPicture& p : pictures)
        for (Pixel px : *p.pixels)
            if (px != kClear) distinct[px];
    if (distinct.size() <= std::size_t(kPaletteSize)) return exact(pictures, colours, distinct);

    Attr attr(liq_attr_create());
    if (!attr.p) throw ThemeError("libimagequant cannot start");
    check(liq_set_max_colors(attr.p, kPaletteSize), "take 255 colours");
    Histogram histogram(liq_histogram_create(attr.p));
    std::vector<std::vector<liq_color>> rgba;
    for (const RgbPicture& p : pictures) {
        // Pushed before the size check so that rgba[k] belongs to pictures[k] even after an empty
        // picture. The images borrow these buffers, which stay alive for the remapping loop.
        rgba.push_back(rgbaOf(p));
        if (p.width == 0 || p.height == 0) continue;
        Image image(liq_image_create_rgba(attr.p, rgba.back().data(), p.width, p.height, 0));
        check(liq_histogram_add_image(histogram.p, attr.p, image.p), "read a picture");
    }
    for (Pixel c : colours) {
        const Rgb v = toRgb(c);
        check(liq_histogram_add_fixed_color(histogram.p, liq_color{v.r, v.g, v.b, 255}, 0), "keep a colour");
    }
    Result result;
    check(liq_histogram_quantize(histogram.p, attr.p, &result.p), "build a palette");
    // Has to come before the remapping, which is where dithering is applied.
    check(liq_set_dithering_level(result.p, dither), "set the dithering level");

    Quantized q;
    const liq_palette* palette = liq_get_palette(result.p);
    std::vector<bool> opaque(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        q.palette.push_back({c.r, c.g, c.b});
        // The palette can hold an entry for the clear pixels. Alpha is dropped from q.palette, so
        // this flag is what keeps such entries from being chosen for a visible pixel.
        opaque[i] = c.a >= 128;
    }
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const RgbPicture& p = pictures[k];
        // Starts out all clear, so the loop below writes only visible pixels; an empty picture
        // still gets its slot.
        std::vector<Pixel>& out = q.pictures.emplace_back(p.pixels->size(), kClear);
        if (p.width == 0 || p.height == 0) continue;
        Image image(liq_image_create_rgba(attr.p, rgba[k].data(), p.width, p.height, 0));
        std::vector<std::uint8_t> indices(p.pixels->size());
        check(liq_write_remapped_image(result.p, image.p, indices.data(), indices.size()), "remap a picture");
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const Pixel px = (*p.pixels)[i];
            if (px == kClear) continue;  // transparency comes from the picture, never from the palette
            // A visible pixel that was remapped to a transparent entry takes the closest opaque
            // one to its original colour instead.
            out[i] = opaque[indices[i]] ? indices[i] : nearest(q.palette, opaque, px);
        }
    }
    // Single colours are matched directly, without dithering.
    for (Pixel c : colours) q.colours.push_back(nearest(q.palette, opaque, c));
    return q;
}

}  // namespace theme
