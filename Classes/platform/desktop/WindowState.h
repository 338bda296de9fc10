#pragma once
// The window as the player left it: its size when not full screen and
// whether it was full screen, kept in a small file of its own in the data
// folder ("window.txt": "WIDTH HEIGHT FULLSCREEN", e.g. "1600 1200 0"), so
// that the next start opens it the same way. The settings file stays as it is.
#include <string>

const char WINDOW_STATE_FILE[] = "window.txt";
// Sizes outside these bounds are not taken from the file.
const int WINDOW_STATE_MIN_SIDE = 200;
const int WINDOW_STATE_MAX_SIDE = 16384;

struct SWindowState {
    int nWidth = 0;
    int nHeight = 0;
    bool bFullscreen = false;
};

// False (state untouched) when the file is missing or not a plausible window.
bool LoadWindowState(SWindowState& state);
// Written beside the old file and renamed over it.
bool SaveWindowState(const SWindowState& state);
