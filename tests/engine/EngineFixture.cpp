/*
 * Builds and takes down the headless engine and empty running scene around each test, and
 * registers solid-colour images by name. The order of teardown matters: the scene reference goes
 * first, then the engine, and the floating objects are drained last.
 */
#include "EngineFixture.h"

#include <SDL.h>

namespace enginetest {

eng::Texture* solidImage(const std::string& name, int w, int h, eng::Color4 c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    eng::TextureCache::add(name, eng::Texture::fromSurface(s));
    return eng::TextureCache::find(name);
}

void EngineTest::SetUp() {
    eng::EngineConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    config.appName = "mj-engine-tests";
    engine = std::make_unique<eng::Engine>(config);
    scene = eng::Scene::create();
    engine->runScene(scene);
}

void EngineTest::TearDown() {
    scene.reset();
    engine.reset();
    eng::drainFloatingObjects();
}

}  // namespace enginetest
