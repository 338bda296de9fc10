/*
 * Wraps UTF-8 text to a maximum width by inserting newlines. breakLines cuts the text at the
 * newlines it already has, and breakParagraph fills lines greedily from the units that decode and
 * pieces produce. Widths come from the caller's widthOf, which measures a whole candidate line
 * each time instead of summing its parts.
 */
#include <eng/LineBreak.h>

#include <vector>

namespace eng {
namespace {

// One UTF-8 code point and its bytes.
struct Glyph {
    char32_t code;
    std::string bytes;
};

std::vector<Glyph> decode(const std::string& text) {
    std::vector<Glyph> glyphs;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length. A stray continuation byte, or a sequence cut off by the
        // end of the text, counts as one byte, so the loop moves on and no input byte is lost.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        // For a three-byte lead of 0xE3 the mask is 0xFF >> 4 = 0x0F, which leaves 3; each
        // following byte then adds six bits.
        char32_t code = len == 1 ? c : char32_t(c & (0xFF >> (len + 1)));
        for (size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        glyphs.push_back({code, text.substr(i, len)});
        i += len;
    }
    return glyphs;
}

bool isBreakableWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool neverStartsLine(char32_t c) {
    static const std::u32string closing = U"。，、．！？；：）」』》〉】〕”’…·%)]},.!?;:～ー";
    return closing.find(c) != std::u32string::npos;
}

bool neverEndsLine(char32_t c) {
    static const std::u32string opening = U"（「『《〈【〔“‘([{";
    return opening.find(c) != std::u32string::npos;
}

// Splits a paragraph into the pieces a line may end after: a word with its
// trailing spaces, or one wide character, glued to closing punctuation that
// follows it and to the piece after an opening bracket.
std::vector<std::string> pieces(const std::vector<Glyph>& glyphs) {
    std::vector<std::string> out;
    std::string current;
    char32_t last = 0;
    bool currentEndsInSpace = false;
    for (const Glyph& g : glyphs) {
        const bool space = g.code == U' ';
        const bool wide = isBreakableWide(g.code);
        // A space never starts a piece, so "ab cd" gives "ab " and "cd".
        bool startNew = !current.empty() && !neverStartsLine(g.code) && !neverEndsLine(last) &&
                        (wide || isBreakableWide(last) || currentEndsInSpace) && !space;
        if (startNew) {
            out.push_back(current);
            current.clear();
        }
        current += g.bytes;
        currentEndsInSpace = space;
        last = g.code;
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string breakParagraph(const std::string& paragraph, int maxWidth, const TextWidth& widthOf) {
    std::string result, line;
    for (const std::string& piece : pieces(decode(paragraph))) {
        // Trailing spaces don't count towards the width. A piece that is too wide by itself still
        // goes on a line, because an empty line is never broken.
        if (!line.empty() && widthOf(trimRight(line + piece)) > maxWidth) {
            result += trimRight(line) + '\n';
            line.clear();
        }
        line += piece;
    }
    return result + line;
}

}  // namespace

std::string breakLines(const std::string& text, int maxWidth, const TextWidth& widthOf) {
    if (maxWidth <= 0) return text;
    std::string result;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // On the last paragraph end is npos, and substr cuts the oversized count to what remains.
        result += breakParagraph(text.substr(start, end - start), maxWidth, widthOf);
        if (end == std::string::npos) break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

}  // namespace eng
