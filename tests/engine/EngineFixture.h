// A headless engine with an empty running scene, and helpers for test images.
#pragma once

#include <eng/eng.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace enginetest {

// Registers a solid w x h image under `name`.
eng::Texture* solidImage(const std::string& name, int w, int h, eng::Color4 c);

class EngineTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // Runs frames on the virtual clock.
    void frames(int n) { engine->step(n); }

    std::unique_ptr<eng::Engine> engine;
    eng::Ref<eng::Scene> scene;
};

}  // namespace enginetest
