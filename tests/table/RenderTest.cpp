// What the table draws: discards on their layer in their grid places, tile
// by tile in play and all at once on resume, with each seat's own face set;
// the frame's images drawn as independent copies from a pool that does not
// grow; the blinking suggestion; the end of a drawn hand; each thrower's
// dice pictures.
#include <set>

#include "TableFixture.h"

// Starts every test on a drawn 1920 x 1080 table and judges the picture by the sprites in the
// scene, their textures, boxes and visibility, rather than by pixels.
class TableRenderTest : public DrawnTableTest {
protected:
    void SetUp() override
    {
        DrawnTableTest::SetUp();
        OpenDrawnTable(1920, 1080);
    }

    // Looks at direct children only, so sprites on the discard layer have to be asked for through
    // that layer and not through the table.
    std::vector<eng::Sprite*> VisibleSprites(eng::Node* node)
    {
        std::vector<eng::Sprite*> sprites;
        for (const auto& child : node->children())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()); sprite && sprite->isVisible())
                sprites.push_back(sprite);
        return sprites;
    }
    // A match needs the same texture and the same left edge of the texture rectangle, since two
    // pictures may lie on one texture. A null image matches nothing and gives 0.
    int CountWithTexture(eng::Node* node, eng::Sprite* image)
    {
        int n = 0;
        for (eng::Sprite* s : VisibleSprites(node))
            n += image && s->texture() == image->texture() && s->textureRect().x == image->textureRect().x;
        return n;
    }

    // The discard's body on the discard layer at its grid place, with the
    // seat's own face on it.
    void ExpectDiscardDrawn(int seat, int index)
    {
        const eng::Rect place = table->Layout().SeabedPaiRect(seat, index);
        const eng::Vec2 center = CenterOf(place);
        const int pai = table->m_mjManager.m_vSeabedPai[seat][index];
        // The pushed-down tile sets are numbered in seat order, so adding the seat picks the set
        // that faces the right way for it.
        eng::Sprite* face = table->GetTileFaceSprite(TILE_SET_PUSHDOWN_0 + seat, pai);
        eng::Sprite* body = table->GetTileBodySprite(TILE_SET_PUSHDOWN_0 + seat);
        bool bodyFound = false, faceFound = false;
        for (eng::Sprite* s : VisibleSprites(table->m_pSeabedLayer)) {
            const eng::Rect box = s->boundingBox();
            // The body must sit on the place's centre with its width, to within half a point.
            if (s->texture() == body->texture() && std::abs(box.center().x - center.x) < 0.5f &&
                std::abs(box.center().y - center.y) < 0.5f && std::abs(box.width - place.width) < 0.5f)
                bodyFound = true;
            // The face only has to lie inside the place. A place has its top-left corner as origin
            // with y pointing up, so it covers y - height to y, while the bounding box starts at
            // its bottom edge.
            if (s->texture() == face->texture() && box.x >= place.x && box.x + box.width <= place.x + place.width + 0.5f &&
                box.y >= place.y - place.height - 0.5f && box.y + box.height <= place.y + 0.5f)
                faceFound = true;
        }
        EXPECT_TRUE(bodyFound) << "seat " << seat << " discard " << index;
        EXPECT_TRUE(faceFound) << "seat " << seat << " discard " << index << " face";
    }
};

TEST_F(TableRenderTest, UnclaimedDiscardJoinsTheLayerAtItsNextGridPlace)
{
    // Leaves seat 3 with five discards, so the one made below becomes its sixth, at index 5.
    ArrangeTurn(0, false, 5);
    const size_t before = table->m_pSeabedLayer->childCount();
    // Seat 3 discards a tile nobody can use; it joins seat 3's discards.
    const int pai = TakeFromWall(36);
    Seat(3).m_vHandPai.push_back(pai);
    table->m_pActivePlayer = &Seat(3);
    GameSceneProbe::Discard(*table, 3, pai);
    table->m_pCurOpPlayer = &Seat(3);
    table->m_mjManager.m_vSupplyPai.insert(table->m_mjManager.m_vSupplyPai.begin(), 45);  // a flower ends the turn quickly
    GameSceneProbe::OfferDiscard(*table);
    ASSERT_EQ(table->m_mjManager.m_vSeabedPai[3].size(), 6u);
    // One discard adds two children to the layer, a body and a face.
    EXPECT_EQ(table->m_pSeabedLayer->childCount(), before + 2);
    ExpectDiscardDrawn(3, 5);
}

TEST_F(TableRenderTest, ResumedHandShowsEveryDiscardInItsGridPlace)
{
    ArrangeTurn(2, true, 17);  // saves the hand
    engine->runScene(nullptr);
    // Cleared so that the assertion after the search holds only if the new scene really contains a
    // table; the old pointer must not be used once its scene is replaced.
    table = nullptr;
    eng::Scene* scene = GameScene::createScene(true, 0);
    ASSERT_NE(scene, nullptr);
    engine->runScene(scene);
    for (const auto& child : scene->children())
        if (auto* t = dynamic_cast<GameScene*>(child.get()))
            table = t;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        ASSERT_EQ(table->m_mjManager.m_vSeabedPai[seat].size(), 17u);
        for (int i = 0; i < 17; ++i)
            ExpectDiscardDrawn(seat, i);
    }
}

TEST_F(TableRenderTest, ResizedScreenLaysTheTableOutAgain)
{
    ArrangeTurn(1, true, 12);
    engine->step(1);
    const eng::Rect before = table->GetPlayer0HandPaiRect(0, -1);
    engine->resize(2048, 1536);
    engine->step(1);
    // 2048 / 1536 is about 1.33 and 1920 / 1080 about 1.78, so this resize crosses the 1.7 bound
    // and switches the layout rules as well as the scale.
    EXPECT_FALSE(table->isWideScreen());
    EXPECT_NE(table->GetPlayer0HandPaiRect(0, -1).x, before.x);
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        for (int i = 0; i < 12; ++i)
            ExpectDiscardDrawn(seat, i);
    // A tap lands on the tile where it is drawn now.
    engine->input().tap(CenterOf(table->GetPlayer0HandPaiRect(0, table->m_nSelectedHandIndex)));
    EXPECT_EQ(table->m_nSelectedHandIndex, 0);
}

TEST_F(TableRenderTest, FrameDrawsIndependentCopiesFromAPoolThatDoesNotGrow)
{
    ArrangeCrowdedTable();
    engine->step(1);
    const std::vector<eng::Sprite*> first = VisibleSprites(table);
    // The same body under many tiles: distinct sprites on one texture.
    eng::Sprite* body = table->GetTileBodySprite(TILE_SET_PUSHDOWN_0 + 1);
    EXPECT_GE(CountWithTexture(table, body), 8);
    EXPECT_EQ(std::set<eng::Sprite*>(first.begin(), first.end()).size(), first.size());
    const size_t children = table->childCount();
    engine->step(10);
    // The first frame has already made the copies this table needs. Later frames must reuse them,
    // since a frame that added its own would raise the child count.
    EXPECT_EQ(table->childCount(), children);
    EXPECT_EQ(VisibleSprites(table).size(), first.size());
}

TEST_F(TableRenderTest, SuggestedTileBlinksFor80FramesThenStays)
{
    {
        CGameData settings;
        settings.SetDiscardSuggestOpen(true);
    }
    table->m_pGameData->SetDiscardSuggestOpen(true);
    ArrangeTurn(0, true);
    ASSERT_EQ(table->m_nSuggestBlink, SUGGEST_BLINK_FRAMES);
    const int suggested = table->m_nSuggestPaiIndex;
    ASSERT_GE(suggested, 0);
    EXPECT_EQ(table->m_nSelectedHandIndex, suggested);
    eng::Sprite* face = table->GetTileFaceSprite(TILE_SET_HAND, Seat(0).m_vHandPai[suggested]);
    // The hand may hold several copies of the suggested tile, all with the same face, and only one
    // of them blinks; a hidden frame therefore shows copies - 1 and not 0.
    const int copies = std::count(Seat(0).m_vHandPai.begin(), Seat(0).m_vHandPai.end(), Seat(0).m_vHandPai[suggested]);
    int hiddenFrames = 0;
    for (int frame = 0; frame < SUGGEST_BLINK_FRAMES; ++frame) {
        // Read before the step, which draws by this value and counts it down. The first frame has
        // 80 % 15 = 5 and shows the tile; the third has 78 % 15 = 3 and hides it.
        const int countdown = table->m_nSuggestBlink;
        engine->step(1);
        const bool hidden = countdown % 15 <= 3;
        hiddenFrames += hidden;
        EXPECT_EQ(CountWithTexture(table, face), hidden ? copies - 1 : copies) << "countdown " << countdown;
    }
    // From 80 down to 0 each remainder 0 to 3 occurs six times, 24 in all. Countdown 0 is not one
    // of the blinking frames, which leaves 23.
    EXPECT_EQ(hiddenFrames, 80 / 15 * 4 + 4 - 1);  // countdowns 80..1 with a remainder 0..3
    EXPECT_EQ(table->m_nSuggestBlink, 0);
    // The countdown now rests at 0, whose remainder would count as hidden, so these frames show
    // that 0 means no blinking.
    engine->step(20);
    EXPECT_EQ(CountWithTexture(table, face), copies);
}

TEST_F(TableRenderTest, DrawnHandCaptionFadesInAndEveryHandLiesOpen)
{
    ArrangeTurn(1, false, 20);
    table->m_mjManager.m_vSupplyPai.clear();
    table->ChangeFrameState(FRAME_HUANGPAI);
    // Twenty frames in, the caption is up while seat 2's hand still shows its backs; after the 80
    // further frames below the hands lie open.
    engine->step(20);
    bool captionSeen = false;
    for (eng::Sprite* s : VisibleSprites(table))
        if (s->texture() == table->m_pWasteWord->texture()) {
            captionSeen = true;
            EXPECT_EQ(s->opacity(), 204);  // 0.8 of full
        }
    // Without this flag the opacity check in the loop would pass unrun if no caption were drawn.
    EXPECT_TRUE(captionSeen);
    EXPECT_GT(CountWithTexture(table, table->m_pHandBack[2]), 0);
    engine->step(80);
    for (int seat = 1; seat < PLAYER_NUM; ++seat)
        EXPECT_EQ(CountWithTexture(table, table->m_pHandBack[seat]), 0) << "seat " << seat;
    // Seat 2's hand lies open with its own (upside-down) faces.
    eng::Sprite* face = table->GetTileFaceSprite(TILE_SET_PUSHDOWN_0 + 2, Seat(2).m_vHandPai.front());
    EXPECT_GT(CountWithTexture(table, face), 0);
}

TEST_F(TableRenderTest, WonHandOpensOnlyTheWinnersHand)
{
    ArrangeTurn(1, false, 20);
    // The active player is taken as the winner, so seat 2's hand is the one expected to open while
    // seats 1 and 3 keep their backs.
    table->m_pActivePlayer = &Seat(2);
    table->m_nFrameState = FRAME_HU;  // the drawing only, without the settlement
    engine->step(95);
    EXPECT_EQ(CountWithTexture(table, table->m_pHandBack[2]), 0);
    EXPECT_GT(CountWithTexture(table, table->m_pHandBack[1]), 0);
    EXPECT_GT(CountWithTexture(table, table->m_pHandBack[3]), 0);
}

// Each thrower's own pictures, in every hand: seat 1 throws with seat 3's,
// mirrored.
TEST_F(TableRenderTest, DiceThrowShowsTheThrowersPictures)
{
    const int THROW_FRAME = 70;  // the third picture of the throw
    const int PICTURE = 2;
    // The second round repeats all four throwers, so a picture or mirroring left over from an
    // earlier throw would show up.
    for (int hand = 0; hand < 2; ++hand) {
        for (int thrower = 0; thrower < PLAYER_NUM; ++thrower) {
            table->m_nDiceThrower = thrower;
            table->ChangeFrameState(FRAME_DICE);
            engine->step(THROW_FRAME);
            // Throwers 1 and 3 both look for dice_npc3_2.png, and only the flip checked below
            // tells them apart.
            const std::string name =
                "dice_npc" + std::to_string(thrower == 1 ? 3 : thrower) + "_" + std::to_string(PICTURE) + ".png";
            eng::Texture* picture = eng::TextureCache::find(name);
            ASSERT_NE(picture, nullptr) << name;
            int shown = 0;
            for (eng::Sprite* s : VisibleSprites(table))
                if (s->texture() == picture) {
                    ++shown;
                    EXPECT_EQ(s->flipX(), thrower == 1) << "thrower " << thrower;
                }
            // Counting, rather than just finding one, also catches a picture sprite that stays
            // visible beside the current one.
            EXPECT_EQ(shown, 1) << "thrower " << thrower << " in hand " << hand;
        }
    }
    table->ChangeFrameState(FRAME_PLAYER_OP);
}

TEST_F(TableRenderTest, ComputerCallShowsItsImageAtTheClaimersFront)
{
    ArrangeTurn(1, false, 4);
    // Relies on the operation codes from chow to self-drawn win being consecutive, each with its
    // own entry in the call images.
    for (int op = PLAYER_CPGH_OP_CHI; op <= PLAYER_CPGH_OP_ZIMO; ++op) {
        // The player, operation and state are set again in every round, so no round depends on
        // where the previous step left the table.
        table->m_pCurOpPlayer = &Seat(3);
        table->m_nNpcCpghOperation = op;
        table->m_nFrameState = FRAME_NPC_CHIPENGGANG;
        table->m_nStateTicks = 1000;
        engine->step(1);
        bool found = false;
        for (eng::Sprite* s : VisibleSprites(table))
            if (s->texture() == table->m_pCallImage[op]->texture()) {
                const eng::Vec2 front = table->getPlayerFrontCenterPoint(3);
                found = std::abs(s->boundingBox().center().x - front.x) < 0.5f &&
                        std::abs(s->boundingBox().center().y - front.y) < 0.5f;
            }
        EXPECT_TRUE(found) << "operation " << op;
    }
    table->m_nFrameState = FRAME_PLAYER_OP;
}

// How long each seat's throw lasts does not depend on drawing: a table that
// draws nothing knows which pictures are there without decoding them, and
// one whose resources lack them goes straight to the faces, drawn or not.
TEST_F(DrawnTableTest, DiceThrowLastsAsLongWhetherDrawnOrNot)
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/mahjong-no-resources-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string emptyDir = std::string(pattern) + "/";
    // Opens a fresh table under the given settings and returns how many frames the dice state
    // lasts for each thrower. The texture cache is cleared first, so that pictures loaded by an
    // earlier run cannot stand in for ones the chosen directory lacks.
    auto throwFrames = [&](bool drawing, bool withResources) {
        GameScene::SetDrawingEnabled(drawing);
        UseScreen(1920, 1080);
        eng::TextureCache::clear();
        eng::Files::setResourceDir(withResources ? MJ_RESOURCE_DIR : emptyDir);
        OpenTable();
        human->hold = true;
        table->SetStateChangeObserver(nullptr);
        std::vector<int> frames;
        for (int thrower = 0; thrower < PLAYER_NUM; ++thrower) {
            table->m_nDiceThrower = thrower;
            table->ChangeFrameState(FRAME_DICE);
            int n = 0;
            // The bound ends the loop if the state is never left; such a throw is reported as 1000
            // frames.
            while (table->m_nFrameState == FRAME_DICE && n < 1000) {
                engine->step(1);
                ++n;
            }
            frames.push_back(n);
        }
        table->ChangeFrameState(FRAME_PLAYER_OP);
        return frames;
    };
    const std::vector<int> drawn = throwFrames(true, true);
    const std::vector<int> withoutPictures = throwFrames(true, false);
    // Each undrawn run is held against the drawn run with the same resources, and all four
    // throwers must agree to the frame.
    EXPECT_EQ(throwFrames(false, true), drawn);
    EXPECT_EQ(throwFrames(false, false), withoutPictures);
    // The switch belongs to the class and not to one table, and the last run left it off, so it is
    // turned on again for whatever draws next.
    GameScene::SetDrawingEnabled(true);
    // Keeps the comparisons above from passing emptily: if the pictures were never found, all four
    // runs would agree, but a throw with pictures must last longer than one without.
    for (int thrower = 0; thrower < PLAYER_NUM; ++thrower)
        EXPECT_GT(drawn[thrower], withoutPictures[thrower]) << "thrower " << thrower;
    std::filesystem::remove_all(emptyDir);
}
