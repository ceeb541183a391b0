#pragma once
// The theme format's model, reader and writer live in format/, shared with
// the program; the tool's own code names them without the namespace.

#include "format/theme.h"
#include "format/themereader.h"
#include "format/themewriter.h"

namespace theme {
using namespace format;
}  // namespace theme
