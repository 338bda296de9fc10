#pragma once
// The application object: the engine calls it when the launch has finished
// and when the window is minimised and restored.
#include <eng/Engine.h>

class AppDelegate : public eng::Application {
public:
    // Frame interval 1/60 s, design resolution = the window's pixel size,
    // the main menu as the first scene.
    bool onLaunched(eng::Engine& engine) override;
    // Minimising stops the frame loop and restoring starts it again, so the
    // table resumes on the very frame it stood at; nothing is saved here.
    void onBackground(eng::Engine& engine) override;
    void onForeground(eng::Engine& engine) override;
};

// The frame-statistics overlay: the desktop shows it only when asked for
// (--stats); every main menu scene applies this choice.
void SetStatsOverlayWanted(bool on);
bool StatsOverlayWanted();
