// official-mahjong: the game in a window, or driven by a script of input
// events (headless or in the window) for tests and fault reports.
#include <SDL.h>
#include <eng/Engine.h>
#include <eng/Files.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "DesktopOptions.h"
#include "FileRecord.h"
#include "GameScene.h"
#include "HostDesktop.h"
#include "LocalLeaderboard.h"
#include "ProcessFigures.h"
#include "Random.h"
#include "ScreenHumanSeat.h"
#include "ScriptDriver.h"
#include "WindowState.h"

namespace {
const char* const WINDOW_TITLE = "Official Mahjong";
const char* const APP_NAME = "official-mahjong";
const int MAX_DEFAULT_WIDTH = 1600, MAX_DEFAULT_HEIGHT = 1200;
const int HEADLESS_DEFAULT_WIDTH = 1600, HEADLESS_DEFAULT_HEIGHT = 1200;
const int WINDOW_DECORATION_ALLOWANCE = 40;  // title bar and frame around the window
const long HEADLESS_DEFAULT_FRAMES = 600;

// The engine's run() calls onLaunched first; running one frame per call lets
// the driver look at every frame while the engine paces the window.
class LaunchOnce : public eng::Application {
public:
    explicit LaunchOnce(eng::Application& app) : m_app(app) {}
    bool onLaunched(eng::Engine& engine) override
    {
        if (m_bLaunched)
            return true;
        m_bLaunched = true;
        return m_app.onLaunched(engine);
    }
    void onBackground(eng::Engine& engine) override { m_app.onBackground(engine); }
    void onForeground(eng::Engine& engine) override { m_app.onForeground(engine); }
    void onResized(eng::Engine& engine, eng::Size oldSize) override { m_app.onResized(engine, oldSize); }

private:
    eng::Application& m_app;
    bool m_bLaunched = false;
};

// The window size when none was given: the largest 4:3 window that fits the
// display, at most 1600 x 1200 (also the window to come back to from
// --fullscreen).
// Returns whether it left the video subsystem initialised for the engine,
// which then reuses the display connection instead of opening another.
bool ChooseWindowSize(DesktopOptions& options)
{
    if (options.headless) {
        if (options.width == 0) {
            options.width = HEADLESS_DEFAULT_WIDTH;
            options.height = HEADLESS_DEFAULT_HEIGHT;
        }
        return false;
    }
    if (options.width != 0)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;  // the engine reports that there is no display
    SDL_Rect usable{};
    // A display that cannot tell its free area gets the largest window.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, MAX_DEFAULT_WIDTH, MAX_DEFAULT_HEIGHT + WINDOW_DECORATION_ALLOWANCE};
    FitFourByThree(usable.w, usable.h - WINDOW_DECORATION_ALLOWANCE, MAX_DEFAULT_WIDTH, MAX_DEFAULT_HEIGHT,
                   options.width, options.height);
    return true;
}

// A window opens as it was left, unless the command line says otherwise;
// headless runs leave the player's window alone.
void TakeRememberedWindow(DesktopOptions& options)
{
    SWindowState window;
    if (options.headless || !LoadWindowState(window))
        return;
    if (options.width == 0) {
        options.width = window.nWidth;
        options.height = window.nHeight;
    }
    options.fullscreen = options.fullscreen || window.bFullscreen;
}

bool UseDataDir(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "official-mahjong: cannot use --data-dir %s: %s (see --help)\n", dir.c_str(),
                     error ? error.message().c_str() : "not a directory");
        return false;
    }
    const std::string withSlash = dir.back() == '/' ? dir : dir + "/";
    SetWritablePath(withSlash);
    eng::Files::setWritableDir(withSlash);
    return true;
}

void PrintFigures(const ScriptDriver& driver, double firstFrameMs)
{
    std::printf("official-mahjong: %ld frames, first frame drawn %.0f ms after the start, peak memory %.1f MB\n",
                driver.Frame(), firstFrameMs, static_cast<double>(PeakResidentKilobytes()) / 1024.0);
    if (driver.HandsOver() > 0 || driver.MonkeyEvents() > 0)
        std::printf("official-mahjong: %ld hands and %ld whole matches over, %ld monkey events\n", driver.HandsOver(),
                    driver.MatchesOver(), driver.MonkeyEvents());
}

// Runs the game frame by frame under the driver; the exit status.
int RunDriven(eng::Engine& engine, eng::Application& app, ScriptDriver& driver)
{
    LaunchOnce launcher(app);
    const bool window = !engine.isHeadless();
    if (!window && !engine.launch(launcher))
        return 1;
    double firstFrameMs = -1;
    ScriptDriver::EStatus status;
    while ((status = driver.BeforeFrame()) == ScriptDriver::EStatus::Running) {
        if (window) {
            if (engine.run(launcher, 1) != 0)
                return 1;
        } else {
            // Ctrl+C and SIGTERM reach SDL as a quit event; the window backend
            // reads it, headless it is looked for here.
            if (SDL_QuitRequested())
                engine.quit();
            engine.step(1);
        }
        driver.AfterFrame();
        if (firstFrameMs < 0) {
            firstFrameMs = MillisecondsSinceProcessStart();
            driver.Trace("first frame drawn");
        }
    }
    PrintFigures(driver, firstFrameMs);
    if (status == ScriptDriver::EStatus::Failed) {
        std::fprintf(stderr, "official-mahjong: %s\n", driver.FailureMessage().c_str());
        return 1;
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    ParsedOptions parsed = ParseDesktopOptions(argc, argv);
    if (!parsed.options)
        return parsed.exitStatus;
    DesktopOptions options = *parsed.options;
    if (options.trace) {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("official-mahjong: starting\n");
    }

    if (!options.dataDir.empty() && !UseDataDir(options.dataDir))
        return 2;
    if (options.seed)
        SetRandomTimeSource(SteppingTimeSource(static_cast<std::time_t>(*options.seed)));
    if (options.headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (options.scriptFile.empty() && options.maxFrames < 0)
            options.maxFrames = HEADLESS_DEFAULT_FRAMES;
    }

    SDriverConfig driverConfig;
    if (!options.scriptFile.empty()) {
        std::string error;
        if (!ReadScript(options.scriptFile, driverConfig.script, error)) {
            std::fprintf(stderr, "official-mahjong: %s\n", error.c_str());
            return 2;
        }
    }
    driverConfig.sScreenshotDir = options.screenshotDir;
    driverConfig.bTrace = options.trace;
    driverConfig.nMaxFrames = options.maxFrames;
    if (!options.wallFile.empty()) {
        SPreparedWall wall;
        std::string error;
        if (!LoadPreparedWall(options.wallFile, wall, error)) {
            std::fprintf(stderr, "official-mahjong: %s\n", error.c_str());
            return 2;
        }
        driverConfig.preparedWall = wall;
    }

    TakeRememberedWindow(options);
    const bool videoHeld = ChooseWindowSize(options);
    eng::EngineConfig config;
    config.title = WINDOW_TITLE;
    config.appName = APP_NAME;
    config.width = options.width;
    config.height = options.height;
    config.headless = options.headless;
    config.softwareRenderer = options.software;
    config.fullscreen = options.fullscreen;
    try {
        eng::Engine engine(config);
        if (videoHeld)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);

        CHostDesktop host;
        InstallLocalLeaderboardPanel(host);
        SetHost(&host);
        // The human answers through the panels and the hand row, not the autopilot.
        GameScene::SetHumanSeatFactory(MakeScreenHumanSeat);
        SetStatsOverlayWanted(options.stats);
        AppDelegate app;

        int status = 0;
        const bool driven = options.headless || !options.scriptFile.empty() || options.trace || options.maxFrames > 0;
        if (!driven) {
            status = engine.run(app);
        } else {
            ScriptDriver driver(engine, driverConfig);
            driver.SeedMonkey(static_cast<unsigned>(options.seed.value_or(1)));
            status = RunDriven(engine, app, driver);
        }
        if (!options.headless) {
            const eng::Size windowed = engine.windowedSize();
            SaveWindowState({static_cast<int>(windowed.width), static_cast<int>(windowed.height), engine.isFullscreen()});
        }
        engine.runScene(nullptr);
        SetHost(nullptr);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "official-mahjong: %s%s\n", e.what(),
                     options.headless ? "" : " (no display? --headless runs without one)");
        return 1;
    }
}
