// The application shell: one Engine per process, a window or a headless
// off-screen target of the configured pixel size (the design resolution),
// the running scene and the frame loop.
//
//   int main() {
//       eng::EngineConfig config;
//       config.title = "GameScene"; config.width = 2048; config.height = 1536;
//       eng::Engine engine(config);
//       MyApp app;                      // derives from eng::Application
//       return engine.run(app);
//   }
//
// A frame: the schedules of the running scene's nodes, then their actions,
// then drawing, then floating objects are freed. The window backend runs
// frames at the frame interval (1/60 s) in real time and feeds the mouse and
// keys to input(); the headless backend runs a frame whenever step() is
// called, on a virtual clock that advances one frame interval per frame.
#pragma once

#include <eng/Geometry.h>
#include <eng/Input.h>
#include <eng/Node.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_KeyboardEvent;

namespace eng {

struct EngineConfig {
    std::string title = "Game";
    // The window's size in window coordinates (headless: the target's pixels).
    // On a high-density display the drawable, and so the visible size, has
    // more pixels than that.
    int width = 1024;
    int height = 768;
    bool headless = false;         // no window: an off-screen software target
    bool softwareRenderer = false; // window backend: skip the accelerated renderer
    bool resizable = true;         // window backend: the user may resize and maximise it
    bool fullscreen = false;       // window backend: start full screen (at the desktop's size)
    std::string appName = "game";  // for Files::writableDir()
    double frameInterval = 1.0 / 60;
    // Software drawing onto a surface the engine owns (headless, or a window
    // surface) blits images itself instead of going through SDL_Renderer;
    // false keeps every draw on the renderer (to compare the two).
    bool directBlits = true;
    // false: frames run schedules and actions but draw nothing, for a
    // headless run nobody looks at (a simulation). render(),
    // saveScreenshot() and readPixel() still draw when asked.
    bool drawFrames = true;
};

class Engine;

// What the game derives its application object from.
class Application {
public:
    virtual ~Application() = default;
    // The engine is ready: build and run the first scene. false ends the run.
    virtual bool onLaunched(Engine& engine) = 0;
    // The window was minimised / restored. By default the frame loop stops
    // and starts again.
    virtual void onBackground(Engine& engine);
    virtual void onForeground(Engine& engine);
    // The visible size changed (window resized, full screen toggled,
    // Engine::resize); the running scene's nodes were told first
    // (Node::onScreenResized). By default nothing more happens.
    virtual void onResized(Engine& engine, Size oldSize);
};

class Backend;
class RetainedFrame;

class Engine {
public:
    // Opens the window or the headless target; throws std::runtime_error
    // when that fails. Only one engine exists at a time.
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the process (asserts there is one), or null.
    static Engine& instance();
    static Engine* current();

    // onLaunched, then (window) frames until quit() or the window closes, or
    // (headless) frames as fast as possible until quit() or maxFrames frames.
    // Returns 0, or 1 when onLaunched returned false.
    int run(Application& app, long maxFrames = -1);
    // Only the onLaunched part of run(): for headless drivers that step() themselves.
    bool launch(Application& app);

    // --- scenes -----------------------------------------------------------
    // Makes `scene` the running scene at once; the previous one is cleaned up.
    void runScene(Scene* scene);
    void replaceScene(Scene* scene) { runScene(scene); }
    Scene* runningScene() const { return running_; }

    // --- shell ------------------------------------------------------------
    // The drawable's size in pixels (the design resolution); it follows the
    // window.
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }
    bool isHeadless() const { return config_.headless; }
    const EngineConfig& config() const { return config_; }
    // Ends run() after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- window -----------------------------------------------------------
    // Resizes the window (window coordinates) or, headless, the target (the
    // way tests resize). The new size reaches the running scene and the
    // application at once headless, with the window's event otherwise.
    void resize(int width, int height);
    // Full screen at the desktop's size, or back to the window. F11 and
    // Alt+Enter toggle it in a window; headless only the state changes.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;
    // The window's size in window coordinates the last time it was not full
    // screen: what to remember for the next start.
    Size windowedSize() const { return windowedSize_; }
    // Window coordinates (mouse events) to pixels: 1 except on high-density
    // displays.
    Vec2 pixelsPerWindowUnit() const;
    // The desktop's clipboard (headless: a process-wide text).
    void setClipboardText(const std::string& text);
    std::string clipboardText() const;

    // --- frame loop -------------------------------------------------------
    void setFrameInterval(double seconds);
    double frameInterval() const { return config_.frameInterval; }
    // While stopped, no frame runs: step() does nothing and time stands still.
    void stopFrameLoop() { loopRunning_ = false; }
    void startFrameLoop() { loopRunning_ = true; }
    bool isFrameLoopRunning() const { return loopRunning_; }
    // Runs `frames` frames at once (no real-time pacing), on either backend.
    void step(int frames = 1);
    // Engine time in seconds and the number of frames run so far.
    double time() const { return time_; }
    long frameCount() const { return frames_; }
    // Minimising and restoring, as the window reports them (tests call these).
    void enterBackground();
    void enterForeground();

    // --- drawing ----------------------------------------------------------
    void setStatsVisible(bool on) { statsVisible_ = on; }
    bool isStatsVisible() const { return statsVisible_; }
    // Draws the running scene into the target (step() does this each frame).
    void render();
    // Draws the current frame and writes it as a PNG file.
    bool saveScreenshot(const std::string& path);
    // Draws the current frame and reads one pixel of it (x from the left,
    // y from the top, in pixels); false outside the target.
    bool readPixel(int x, int y, Color4& out);
    // Draw calls of the last frame.
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Pixels the last frame drew: on the software direct-blit path only
    // those of what changed since the frame before, else the whole target.
    long lastRedrawnPixels() const { return lastRedrawnPixels_; }
    SDL_Renderer* sdlRenderer() const;
    unsigned rendererId() const;
    // "software", "opengl", ... of the renderer in use.
    std::string rendererName() const;

    InputDispatcher& input() { return input_; }

private:
    void runFrame(double dt);
    void tick(float dt);
    void pumpWindowEvents();
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    Vec2 sceneLocation(int windowX, int windowY) const;
    // Takes the target's current size as the visible size and tells the
    // running scene and the application when it changed.
    void adoptOutputSize();
    void drawStats(RenderContext& ctx);

    EngineConfig config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<RetainedFrame> retained_;  // what the direct-blit target shows
    Application* app_ = nullptr;
    Ref<Scene> running_;
    InputDispatcher input_;
    bool quitRequested_ = false;
    bool loopRunning_ = true;
    bool statsVisible_ = false;
    Size windowedSize_;
    int swallowedKeyUp_ = 0;  // the SDL key whose release belongs to a full-screen toggle
    double time_ = 0;
    long frames_ = 0;
    int lastDrawCalls_ = 0;
    long lastRedrawnPixels_ = 0;
    double statsFps_ = 0;
    double statsWindowStart_ = -1;
    long statsWindowFrames_ = 0;
    Ref<Node> statsLabel_;
    std::vector<Ref<Node>> timedScratch_;  // tick()'s list, kept so frames do not allocate it
};

}  // namespace eng
