/*
 * Runs the program: it turns window events and a fixed time step into frames for one running
 * scene. run() launches the application, then alternates pumpWindowEvents and runFrame; without a
 * window it goes straight to step. A frame advances schedules and actions in tick, draws through
 * render and presents the result. Resizes and full-screen switches meet in adoptOutputSize, which
 * updates the size in config_ before the scene and then the application hear of it.
 */
#include <eng/Engine.h>

#include <eng/Audio.h>
#include <eng/Files.h>
#include <eng/Label.h>
#include <eng/Texture.h>

#include "Backend.h"
#include "DisplayList.h"
#include "Internal.h"

#include <SDL_image.h>

#include <cassert>
#include <cstdio>
#include <stdexcept>

namespace eng {
namespace {
// Derived copies of images (sizes, tints, mirrors) not drawn for this many
// frames are dropped; the sweep runs as often.
constexpr unsigned long kIdleCopyFrames = 600;

// Set as the last step of the constructor, so one that throws leaves no current engine, and
// cleared last in the destructor, so code run during teardown can still reach it.
Engine* g_current = nullptr;

// In tree order. A table keeps a hundred sprites beside the one node with a
// schedule: the children after the last timed subtree are never looked at.
void collectTimed(Node* n, std::vector<Ref<Node>>& out) {
    // The count includes n itself, hence the decrement when n has timed work. With a count of 3, n
    // timed and a first child holding 2, below goes 3, 2, 0 and the remaining children are
    // skipped.
    int below = n->timedNodesInSubtree();
    if (n->hasTimedWork()) {
        out.emplace_back(n);
        --below;
    }
    for (auto& c : n->children()) {
        if (below <= 0) return;
        if (int inChild = c->timedNodesInSubtree()) {
            collectTimed(c, out);
            below -= inChild;
        }
    }
}

struct KeyMapping {
    SDL_Keycode sdl;
    int key;
};
const KeyMapping kKeyMap[] = {
    {SDLK_ESCAPE, Key::Back},  {SDLK_AC_BACK, Key::Back}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space},
    {SDLK_LCTRL, Key::Ctrl},   {SDLK_RCTRL, Key::Ctrl},     {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},     {SDLK_LSHIFT, Key::Shift},   {SDLK_RSHIFT, Key::Shift},
    {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},    {SDLK_HOME, Key::Home},      {SDLK_END, Key::End},
    {SDLK_TAB, Key::Tab},
};

int mapKey(SDL_Keycode k) {
    for (const KeyMapping& m : kKeyMap)
        if (m.sdl == k) return m.key;
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return Key::Char + int(k);
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so 0 needs its own line. Keypad 3 gives
    // '1' + 2, the same code as the main 3.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key::Char + '1' + int(k - SDLK_KP_1);
    if (k == SDLK_KP_0) return Key::Char + '0';
    return Key::Unknown;
}

bool isFullscreenToggle(const SDL_Keysym& k) {
    return k.sym == SDLK_F11 || ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT));
}
}  // namespace

// These defaults pause the loop while the window is minimised. An application that overrides one
// must handle the loop itself, since the engine then does nothing more.
void Application::onBackground(Engine& engine) { engine.stopFrameLoop(); }
void Application::onForeground(Engine& engine) { engine.startFrameLoop(); }
void Application::onResized(Engine&, Size) {}

Engine::Engine(const EngineConfig& config) : config_(config) {
    if (g_current) throw std::runtime_error("an engine already exists");
    if (config_.width <= 0 || config_.height <= 0) throw std::runtime_error("window size must be positive");
    if (config_.frameInterval <= 0) config_.frameInterval = 1.0 / 60;
    backend_ = config_.headless ? Backend::createHeadless(config_) : Backend::createWindow(config_);
    retained_ = std::make_unique<RetainedFrame>();
    windowedSize_ = Size(float(config_.width), float(config_.height));
    // A window that starts in full screen keeps the configured size as the one to go back to;
    // otherwise the size it really got counts.
    if (!backend_->isFullscreen()) windowedSize_ = backend_->windowSize();
    Size out = backend_->outputSize();
    // From here on these hold output pixels, not window units; visibleSize, pointer positions and
    // pixel reads rely on it.
    config_.width = int(out.width);
    config_.height = int(out.height);
    Files::setAppName(config_.appName);
    g_current = this;
}

Engine::~Engine() {
    // The order matters: the scene is cleaned up while everything still exists, and what holds
    // textures goes before the backend and its renderer.
    if (running_) running_->cleanup();
    running_.reset();
    statsLabel_.reset();
    retained_.reset();  // holds images, whose renderer copies go with the renderer
    drainFloatingObjects();
    TextureCache::clear();
    Audio::shutdown();
    backend_.reset();
    g_current = nullptr;
}

Engine& Engine::instance() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::current() { return g_current; }

Size Engine::visibleSize() const { return Size(float(config_.width), float(config_.height)); }

SDL_Renderer* Engine::sdlRenderer() const { return backend_->renderer(); }
unsigned Engine::rendererId() const { return backend_->id(); }
std::string Engine::rendererName() const { return backend_->rendererName(); }

void Engine::setFrameInterval(double seconds) {
    if (seconds > 0) config_.frameInterval = seconds;
}

bool Engine::launch(Application& app) {
    app_ = &app;
    return app.onLaunched(*this);
}

// Returns 1 when the launch is refused, else 0. A negative maxFrames means no limit; passes that
// only wait while the loop is stopped are not counted.
int Engine::run(Application& app, long maxFrames) {
    if (!launch(app)) return 1;
    long done = 0;
    while (!quitRequested_ && (maxFrames < 0 || done < maxFrames)) {
        if (!backend_->hasWindow()) {
            if (!loopRunning_) break;  // nothing would ever restart it
            step(1);
            ++done;
            continue;
        }
        Uint64 start = SDL_GetPerformanceCounter();
        pumpWindowEvents();
        if (quitRequested_) break;
        if (!loopRunning_) {
            // Given a null event, SDL leaves what arrives in the queue, so the next
            // pumpWindowEvents still handles it.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // The step is the nominal interval, not measured time, so a slow frame slows the scene
        // down instead of making it jump.
        runFrame(config_.frameInterval);
        ++done;
        double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        // With an interval of 1/60 s and 5 ms spent, about 11.67 ms remain and the cast waits 11.
        double wait = config_.frameInterval - spent;
        if (wait > 0) SDL_Delay(Uint32(wait * 1000));
    }
    return 0;
}

Vec2 Engine::pixelsPerWindowUnit() const {
    Size window = backend_->windowSize();
    if (window.width <= 0 || window.height <= 0) return {1, 1};
    return {float(config_.width) / window.width, float(config_.height) / window.height};
}

Vec2 Engine::sceneLocation(int windowX, int windowY) const {
    Vec2 ratio = pixelsPerWindowUnit();
    // Window y grows downwards, scene y upwards. With 1600 x 1200 output in an 800 x 600 window,
    // (100, 50) becomes (200, 1100).
    return {float(windowX) * ratio.x, float(config_.height) - float(windowY) * ratio.y};
}

// F11 and Alt+Enter belong to the window: they toggle full screen and never
// reach the listeners, their release neither.
bool Engine::handleWindowKey(const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYUP) {
        if (key.keysym.sym != swallowedKeyUp_) return false;
        swallowedKeyUp_ = 0;
        return true;
    }
    if (!isFullscreenToggle(key.keysym)) return false;
    // Auto-repeat is swallowed but toggles nothing, or holding F11 would flip the mode again and
    // again.
    if (!key.repeat) toggleFullscreen();
    swallowedKeyUp_ = key.keysym.sym;
    return true;
}

void Engine::pumpWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT: quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) input_.touchBegan(sceneLocation(ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.state & SDL_BUTTON_LMASK)
                input_.touchMoved(sceneLocation(ev.motion.x, ev.motion.y));
            else
                input_.hover(sceneLocation(ev.motion.x, ev.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT) input_.touchEnded(sceneLocation(ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            float steps = ev.wheel.preciseY;
            // A flipped wheel reports reversed signs; negating them gives steps the same meaning
            // under either setting. preciseY may be a fraction.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) input_.scroll(sceneLocation(ev.wheel.mouseX, ev.wheel.mouseY), steps);
            break;
        }
        case SDL_KEYDOWN:
            if (handleWindowKey(ev.key)) break;
            if (!ev.key.repeat) input_.keyPressed(mapKey(ev.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (!handleWindowKey(ev.key)) input_.keyReleased(mapKey(ev.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            // The window system may have drawn over the window or replaced its surface.
            if (ev.window.event != SDL_WINDOWEVENT_ENTER && ev.window.event != SDL_WINDOWEVENT_LEAVE)
                retained_->forget();
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
            case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: adoptOutputSize(); break;
            case SDL_WINDOWEVENT_LEAVE: input_.hover(Vec2(-1, -1)); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

void Engine::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    backend_->resize(width, height);
    adoptOutputSize();
}

void Engine::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    // Read before the switch, while the window still has its windowed size. The local copy holds
    // that size for the resize below whatever happens to the member.
    Size windowed = on ? backend_->windowSize() : windowedSize_;
    windowedSize_ = windowed;
    backend_->setFullscreen(on);
    // Not every window system gives the window its old size back.
    if (!on) backend_->resize(int(windowed.width), int(windowed.height));
    adoptOutputSize();
}

bool Engine::isFullscreen() const { return backend_->isFullscreen(); }

void Engine::adoptOutputSize() {
    if (!backend_->isFullscreen()) windowedSize_ = backend_->windowSize();
    Size now = backend_->outputSize();
    Size old = visibleSize();
    // Reports of an unchanged size end here, so a resize() followed by its window event notifies
    // the scene and application once.
    if (now == old || now.width <= 0 || now.height <= 0) return;
    config_.width = int(now.width);
    config_.height = int(now.height);
    if (running_) {
        Ref<Scene> keep = running_;
        keep->notifyScreenResized(old, now);
    }
    if (app_) app_->onResized(*this, old);
}

void Engine::setClipboardText(const std::string& text) { backend_->setClipboardText(text); }
std::string Engine::clipboardText() const { return backend_->clipboardText(); }

void Engine::enterBackground() {
    if (app_)
        app_->onBackground(*this);
    else
        stopFrameLoop();
}

void Engine::enterForeground() {
    if (app_)
        app_->onForeground(*this);
    else
        startFrameLoop();
}

void Engine::runScene(Scene* scene) {
    Ref<Scene> old = running_;
    // Swapped before the cleanup, so code run by the old scene's cleanup already finds the new one
    // running. Passing the running scene again cleans up nothing; null leaves no scene.
    running_ = scene;
    if (old && old.get() != scene) old->cleanup();
    // A scene built before the last resize is laid out for the screen it meets.
    if (scene && scene != old.get() && scene->size() != visibleSize()) {
        Ref<Scene> keep(scene);
        keep->notifyScreenResized(scene->size(), visibleSize());
    }
}

void Engine::step(int frames) {
    for (int i = 0; i < frames && loopRunning_; ++i) runFrame(config_.frameInterval);
}

void Engine::runFrame(double dt) {
    ++frames_;
    detail::setFrameSerial(detail::frameSerial() + 1);  // never reused, across engines too
    time_ += dt;
    tick(float(dt));
    if (config_.drawFrames) {
        render();
        backend_->present();
    }
    drainFloatingObjects();
    if (frames_ % kIdleCopyFrames == 0) TextureCache::releaseIdleCopies(kIdleCopyFrames);

    // Frames per second over about half a second of real time, for the
    // overlay; frames that draw nothing show none.
    if (!config_.drawFrames) return;
    double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    if (statsWindowStart_ < 0) statsWindowStart_ = now;
    ++statsWindowFrames_;
    if (now - statsWindowStart_ >= 0.5) {
        statsFps_ = double(statsWindowFrames_) / (now - statsWindowStart_);
        statsWindowStart_ = now;
        statsWindowFrames_ = 0;
    }
}

void Engine::tick(float dt) {
    if (!running_) return;
    // Taken from the scratch list and given back cleared: a frame stepped
    // from inside a schedule gets an empty one of its own.
    std::vector<Ref<Node>> nodes;
    nodes.swap(timedScratch_);
    collectTimed(running_, nodes);
    // Schedules of the whole list run before the first action. Either may take nodes off the
    // scene, so isRunning is asked right before each call, while the references keep such nodes
    // alive. Nodes without timed work at collection wait for a later frame.
    for (auto& n : nodes)
        if (n->isRunning()) n->stepSchedules(dt);
    for (auto& n : nodes)
        if (n->isRunning()) n->stepActions(dt);
    nodes.clear();
    if (nodes.capacity() > timedScratch_.capacity()) nodes.swap(timedScratch_);
}

void Engine::render() {
    SDL_Renderer* r = backend_->renderer();
    RenderContext ctx(r, backend_->id(), config_.width, config_.height, backend_->isSoftware());
    SDL_Surface* target = backend_->blitTarget();
    // With a blit target the frame is recorded into a list, and retained_->draw later brings the
    // target up to date. Without one the renderer is cleared and drawn whole, and the retained
    // frame is forgotten because its target is not in use.
    if (target) {
        ctx.displayList = &retained_->next();
    } else {
        retained_->forget();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (running_) {
        Ref<Scene> keep = running_;
        keep->visit(ctx, Transform{}, 1.0f);
    }
    if (statsVisible_) drawStats(ctx);
    ctx.flushRenderer();
    lastDrawCalls_ = ctx.drawCalls;
    lastRedrawnPixels_ = target ? retained_->draw(target, r, backend_->id()) : long(config_.width) * config_.height;
}

void Engine::drawStats(RenderContext& ctx) {
    // Created on first use and kept outside the scene tree: it is visited directly after the
    // scene, so it lies on top.
    if (!statsLabel_) {
        Ref<Label> l = Label::create("", "", 22);
        l->setAnchor(0, 0);
        l->setPosition(8, 8);
        l->enableShadow(Color4(0, 0, 0, 255), Vec2(1, -1));
        statsLabel_ = l;
    }
    auto* label = static_cast<Label*>(statsLabel_.get());
    char text[96];
    std::snprintf(text, sizeof text, "%.1f fps  %d draws  %.3f s", statsFps_, lastDrawCalls_, time_);
    label->setText(text);
    label->visit(ctx, Transform{}, 1.0f);
}

bool Engine::saveScreenshot(const std::string& path) {
    // Draws again, because SDL treats the back buffer as invalid after a present.
    render();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(backend_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        detail::ensureImageInit();
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    SDL_FreeSurface(s);
    return ok;
}

// x and y count output pixels from the top left, unlike scene positions, whose y starts at the
// bottom. out is written only on success.
bool Engine::readPixel(int x, int y, Color4& out) {
    if (x < 0 || y < 0 || x >= config_.width || y >= config_.height) return false;
    render();
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(backend_->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return false;
    // ARGB8888 keeps alpha in the top byte: 0xFF102030 gives red 0x10, green 0x20, blue 0x30,
    // alpha 0xFF.
    out = Color4(Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24));
    return true;
}

}  // namespace eng
