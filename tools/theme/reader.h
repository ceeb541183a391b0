#pragma once
// Reads a theme file into the model, section by section, and remembers where
// each section lies. A file that the program would not load, or that would
// make it hang, is refused with the section and the byte offset.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model.h"

namespace theme {

struct SectionInfo {
    std::string name;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string detail;  // sizes and kinds, for people
};

struct ReadResult {
    Theme theme;
    std::vector<SectionInfo> sections;
    std::size_t end = 0;  // offset just behind the index; the program reads nothing after it
};

struct ReadError : std::runtime_error {
    ReadError(const std::string& sec, std::size_t at, const std::string& what);
    std::string section;
    std::size_t offset;
};

ReadResult readTheme(const std::vector<std::uint8_t>& bytes);

}  // namespace theme
