// engine-demo [--headless] [--software] [--frames N] [--screenshot FILE] [--size WxH] [--stats]
// Shows the demo scene in a window (Escape quits) or renders it headless.
// N and the sizes are positive whole numbers; anything else is exit status 2.
#include "DemoScene.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

// A whole number from 1 to max, nothing else in the text.
bool parsePositive(const char* text, long max, long& out) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > max) return false;
    out = value;
    return true;
}

// "WxH" with both sides positive.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parsePositive(text.substr(0, x).c_str(), 16384, w) ||
        !parsePositive(text.substr(x + 1).c_str(), 16384, h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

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
        else if (a == "--frames" && i + 1 < argc && parsePositive(argv[i + 1], 1L << 30, frames)) ++i;
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--size" && i + 1 < argc && parseSize(argv[i + 1], config.width, config.height)) ++i;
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
