// The demo program rendered headless: a few pixels of its screenshot.
#include "DemoArt.h"
#include "DemoScene.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() { SDL_FreeSurface(s); }
    // x from the left, y from the bottom (scene coordinates).
    eng::Color4 at(float x, float y) const {
        int px = int(x), py = s->h - 1 - int(y);
        Uint8 r, g, b, a;
        auto* row = static_cast<Uint8*>(s->pixels) + py * s->pitch;
        Uint32 v = *reinterpret_cast<Uint32*>(row + px * 4);
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
};

bool near(eng::Color4 a, eng::Color3 b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

TEST(Demo, HeadlessScreenshotShowsTheScene) {
    std::string png = (std::filesystem::temp_directory_path() / ("engine-demo-" + std::to_string(::getpid()) + ".png")).string();
    std::string cmd = std::string("\"") + MJ_ENGINE_DEMO_PATH + "\" --headless --frames 90 --size 800x600 --screenshot \"" + png + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Shot shot;
    shot.s = IMG_Load(png.c_str());
    ASSERT_NE(shot.s, nullptr);
    ASSERT_EQ(shot.s->w, 800);
    ASSERT_EQ(shot.s->h, 600);
    using L = demo::Layout;
    const float W = 800, H = 600;

    EXPECT_TRUE(near(shot.at(W * 0.5f, H * 0.03f), demo::kBackground));
    // The first tile has faded in: its red mark at the centre, its body above it.
    EXPECT_TRUE(near(shot.at(W * L::kTileRowX, H * L::kTileRowY), demo::kTileMark));
    EXPECT_TRUE(near(shot.at(W * L::kTileRowX, H * L::kTileRowY + 30), demo::kTileBody));
    // The button's fill, left of its caption.
    EXPECT_TRUE(near(shot.at(W * L::kButtonX - demo::kButtonWidth / 2 + 15, H * L::kButtonY), demo::kButtonFill));
    // The table's first row bar at its top right, the second row below it.
    float tableRight = W * (L::kTableX + L::kTableW) - 5;
    float tableTop = H * (L::kTableY + L::kTableH);
    EXPECT_TRUE(near(shot.at(tableRight, tableTop - 5), demo::kBarEven));
    EXPECT_TRUE(near(shot.at(tableRight, tableTop - demo::kRowHeight - 5), demo::kBarOdd));
    std::filesystem::remove(png);
}

// Every malformed option value is refused with exit status 2 before any
// frame is drawn.
TEST(Demo, RejectsMalformedOptionValues) {
    const char* const bad[] = {
        "--frames abc", "--frames -1", "--frames 0", "--frames 12x", "--frames ''", "--frames",
        "--size 800", "--size 0x600", "--size -800x600", "--size 800x600junk", "--size x600", "--fast",
    };
    for (const char* args : bad) {
        std::string cmd = std::string("\"") + MJ_ENGINE_DEMO_PATH + "\" --headless " + args + " 2>/dev/null";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}
