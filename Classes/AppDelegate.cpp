#include "AppDelegate.h"

#include "UIMainMenu.h"

namespace {
bool g_statsOverlayWanted = false;
const double FRAME_INTERVAL_SECONDS = 1.0 / 60;
}

void SetStatsOverlayWanted(bool on)
{
    g_statsOverlayWanted = on;
}

bool StatsOverlayWanted()
{
    return g_statsOverlayWanted;
}

bool AppDelegate::onLaunched(eng::Engine& engine)
{
    engine.setStatsVisible(g_statsOverlayWanted);
    engine.setFrameInterval(FRAME_INTERVAL_SECONDS);
    // The engine's design resolution is its window size in pixels (no
    // scaling policy to choose): every layout scales from visibleSize().
    eng::Scene* menu = UIMainMenu::createScene();
    if (!menu)
        return false;
    engine.runScene(menu);
    return true;
}

void AppDelegate::onBackground(eng::Engine& engine)
{
    engine.stopFrameLoop();
}

void AppDelegate::onForeground(eng::Engine& engine)
{
    engine.startFrameLoop();
}
