/*
 * Answers two questions for drawing text: which installed font has a given character, and where
 * each character of a UTF-8 string begins and ends.
 */
#include "gfx/fontfallback.h"

#include <fontconfig/fontconfig.h>

#include <map>

std::optional<FontFace> fallbackFaceFor(std::uint32_t codepoint) {
    static std::map<std::uint32_t, std::optional<FontFace>> asked;
    const auto known = asked.find(codepoint);
    if (known != asked.end()) return known->second;
    // The entry is made empty before the search, so a character no font has is remembered too and
    // not searched for again.
    std::optional<FontFace>& face = asked[codepoint];
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The best match need not carry the character at all: only one that does counts.
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, codepoint) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // The file name belongs to 'match', so it is copied into the FontFace before the pattern
        // is destroyed.
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return face;
}

std::optional<Utf8Char> nextUtf8(const std::string& text, size_t at) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A stray
    // continuation byte gives 0 and is returned alone, as is a character cut off by the text's
    // end.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length <= 1 || at + length > text.size()) return Utf8Char{lead, at, 1};
    // The mask keeps the lead byte's payload bits, and each further byte adds six: E4 BD A0 gives
    // 4, then 13D, then 4F60 in hexadecimal.
    std::uint32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return Utf8Char{lead, at, 1};
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    return Utf8Char{cp, at, length};
}
