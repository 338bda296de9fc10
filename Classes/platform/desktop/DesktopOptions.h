#pragma once
// The command line of official-mahjong: the desktop options and those of the
// scripted-input driver.
#include <optional>
#include <string>

struct DesktopOptions {
    int width = 0, height = 0;  // 0: the default size for the display
    bool fullscreen = false;
    bool software = false;
    bool stats = false;
    std::string dataDir;        // empty: the per-user data folder

    // Scripted-input driver.
    bool headless = false;
    std::string scriptFile;
    std::optional<long long> seed;
    std::string screenshotDir = ".";
    long maxFrames = -1;        // -1: no limit (headless without a script: 600)
    bool trace = false;
    std::string wallFile;
};

// The result of reading the command line: options to run with, or an exit
// status (0 after --help, 2 after a bad option, with its message printed).
struct ParsedOptions {
    std::optional<DesktopOptions> options;
    int exitStatus = 0;
};

ParsedOptions ParseDesktopOptions(int argc, char** argv);
void PrintDesktopUsage(const char* program);

// The largest 4:3 size of at most maxWidth x maxHeight that fits the area.
void FitFourByThree(int areaWidth, int areaHeight, int maxWidth, int maxHeight, int& width, int& height);
