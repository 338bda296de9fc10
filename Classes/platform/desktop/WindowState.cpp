/*
 * Keeps the window's size and full-screen flag as one line of text in the writable folder. Loading
 * and saving share the same size bounds, so a record that saving accepts is one that loading can
 * take back.
 */
#include "WindowState.h"

#include <fstream>
#include <sstream>

#include "FileRecord.h"

namespace {
bool PlausibleSide(int side)
{
    return side >= WINDOW_STATE_MIN_SIDE && side <= WINDOW_STATE_MAX_SIDE;
}
}

bool LoadWindowState(SWindowState& state)
{
    std::ifstream in(GetWritablePath() + WINDOW_STATE_FILE);
    int width = 0, height = 0, fullscreen = -1;
    // A missing file fails at the first extraction, and a line such as "1600 1200 2" fails on its
    // flag.
    if (!(in >> width >> height >> fullscreen) || !PlausibleSide(width) || !PlausibleSide(height) ||
        (fullscreen != 0 && fullscreen != 1))
        return false;
    state = {width, height, fullscreen == 1};
    return true;
}

bool SaveWindowState(const SWindowState& state)
{
    // Refused before the file is opened, so the previous record stays.
    if (!PlausibleSide(state.nWidth) || !PlausibleSide(state.nHeight))
        return false;
    std::ostringstream text;
    text << state.nWidth << ' ' << state.nHeight << ' ' << (state.bFullscreen ? 1 : 0) << '\n';
    const std::string bytes = text.str();
    CWriter writer;
    if (!writer.Open(WINDOW_STATE_FILE))
        return false;
    writer.WriteData(bytes.data(), static_cast<int64_t>(bytes.size()));
    return writer.Close();
}
