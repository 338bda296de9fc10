#pragma once
// The table scene on a real-sized headless screen with the generated
// resources and the screen's human seat: the panels open as in the game and
// a test taps their buttons by name.
#include "../game/GameTableFixture.h"

#include <eng/Files.h>
#include <eng/Input.h>
#include <eng/Sprite.h>

#include <string>

#include "GameMainUI.h"
#include "ScreenHumanSeat.h"

// Seat 3 discards a 5 characters the human can chow as 3-4-5 or 4-5-6.
const Hands TWO_CHOWS_OF_5 = {{
    {3, 4, 6, 11, 12, 13, 21, 22, 23, 31, 31, 35, 36},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 32, 33, 34},
    {14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 33},
    {5, 7, 8, 9, 14, 15, 16, 17, 18, 19, 33, 34, 35, 36},
}};

class ScreenTableTest : public GameTableTest {
protected:
    ScreenTableTest()
    {
        screenSize = eng::Size(2048, 1536);
        scriptedHuman = false;
    }
    void SetUp() override
    {
        eng::Files::setResourceDir(MJ_RESOURCE_DIR);
        GameTableTest::SetUp();
        GameScene::SetHumanSeatFactory(MakeScreenHumanSeat);
    }
    void TearDown() override
    {
        GameScene::SetHumanSeatFactory(nullptr);
        GameTableTest::TearDown();
    }

    // Seat 3 (14 tiles) discards `pai` and the other seats are asked.
    void DiscardFromSeat3(const Hands& hands, int pai)
    {
        Arrange(hands, 3);
        GameSceneProbe::Discard(*table, 3, pai);
        GameSceneProbe::OfferDiscard(*table);
    }

    // Stored before the table is opened, which reads it.
    void SetLanguage(int language)
    {
        CGameData settings;
        settings.SetLanguage(language);
    }

    static eng::Node* FindIn(eng::Node* node, const std::string& name)
    {
        if (!node)
            return nullptr;
        if (node->name() == name)
            return node;
        for (const auto& child : node->children())
            if (eng::Node* found = FindIn(child.get(), name))
                return found;
        return nullptr;
    }
    eng::Node* Find(const std::string& name) const { return FindIn(engine->runningScene(), name); }
    template <typename T>
    T* FindAs(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }

    // Taps the centre of the named node; false when there is none.
    bool Tap(const std::string& name)
    {
        eng::Node* node = Find(name);
        if (!node)
            return false;
        engine->input().tap(node->worldBoundingBox().center());
        return true;
    }
    // Runs frames until the named node exists (or no longer does).
    bool StepUntilShown(const std::string& name, int maxFrames = 20000)
    {
        return StepUntil([&] { return Find(name) != nullptr; }, maxFrames);
    }
    bool StepUntilGone(const std::string& name, int maxFrames = 600)
    {
        return StepUntil([&] { return Find(name) == nullptr; }, maxFrames);
    }

    // The first view of the type on the running scene (views without names).
    template <typename View>
    View* FindView() const
    {
        for (const auto& child : engine->runningScene()->children())
            if (auto* view = dynamic_cast<View*>(child.get()))
                return view;
        return nullptr;
    }

    GameMainUI* MenuBar() const { return FindAs<GameMainUI>("GameMainUI"); }

    // The image a button shows when not pressed (its first nine-slice).
    static eng::Texture* NormalImage(eng::Node* button)
    {
        for (const auto& child : button ? button->children() : std::vector<eng::Ref<eng::Node>>())
            if (auto* image = dynamic_cast<eng::NineSlice*>(child.get()))
                return image->texture();
        return nullptr;
    }

    // Frames of a 0.6 s fade and one more.
    static constexpr int FADE_FRAMES = 37;
};
