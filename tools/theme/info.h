#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace theme {

// Validates a theme file and describes its sections on 'out'. For a file
// that cannot be loaded it names the section and byte offset on 'err' and
// returns 1; otherwise 0.
int info(const std::string& name, const std::vector<std::uint8_t>& bytes, std::ostream& out, std::ostream& err);

}  // namespace theme
