#pragma once
// The picture rules of the theme file, shared by the program's decoder and
// the theme tool's reader and writer, so that the tool takes exactly the
// pictures the program loads.

#include <cstddef>

namespace format {

// No screen needs a larger picture: 16384 pixels a side and about twice an
// 8K screen in all.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long kMaxPictureArea = 1L << 26;
inline bool screenFits(long w, long h) { return w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPictureArea; }

// Decodes the run-length code of a sprite of w x h pixels, in reading
// order: a byte of transparent pixels to skip, then a byte count and that
// many colours, again and again. A skip that reaches the last pixel ends the
// picture; colours past it are read and dropped. A picture without pixels
// (either side 0) is complete before its first run and reads nothing.
//
// nextByte() gives the next byte or a negative number at the end of the
// input; putColour(index) reads one colour and stores it at index when
// index < w * h, and returns false at the end of the input. Decoding stops
// at the end of the input, leaving the rest transparent.
template <class NextByte, class PutColour>
void decodeSprite(std::size_t w, std::size_t h, NextByte nextByte, PutColour putColour) {
    const std::size_t n = w * h;
    std::size_t at = 0;
    while (at < n) {
        const int skip = nextByte();
        if (skip < 0) return;
        at += static_cast<std::size_t>(skip);
        if (at >= n) return;
        const int count = nextByte();
        if (count < 0) return;
        for (int i = 0; i < count; ++i, ++at)
            if (!putColour(at)) return;
    }
}

}  // namespace format
