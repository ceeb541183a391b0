#pragma once
// The painters of the shipped themes. Each writes the PNGs that its theme's
// manifest names into 'dir', with labels in the font 'fontFile'. The layout
// constants must agree with the manifests in themes/<name>/theme.json.

#include <string>

namespace paint {

void paintDefault(const std::string& dir, const std::string& fontFile);
void paintLarge(const std::string& dir, const std::string& fontFile);
void paintPanel(const std::string& dir, const std::string& fontFile);

}  // namespace paint
