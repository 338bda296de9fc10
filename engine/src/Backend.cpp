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

std::string Backend::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

namespace {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const EngineConfig& c) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) throw std::runtime_error(std::string("off-screen target: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        if (!renderer_) {
            SDL_FreeSurface(target_);
            throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
        }
        adoptRenderer();
        if (software_ && c.directBlits) blitTarget_ = target_;
    }
    ~HeadlessBackend() override {
        destroyRenderer();
        SDL_FreeSurface(target_);
    }

private:
    SDL_Surface* target_ = nullptr;
};

class WindowBackend : public Backend {
public:
    explicit WindowBackend(const EngineConfig& c) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("video: ") + SDL_GetError());
        window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height,
                                   SDL_WINDOW_SHOWN);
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
        // Design units are window pixels, also on high-density displays.
        SDL_RenderSetLogicalSize(renderer_, c.width, c.height);
        adoptRenderer();
        directBlits_ = software_ && c.directBlits;
        width_ = c.width;
        height_ = c.height;
    }
    ~WindowBackend() override {
        destroyRenderer();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    void present() override { SDL_RenderPresent(renderer_); }
    bool hasWindow() const override { return true; }
    // The software renderer draws into the window surface; asked each frame
    // because the window may replace it. Only while it maps 1:1 to design
    // pixels (no logical scaling).
    SDL_Surface* blitTarget() override {
        if (!directBlits_) return nullptr;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        return s && s->w == width_ && s->h == height_ ? s : nullptr;
    }

private:
    SDL_Window* window_ = nullptr;
    bool directBlits_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<Backend> Backend::createWindow(const EngineConfig& c) { return std::make_unique<WindowBackend>(c); }
std::unique_ptr<Backend> Backend::createHeadless(const EngineConfig& c) { return std::make_unique<HeadlessBackend>(c); }

}  // namespace eng
