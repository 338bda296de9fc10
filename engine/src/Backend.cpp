#include "Backend.h"

#include "Internal.h"

#include <eng/Engine.h>

#include <stdexcept>

namespace eng {
namespace detail {
namespace {
unsigned g_liveRenderer = 0;
unsigned g_rendererCounter = 0;
unsigned long g_frameSerial = 0;
}  // namespace
unsigned liveRendererId() { return g_liveRenderer; }
void setLiveRendererId(unsigned id) { g_liveRenderer = id; }
unsigned newRendererId() { return ++g_rendererCounter; }
unsigned long frameSerial() { return g_frameSerial; }
void setFrameSerial(unsigned long serial) { g_frameSerial = serial; }
}  // namespace detail

void Backend::adoptRenderer() {
    id_ = detail::newRendererId();
    detail::setLiveRendererId(id_);
    software_ = rendererName() == "software";
}

void Backend::destroyRenderer() {
    detail::setLiveRendererId(0);
    SDL_DestroyRenderer(renderer_);
}

Size Backend::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(float(w), float(h));
}

std::string Backend::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

namespace {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const EngineConfig& c) : directBlits_(c.directBlits) { makeTarget(c.width, c.height); }
    ~HeadlessBackend() override { dropTarget(); }
    void resize(int w, int h) override {
        if (w <= 0 || h <= 0 || outputSize() == Size(float(w), float(h))) return;
        dropTarget();
        makeTarget(w, h);
    }

private:
    void makeTarget(int w, int h) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) throw std::runtime_error(std::string("off-screen target: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        if (!renderer_) {
            SDL_FreeSurface(target_);
            target_ = nullptr;
            throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
        }
        adoptRenderer();
        blitTarget_ = software_ && directBlits_ ? target_ : nullptr;
    }
    void dropTarget() {
        if (renderer_) destroyRenderer();
        renderer_ = nullptr;
        blitTarget_ = nullptr;
        SDL_FreeSurface(target_);
        target_ = nullptr;
    }

    SDL_Surface* target_ = nullptr;
    bool directBlits_ = true;
};

class WindowBackend : public Backend {
public:
    explicit WindowBackend(const EngineConfig& c) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("video: ") + SDL_GetError());
        // High-density displays draw at their pixel size: the drawable may be
        // larger than the window's size in window coordinates.
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height,
                                   flags);
        if (!window_) {
            std::string err = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error("window: " + err);
        }
        if (!c.softwareRenderer) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            // The software renderer draws into the window surface. SDL would
            // present that through an OpenGL texture when it finds any OpenGL,
            // which on a software OpenGL (Xvfb, no GPU) costs more than all
            // the drawing; the native framebuffer (MIT-SHM on X11) is about
            // three times faster there. The environment variable still wins.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            std::string err = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error("renderer: " + err);
        }
        // No logical size: design units are the drawable's pixels, whatever
        // size the window takes.
        adoptRenderer();
        directBlits_ = software_ && c.directBlits;
    }
    ~WindowBackend() override {
        destroyRenderer();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    void present() override { SDL_RenderPresent(renderer_); }
    bool hasWindow() const override { return true; }
    // The software renderer draws into the window surface; asked each frame
    // because the window replaces it when it is resized. Only while it maps
    // 1:1 to the renderer's pixels.
    SDL_Surface* blitTarget() override {
        if (!directBlits_) return nullptr;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        Size out = outputSize();
        return s && float(s->w) == out.width && float(s->h) == out.height ? s : nullptr;
    }
    Size windowSize() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return Size(float(w), float(h));
    }
    void resize(int w, int h) override {
        if (w > 0 && h > 0 && !fullscreen_) SDL_SetWindowSize(window_, w, h);
    }
    void setFullscreen(bool on) override { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
    // Asked of the window, which may have been switched by other means.
    bool isFullscreen() const override { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }
    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    std::string clipboardText() const override {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }

private:
    SDL_Window* window_ = nullptr;
    bool directBlits_ = false;
};

}  // namespace

std::unique_ptr<Backend> Backend::createWindow(const EngineConfig& c) { return std::make_unique<WindowBackend>(c); }
std::unique_ptr<Backend> Backend::createHeadless(const EngineConfig& c) { return std::make_unique<HeadlessBackend>(c); }

}  // namespace eng
