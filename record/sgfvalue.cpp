/*
 * Converts SGF property values between their written form and plain text or numbers. Unescaping
 * resolves the backslashes first; simple text then flattens the line breaks and tabs that remain.
 * Both number readers start from one digit scan and give nullopt unless the whole value fits.
 */
#include "record/sgfvalue.h"

#include <cctype>

std::string sgfEscapeValue(const std::string& text, bool composed) {
    std::string result;
    for (char c : text) {
        // The backslash is escaped too, or a text ending in one would take the closing ']' for an
        // escaped byte.
        if (c == ']' || c == '\\' || (composed && c == ':')) result += '\\';
        result += c;
    }
    return result;
}

namespace {

// A soft line break: '\' and then "\n", "\r", "\r\n" or "\n\r".
size_t lineBreak(const std::string& value, size_t at) {
    if (at >= value.size() || (value[at] != '\n' && value[at] != '\r')) return 0;
    // Two different break bytes are one break, two equal ones are two: "\n\n" gives 1 here.
    if (at + 1 < value.size() && (value[at + 1] == '\n' || value[at + 1] == '\r') && value[at + 1] != value[at])
        return 2;
    return 1;
}

}  // namespace

std::string sgfUnescape(const std::string& value) {
    std::string result;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const size_t skip = lineBreak(value, i + 1);
        if (skip) i += skip;
        else result += value[++i];
    }
    return result;
}

std::string sgfSimpleText(const std::string& value) {
    std::string result;
    const std::string text = sgfUnescape(value);
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t skip = lineBreak(text, i);
        // The loop's ++i takes the break's last byte, so "\r\n" becomes one space.
        if (skip) i += skip - 1;
        result += skip || text[i] == '\t' || text[i] == '\v' ? ' ' : text[i];
    }
    return result;
}

namespace {

size_t digits(const std::string& value, size_t from) {
    while (from < value.size() && std::isdigit(static_cast<unsigned char>(value[from]))) ++from;
    return from;
}

// The end of a number's digits after its sign, or 0 where it has none.
size_t wholePart(const std::string& value) {
    const size_t start = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    const size_t end = digits(value, start);
    // The limit counts sign and fraction too; 999999999 still fits a 32-bit int, so stoi cannot
    // overflow.
    return end == start || value.size() > 9 ? 0 : end;
}

}  // namespace

std::optional<int> sgfNumber(const std::string& value) {
    const size_t end = wholePart(value);
    if (end == 0 || end != value.size()) return std::nullopt;
    return std::stoi(value);
}

std::optional<double> sgfReal(const std::string& value) {
    size_t end = wholePart(value);
    if (end == 0) return std::nullopt;
    // A point needs a digit after it: "+7.5" moves end from 2 to 4, while "7." stays at 1 and is
    // refused.
    if (end < value.size() && value[end] == '.' && digits(value, end + 1) > end + 1) end = digits(value, end + 1);
    if (end != value.size()) return std::nullopt;
    return std::stod(value);
}
