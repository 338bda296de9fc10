// The desktop shell: resizing and the resize notification, full screen,
// the clipboard, and the window backend's own keys and mouse (under SDL's
// dummy video driver, which opens windows without a display).
#include "EngineFixture.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace eng;
using enginetest::EngineTest;

namespace {

using Log = std::vector<std::string>;

// Logs each notification with its sizes.
class ResizeProbe : public Node {
public:
    // The log is borrowed, so it must outlive every resize notification the probe can get.
    ResizeProbe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onScreenResized(Size oldSize, Size newSize) override {
        log_->push_back(name_ + " " + std::to_string(int(oldSize.width)) + "x" + std::to_string(int(oldSize.height)) +
                        "->" + std::to_string(int(newSize.width)) + "x" + std::to_string(int(newSize.height)));
    }

private:
    Log* log_;
    std::string name_;
};

// Records the old width as passed in and the new one as read from the engine, so it also shows
// that the engine already has its new size when the application is told.
class ResizeApp : public Application {
public:
    bool onLaunched(Engine&) override { return true; }
    void onResized(Engine& e, Size oldSize) override {
        seen.push_back(std::to_string(int(oldSize.width)) + "->" + std::to_string(int(e.visibleSize().width)));
    }
    Log seen;
};

}  // namespace

TEST_F(EngineTest, ResizeTellsTheRunningSceneParentsFirstThenTheApplication) {
    Log log;
    ResizeApp app;
    // The application has to be launched before the resize, as its onResized is expected to be
    // called below.
    engine->launch(app);
    Ref<ResizeProbe> parent = new ResizeProbe(&log, "parent");
    parent->addChild(new ResizeProbe(&log, "child"));
    scene->addChild(parent);
    Ref<Layer> screenLayer = Layer::create();
    Ref<Layer> panel = Layer::create();
    // This explicit size differs from the screen's 320x240. That sets the panel apart from
    // screenLayer, which keeps its default size and must follow the screen.
    panel->setSize(Size(100, 50));
    scene->addChild(screenLayer);
    scene->addChild(panel);

    engine->resize(640, 360);
    EXPECT_EQ(engine->visibleSize(), Size(640, 360));
    EXPECT_EQ(log, (Log{"parent 320x240->640x360", "child 320x240->640x360"}));
    EXPECT_EQ(app.seen, (Log{"320->640"}));
    // Screen-sized layers and the scene follow; a panel keeps its size.
    EXPECT_EQ(scene->size(), Size(640, 360));
    EXPECT_EQ(screenLayer->size(), Size(640, 360));
    EXPECT_EQ(panel->size(), Size(100, 50));

    // The same size again is no change.
    engine->resize(640, 360);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(app.seen.size(), 1u);
}

TEST_F(EngineTest, AfterAResizeFramesDrawAtTheNewSize) {
    enginetest::solidImage("red.png", 10, 10, Color4(255, 0, 0));
    Ref<Sprite> s = Sprite::create("red.png");
    s->setPosition(600, 20);  // off the old screen
    scene->addChild(s);
    Color4 px;
    // x = 600 lies outside the 320-wide screen, so the read must fail and not return a colour.
    EXPECT_FALSE(engine->readPixel(600, 340, px));
    engine->resize(640, 360);
    frames(1);
    // Pixel rows count from the top while the scene counts from the bottom: the sprite at y = 20
    // on a screen 360 high is in row 360 - 20 = 340.
    ASSERT_TRUE(engine->readPixel(600, 340, px));
    EXPECT_EQ(px, Color4(255, 0, 0, 255));
    engine->resize(200, 100);
    EXPECT_FALSE(engine->readPixel(600, 340, px));
    EXPECT_TRUE(engine->saveScreenshot(::testing::TempDir() + "resized.png"));
}

// A scene that is not running gets no notification at the time of the resize. It is told once it
// starts, with the size it was built for as the old size, so a view can lay itself out in the same
// handler either way.
TEST_F(EngineTest, ASceneBuiltBeforeAResizeIsToldWhenItStartsRunning) {
    Log log;
    Ref<Scene> next = Scene::create();
    next->addChild(new ResizeProbe(&log, "probe"));
    engine->resize(400, 300);
    EXPECT_TRUE(log.empty());
    engine->runScene(next);
    EXPECT_EQ(log, (Log{"probe 320x240->400x300"}));
    EXPECT_EQ(next->size(), Size(400, 300));
    engine->runScene(scene);  // built before too
    EXPECT_EQ(scene->size(), Size(400, 300));
}

TEST_F(EngineTest, HeadlessFullScreenAndClipboardKeepTheirState) {
    EXPECT_FALSE(engine->isFullscreen());
    engine->toggleFullscreen();
    EXPECT_TRUE(engine->isFullscreen());
    engine->setFullscreen(false);
    EXPECT_FALSE(engine->isFullscreen());
    // Switching to full screen and back must leave the windowed size as it was.
    EXPECT_EQ(engine->windowedSize(), Size(kWidth, kHeight));
    EXPECT_EQ(engine->pixelsPerWindowUnit(), Vec2(1, 1));

    engine->setClipboardText("[123m]456m789p11sEEE # hand 1");
    EXPECT_EQ(engine->clipboardText(), "[123m]456m789p11sEEE # hand 1");
}

// ---- the window backend ------------------------------------------------------

namespace {

// Runs the engine with a real SDL window instead of headless, so that SDL events pass through the
// backend's own translation before they reach the listeners.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig c;
        c.width = 320;
        c.height = 240;
        c.softwareRenderer = true;
        c.appName = "mj-engine-tests";
        try {
            engine = std::make_unique<Engine>(c);
        } catch (const std::exception& e) {
            // Creating the window can fail where the video driver offers none, and the tests are
            // then skipped. TearDown still runs after a skip, so it has to cope with an empty
            // scene and engine.
            GTEST_SKIP() << "no window under this video driver: " << e.what();
        }
        scene = Scene::create();
        engine->runScene(scene);
        Ref<KeyListener> k = KeyListener::create();
        // Every key that gets through to the scene is recorded, so an empty list proves that the
        // backend kept a shortcut to itself.
        k->onPressed = [this](int key) { keys.push_back(key); };
        scene->addKeyListener(k);
    }
    void TearDown() override {
        // The order matters: the fixture drops its scene reference while the engine still exists,
        // and floating objects are drained only after both are gone.
        scene.reset();
        engine.reset();
        drainFloatingObjects();
    }
    // Queues SDL events and runs one frame, which reads them.
    void deliver(std::vector<SDL_Event> events) {
        // SDL copies each event into its queue, so the vector may end with this call. The queue
        // keeps the order, so a press comes before its release.
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        // An empty list still runs a frame, which the resize test uses to let the engine take in
        // window changes.
        engine->run(app, 1);
    }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        // The state must agree with the event type, so it is derived from it and a caller can't
        // set the two apart.
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }

    struct NoApp : Application {
        bool onLaunched(Engine&) override { return true; }
    } app;
    std::unique_ptr<Engine> engine;
    Ref<Scene> scene;
    std::vector<int> keys;
};

}  // namespace

TEST_F(WindowTest, F11AndAltEnterToggleFullScreenAndNeverReachTheListeners) {
    deliver({keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYUP, SDLK_F11)});
    EXPECT_TRUE(engine->isFullscreen());
    // The same return key with Alt held turns full screen off again, undoing the F11 above. The
    // modifier alone separates this shortcut from the plain Enter delivered below.
    deliver({keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), keyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)});
    EXPECT_FALSE(engine->isFullscreen());
    EXPECT_TRUE(keys.empty());
    // Enter alone is a key like any other.
    deliver({keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYDOWN, SDLK_LEFT), keyEvent(SDL_KEYDOWN, SDLK_KP_3)});
    // Three presses in one frame must arrive in order, and keypad 3 must come through as the
    // character '3', like the key in the digit row.
    EXPECT_EQ(keys, (std::vector<int>{Key::Enter, Key::Left, Key::Char + '3'}));
}

TEST_F(WindowTest, PointerWithoutAButtonHoversAndTheWheelScrolls) {
    std::vector<std::string> log;
    Ref<TouchListener> l = TouchListener::create();
    l->onHover = [&](Vec2 p, bool) {
        log.push_back("hover " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        return true;
    };
    l->onScroll = [&](Vec2, float steps) {
        log.push_back("scroll " + std::to_string(int(steps)));
        return true;
    };
    l->onBegan = [&](const Touch&) { log.push_back("began"); return true; };
    scene->addTouchListener(l);
    Uint32 window = 0;
    // The events need a window id. The lookup tries id 1, and 0 stays in place if there is no such
    // window.
    if (SDL_Window* w = SDL_GetWindowFromID(1)) window = SDL_GetWindowID(w);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window;
    motion.motion.x = 10;
    motion.motion.y = 40;  // 200 from the bottom
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window;
    wheel.wheel.y = -1;
    // SDL reports the wheel step both as a whole number and as a fraction; both are set to -1, so
    // the two agree.
    wheel.wheel.preciseY = -1;
    wheel.wheel.mouseX = 10;
    wheel.wheel.mouseY = 40;
    deliver({motion, wheel});
    // SDL counts y from the top and the scene from the bottom, so 40 becomes 240 - 40 = 200.
    // "began" must be missing, because no button was pressed and movement alone is not a touch.
    EXPECT_EQ(log, (std::vector<std::string>{"hover 10,200", "scroll -1"}));
}

TEST_F(WindowTest, ClipboardReachesTheDesktop) {
    engine->setClipboardText("hand history line");
    EXPECT_EQ(engine->clipboardText(), "hand history line");
}

TEST_F(WindowTest, ResizingOrGoingFullScreenChangesTheVisibleSizeAndBackAgain) {
    Log log;
    scene->addChild(new ResizeProbe(&log, "probe"));
    engine->resize(400, 300);
    deliver({});
    EXPECT_EQ(engine->visibleSize(), Size(400, 300));
    EXPECT_EQ(engine->windowedSize(), Size(400, 300));
    SDL_DisplayMode desktop;
    // The full-screen size depends on the video driver, so the test asks SDL for it and does not
    // assume a number.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    engine->setFullscreen(true);
    // The frame has to run before the sizes are compared, so that the window change has been
    // processed.
    deliver({});
    EXPECT_EQ(engine->visibleSize(), Size(float(desktop.w), float(desktop.h)));
    EXPECT_EQ(engine->windowedSize(), Size(400, 300));  // what to remember
    engine->setFullscreen(false);
    deliver({});
    EXPECT_EQ(engine->visibleSize(), Size(400, 300));
    ASSERT_FALSE(log.empty());
    // Only the first entry is compared, since later ones contain the desktop's size, which varies
    // by machine.
    EXPECT_EQ(log.front(), "probe 320x240->400x300");
}
