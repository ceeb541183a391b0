#pragma once
// Reads a theme file into the model, section by section, and remembers where
// each section lies. A file that the program cannot use, or that would make
// it hang, is refused with the section and the byte offset. The program and
// the theme tool read with this one reader.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/theme.h"

namespace format {

struct SectionInfo {
    std::string name;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string detail;  // sizes and kinds, for people
};

// An entry of the index of special sizes: where its data lie in the file.
struct IndexEntry {
    std::uint8_t size = 0;
    std::size_t offset = 0;
    std::uint32_t length = 0;
};

struct ReadResult {
    Theme theme;
    std::vector<SectionInfo> sections;
    std::vector<IndexEntry> index;  // in file order
    std::size_t end = 0;  // offset just behind the index; the program reads nothing after it
};

struct ReadError : std::runtime_error {
    ReadError(const std::string& sec, std::size_t at, const std::string& what);
    std::string section;
    std::size_t offset;
    std::string problem;  // what() without the section and the offset
};

// Whether readTheme decodes the data of the special sizes into
// theme.specialSizes, or only checks that the index's lengths fit the file
// (the program reads a size's data when the size is selected).
enum class SpecialData { Read, Skip };

// Throws ReadError.
ReadResult readTheme(const std::uint8_t* bytes, std::size_t size, SpecialData special = SpecialData::Read);
inline ReadResult readTheme(const std::vector<std::uint8_t>& bytes, SpecialData special = SpecialData::Read) {
    return readTheme(bytes.data(), bytes.size(), special);
}

// Reads the data of one special size listed in the index: 'data' holds the
// 'available' bytes from entry.offset on (entry.length of them, unless the
// file ended sooner). Gives each stone record to 'record' in file order, so
// that a caller need not hold them all, and returns the lines picture.
// Adds its sections to 'sections' when given. Throws ReadError with offsets
// in the whole file.
using RecordSink = std::function<void(StoneRecord&)>;
Placed readSpecialSize(const std::uint8_t* data, std::size_t available, const IndexEntry& entry, Mode mode,
                       const RecordSink& record, std::vector<SectionInfo>* sections = nullptr);

}  // namespace format
