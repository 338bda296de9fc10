// engine-demo [--headless] [--software] [--frames N] [--screenshot FILE] [--size WxH] [--stats]
// Shows the demo scene in a window (Escape quits) or renders it headless.
#include "DemoScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    eng::EngineConfig config;
    config.title = "engine demo";
    config.appName = "engine-demo";
    long frames = -1;
    std::string screenshot;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") config.headless = true;
        else if (a == "--software") config.softwareRenderer = true;
        else if (a == "--stats") stats = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &config.width, &config.height) == 2) {}
        else {
            std::fprintf(stderr, "usage: %s [--headless] [--software] [--frames N] [--screenshot FILE] [--size WxH] [--stats]\n", argv[0]);
            return 2;
        }
    }
    if (config.headless && frames < 0) frames = 60;
    try {
        eng::Engine engine(config);
        engine.setStatsVisible(stats);
        demo::DemoApp app;
        int rc = engine.run(app, frames);
        if (rc == 0 && !screenshot.empty() && !engine.saveScreenshot(screenshot)) {
            std::fprintf(stderr, "cannot write %s\n", screenshot.c_str());
            return 1;
        }
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine-demo: %s\n", e.what());
        return 1;
    }
}
