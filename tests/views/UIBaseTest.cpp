// The shared life of a view: it fades in, closes exactly once whichever way
// it is closed, and tells its owner only after it has left the scene.
#include <gtest/gtest.h>

#include <SDL.h>
#include <eng/eng.h>

#include <memory>

#include "UIBase.h"

namespace {

// The smallest view that can be closed by a button, recording how often and in what state its
// owner is told.
class ProbeView : public UIBase {
public:
    static ProbeView* create() { return new ProbeView(); }
    void open(eng::Scene* scene)
    {
        // The scene, language and scale are handed over first, and the view is shown last, when
        // its button is in place.
        setViewContext(scene, LANGUAGE_TRADITIONAL, 0.5f);
        m_pReturn = eng::Button::createBlank(eng::Size(100, 50));
        m_pReturn->setPosition(60, 40);
        m_pReturn->onTouchUpInside = [this](eng::Button* b) { retBtnDownAction(b); };
        addChild(m_pReturn);
        showView();
    }
    int removedCalls = 0;
    // Starts as true, so a notification that never comes fails the check just as one that comes
    // too early does.
    bool inSceneWhenNotified = true;
    eng::Ref<eng::Button> m_pReturn;

protected:
    // Stands where a real view would tell its owner; the parent is read at that very moment
    // because later it would be gone anyway.
    void notifyOwnerRemoved() override
    {
        ++removedCalls;
        inSceneWhenNotified = parent() != nullptr;
    }
};

class UIBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::EngineConfig config;
        config.headless = true;
        config.width = 400;
        config.height = 300;
        engine = std::make_unique<eng::Engine>(config);
        scene = eng::Scene::create();
        engine->runScene(scene);
        view = ProbeView::create();
        view->open(scene);
    }
    // Declared first and so destroyed last, after the scene and the view that need it.
    std::unique_ptr<eng::Engine> engine;
    eng::Ref<eng::Scene> scene;
    // This reference keeps the view alive once the scene has dropped it, so the tests can still
    // read its counters.
    eng::Ref<ProbeView> view;
};

TEST_F(UIBaseTest, FadesInOverSixTenthsOfASecond)
{
    EXPECT_EQ(view->opacity(), 0);
    EXPECT_EQ(view->parent(), scene.get());
    // At 60 frames a second the fade lasts 36 frames. After 18 it is about halfway, and after 37
    // in all it must be complete.
    engine->step(18);
    EXPECT_GT(view->opacity(), 0);
    EXPECT_LT(view->opacity(), 255);
    engine->step(19);
    EXPECT_EQ(view->opacity(), 255);
}

TEST_F(UIBaseTest, ReturnButtonTwiceClosesOnce)
{
    // 40 frames are past the fade-in, so the first tap meets a finished view.
    engine->step(40);
    engine->input().tap({60, 40});
    engine->step(2);
    engine->input().tap({60, 40});
    // The button is disabled as soon as the view begins to close, which is what stops the second
    // tap.
    EXPECT_FALSE(view->m_pReturn->isEnabled());
    engine->step(60);
    EXPECT_EQ(view->removedCalls, 1);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_FALSE(view->inSceneWhenNotified);
}

TEST_F(UIBaseTest, BackKeyTwiceDuringTheFadeClosesOnce)
{
    engine->step(40);
    engine->input().keyReleased(eng::Key::Back);
    engine->step(10);
    // Either key closes a view. This one comes 10 frames into the fade-out and must not start a
    // second closing.
    engine->input().keyReleased(eng::Key::Backspace);
    engine->step(80);
    EXPECT_EQ(view->removedCalls, 1);
    EXPECT_EQ(view->parent(), nullptr);
}

TEST_F(UIBaseTest, KnowsItsLanguageFontAndScale)
{
    EXPECT_EQ(view->getLanguage(), LANGUAGE_TRADITIONAL);
    // The variant with two values counts both Chinese languages as simplified and leaves English
    // as it is.
    EXPECT_EQ(view->getLanguage_en_ch(), LANGUAGE_SIMPLIFIED);
    EXPECT_STREQ(view->fontName(), "fonts/fangzheng_beiwei_fanti.ttf");
    EXPECT_STREQ(FontForLanguage(LANGUAGE_SIMPLIFIED), "fonts/fangzheng_beiwei_jianti.ttf");
    EXPECT_EQ(LanguageEnCh(LANGUAGE_ENGLISH), LANGUAGE_ENGLISH);
    EXPECT_FLOAT_EQ(view->scale(), 0.5f);
}

TEST_F(UIBaseTest, DrawImageScaleFillsTheRectangleAndCopiesAPlacedSprite)
{
    // A surface made in memory gives the texture a known size of 20 by 10 without an image file.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    eng::TextureCache::add("probe20x10", eng::Texture::fromSurface(surface));
    eng::Texture* texture = eng::TextureCache::find("probe20x10");
    ASSERT_NE(texture, nullptr);
    eng::Ref<eng::Sprite> sprite = eng::Sprite::create(texture);
    eng::Ref<eng::Node> parent = eng::Node::create();

    // The arguments are left, top, width and height, with y pointing up. The centre is 10 + 40 / 2
    // = 30 and 100 - 30 / 2 = 85, and the scales are 40 / 20 = 2 and 30 / 10 = 3.
    eng::Sprite* first = UIBase::DrawImageScale(parent, sprite, 10, 100, 40, 30);
    ASSERT_EQ(first, sprite.get());
    EXPECT_FLOAT_EQ(first->position().x, 30);
    EXPECT_FLOAT_EQ(first->position().y, 85);
    EXPECT_FLOAT_EQ(first->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(first->scaleY(), 3.0f);

    // The sprite already has a parent now, so this call has to add a new sprite with the same
    // texture instead of moving the first.
    eng::Sprite* second = UIBase::DrawImageScale(parent, sprite, 0, 50, 20, 10);
    EXPECT_NE(second, sprite.get());
    EXPECT_EQ(second->texture(), texture);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_FLOAT_EQ(first->position().x, 30);  // the first copy stays where it was
}

}  // namespace
