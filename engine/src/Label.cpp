#include <eng/Label.h>

#include <eng/Files.h>
#include <eng/LineBreak.h>
#include <eng/Texture.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <map>
#include <utility>

namespace eng {
namespace {

// Open fonts by (path, pixel size); null entries remember failures.
// Immortal on purpose (see Object.cpp).
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    static auto* f = new std::map<std::pair<std::string, int>, TTF_Font*>();
    return *f;
}

struct MappedFile {
    const void* data = nullptr;
    std::size_t size = 0;
};

// Font files mapped into memory by path, shared by every size opened from
// them, as FreeType maps the files it opens itself: it reads a font in small
// pieces as glyphs are needed, and through the file each piece was a seek
// and a read. Never unmapped: the fonts are never closed. Empty entries
// remember files that could not be mapped.
std::map<std::string, MappedFile>& mappedFontFiles() {
    static auto* m = new std::map<std::string, MappedFile>();
    return *m;
}

MappedFile mapFile(const std::string& path) {
    MappedFile mapped;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return mapped;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX) {
        void* data = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) mapped = {data, std::size_t(st.st_size)};
    }
    ::close(fd);
    return mapped;
}

TTF_Font* openFontFile(const std::string& path, int size) {
    auto& mapped = mappedFontFiles();
    auto it = mapped.find(path);
    if (it == mapped.end()) it = mapped.emplace(path, mapFile(path)).first;
    if (it->second.data)
        if (SDL_RWops* rw = SDL_RWFromConstMem(it->second.data, int(it->second.size)))
            return TTF_OpenFontRW(rw, 1, size);
    return TTF_OpenFont(path.c_str(), size);
}

TTF_Font* openFont(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    auto& f = fonts();
    auto it = f.find(key);
    if (it != f.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return f[key] = nullptr;
    return f[key] = openFontFile(path, size);
}

TTF_Font* findFont(const std::string& file, float fontSize) {
    int size = std::max(1, int(std::lround(fontSize)));
    if (!file.empty())
        if (TTF_Font* font = openFont(Files::fullPath(file), size)) return font;
    for (const auto& fallback : Label::fallbackFonts())
        if (TTF_Font* font = openFont(fallback, size)) return font;
    return nullptr;
}

int wrapAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// White text on transparent; colour is applied when drawing.
SDL_Surface* rasterise(TTF_Font* font, const std::string& text, float wrapWidth, TextAlign align) {
    TTF_SetFontWrappedAlign(font, wrapAlign(align));
    SDL_Color white{255, 255, 255, 255};
    const int width = std::max(0, int(wrapWidth));
    // Break the lines ourselves so that Chinese punctuation stays with the
    // character before it; with a wrap length of 0 SDL_ttf then only breaks
    // at our newlines (its own measure differs slightly and would re-break).
    const std::string broken = breakLines(text, width, [font](const std::string& line) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
    });
    return TTF_RenderUTF8_Blended_Wrapped(font, broken.c_str(), white, 0);
}

}  // namespace

std::vector<std::string>& Label::fallbackFonts() {
    static std::vector<std::string> list = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/arphic/ukai.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return list;
}

Label::Label() { setAnchor(0.5f, 0.5f); }
Label::~Label() = default;

Ref<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Ref<Label> l = new Label();
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    return l;
}

void Label::invalidate() { dirty_ = true; }

void Label::setText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        invalidate();
    }
}

void Label::setFont(const std::string& fontFile, float fontSize) {
    if (fontFile != fontFile_ || fontSize != fontSize_) {
        fontFile_ = fontFile;
        fontSize_ = fontSize;
        invalidate();
    }
}

void Label::setFontSize(float fontSize) { setFont(fontFile_, fontSize); }

void Label::setWidth(float wrapWidth) {
    if (wrapWidth != wrapWidth_) {
        wrapWidth_ = wrapWidth;
        invalidate();
    }
}

void Label::setAlignment(TextAlign a) {
    if (a != align_) {
        align_ = a;
        invalidate();
    }
}

void Label::enableShadow(Color4 color, Vec2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

bool Label::hasFont() const { return findFont(fontFile_, fontSize_) != nullptr; }

void Label::ensureRendered() const {
    if (!dirty_) return;
    dirty_ = false;
    raster_.reset();
    measured_ = Size(wrapWidth_, 0);
    TTF_Font* font = findFont(fontFile_, fontSize_);
    if (!font) return;
    if (text_.empty()) {
        measured_.height = float(TTF_FontLineSkip(font));
        return;
    }
    SDL_Surface* s = rasterise(font, text_, wrapWidth_, align_);
    if (!s) return;
    ++rasterCount_;
    raster_ = Texture::fromSurface(s);
    if (!raster_) return;
    measured_ = Size(wrapWidth_ > 0 ? wrapWidth_ : float(raster_->width()), float(raster_->height()));
}

Size Label::size() const {
    ensureRendered();
    return measured_;
}

void Label::draw(RenderContext& ctx) {
    ensureRendered();
    if (!raster_) return;
    float w = float(raster_->width()), h = float(raster_->height());
    float x = 0;
    if (align_ == TextAlign::Center) x = (measured_.width - w) / 2;
    if (align_ == TextAlign::Right) x = measured_.width - w;
    PixelRect all{0, 0, raster_->width(), raster_->height()};
    if (shadow_)
        ctx.drawTexture(raster_, all, Rect(x + shadowOffset_.x, shadowOffset_.y, w, h),
                        Color3(shadowColor_.r, shadowColor_.g, shadowColor_.b), ctx.alpha * shadowColor_.a / 255.0f);
    ctx.drawTexture(raster_, all, Rect(x, 0, w, h), color(), ctx.alpha);
}

Size Label::measure(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth) {
    TTF_Font* font = findFont(fontFile, fontSize);
    if (!font || text.empty()) return Size(wrapWidth, 0);
    // The lines as the label would break them, measured without drawing a
    // glyph: lists measure every row before any is shown.
    const auto widthOf = [font](const std::string& line) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? w : 0;
    };
    const std::string broken = breakLines(text, std::max(0, int(wrapWidth)), widthOf);
    int lines = 0, widest = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = broken.find('\n', start);
        widest = std::max(widest, widthOf(broken.substr(start, end == std::string::npos ? end : end - start)));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float height = float((lines - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font));
    return Size(wrapWidth > 0 ? wrapWidth : float(widest), height);
}

}  // namespace eng
