/*
 * Turns a record's bytes into UTF-8 and remembers how text offsets map back to bytes.
 * decodeSgfText picks the encoding, from a byte order mark first, then from CA, else by testing
 * for UTF-8 with ISO-8859-1 as the fallback. A Decoding then walks the bytes one character at a
 * time, through iconv where needed, replaces what cannot be read and notes a mark wherever text
 * and byte offsets drift apart. SgfText::fileOffset uses these marks.
 */
#include "record/sgfencoding.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD";  // U+FFFD

// Drops all white space, also inside the name, so "gb 2312" becomes "GB2312". The casts matter:
// isspace and toupper are undefined for negative char values.
std::string upper(std::string name) {
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }), name.end());
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The iconv name that reads what writers mean by a CA value: the
// encodings they use under the old names (Windows' code pages) are
// supersets, and read the old names' text alike. Shift_JIS in particular
// must be CP932: iconv's SHIFT_JIS turns '\' into a yen sign, and so every
// escape of the record.
std::string iconvName(const std::string& charset) {
    // Every name has a blank on both sides and is searched for with its blanks, so only whole
    // names match: "GB" does not hit "GB2312".
    static const struct {
        const char* names;
        const char* iconv;
    } aliases[] = {
        {" UTF-8 UTF8 ", "UTF-8"},
        {" GB2312 GBK GB18030 CP936 EUC-CN GB_2312-80 ", "GB18030"},
        {" BIG5 BIG-5 CP950 BIG5-HKSCS ", "CP950"},
        {" SHIFT_JIS SHIFT-JIS SJIS CP932 MS_KANJI WINDOWS-31J ", "CP932"},
        {" EUC-KR EUCKR CP949 UHC KS_C_5601-1987 KSC5601 ", "CP949"},
        {" ISO-8859-1 ISO8859-1 LATIN1 LATIN-1 ISO_8859-1 ", "ISO-8859-1"},
    };
    const std::string name = upper(charset);
    for (const auto& alias : aliases)
        if (std::string(alias.names).find(" " + name + " ") != std::string::npos) return alias.iconv;
    // A name not listed goes to iconv as it is, and iconv_open decides whether it exists.
    return name;
}

// Owns the conversion descriptor; a copy would close it twice, so copying is off. ok tells whether
// iconv_open knew the encoding.
class Iconv {
public:
    explicit Iconv(const std::string& from) : cd(iconv_open("UTF-8", from.c_str())) {}
    ~Iconv() {
        if (ok()) iconv_close(cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }

    // The UTF-8 of the one character at 'in', of 1 to 4 bytes: how many
    // bytes it took, 0 where they are no character.
    size_t character(const char* in, size_t left, std::string& out) {
        // iconv cannot be asked for a single character, so ever longer pieces are tried until one
        // converts. A two-byte character fails at length 1 with EINVAL and succeeds at length 2.
        for (size_t length = 1; length <= std::min<size_t>(4, left); ++length) {
            // Back to the initial state, as the shorter try before may have left something behind.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char buffer[32];
            char* from = const_cast<char*>(in);
            char* to = buffer;
            size_t fromLeft = length, toLeft = sizeof buffer;
            if (iconv(cd, &from, &fromLeft, &to, &toLeft) != static_cast<size_t>(-1) && fromLeft == 0) {
                // A character held back for what may combine with it.
                iconv(cd, nullptr, nullptr, &to, &toLeft);
                // Bytes that were taken but gave no output, such as a shift sequence, are not a
                // character yet; a longer piece is tried from the start.
                if (to == buffer) continue;
                out.append(buffer, static_cast<size_t>(to - buffer));
                return length;
            }
            if (errno != EINVAL) return 0;  // no character; EINVAL: one cut short, so far
        }
        return 0;
    }

private:
    iconv_t cd;
};

// The length of the UTF-8 character at 'at', 0 where the bytes are none.
size_t utf8Character(const std::string& s, size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    size_t length;
    unsigned char min = 0x80, max = 0xBF;  // the second byte's range
    if (c < 0x80) return 1;
    else if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would be an overlong form of a character that fits two
        // bytes. In the same way F0 needs 90 or more, and F4 at most 8F, as U+10FFFF is the last
        // code point.
        if (c == 0xE0) min = 0xA0;
        if (c == 0xED) max = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) min = 0x90;
        if (c == 0xF4) max = 0x8F;
    } else
        return 0;
    // A character cut off by the end of the text is none.
    if (at + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if (next < (i == 1 ? min : 0x80) || next > (i == 1 ? max : 0xBF)) return 0;
    }
    return length;
}

// Good for one decoding: finish moves the result out, so either asUtf8 or with is called, once.
// utf8 only looks and may come before. The bytes are held by reference and must outlive the
// object.
class Decoding {
public:
    Decoding(const std::string& b, size_t start) : bytes(b), at(start) {
        // Skipped bytes shift everything: after a three-byte order mark, text offset 0 is byte 3.
        if (start) out.marks.push_back({0, start});
        out.text.reserve(bytes.size());
    }

    // Is it all UTF-8, from the start?
    bool utf8() const {
        for (size_t i = at; i < bytes.size();) {
            const size_t length = utf8Character(bytes, i);
            if (!length) return false;
            i += length;
        }
        return true;
    }

    SgfText asUtf8() {
        while (at < bytes.size()) {
            const size_t length = utf8Character(bytes, at);
            if (length) {
                out.text.append(bytes, at, length);
                at += length;
            } else {
                undecodable();
            }
        }
        return finish("UTF-8");
    }

    SgfText with(Iconv& converter, bool asciiAsIs, const std::string& name) {
        while (at < bytes.size()) {
            // Applies only where a character begins. The second byte of a CP932 character can be
            // 5C, the code of '\', but the converter takes both bytes at once, so it is never read
            // as an escape. For UTF-16 this must be off, as its units contain such bytes.
            if (asciiAsIs && static_cast<unsigned char>(bytes[at]) < 0x80) {
                out.text += bytes[at++];
                continue;
            }
            const size_t before = out.text.size();
            const size_t length = converter.character(bytes.data() + at, bytes.size() - at, out.text);
            if (!length) {
                undecodable();
                continue;
            }
            at += length;
            // While lengths agree, the last mark still holds. A two-byte character that becomes
            // three bytes of UTF-8 needs a new one.
            if (out.text.size() - before != length) mark();
        }
        return finish(name);
    }

private:
    // Marks are added in rising order of both offsets, which the binary search in fileOffset
    // depends on.
    void mark() { out.marks.push_back({out.text.size(), at}); }
    void undecodable() {
        if (bad++ == 0) first = at;
        out.text += REPLACEMENT;
        // Only one byte is given up, so reading can resume at the very next one. The replacement
        // is three bytes long, hence the mark.
        ++at;
        mark();
    }
    SgfText finish(const std::string& name) {
        if (bad)
            out.warnings.push_back("byte " + std::to_string(first + 1) + ": " + std::to_string(bad) +
                                   (bad == 1 ? " byte that is" : " bytes that are") + " no " + name +
                                   " text, shown as \xEF\xBF\xBD");
        // A member is not moved on return by itself; without the move the whole text would be
        // copied.
        return std::move(out);
    }

    const std::string& bytes;
    size_t at;
    SgfText out;
    size_t bad = 0, first = 0;
};

bool startsWith(const std::string& s, const char* prefix, size_t length) { return s.compare(0, length, prefix, length) == 0; }

}  // namespace

size_t SgfText::fileOffset(size_t textOffset) const {
    // The largest possible second value sorts behind any mark at the same text offset, so a mark
    // exactly there is still used. With the mark {7, 6}, text offset 9 is byte 6 + (9 - 7) = 8.
    // Ahead of the first mark both offsets are equal.
    const auto after = std::upper_bound(marks.begin(), marks.end(), std::make_pair(textOffset, ~size_t(0)));
    if (after == marks.begin()) return textOffset;
    const auto& mark = *(after - 1);
    return mark.second + (textOffset - mark.first);
}

// Searches the raw bytes, since the encoding has to be known before the text can be decoded.
std::string sgfCharset(const std::string& bytes) {
    for (size_t at = bytes.find("CA["); at != std::string::npos; at = bytes.find("CA[", at + 1)) {
        // CA itself, not the end of another identifier ("PCA[").
        if (at > 0 && std::isalpha(static_cast<unsigned char>(bytes[at - 1]))) continue;
        const size_t end = bytes.find(']', at + 3);
        // Counted from the C, so a name may have up to 37 characters. A longer or unclosed value
        // is treated like a missing CA.
        if (end == std::string::npos || end - at > 40) return "";
        return bytes.substr(at + 3, end - at - 3);
    }
    return "";
}

SgfText decodeSgfText(const std::string& bytes) {
    // A byte order mark outranks whatever CA says.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) return Decoding(bytes, 3).asUtf8();
    for (const char* utf16 : {"UTF-16LE", "UTF-16BE"}) {
        // Character 6 is the L or B of the name, which picks the mark to look for.
        if (!startsWith(bytes, utf16[6] == 'L' ? "\xFF\xFE" : "\xFE\xFF", 2)) continue;
        Iconv converter(utf16);
        return Decoding(bytes, 2).with(converter, false, utf16);
    }
    const std::string charset = sgfCharset(bytes);
    Decoding decoding(bytes, 0);
    if (charset.empty()) {
        if (decoding.utf8()) return decoding.asUtf8();
        // ISO-8859-1 has a character for every byte, so this reading cannot fail; the warning put
        // first says that it is a guess.
        Iconv latin("ISO-8859-1");
        SgfText text = decoding.with(latin, true, "ISO-8859-1");
        text.warnings.insert(text.warnings.begin(),
                             "the text is no UTF-8 and the record names no encoding (CA): read as ISO-8859-1");
        return text;
    }
    const std::string name = iconvName(charset);
    if (name == "UTF-8") return decoding.asUtf8();
    Iconv converter(name);
    // The decoding has not started yet, so it can still be used for the UTF-8 reading.
    if (!converter.ok()) {
        SgfText text = decoding.asUtf8();
        text.warnings.insert(text.warnings.begin(), "CA[" + charset + "] names no encoding known here: read as UTF-8");
        return text;
    }
    return decoding.with(converter, true, charset);
}
