#pragma once
// The surfaces made from the pictures of the theme format's model, in the
// current colour mode. Picture sizes come from outside input and are checked
// before anything is allocated.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "format/theme.h"
#include "gfx/pixelformat.h"
#include "gfx/surface.h"

// A new surface of w x h pixels. Stops with a clear message when the size is
// beyond format::screenFits or SDL cannot create the surface.
std::unique_ptr<Surface> newPicture(int w, int h, const Pixelformat& f);

// A sprite (transparent where the picture is, blended where a scaled
// picture's edges are partly so) or a plain image.
std::unique_ptr<Surface> newSprite(const format::Picture& picture);
std::unique_ptr<Surface> newImage(const format::Picture& picture);

// The sprites of a hand-made board, where most points store the very same
// picture: each distinct picture (same size, same pixels) is made once and
// its surface shared. The pool owns the surfaces; readers keep observers.
class SpritePool {
public:
    const Surface* get(const format::Picture& picture);
    std::size_t pictures() const { return made.size(); }

private:
    struct Made {
        format::Picture picture;
        std::unique_ptr<Surface> surface;
    };
    std::unordered_multimap<std::size_t, Made> made;  // by a hash of size and pixels
};
