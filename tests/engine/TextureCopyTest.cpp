// Derived copies (scaled, tinted, mirrored) of cached images are dropped once
// nothing has drawn them for a while, and rebuilt when drawn again.
#include "EngineFixture.h"

#include <SDL.h>

using namespace eng;
using enginetest::EngineTest;

namespace {

class TextureCopyTest : public EngineTest {
protected:
    // A cached image drawn at twice its size (a scaled copy on the software path).
    Sprite* addScaled(const std::string& name) {
        Texture* t = enginetest::solidImage(name, 10, 10, Color4(200, 40, 40, 255));
        Sprite* s = Sprite::create(t);
        s->setScale(2);
        s->setPosition(50, 50);
        scene->addChild(s);
        return s;
    }
};

TEST_F(TextureCopyTest, CopiesOfImagesNoLongerDrawnAreReleased) {
    Sprite* shown = addScaled("shown.png");
    Sprite* closed = addScaled("closed.png");
    closed->setPosition(150, 50);
    frames(2);
    Texture* shownTexture = TextureCache::find("shown.png");
    Texture* closedTexture = TextureCache::find("closed.png");
    ASSERT_EQ(shownTexture->derivedCopyCount(), 1u);
    ASSERT_EQ(closedTexture->derivedCopyCount(), 1u);

    closed->removeFromParent();
    frames(1300);
    EXPECT_EQ(shownTexture->derivedCopyCount(), 1u) << "a copy drawn every frame stays";
    EXPECT_EQ(closedTexture->derivedCopyCount(), 0u);

    shown->setVisible(false);
    frames(1300);
    EXPECT_EQ(shownTexture->derivedCopyCount(), 0u);
    shown->setVisible(true);
    frames(1);
    EXPECT_EQ(shownTexture->derivedCopyCount(), 1u) << "drawn again, rebuilt";
}

TEST(TextureCopies, ReleaseKeepsCopiesUsedSinceTheCutOff) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Ref<Texture> t = Texture::fromSurface(s);
    ASSERT_TRUE(t->scaledCopy(PixelRect{0, 0, 8, 8}, 16, 16));
    EXPECT_EQ(t->releaseCopiesUnusedSince(0), 1u);
    EXPECT_EQ(t->releaseCopiesUnusedSince(~0ul), 0u);
}

}  // namespace
