#pragma once
// The manifest: a JSON file naming a theme's colours and PNG pictures.
// Picture file names are relative to the manifest's directory.

#include <string>

#include "model.h"

namespace theme {

// The eight overlay slots of a stone record in the manifest's screen
// directions. The file's slot 0 is the neighbour at row - 1, which is the one
// below on screen because row 0 is the bottom line.
extern const char* const kOverlayKeys[8];

// Reads the manifest and its pictures; throws ThemeError with the manifest
// path of what is wrong.
Theme readManifest(const std::string& path);

// Writes DIR/theme.json and the PNGs it names, from which readManifest gives
// back exactly this theme.
void extractTheme(const Theme& theme, const std::string& dir);

}  // namespace theme
