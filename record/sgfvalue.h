#pragma once
// SGF property values: text with its escapes, and numbers.

#include <optional>
#include <string>

// A value as written of the given text: ']' and '\' escaped (and ':' too
// where 'composed', the text part of a value like LB's "aa:label").
std::string sgfEscapeValue(const std::string& text, bool composed = false);

// The text a value as written stands for: each '\' gives the byte after
// it, a '\' before a line break removes both (a soft line break).
std::string sgfUnescape(const std::string& value);

// A value as SimpleText: unescaped, and every line break and tab a space.
std::string sgfSimpleText(const std::string& value);

// An SGF number (an optional sign, digits) and real ("+7.5"), short enough
// to stay far from overflow.
std::optional<int> sgfNumber(const std::string& value);
std::optional<double> sgfReal(const std::string& value);
