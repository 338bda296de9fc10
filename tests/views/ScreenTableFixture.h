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
