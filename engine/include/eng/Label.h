// Text labels from TrueType fonts (UTF-8; Latin and CJK as far as the font
// has the glyphs). The text is rasterised once and kept until the text or its
// font, size, wrap width or alignment change; colour, opacity and shadow are
// applied at drawing time. Anchor at the centre; size() is the measured text
// size (width = the wrap width when one is set).
//
// A font file that cannot be opened falls back to the first system font of
// Label::fallbackFonts() that can.
#pragma once

#include <eng/Node.h>

#include <string>
#include <vector>

namespace eng {

class Texture;

enum class TextAlign { Left, Center, Right };

class Label : public Node {
public:
    // fontFile: a resource name or an absolute path; fontSize in pixels.
    static Ref<Label> create(const std::string& text, const std::string& fontFile, float fontSize);
    ~Label() override;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setFont(const std::string& fontFile, float fontSize);
    void setFontSize(float fontSize);
    float fontSize() const { return fontSize_; }
    const std::string& fontFile() const { return fontFile_; }
    // Wraps lines at this width (pixels); 0 = no wrapping (only at '\n').
    void setWidth(float wrapWidth);
    float wrapWidth() const { return wrapWidth_; }
    // Alignment of the lines within the label's width.
    void setAlignment(TextAlign a);
    TextAlign alignment() const { return align_; }
    // Text colour is the node colour (setColor); default white.
    void setTextColor(Color3 c) { setColor(c); }
    // A copy of the text in `color`, offset by `offset` (pixels, y up), drawn behind.
    void enableShadow(Color4 color, Vec2 offset);
    void disableShadow() { shadow_ = false; }
    bool hasShadow() const { return shadow_; }

    Size size() const override;
    // How often the text was rasterised (tests check the caching).
    int rasterCount() const { return rasterCount_; }
    // True when a usable font was found.
    bool hasFont() const;

    void draw(RenderContext& ctx) override;

    // System fonts tried when a label's font cannot be opened; default: the
    // WenQuanYi Micro Hei, AR PL UKai and DejaVu Sans files under /usr/share/fonts.
    static std::vector<std::string>& fallbackFonts();
    // Measures text without making a label.
    static Size measure(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth = 0);

private:
    Label();
    void invalidate();
    void ensureRendered() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    float wrapWidth_ = 0;
    TextAlign align_ = TextAlign::Left;
    bool shadow_ = false;
    Color4 shadowColor_{0, 0, 0, 255};
    Vec2 shadowOffset_;

    mutable Ref<Texture> raster_;
    mutable bool dirty_ = true;
    mutable Size measured_;
    mutable int rasterCount_ = 0;
};

}  // namespace eng
