#include "gfx/picturescale.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/check.h"

namespace {

// What one new pixel takes from the old ones along one side.
struct Tap {
    int from;
    float weight;
};

// The taps of every new pixel along a side of 'from' pixels scaled to 'to'.
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> all(static_cast<std::size_t>(to));
    const double ratio = double(from) / to;  // old pixels per new one
    for (int i = 0; i < to; ++i) {
        std::vector<Tap>& t = all[static_cast<std::size_t>(i)];
        if (ratio > 1) {
            // Shrinking: the share of each old pixel under [begin, end).
            const double begin = i * ratio, end = (i + 1) * ratio;
            for (int j = int(begin); j < from && j < end; ++j) {
                const double share = std::min<double>(end, j + 1) - std::max<double>(begin, j);
                if (share > 0) t.push_back({j, float(share / ratio)});
            }
        } else {
            // Growing: between the two old pixel centres around the new one's.
            const double centre = (i + 0.5) * ratio - 0.5;
            const int left = int(std::floor(centre));
            const double right = centre - left;
            const int a = std::clamp(left, 0, from - 1), b = std::clamp(left + 1, 0, from - 1);
            t.push_back({a, float(1 - right)});
            if (right > 0) t.push_back({b, float(right)});
        }
    }
    return all;
}

}  // namespace

format::Picture scalePicture(const format::Picture& picture, int w, int h, Edges edges) {
    VOREL_CHECK(w >= 1 && h >= 1 && w <= 0xFFFF && h <= 0xFFFF);
    if (picture.empty() || (w == picture.width && h == picture.height)) return picture;
    const auto columns = taps(picture.width, w), rows = taps(picture.height, h);
    format::Picture out(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, opaque = 0;
            for (const Tap& row : rows[static_cast<std::size_t>(y)])
                for (const Tap& column : columns[static_cast<std::size_t>(x)]) {
                    const format::Pixel p = picture.pixels[std::size_t(row.from) * picture.width + column.from];
                    if (p == format::kClear) continue;
                    const float weight = row.weight * column.weight;
                    r += weight * float((p >> 16) & 0xFF);
                    g += weight * float((p >> 8) & 0xFF);
                    b += weight * float(p & 0xFF);
                    opaque += weight;
                }
            // Rounded to the nearest by adding a half: every value is positive.
            const int clear = edges == Edges::Blend ? int((1 - std::min(opaque, 1.0f)) * 255 + 0.5f) : 0;
            if (edges == Edges::Cut ? opaque < 0.5f : clear >= 255) continue;  // stays transparent
            const auto channel = [opaque](float sum) {
                return static_cast<format::Pixel>(std::min(int(sum / opaque + 0.5f), 255));
            };
            out.pixels[std::size_t(y) * w + x] =
                format::Pixel(clear) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    return out;
}
