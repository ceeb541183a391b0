#pragma once
// PNG files through libpng's simplified interface.

#include <cstdint>
#include <string>
#include <vector>

namespace theme {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba& x, const Rgba& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // reading order
    // For PNGs with a palette: the index of every pixel and the PNG's palette.
    bool indexed = false;
    std::vector<std::uint8_t> indices;
    std::vector<Rgba> colormap;
};

// Throws ThemeError naming the file.
PngImage readPng(const std::string& path);
void writePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);
// colormap of up to 256 entries; alpha below 255 ends up in the PNG's tRNS chunk.
void writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& indices,
                     const std::vector<Rgba>& colormap);

}  // namespace theme
