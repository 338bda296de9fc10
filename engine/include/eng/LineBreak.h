#pragma once
// Line breaking for wrapped labels: Latin text breaks between words, CJK text
// between characters, and closing punctuation never starts a line (nor does
// an opening bracket end one), as Chinese typesetting expects.
#include <functional>
#include <string>

namespace eng {

// Width in pixels of a UTF-8 string.
using TextWidth = std::function<int(const std::string&)>;

// The text with '\n' inserted so that no line is wider than maxWidth, where a
// line can be broken at all. Existing newlines are kept; spaces at a break
// are dropped. maxWidth <= 0 returns the text unchanged.
std::string breakLines(const std::string& text, int maxWidth, const TextWidth& widthOf);

}  // namespace eng
