// Frames per second of a scene like the mahjong table: a full-screen
// background, 300 tile bodies with 300 faces on top, and 40 labels, at
// 2048 x 1536. Each frame redraws everything: the background alternates
// between two copies of one image, so the software path, which redraws only
// what changed, draws it all. The window variants need a display (run under
// Xvfb) and are skipped without one.
#include <eng/eng.h>

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 2048, kHeight = 1536;
constexpr int kTiles = 300, kLabels = 40;
constexpr int kBackgroundTag = 1;

// Paints a one-colour picture in memory and registers it under a name, so that sprites can be
// created by that name without an image file.
void paintImage(const std::string& name, int w, int h, bool withHoles, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than w * 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Cells of 6 x 6 pixels are clear where the cell column plus the cell row is divisible
            // by 3. In the top row x = 0-5 is clear, 6-17 painted and 18-23 clear again, so the
            // faces have diagonal gaps through which the body shows.
            bool hole = withHoles && ((x / 6 + y / 6) % 3 == 0);
            row[x] = hole ? 0x00000000u : argb;
        }
    }
    eng::TextureCache::add(name, eng::Texture::fromSurface(s));
}

// The images must be registered before the sprites that name them are created. Each face is added
// right after its body, so that it lies on top, and the background goes below both with z-order
// -1.
eng::Ref<eng::Scene> buildTable(eng::Engine& engine) {
    paintImage("bench_bg.png", kWidth, kHeight, false, 0xFF1E5A28);
    paintImage("bench_bg_copy.png", kWidth, kHeight, false, 0xFF1E5A28);
    paintImage("bench_body.png", 88, 128, false, 0xFFF0F0E6);
    paintImage("bench_face.png", 70, 100, true, 0xFFC81E1E);
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    eng::Sprite* bg = eng::Sprite::create("bench_bg.png");
    bg->setAnchor(0, 0);
    scene->addChild(bg, -1, kBackgroundTag);
    for (int i = 0; i < kTiles; ++i) {
        // Hand tiles are large; discards and melds smaller.
        float scale = i < 14 ? 1.2f : 0.6f;
        // 25 tiles to a line: the last one, i = 299, stands at x = 80 + 24 * 76 = 1904 and y = 150
        // + 11 * 105 = 1305, still inside the picture.
        float x = 80 + float(i % 25) * 76, y = 150 + float(i / 25) * 105;
        eng::Sprite* body = eng::Sprite::create("bench_body.png");
        body->setScale(scale);
        body->setPosition(x, y);
        scene->addChild(body);
        eng::Sprite* face = eng::Sprite::create("bench_face.png");
        face->setScale(scale);
        face->setPosition(x, y - 4);
        scene->addChild(face);
    }
    for (int i = 0; i < kLabels; ++i) {
        char text[48];
        // Odd labels are Latin and even ones Chinese, so both kinds of glyphs are drawn.
        std::snprintf(text, sizeof text, i % 2 ? "Label %d" : "标签 %d 番", i);
        eng::Label* l = eng::Label::create(text, "", 40);
        l->setColor(eng::Color3(245, 203, 15));
        l->enableShadow(eng::Color4(0, 0, 0), eng::Vec2(2, -2));
        l->setPosition(120 + float(i % 8) * 240, kHeight - 60 - float(i / 8) * 60);
        scene->addChild(l);
    }
    engine.runScene(scene);
    return scene;
}

void runFrames(benchmark::State& state, bool headless, bool software) {
    eng::EngineConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.headless = headless;
    config.softwareRenderer = software;
    config.title = "engine bench";
    std::unique_ptr<eng::Engine> engine;
    try {
        engine = std::make_unique<eng::Engine>(config);
    } catch (const std::exception& e) {
        // An engine that cannot start, as without a display, marks this variant as skipped and
        // lets the others run.
        state.SkipWithError(e.what());
        return;
    }
    eng::Ref<eng::Scene> scene = buildTable(*engine);
    engine->step(2);  // textures uploaded, labels rasterised
    auto* bg = static_cast<eng::Sprite*>(scene->childByTag(kBackgroundTag));
    eng::Texture* backgrounds[2] = {eng::TextureCache::get("bench_bg.png"), eng::TextureCache::get("bench_bg_copy.png")};
    int frame = 0;
    for (auto _ : state) {
        // The sprite starts with the first picture and the increment comes before the remainder,
        // so the first timed frame already switches to the copy.
        bg->setTexture(backgrounds[++frame % 2]);
        engine->step(1);
    }
    // The rate divides the iterations by the measured time, one iteration being one frame.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Taken from the last frame alone, not summed over the run.
    state.counters["draws"] = engine->lastDrawCalls();
    state.SetLabel(engine->rendererName());
    scene.reset();
}

void BM_HeadlessSoftware(benchmark::State& state) { runFrames(state, true, true); }
void BM_WindowSoftware(benchmark::State& state) { runFrames(state, false, true); }
void BM_WindowAccelerated(benchmark::State& state) { runFrames(state, false, false); }

// With real time the fps come from the wall clock; otherwise time spent waiting outside the CPU
// would not count.
BENCHMARK(BM_HeadlessSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
