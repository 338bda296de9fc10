// The headless software fast path (images blitted straight onto the target,
// from run-length encoded, pre-scaled, mirrored and pre-tinted copies) draws
// what the plain SDL_Renderer path draws.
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

// Renders one frame of the scene `build` makes and returns its ARGB pixels
// (empty when there is no window to draw in).
std::vector<Uint32> drawFrame(bool directBlits, const std::function<void(Scene*)>& build, bool headless = true) {
    EngineConfig config;
    config.headless = headless;
    config.softwareRenderer = true;
    config.width = kWidth;
    config.height = kHeight;
    config.appName = "mj-engine-tests";
    config.directBlits = directBlits;
    std::vector<Uint32> pixels(std::size_t(kWidth * kHeight));
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(config);
    } catch (const std::exception&) {
        return {};
    }
    {
        Ref<Scene> scene = Scene::create();
        registerGradient("gradient.png", 40, 30);
        registerOpaque("opaque.png", 30, 20);
        registerOpaque("wide.png", 300, 40);
        build(scene);
        engine->runScene(scene);
        engine->step(2);  // the second frame draws from the cached copies
        SDL_RenderReadPixels(engine->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        scene->cleanup();
    }
    engine.reset();
    drainFloatingObjects();
    return pixels;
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
}
