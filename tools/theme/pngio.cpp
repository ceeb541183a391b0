/*
 * Moves pictures between PNG files and vectors of 8-bit RGBA, leaving the conversion to libpng. A
 * read has two steps on one png_image: the header fills in size and format, then the format field
 * is overwritten with the wanted layout before the pixels are fetched. Palette PNGs keep their
 * indices and palette and also get expanded pixels. A libpng failure becomes a ThemeError with the
 * path and libpng's own message.
 */
#include "pngio.h"

#include <png.h>

#include "model.h"

namespace theme {

namespace {

// png_image_free on every way out.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

png_image blankImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

[[noreturn]] void failPng(const std::string& path, const png_image& image, const char* doing) {
    throw ThemeError(path + ": cannot " + doing + " (" + image.message + ")");
}

}  // namespace

PngImage readPng(const std::string& path) {
    png_image image = blankImage();
    // Declared after image, so it is destroyed first, while image still exists.
    ImageGuard guard{image};
    if (!png_image_begin_read_from_file(&image, path.c_str())) failPng(path, image, "read the PNG");
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Widened before multiplying, so the product is not computed in 32 bits.
    const std::size_t n = std::size_t(image.width) * image.height;
    // Must be read before image.format is overwritten below.
    out.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    if (out.indexed) {
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        out.indices.resize(n);
        // Room for all values of an 8-bit index; libpng reports how many entries it used, and the
        // vector is then cut to that.
        out.colormap.resize(256);
        if (!png_image_finish_read(&image, nullptr, out.indices.data(), 0, out.colormap.data()))
            failPng(path, image, "read the PNG");
        out.colormap.resize(image.colormap_entries);
        out.pixels.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // With 16 entries, index 16 is refused here, before the lookup.
            if (out.indices[i] >= out.colormap.size()) throw ThemeError(path + ": a pixel uses an index beyond the palette");
            out.pixels[i] = out.colormap[out.indices[i]];
        }
    } else {
        image.format = PNG_FORMAT_RGBA;
        out.pixels.resize(n);
        if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) failPng(path, image, "read the PNG");
    }
    return out;
}

void writePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
    png_image image = blankImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows, so pixels must hold width * height entries.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) failPng(path, image, "write the PNG");
}

void writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& indices,
                     const std::vector<Rgba>& colormap) {
    png_image image = blankImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size());
    if (!png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, colormap.data()))
        failPng(path, image, "write the PNG");
}

}  // namespace theme
