/*
 * Runs breakLines over a table of texts and widths. The measure gives 10 pixels per character in
 * any script, so a width of 40 holds four.
 */
#include <gtest/gtest.h>

#include <eng/LineBreak.h>

namespace {
// Every code point is 10 pixels wide.
int tenPerGlyph(const std::string& s) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a three-byte
    // Chinese character measures 10, not 30.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return 10 * n;
}
}  // namespace

TEST(LineBreak, BreaksWhereTheScriptAllows) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string expected;
    };
    // For example, 75 holds "abc def" at 70 but not the next word.
    const Case cases[] = {
        {"fits", "abc def", 100, "abc def"},
        {"between words, dropping the space", "abc def ghi", 75, "abc def\nghi"},
        {"a long word stays whole", "abcdefghijkl x", 50, "abcdefghijkl\nx"},
        {"between Chinese characters", "这是一段文字", 40, "这是一段\n文字"},
        {"full stop stays with its character", "这是一段文字。", 60, "这是一段文\n字。"},
        {"comma and closing quote stay", "甲乙，丙」丁", 30, "甲乙，\n丙」丁"},
        {"opening bracket goes with what follows", "甲乙丙「丁戊", 40, "甲乙丙\n「丁戊"},
        {"mixed scripts", "Win 胡了", 50, "Win 胡\n了"},
        {"newlines are kept", "ab\ncd ef", 40, "ab\ncd\nef"},
        {"no width leaves the text alone", "甲乙丙丁", 0, "甲乙丙丁"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::breakLines(c.text, c.width, tenPerGlyph), c.expected) << c.name;
}
