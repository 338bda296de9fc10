// The headless software fast path (images blitted straight onto the target,
// from run-length encoded, pre-scaled, mirrored and pre-tinted copies) draws
// what the plain SDL_Renderer path draws, also when a frame redraws only
// what changed since the one before.
#include <eng/eng.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int kMovingTag = 7, kLabelTag = 8;

// Partial alpha rising left to right, colours that differ per row and
// column, so that scaling and mirroring show.
void registerGradient(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 a = Uint32(x * 255 / (w - 1)), r = Uint32(y * 255 / (h - 1)), g = 200, b = Uint32(x * 7 % 256);
            bool hole = (x / 3 + y / 3) % 4 == 0;
            row[x] = hole ? 0 : (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    TextureCache::add(name, Texture::fromSurface(s));
}

// Opaque, with a distinct left column and top row.
void registerOpaque(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 160, 255));
    SDL_Rect left{0, 0, 4, h}, top{0, 0, w, 3};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 250, 250, 0, 255));
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 250, 250, 255));
    TextureCache::add(name, Texture::fromSurface(s));
}

Sprite* addSprite(Scene* scene, const std::string& image, float x, float y) {
    Sprite* s = Sprite::create(image);
    s->setPosition(x, y);
    scene->addChild(s);
    return s;
}

struct Frame {
    std::vector<Uint32> pixels;  // ARGB; empty when there is no window to draw in
    long redrawn = 0;            // pixels the last frame drew
};

// Renders the scene `build` makes; when `change` is given, changes it after
// two frames and draws one more.
Frame drawFrames(bool directBlits, const std::function<void(Scene*)>& build,
                 const std::function<void(Scene*)>& change = {}, bool headless = true) {
    EngineConfig config;
    config.headless = headless;
    config.softwareRenderer = true;
    config.width = kWidth;
    config.height = kHeight;
    config.appName = "mj-engine-tests";
    config.directBlits = directBlits;
    Frame frame;
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(config);
    } catch (const std::exception&) {
        return frame;
    }
    frame.pixels.resize(std::size_t(kWidth * kHeight));
    {
        Ref<Scene> scene = Scene::create();
        registerGradient("gradient.png", 40, 30);
        registerOpaque("opaque.png", 30, 20);
        registerOpaque("wide.png", 300, 40);
        build(scene);
        engine->runScene(scene);
        engine->step(2);  // the second frame draws from the cached copies
        if (change) {
            change(scene);
            engine->step(1);
        }
        frame.redrawn = engine->lastRedrawnPixels();
        SDL_RenderReadPixels(engine->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), kWidth * 4);
        scene->cleanup();
    }
    engine.reset();
    drainFloatingObjects();
    return frame;
}

std::vector<Uint32> drawFrame(bool directBlits, const std::function<void(Scene*)>& build, bool headless = true) {
    return drawFrames(directBlits, build, {}, headless).pixels;
}

int channelDifference(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

struct SceneCase {
    const char* name;
    std::function<void(Scene*)> build;
};

void expectSameFrames(const std::vector<Uint32>& plain, const std::vector<Uint32>& fast) {
    ASSERT_EQ(plain.size(), fast.size());
    int drawn = 0, worst = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if ((plain[i] & 0xFFFFFF) != 0) ++drawn;
        worst = std::max(worst, channelDifference(plain[i], fast[i]));
    }
    EXPECT_GT(drawn, 100);  // the scene shows something
    EXPECT_LE(worst, 2);    // blend rounding may differ by a level or two
}

void mixedScene(Scene* s) {
    addSprite(s, "opaque.png", 60, 60)->setScale(2.0f);
    Ref<PolygonNode> p = PolygonNode::create();
    p->addPolygon({Vec2(40, 40), Vec2(100, 40), Vec2(100, 90), Vec2(40, 90)}, Color4(255, 0, 0, 160));
    s->addChild(p);
    Sprite* sp = addSprite(s, "gradient.png", 70, 65);
    sp->setTag(kMovingTag);
    sp->setScale(1.3f);
    sp->setFlipX(true);
    sp->setColor(Color3(90, 200, 255));
    sp->setOpacity(170);
}

}  // namespace

TEST(DirectBlit, DrawsWhatTheRendererDraws) {
    const std::vector<SceneCase> cases = {
        {"partial alpha", [](Scene* s) { addSprite(s, "gradient.png", 50, 60); }},
        {"opaque", [](Scene* s) { addSprite(s, "opaque.png", 50, 60); }},
        {"wide opaque over alpha",
         [](Scene* s) {
             addSprite(s, "gradient.png", 50, 60);
             addSprite(s, "wide.png", 80, 50);
         }},
        {"opacity", [](Scene* s) { addSprite(s, "gradient.png", 50, 60)->setOpacity(128); }},
        {"faded opaque", [](Scene* s) { addSprite(s, "opaque.png", 50, 60)->setOpacity(90); }},
        {"colour", [](Scene* s) { addSprite(s, "gradient.png", 50, 60)->setColor(Color3(250, 120, 30)); }},
        {"flips",
         [](Scene* s) {
             addSprite(s, "gradient.png", 30, 60)->setFlipX(true);
             addSprite(s, "opaque.png", 90, 60)->setFlipY(true);
         }},
        {"scale", [](Scene* s) { addSprite(s, "gradient.png", 60, 60)->setScale(1.7f, 0.6f); }},
        {"everything at once",
         [](Scene* s) {
             addSprite(s, "opaque.png", 80, 60)->setScale(4.0f);
             Sprite* sp = addSprite(s, "gradient.png", 70, 55);
             sp->setScale(1.3f);
             sp->setFlipX(true);
             sp->setFlipY(true);
             sp->setColor(Color3(90, 200, 255));
             sp->setOpacity(170);
         }},
        {"cut by the screen edges",
         [](Scene* s) {
             addSprite(s, "gradient.png", 5, 3)->setScale(1.5f);
             addSprite(s, "opaque.png", kWidth - 4, kHeight - 2);
         }},
        {"polygon between images keeps its place", mixedScene},
        {"shadowed label",
         [](Scene* s) {
             Label* l = Label::create("Label 8 番", "", 20);
             l->setColor(Color3(245, 203, 15));
             l->enableShadow(Color4(0, 0, 0), Vec2(2, -2));
             l->setPosition(80, 60);
             s->addChild(l);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameFrames(drawFrame(false, c.build), drawFrame(true, c.build));
    }
}

// The window's software renderer draws into the window surface, which the
// fast path then blits onto.
TEST(DirectBlit, DrawsWhatTheRendererDrawsOnTheWindowSurface) {
    std::vector<Uint32> plain = drawFrame(false, mixedScene, false);
    if (plain.empty()) GTEST_SKIP() << "no window";
    expectSameFrames(plain, drawFrame(true, mixedScene, false));
    // Also when it redraws only the moved image.
    auto moved = [](Scene* s) { s->childByTag(kMovingTag)->setPosition(95, 75); };
    Frame redrawn = drawFrames(true, mixedScene, moved, false);
    EXPECT_LT(redrawn.redrawn, long(kWidth) * kHeight);
    expectSameFrames(drawFrames(false, [&](Scene* s) { mixedScene(s); moved(s); }, {}, false).pixels, redrawn.pixels);
}

// After a change, the fast path redraws only the rectangles that changed:
// the frame is the one drawn from scratch, pixel for pixel, and (up to blend
// rounding) the one the renderer draws.
TEST(DirectBlit, RedrawingWhatChangedDrawsTheWholeFrame) {
    auto moving = [](Scene* s) { return static_cast<Sprite*>(s->childByTag(kMovingTag)); };
    auto table = [](Scene* s) {
        mixedScene(s);
        addSprite(s, "gradient.png", 130, 30);
        Label* l = Label::create("8", "", 16);
        l->setPosition(20, 100);
        s->addChild(l, 0, kLabelTag);
    };
    struct ChangeCase {
        const char* name;
        std::function<void(Scene*)> change;
        bool partial;  // only part of the screen is drawn again
    };
    const std::vector<ChangeCase> cases = {
        {"an image moves across the polygon", [&](Scene* s) { moving(s)->setPosition(95, 75); }, true},
        {"an image moves off the polygon", [&](Scene* s) { moving(s)->setPosition(135, 95); }, true},
        {"an image goes", [&](Scene* s) { moving(s)->removeFromParent(); }, true},
        {"an image comes on top", [](Scene* s) { addSprite(s, "gradient.png", 120, 80)->setFlipY(true); }, true},
        {"an image fades", [&](Scene* s) { moving(s)->setOpacity(60); }, true},
        {"images change places in the drawing order", [&](Scene* s) { moving(s)->setZOrder(-1); }, true},
        {"a text changes", [](Scene* s) { static_cast<Label*>(s->childByTag(kLabelTag))->setText("13"); }, true},
        {"the polygon goes", [](Scene* s) { s->children()[1]->setVisible(false); }, true},
        {"everything moves", [](Scene* s) { s->setPosition(3, -2); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto changedScene = [&](Scene* s) {
            table(s);
            c.change(s);
        };
        Frame redrawn = drawFrames(true, table, c.change);
        Frame fresh = drawFrames(true, changedScene);
        EXPECT_TRUE(redrawn.pixels == fresh.pixels);
        expectSameFrames(drawFrame(false, changedScene), redrawn.pixels);
        if (c.partial) {
            EXPECT_GT(redrawn.redrawn, 0);
            EXPECT_LT(redrawn.redrawn, long(kWidth) * kHeight);
        }
    }
}

TEST(DirectBlit, AnUnchangedFrameDrawsNothing) {
    Frame frame = drawFrames(true, mixedScene, [](Scene*) {});
    EXPECT_EQ(frame.redrawn, 0);
    EXPECT_EQ(drawFrames(true, mixedScene).pixels, frame.pixels);
}
