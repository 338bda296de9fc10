// The two drawing targets behind Engine: a window, or an off-screen surface.
#pragma once

#include <eng/Geometry.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace eng {

struct EngineConfig;

class Backend {
public:
    virtual ~Backend() = default;
    SDL_Renderer* renderer() const { return renderer_; }
    unsigned id() const { return id_; }
    std::string rendererName() const;
    bool isSoftware() const { return software_; }
    virtual void present() {}
    virtual bool hasWindow() const { return false; }
    // The surface images may be blitted onto directly, or null.
    virtual SDL_Surface* blitTarget() { return blitTarget_; }

    // The drawing target's size in pixels.
    Size outputSize() const;
    // The window's size in window coordinates (the output size headless).
    virtual Size windowSize() const { return outputSize(); }
    // Makes the target w x h: headless at once; a window is asked for that
    // size in window coordinates and reports the change as an event.
    virtual void resize(int w, int h) = 0;
    virtual void setFullscreen(bool on) { fullscreen_ = on; }
    virtual bool isFullscreen() const { return fullscreen_; }
    // Headless: kept in the process; a window: the desktop's clipboard.
    virtual void setClipboardText(const std::string& text) { clipboard_ = text; }
    virtual std::string clipboardText() const { return clipboard_; }

    static std::unique_ptr<Backend> createWindow(const EngineConfig& config);
    static std::unique_ptr<Backend> createHeadless(const EngineConfig& config);

protected:
    // After renderer_ was created: gives it a new id, makes it the live
    // renderer and notes whether it is the software one.
    void adoptRenderer();
    // Before the target goes: no renderer is live any more.
    void destroyRenderer();

    SDL_Renderer* renderer_ = nullptr;
    unsigned id_ = 0;
    bool software_ = false;
    SDL_Surface* blitTarget_ = nullptr;
    bool fullscreen_ = false;
    std::string clipboard_;
};

}  // namespace eng
