// Opens the help on a headless (software) screen and prints how long the
// opening took, the longest frame of its fade-in, and the longest and mean
// frame while it is scrolled from its top to its end at a finger's pace.
//   help_view_frames [width height [pixels per frame [list frames over ms]]]
#include <eng/eng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FileRecord.h"
#include "HelpView.h"

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct SFrames {
    double longest = 0, total = 0;
    int count = 0;
    void add(double ms)
    {
        longest = std::max(longest, ms);
        total += ms;
        ++count;
    }
    double mean() const { return count ? total / count : 0; }
};
}

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const float pace = argc > 3 ? float(std::atof(argv[3])) : 40;
    // Frames longer than this are listed with the rows in view.
    const double slowFrame = argc > 4 ? std::atof(argv[4]) : 1e9;
    const std::string saves = std::filesystem::temp_directory_path() / "mj-help-frames";
    std::filesystem::create_directories(saves);
    SetWritablePath(saves);

    eng::EngineConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    eng::Engine engine(config);
    eng::Files::setResourceDir(MJ_RESOURCE_DIR);
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    engine.runScene(scene);
    engine.step(2);

    for (int language = 0; language < 3; ++language) {
        // The tap that opens the view runs in a frame: the building counts to it.
        const Clock::time_point openStart = Clock::now();
        eng::Ref<HelpView> help = HelpView::create();
        help->init(scene, nullptr, true, height / 1536.0f, language, false);
        engine.step(1);
        const double opening = MillisecondsSince(openStart);

        SFrames fade;
        for (int i = 0; i < 36; ++i) {
            const Clock::time_point start = Clock::now();
            engine.step(1);
            fade.add(MillisecondsSince(start));
        }
        // Scrolled by a finger on the list, every frame a move.
        eng::TableView* table = help->table();
        const eng::Rect list = table->worldBoundingBox();
        const eng::Vec2 from(list.center().x, list.y + 10);
        SFrames scroll;
        eng::Vec2 at = from;
        engine.input().touchBegan(at);
        while (table->scrollOffset() < table->maxScrollOffset()) {
            if (at.y + pace > list.maxY()) {  // lift the finger and take a new stroke
                engine.input().touchEnded(at);
                at = from;
                engine.input().touchBegan(at);
            }
            at = at + eng::Vec2(0, pace);
            const Clock::time_point start = Clock::now();
            engine.input().touchMoved(at);
            engine.step(1);
            const double ms = MillisecondsSince(start);
            scroll.add(ms);
            if (ms > slowFrame) {
                std::string rows;
                for (int i = 0; i < table->cellCount(); ++i)
                    if (table->cellAtIndex(i))
                        rows += " " + std::to_string(i);
                std::printf("  slow frame %.1f ms, rows in view:%s\n", ms, rows.c_str());
            }
        }
        engine.input().touchEnded(at);
        std::printf("help %dx%d language %d: opening %.1f ms; fade-in longest frame %.1f ms (mean %.1f); "
                    "scrolling %d frames at %.0f px/frame, longest %.1f ms (mean %.1f)\n",
                    width, height, language, opening, fade.longest, fade.mean(), scroll.count, pace, scroll.longest,
                    scroll.mean());
        help->removeFromParent();
        engine.step(1);
    }
    std::filesystem::remove_all(saves);
    return 0;
}
