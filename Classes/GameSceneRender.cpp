// Drawing the table: the scene's images, the per-frame pictures of every
// frame state, the discards on their persistent layer, the wind-round
// indicator, the counters and the blinking suggestion.
//
// Every frame draws the whole table anew. The frame's images come from a
// pool of sprites kept as the scene's children: each frame takes them in
// drawing order and hides what it did not use, which draws exactly what
// removing and re-creating them would, without the allocations.
#include <eng/Engine.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "AdmobHelper.h"
#include "FileRecord.h"
#include "GameScene.h"
#include "MjAssert.h"
#include "MjPai.h"
#include "Random.h"
#include "ResourceImages.h"

namespace {
const int LANGUAGE_SETTING_ENGLISH = 0;
// Face offsets on their bodies, as shares of the face's drawn size.
struct SFaceOffset {
    float dx, dy;
};
// Both shares are of the face's drawn size, not the body's: a face drawn 40 x 50 on a hand body
// moves right by 0.126 * 40 = 5.04 and down by 0.469 * 50 = 23.45 from the body's top-left corner.
const SFaceOffset HAND_FACE_OFFSET{0.126f, 0.469f};
const SFaceOffset HAND_FLOWER_OFFSET{0.109f, 0.47f};
const SFaceOffset LYING_FACE_OFFSET{0.13f, 0.032f};

const char* const HAND_BACK_IMAGES[PLAYER_NUM] = {nullptr, "right_hand.png", "duimian_hand.png", "left_hand.png"};

// The dice: throw pictures at these top-left corners (2048 x 1536 design
// units, y from the top), per thrower; seat 1 mirrors seat 3.
struct SDesignPoint {
    float x, y;
};
// The nine points go with the nine picture indexes that DrawDice can reach. y counts down from the
// top, so seat 0's falling y values carry its throw up the screen. Seat 1's row stays zeroed and
// must not be read directly; DrawDice swaps in row 3 for it.
const SDesignPoint DICE_THROW_POSITIONS[PLAYER_NUM][DICE_THROW_PIC_NUM] = {
    {{907, 1352}, {888, 1213}, {897, 1126}, {913, 999}, {896, 906}, {883, 803}, {866, 690}, {859, 661}, {899, 609}},
    {},  // mirrored from seat 3
    {{907, 1}, {888, 101}, {897, 204}, {913, 302}, {866, 400}, {895, 503}, {906, 595}, {896, 661}, {900, 671}},
    {{0, 652}, {139, 646}, {295, 644}, {443, 660}, {556, 666}, {643, 669}, {746, 672}, {826, 679}, {869, 669}},
};
// The first pair serves every thrower but seat 2, which uses the second; within a pair, the
// entries are for m_nDice1 and m_nDice2 in that order.
const SDesignPoint DICE_REST_POSITIONS[2][2] = {{{886, 674}, {1006, 649}}, {{898, 703}, {1032, 685}}};
const float DESIGN_WIDTH = 2048.0f, DESIGN_HEIGHT = 1536.0f;
const int DICE_WINDS_LAST_FRAME = 60;
// Frames 61 to 95 show the throw. With DICE_FRAMES_PER_PIC at 4 the last index is (95 - 60) / 4 =
// 8, so changing any of these three numbers changes how many throw pictures and positions are
// needed.
const int DICE_THROW_LAST_FRAME = 95;
const int DICE_FRAMES_PER_PIC = 4;

// The frames of a flower effect picture, and the hands shown after a hand ends.
const int FLOWER_EFFECT_FRAME_LENGTH = 6;
// Counted in drawn frames of the state, starting at 0, so the backs are drawn 90 times and the
// hands open on the 91st drawing.
const int SHOW_HANDS_AFTER_FRAMES = 90;
// The suggested tile is hidden while its countdown mod 15 is at most 3.
const int SUGGEST_BLINK_PERIOD = 15;
const int SUGGEST_BLINK_HIDDEN = 3;

// Sizes in UI-scale units.
const float WIND_SPLASH_SCALE = 2.0f;
const float WIND_SPLASH_GAP_CHINESE = 3.0f;
// A negative gap makes neighbouring cells overlap by 3 units instead of standing apart.
const float WIND_SPLASH_GAP_ENGLISH = -3.0f;
const float SEAT_WIND_MARGIN = 24.0f;
const int FENG_JU_ROUND_WORD = 4;
const int FENG_JU_HAND_WORD = 5;
// The wind-round indicator lies above every discard.
const int WIND_ROUND_Z = 100000;

// One flag for the whole program, not one per scene. While it is off no images are loaded and no
// sprites are made, yet Render still runs the state steps and its counters, so the game goes on
// without pictures.
bool g_bDrawingEnabled = true;

// An image stretched into a rectangle given by its top-left corner.
void FitInto(eng::Sprite* sprite, const eng::Rect& r)
{
    // The scale comes from the sprite's own size, so the sprite must already carry its final
    // image. r.y is the top edge and y grows upwards: Rect(100, 500, 40, 60) puts the centre at
    // (120, 470), and an 80 x 60 image gets the scales 0.5 and 1. An image without width or height
    // keeps scale 1 rather than dividing by zero.
    const eng::Size natural = sprite->size();
    sprite->setAnchor(0.5f, 0.5f);
    sprite->setPosition(r.x + r.width / 2, r.y - r.height / 2);
    sprite->setScale(natural.width > 0 ? r.width / natural.width : 1, natural.height > 0 ? r.height / natural.height : 1);
}

// The result follows the top-left convention of FitInto: centre (500, 400), size 100 x 60 and
// scale 2 give Rect(400, 460, 200, 120).
eng::Rect CenteredRect(eng::Vec2 center, eng::Size size, float scale)
{
    return eng::Rect(center.x - size.width * scale / 2, center.y + size.height * scale / 2, size.width * scale,
                     size.height * scale);
}

eng::Vec2 DesignToScreen(SDesignPoint p, eng::Size screen)
{
    // x and y scale separately, and y is turned over because the design counts from the top. On a
    // 1024 x 768 screen, the point (907, 1352) becomes (453.5, 768 - 676 = 92).
    return {p.x * screen.width / DESIGN_WIDTH, screen.height - p.y * screen.height / DESIGN_HEIGHT};
}

eng::Size ScreenSize()
{
    eng::Engine* engine = eng::Engine::current();
    // Without an engine the size is a default one, so callers get a value rather than a null
    // dereference.
    return engine ? engine->visibleSize() : eng::Size();
}
}

// ---- where images go ---------------------------------------------------------

// Takes a copy of a loaded image for drawing: from the frame's pool, or new
// on a persistent layer.
class CImageSink {
public:
    virtual ~CImageSink() = default;
    // Returns null when there is no image to copy, so callers test the result before placing it.
    // The sprite returned belongs to the pool or the layer; the caller only positions it.
    virtual eng::Sprite* Take(eng::Sprite* image) = 0;
};

// Sprites are handed out by position: the k-th Take of a frame always gets the k-th child, so the
// order of the calls decides what lies on top. Begin must come before the first Take and End after
// the last, or pictures of the previous frame stay visible. The class stands outside the unnamed
// namespace because GameScene holds a pointer to it.
class CFrameSprites : public CImageSink {
public:
    explicit CFrameSprites(eng::Node* owner) : m_pOwner(owner) {}

    void Begin() { m_nUsed = 0; }
    eng::Sprite* Take(eng::Sprite* image) override
    {
        if (!image)
            return nullptr;
        // The pool grows only when a frame needs more images than any frame before it, and it
        // never shrinks. The new sprite is both a child of the owner and held by a Ref here.
        if (m_nUsed == m_vSprites.size()) {
            eng::Ref<eng::Sprite> sprite = image->clone();
            m_pOwner->addChild(sprite);
            m_vSprites.push_back(sprite);
        }
        eng::Sprite* sprite = m_vSprites[m_nUsed++];
        // Most slots show the same image as in the frame before, so the texture is set only on a
        // change. The rectangle has to be compared too: digits, dice faces and wind cells are cut
        // from shared grid images and may differ in nothing else.
        if (sprite->texture() != image->texture() || !SameRect(sprite->textureRect(), image->textureRect()))
            sprite->setTexture(image->texture(), image->textureRect());
        sprite->setVisible(true);
        // A reused sprite keeps what its last user set, such as the fading caption's opacity or
        // the mirrored dice's flip, so these are put back here. Position, anchor and scale are
        // left to FitInto.
        sprite->setOpacity(255);
        sprite->setFlipX(false);
        sprite->setFlipY(false);
        return sprite;
    }
    // Hides what this frame did not draw.
    void End()
    {
        for (size_t i = m_nUsed; i < m_vSprites.size(); ++i)
            m_vSprites[i]->setVisible(false);
    }
    size_t DrawnCount() const { return m_nUsed; }

private:
    static bool SameRect(const eng::PixelRect& a, const eng::PixelRect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    eng::Node* m_pOwner;
    std::vector<eng::Ref<eng::Sprite>> m_vSprites;
    size_t m_nUsed = 0;
};

namespace {
// Unlike the pool, each Take adds a new child that stays until the layer is emptied. Whoever draws
// through this sink must clear the layer first or draw each thing once, otherwise copies pile up.
class CLayerSink : public CImageSink {
public:
    CLayerSink(eng::Node* layer, int z) : m_pLayer(layer), m_nZ(z) {}
    eng::Sprite* Take(eng::Sprite* image) override
    {
        if (!image || !m_pLayer)
            return nullptr;
        eng::Ref<eng::Sprite> copy = image->clone();
        m_pLayer->addChild(copy, m_nZ);
        return copy.get();
    }

private:
    eng::Node* m_pLayer;
    int m_nZ;
};

// A tile: its body stretched into the rectangle, its face on top at the
// body's scale, offset from the corner by shares of the face's size.
void DrawTile(CImageSink& sink, eng::Sprite* body, eng::Sprite* face, const eng::Rect& r, SFaceOffset offset)
{
    if (eng::Sprite* drawn = sink.Take(body))
        FitInto(drawn, r);
    // The body's width sets the scale of the face, so without a body there is no face either.
    if (!face || !body)
        return;
    // The width ratio is used for both directions, so the face keeps its proportions even when the
    // body is stretched unevenly. A body 100 wide drawn 50 wide gives 0.5, and an 80 x 100 face is
    // drawn 40 x 50.
    const float scale = r.width / body->size().width;
    const float fw = face->size().width * scale, fh = face->size().height * scale;
    if (eng::Sprite* drawn = sink.Take(face))
        FitInto(drawn, eng::Rect(r.x + offset.dx * fw, r.y - offset.dy * fh, fw, fh));
}

void DrawImage(CImageSink& sink, eng::Sprite* image, const eng::Rect& r)
{
    if (eng::Sprite* drawn = sink.Take(image))
        FitInto(drawn, r);
}

// The lying set whose faces a tile turned towards `fromSeat` shows in front
// of `seat`: the discarder's own set when it sits beside, else the previous
// seat's.
int TurnedTileSet(int seat, int fromPos)
{
    // Positions 0, 1 and 2 stand for the seats 3, 2 and 1 steps onward; any other value counts as
    // 0. For seat 0, position 0 gives seat 3 and position 2 gives seat 1, both beside it and shown
    // as they are. Position 1 gives seat 2, of the same parity and so opposite, and seat 3's set
    // is shown instead.
    static const int OFFSET_OF_FROM_POS[3] = {3, 2, 1};
    const int from = (seat + OFFSET_OF_FROM_POS[fromPos >= 0 && fromPos < 3 ? fromPos : 0]) % PLAYER_NUM;
    const int shown = (from % 2 != seat % 2) ? from : (seat + 3) % PLAYER_NUM;
    return TILE_SET_PUSHDOWN_0 + shown;
}
}

void GameScene::SetDrawingEnabled(bool enabled)
{
    g_bDrawingEnabled = enabled;
}

bool GameScene::IsDrawingEnabled()
{
    return g_bDrawingEnabled;
}

// ---- images --------------------------------------------------------------------------

void GameScene::loadResource()
{
    // With drawing off every image pointer stays null. The drawing code below has to cope with
    // that, which is why the sinks accept null images.
    if (!g_bDrawingEnabled)
        return;
    m_pBackgroundPic = LoadGameImage("game_bg.png");
    UpdateLoading(this, 3, 6);
    // The Arabic setting counts only while the language is English; in any other language it is
    // ignored.
    const bool arabic = m_pGameData->GetLanguage() == LANGUAGE_SETTING_ENGLISH && m_pGameData->GetEnglishCharacterArabic();
    for (int set = 0; set < TILE_SET_NUM; ++set)
        for (int suit = 0; suit < 4; ++suit)
            for (int n = 0; n < MjTileFaceCount(suit); ++n)
                m_pTileFace[set][suit * 9 + n] = LoadGameImage(getMahjongTextureFileName(MJ_TILE_FACE_SETS[set], suit, n, arabic));
    for (int i = 0; i < FLOWER_FACE_NUM; ++i)
        m_pFlowerFace[i] = LoadGameImage(getFlowerTextureFileName(HUA_1 + i));
    UpdateLoading(this, 4, 6);
    // Seat 0 has no back image, as its hand is always drawn face up, so the loop starts at 1.
    for (int seat = 1; seat < PLAYER_NUM; ++seat)
        m_pHandBack[seat] = LoadGameImage(HAND_BACK_IMAGES[seat]);
    m_pAngang02 = LoadGameImage("player02_angang.png");
    m_pAngang13 = LoadGameImage("left_right_angang.png");
    m_pCenterBigBody = LoadGameImage("center_big_baipai.png");
    m_pHandBody = LoadGameImage("player0_hand_baipai.png");
    m_pPushdown0Body = LoadGameImage("player0_pushdown_baipai.png");
    m_pPushdownDuimianBody = LoadGameImage("duimian_pushdown_baipai.png");
    m_pPushdownLeftRightBody = LoadGameImage("leftright_pushdown_baipai.png");
    UpdateLoading(this, 5, 6);
    for (int i = 0; i < FLOWER_EFFECT_FRAMES; ++i)
        m_pFlowerEffect[i] = LoadGameImage("flower_effect_" + std::to_string(i) + ".png");
    for (int d = 0; d < 10; ++d)
        m_pDigit[d] = LoadGridCellImage("number0.png", 1, 10, 0, d);
    m_pMinus = LoadGameImage("dec_operator.png");
    for (int d = 0; d < 6; ++d)
        m_pDiceFace[d] = LoadGridCellImage("dice.png", 1, 6, 0, d);
    m_pCoin = LoadGameImage("coin.png");
    LoadLanguageImage(m_pGameData->GetLanguage());
    UpdateLoading(this, 6, 6);
}

void GameScene::LoadLanguageImage(int language)
{
    // A language outside 0 to 2 falls back to column 0, which keeps the lookup inside the table's
    // columns.
    const int column = (language >= 0 && language < 3) ? language : 0;
    auto name = [column](int row) { return std::string(MUTI_LANGUAGE_IMG_NAME[row][column]); };
    m_pFlowerWord = LoadGameImage(name(0));
    for (int cell = 0; cell < FENG_JU_CELLS; ++cell)
        m_pFengJu[cell] = LoadGridCellImage(name(2), 1, FENG_JU_CELLS, 0, cell);
    m_pWasteWord = LoadGameImage(name(3));
    // Call images take the rows from 4 on, in the order of the operation codes, because
    // DrawCallImage indexes this array with m_nNpcCpghOperation itself. Row 9 is already used for
    // the dealer's marker, so at most five fit in between.
    for (int op = 0; op < CALL_IMAGE_NUM; ++op)
        m_pCallImage[op] = LoadGameImage(name(4 + op));
    m_pZhuangjia = LoadGameImage(name(9));
}

void GameScene::Release()
{
    // Only the scene's own references are dropped here; the sprites in the frame pool and on the
    // layers are not touched. An image added to the class has to be added here as well.
    m_pBackgroundPic.reset();
    for (auto& set : m_pTileFace)
        for (auto& face : set)
            face.reset();
    for (auto& p : m_pFlowerFace) p.reset();
    for (auto& p : m_pHandBack) p.reset();
    for (auto& p : m_pFlowerEffect) p.reset();
    for (auto& p : m_pDigit) p.reset();
    for (auto& p : m_pDiceFace) p.reset();
    for (auto& p : m_pFengJu) p.reset();
    for (auto& p : m_pCallImage) p.reset();
    for (auto& seat : m_pDiceThrowPicOfSeat)
        for (auto& p : seat) p.reset();
    for (auto* p : {&m_pAngang02, &m_pAngang13, &m_pCenterBigBody, &m_pHandBody, &m_pPushdown0Body,
                    &m_pPushdownDuimianBody, &m_pPushdownLeftRightBody, &m_pMinus, &m_pCoin, &m_pFlowerWord,
                    &m_pWasteWord, &m_pZhuangjia})
        p->reset();
}

eng::Sprite* GameScene::GetTileFaceSprite(int set, int tile) const
{
    if (set < 0 || set >= TILE_SET_NUM)
        return nullptr;
    // Flowers are tested first because they have one face for all sets, with their own array
    // starting at HUA_1. Whatever is neither a flower nor a playing tile gives null, and DrawTile
    // then draws a bare body.
    if (IsFlowerPai(tile))
        return m_pFlowerFace[tile - HUA_1];
    if (!IsPlayPai(tile))
        return nullptr;
    return m_pTileFace[set][GetImgPos(tile)];
}

eng::Sprite* GameScene::GetTileBodySprite(int set) const
{
    switch (set) {
    case TILE_SET_HAND:
        return m_pHandBody;
    case TILE_SET_PUSHDOWN_0:
        return m_pPushdown0Body;
    case TILE_SET_PUSHDOWN_0 + 2:
        return m_pPushdownDuimianBody;
    // The two side seats share one body image; only their faces differ by set.
    case TILE_SET_PUSHDOWN_0 + 1:
    case TILE_SET_PUSHDOWN_0 + 3:
        return m_pPushdownLeftRightBody;
    default:
        return nullptr;
    }
}

// ---- each frame ---------------------------------------------------------------------------

void GameScene::Render()
{
    // The clock of the states the drawing paces, then their pictures.
    if (auto step = FRAME_STATE_STEPS[m_nFrameState].pRender)
        (this->*step)();
    // The serial is compared rather than the state, so a new serial restarts the count even when
    // the state has the same value as before. The first drawing of a state sees 0, the second 1.
    if (m_nDrawnStateSerial != m_nStateSerial) {
        m_nDrawnStateSerial = m_nStateSerial;
        m_nStateFramesDrawn = 0;
    } else {
        ++m_nStateFramesDrawn;
    }
    DrawFrame();
    // Counted down after drawing, so the full starting value is seen by one frame. This also runs
    // with drawing off.
    if (m_nSuggestBlink > 0)
        --m_nSuggestBlink;
}

void GameScene::DrawFrame()
{
    if (!g_bDrawingEnabled)
        return;
    // The pool is made at the first frame that is really drawn, so a scene with drawing off never
    // has one.
    if (!m_pFrameSprites)
        m_pFrameSprites = std::make_shared<CFrameSprites>(this);
    m_pFrameSprites->Begin();
    if (m_nFrameState != FRAME_WINDROUND)
        DrawCoinsNum();
    DrawStateOfFrame();
    m_pFrameSprites->End();
}

void GameScene::DrawStateOfFrame()
{
    // These two states replace the table altogether, so they return before any tile is drawn; the
    // states in the second switch add their picture on top of the table.
    switch (m_nFrameState) {
    case FRAME_DICE:
        DrawDice();
        return;
    case FRAME_WINDROUND:
        DrawWindRoundSplash();
        return;
    default:
        break;
    }
    DrawAllMjPai();
    switch (m_nFrameState) {
    case FRAME_BUHUA:
        if (m_bBuhuaShowing)
            DrawFlowerEffect();
        break;
    case FRAME_SINGLEBUHUA:
        DrawFlowerEffect();
        break;
    case FRAME_NPC_OUT_MJPAI:
        // The tile appears only in the second half of the state: with 60 ticks, from count 30 on.
        // A tile number of 0 means there is none to show.
        if (m_nFrameCount >= m_nStateTicks / 2 && m_nOutPai > 0)
            DrawEnlargedPai(m_nOutPai, getPlayerFrontCenterPoint(m_pActivePlayer->Id()));
        break;
    case FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU:
        if (m_nFrameCount >= m_nStateTicks / 2 && !m_vNpcCpgDecided.empty())
            DrawEnlargedPai(m_vNpcCpgDecided.front(), getPlayerFrontCenterPoint(m_pActivePlayer->Id()));
        break;
    case FRAME_PLAYER_OUTPAI:
        DrawEnlargedPai(m_nOutPai, getPlayerFrontCenterPoint(0));
        break;
    case FRAME_PLAYER_CHIPENGGANG: {
        // A discard on offer comes before a tile from a declared kong; with neither, 0 leaves the
        // centre empty.
        const int pai = m_mjManager.HasDropPai()           ? m_mjManager.m_dropMjPai
                        : m_mjManager.HasZimoGangMingpai() ? m_mjManager.GetZimoGangMingpai()
                                                           : 0;
        if (pai > 0) {
            const eng::Size screen = ScreenSize();
            DrawEnlargedPai(pai, {screen.width / 2, screen.height / 2});
        }
        break;
    }
    case FRAME_NPC_CHIPENGGANG:
        DrawCallImage();
        break;
    case FRAME_HUANGPAI:
        DrawHuangpaiCaption();
        break;
    default:
        break;
    }
}

void GameScene::DrawAllMjPai()
{
    // The counter lies on a persistent layer and is rebuilt only when the number changes. The test
    // for an empty layer is needed as well: NewGame clears the layer, and the new count could
    // equal the one last drawn.
    if (m_nDrawnWallCount != m_mjManager.GetSupplyPaiNum() || m_pLeftPaiLayer->childCount() == 0)
        DrawLeftPaiNum();
    DrawMelds();
    const bool handOver = m_nFrameState == FRAME_HUANGPAI || m_nFrameState == FRAME_HU;
    if (handOver && m_nStateFramesDrawn >= SHOW_HANDS_AFTER_FRAMES)
        DrawShownHands(m_nFrameState == FRAME_HUANGPAI);
    else
        DrawHands();
}

void GameScene::DrawMelds()
{
    // Later seats lie over earlier ones, so the human's melds, drawn last, are on top.
    for (int seat : {2, 1, 3, 0})
        for (const STableTile& place : m_layout.CpgPlaces(seat, m_pPlayers[seat]->m_vDeadGroup))
            DrawPlace(m_pFrameSprites.get(), seat, place);
}

void GameScene::DrawPlace(CImageSink* sink, int seat, const STableTile& place)
{
    const bool front = seat % 2 == 0;
    switch (place.look) {
    case ETileLook::Back:
        DrawImage(*sink, front ? m_pAngang02 : m_pAngang13, place.rect);
        return;
    case ETileLook::Turned: {
        // A tile lying across looks like one of a neighbouring seat, so body and face both come
        // from that seat's set. They must use the same set to match in direction.
        const int set = TurnedTileSet(seat, place.fromPos);
        DrawTile(*sink, GetTileBodySprite(set), GetTileFaceSprite(set, place.pai), place.rect, LYING_FACE_OFFSET);
        return;
    }
    case ETileLook::Lying: {
        const int set = TILE_SET_PUSHDOWN_0 + seat;
        DrawTile(*sink, GetTileBodySprite(set), GetTileFaceSprite(set, place.pai), place.rect, LYING_FACE_OFFSET);
        return;
    }
    }
}

void GameScene::DrawHands()
{
    CImageSink& sink = *m_pFrameSprites;
    // Side columns: upper tiles first, so that lower ones lie on them.
    const CPlayer* right = m_pPlayers[1];
    const int n1 = static_cast<int>(right->m_vHandPai.size()), m1 = static_cast<int>(right->m_vDeadGroup.size());
    // Seat 1 is walked from its last tile to its first and seat 3 from its first to its last,
    // because the pool's drawing order alone decides which tile covers which.
    for (int i = n1 - 1; i >= 0; --i)
        DrawImage(sink, m_pHandBack[1], m_layout.Player13HandPaiRect(1, i, n1, m1));
    const CPlayer* opposite = m_pPlayers[2];
    const int n2 = static_cast<int>(opposite->m_vHandPai.size()), m2 = static_cast<int>(opposite->m_vDeadGroup.size());
    for (int i = 0; i < n2; ++i)
        DrawImage(sink, m_pHandBack[2], m_layout.Player2HandPaiRect(i, n2, m2));
    const CPlayer* left = m_pPlayers[3];
    const int n3 = static_cast<int>(left->m_vHandPai.size()), m3 = static_cast<int>(left->m_vDeadGroup.size());
    for (int i = 0; i < n3; ++i)
        DrawImage(sink, m_pHandBack[3], m_layout.Player13HandPaiRect(3, i, n3, m3));

    const std::vector<int>& hand = m_pPlayers[0]->m_vHandPai;
    // Of every 15 frames the tile is missing for 4, at remainders 0 to 3. At countdown 33 the
    // remainder is 3 and it is hidden; at 34 it shows. The test for more than 0 keeps a finished
    // countdown, whose remainder is also 0, from hiding it for good.
    const bool blinkHidden = m_nSuggestBlink > 0 && m_nSuggestBlink % SUGGEST_BLINK_PERIOD <= SUGGEST_BLINK_HIDDEN;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        // Skipping the tile leaves a gap, since the other tiles keep the places of their own
        // indexes.
        if (blinkHidden && i == m_nSuggestPaiIndex)
            continue;
        const int pai = hand[i];
        const bool flower = IsFlowerPai(pai);
        DrawTile(sink, m_pHandBody, GetTileFaceSprite(TILE_SET_HAND, pai), GetPlayer0HandPaiRect(i, m_nSelectedHandIndex),
                 flower ? HAND_FLOWER_OFFSET : HAND_FACE_OFFSET);
    }
}

void GameScene::DrawShownHands(bool everySeat)
{
    // Face up where the hands stood: every seat after a drawn hand, the
    // winner only after a win (the human's own hand is always face up).
    const int winner = m_pActivePlayer ? m_pActivePlayer->Id() : -1;
    CImageSink& sink = *m_pFrameSprites;
    for (int seat : {1, 2, 3}) {
        const CPlayer* player = m_pPlayers[seat];
        const int n = static_cast<int>(player->m_vHandPai.size()), m = static_cast<int>(player->m_vDeadGroup.size());
        if (everySeat || seat == winner) {
            for (const STableTile& place : m_layout.ShownHandPlaces(seat, player->m_vHandPai, m))
                DrawPlace(&sink, seat, place);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Seats that stay closed are drawn in the same order as in DrawHands, so seat 1 is
            // reversed: with 13 tiles, i = 0 draws tile 12.
            const int order = seat == 1 ? n - 1 - i : i;
            const eng::Rect r = seat == 2 ? m_layout.Player2HandPaiRect(order, n, m)
                                          : m_layout.Player13HandPaiRect(seat, order, n, m);
            DrawImage(sink, m_pHandBack[seat], r);
        }
    }
    const std::vector<int>& hand = m_pPlayers[0]->m_vHandPai;
    // The index -1 means no tile is drawn as selected once the hands are shown.
    for (int i = 0; i < static_cast<int>(hand.size()); ++i)
        DrawTile(sink, m_pHandBody, GetTileFaceSprite(TILE_SET_HAND, hand[i]), GetPlayer0HandPaiRect(i, -1),
                 IsFlowerPai(hand[i]) ? HAND_FLOWER_OFFSET : HAND_FACE_OFFSET);
}

void GameScene::DrawEnlargedPai(int pai, eng::Vec2 center)
{
    if (!m_pCenterBigBody)
        return;
    const eng::Rect r = CenteredRect(center, m_pCenterBigBody->size(), getUIScaleFactorBaseonIpadHeight());
    DrawTile(*m_pFrameSprites, m_pCenterBigBody, GetTileFaceSprite(TILE_SET_HAND, pai), r,
             IsFlowerPai(pai) ? HAND_FLOWER_OFFSET : HAND_FACE_OFFSET);
}

void GameScene::DrawFlowerEffect()
{
    if (!m_pActivePlayer)
        return;
    const float u = getUIScaleFactorBaseonIpadHeight();
    const eng::Vec2 center = getPlayerFrontCenterPoint(m_pActivePlayer->Id());
    // Each picture stays for 6 counts and the series then repeats: count 13 gives 13 / 6 = 2, the
    // third picture, as long as there are that many.
    eng::Sprite* frame = m_pFlowerEffect[(m_nFrameCount / FLOWER_EFFECT_FRAME_LENGTH) % FLOWER_EFFECT_FRAMES];
    if (frame)
        DrawImage(*m_pFrameSprites, frame, CenteredRect(center, frame->size(), u));
    if (m_pFlowerWord)
        DrawImage(*m_pFrameSprites, m_pFlowerWord, CenteredRect(center, m_pFlowerWord->size(), u));
}

void GameScene::DrawCallImage()
{
    const int op = m_nNpcCpghOperation;
    // The range is checked before m_pCallImage is indexed, because the operation is -1 when nobody
    // has decided; the order of these tests matters.
    if (op < PLAYER_CPGH_OP_CHI || op > PLAYER_CPGH_OP_ZIMO || !m_pCurOpPlayer || !m_pCallImage[op])
        return;
    eng::Sprite* image = m_pCallImage[op];
    DrawImage(*m_pFrameSprites, image,
              CenteredRect(getPlayerFrontCenterPoint(m_pCurOpPlayer->Id()), image->size(),
                           getUIScaleFactorBaseonIpadHeight()));
}

void GameScene::DrawHuangpaiCaption()
{
    if (!m_pWasteWord)
        return;
    const eng::Size screen = ScreenSize();
    // The image was checked above, so Take cannot return null here and the result is used without
    // a test. Opacity is set after Take, which resets it to 255; adding 0.5 rounds, so an alpha of
    // 0.5 gives 128.
    eng::Sprite* drawn = m_pFrameSprites->Take(m_pWasteWord);
    FitInto(drawn, CenteredRect({screen.width / 2, screen.height / 2}, m_pWasteWord->size(),
                                getUIScaleFactorBaseonIpadHeight()));
    drawn->setOpacity(static_cast<int>(m_fHuangpaiAlpha * 255 + 0.5f));
}

void GameScene::DrawBackground()
{
    // Clearing first makes repeated calls harmless: the layer holds one background at most, and
    // none when drawing is off or the image is not loaded.
    m_pBackgroundLayer->removeAllChildren();
    if (!g_bDrawingEnabled || !m_pBackgroundPic)
        return;
    const eng::Size screen = ScreenSize();
    CLayerSink sink(m_pBackgroundLayer, 0);
    DrawImage(sink, m_pBackgroundPic, eng::Rect(0, screen.height, screen.width, screen.height));
}

// ---- numbers ---------------------------------------------------------------------------------

void GameScene::DrawNumber(CImageSink* sink, int number, const eng::Rect& place)
{
    // Glyphs of equal width fill the rectangle left to right.
    const std::string text = std::to_string(number);
    // The minus sign counts as a glyph: -50 in a place 90 wide gives three cells of 30. Callers
    // size the place with the same to_string length, so the glyphs keep their width as the number
    // grows.
    const float w = place.width / text.size();
    float x = place.x;
    for (char c : text) {
        DrawImage(*sink, c == '-' ? m_pMinus.get() : m_pDigit[c - '0'].get(), eng::Rect(x, place.y, w, place.height));
        x += w;
    }
}

void GameScene::DrawCoinsNum()
{
    const int coins = getBetMoneyValue();
    const int glyphs = static_cast<int>(std::to_string(coins).size());
    DrawNumber(m_pFrameSprites.get(), coins, m_layout.CoinNumberRect(glyphs));
    DrawImage(*m_pFrameSprites, m_pCoin, m_layout.CoinImageRect(glyphs));
}

void GameScene::DrawLeftPaiNum()
{
    m_pLeftPaiLayer->removeAllChildren();
    // Noted even when drawing is off, so the member always holds the count of the last call.
    m_nDrawnWallCount = m_mjManager.GetSupplyPaiNum();
    if (!g_bDrawingEnabled)
        return;
    CLayerSink sink(m_pLeftPaiLayer, 0);
    const int glyphs = static_cast<int>(std::to_string(m_nDrawnWallCount).size());
    DrawNumber(&sink, m_nDrawnWallCount, m_layout.WallCounterRect(glyphs));
}

// ---- the discards --------------------------------------------------------------------------------

void GameScene::AddSeabedPaiSprites(int seat, int index)
{
    if (!g_bDrawingEnabled)
        return;
    const std::vector<int>& seabed = m_mjManager.m_vSeabedPai[seat];
    // The single-tile functions pass size - 1, so an empty discard row arrives as -1 and is turned
    // away here.
    if (index < 0 || index >= static_cast<int>(seabed.size()))
        return;
    STableTile place;
    place.pai = seabed[index];
    place.rect = m_layout.SeabedPaiRect(seat, index);
    // Lower tiles lie on the ones above them.
    CLayerSink sink(m_pSeabedLayer, -static_cast<int>(place.rect.y));
    DrawPlace(&sink, seat, place);
}

void GameScene::AddSeabedPai(int seat)
{
    static void (GameScene::*const ADD[PLAYER_NUM])() = {&GameScene::AddPlayer0SeabedPai, &GameScene::AddPlayer1SeabedPai,
                                                         &GameScene::AddPlayer2SeabedPai, &GameScene::AddPlayer3SeabedPai};
    if (seat >= 0 && seat < PLAYER_NUM)
        (this->*ADD[seat])();
}

void GameScene::AddSeabedPaiOneOff(int seat)
{
    // Adds the whole row without clearing the layer, so it suits a layer that does not yet hold
    // this seat's discards, such as one that has just been emptied.
    for (int i = 0; i < static_cast<int>(m_mjManager.m_vSeabedPai[seat].size()); ++i)
        AddSeabedPaiSprites(seat, i);
}

void GameScene::AddAllSeabedPaiOneOff()
{
    AddPlayer0SeabedPaiOneOff();
    AddPlayer1SeabedPaiOneOff();
    AddPlayer2SeabedPaiOneOff();
    AddPlayer3SeabedPaiOneOff();
}

void GameScene::AddPlayer0SeabedPai() { AddSeabedPaiSprites(0, static_cast<int>(m_mjManager.m_vSeabedPai[0].size()) - 1); }
void GameScene::AddPlayer1SeabedPai() { AddSeabedPaiSprites(1, static_cast<int>(m_mjManager.m_vSeabedPai[1].size()) - 1); }
void GameScene::AddPlayer2SeabedPai() { AddSeabedPaiSprites(2, static_cast<int>(m_mjManager.m_vSeabedPai[2].size()) - 1); }
void GameScene::AddPlayer3SeabedPai() { AddSeabedPaiSprites(3, static_cast<int>(m_mjManager.m_vSeabedPai[3].size()) - 1); }
void GameScene::AddPlayer0SeabedPaiOneOff() { AddSeabedPaiOneOff(0); }
void GameScene::AddPlayer1SeabedPaiOneOff() { AddSeabedPaiOneOff(1); }
void GameScene::AddPlayer2SeabedPaiOneOff() { AddSeabedPaiOneOff(2); }
void GameScene::AddPlayer3SeabedPaiOneOff() { AddSeabedPaiOneOff(3); }

// ---- winds, dice and the wind-round banner ------------------------------------------------------

void GameScene::DrawWindRound()
{
    if (!g_bDrawingEnabled)
        return;
    const bool english = m_pGameData->GetLanguage() == LANGUAGE_SETTING_ENGLISH;
    // Four cells form the caption: the round's wind, the round word, the hand's wind and the hand
    // word. In the second round's third hand, the cells are 1, 4, 2 and 5.
    const int cells[4] = {m_nWindRound % 4, FENG_JU_ROUND_WORD, m_nHandInWind % 4, FENG_JU_HAND_WORD};
    // It shares the layer of the discards and stays there until NewGame clears it, so one call per
    // hand is enough.
    CLayerSink sink(m_pSeabedLayer, WIND_ROUND_Z);
    for (int i = 0; i < 4; ++i)
        DrawImage(sink, m_pFengJu[cells[i]], m_layout.WindRoundCellRect(i, english));
    if (m_pDealer)
        DrawImage(sink, m_pZhuangjia, m_layout.DealerMarkerRect(m_pDealer->Id()));
}

void GameScene::DrawFourPlayerWind()
{
    // The first cell's size is used for all of them, so it has to be loaded; another missing cell
    // is simply not drawn.
    if (!m_pFengJu[0])
        return;
    const eng::Size screen = ScreenSize();
    const float u = getUIScaleFactorBaseonIpadHeight(), margin = SEAT_WIND_MARGIN * u;
    const eng::Size cell = m_pFengJu[0]->size();
    const float cw = cell.width * u, ch = cell.height * u;
    const float adBar = AdmobHelper::getAdViewHeight();
    const eng::Vec2 centers[PLAYER_NUM] = {
        {screen.width / 2, m_fInsetBottom + margin + ch / 2},
        {screen.width - m_fInsetRight - margin - cw / 2, screen.height / 2},
        {screen.width / 2, screen.height - adBar - margin - ch / 2},
        {m_fInsetLeft + margin + cw / 2, screen.height / 2},
    };
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        // Cell 0 goes to the seat whose index equals the hand number, and the others follow in
        // seat order. In hand 1, seat 1 gets 0, seat 2 gets 1, seat 3 gets 2 and seat 0 gets 3.
        // Adding PLAYER_NUM keeps the remainder from going negative.
        const int wind = (seat - m_nHandInWind + PLAYER_NUM) % PLAYER_NUM;
        DrawImage(*m_pFrameSprites, m_pFengJu[wind], CenteredRect(centers[seat], cell, u));
    }
}

void GameScene::DrawDice()
{
    DrawFourPlayerWind();
    // The clock has already counted this frame.
    const int k = m_nFrameCount - 1;
    const eng::Size screen = ScreenSize();
    const float u = getUIScaleFactorBaseonIpadHeight();
    const int thrower = m_nDiceThrower;
    if (k <= DICE_WINDS_LAST_FRAME)
        return;
    if (k <= DICE_THROW_LAST_FRAME) {
        // Frame 61 gives picture 0 and frame 95 gives picture 8. Picture 0 lasts three frames, 61
        // to 63, and the others four each.
        const int picture = (k - DICE_WINDS_LAST_FRAME) / DICE_FRAMES_PER_PIC;
        eng::Sprite* image = (picture >= 0 && picture < DICE_THROW_PIC_NUM) ? m_pDiceThrowPicOfSeat[thrower][picture].get() : nullptr;
        if (!image)
            return;
        const eng::Size size = image->size();
        SDesignPoint p = DICE_THROW_POSITIONS[thrower == 1 ? 3 : thrower][picture];
        // Mirroring turns the left edge into the right one, so the picture's width is taken off
        // too. An image 200 wide at x 139 moves to 2048 - 139 - 200 = 1709.
        if (thrower == 1)
            p.x = DESIGN_WIDTH - p.x - size.width;
        const eng::Vec2 corner = DesignToScreen(p, screen);
        eng::Sprite* drawn = m_pFrameSprites->Take(image);
        FitInto(drawn, eng::Rect(corner.x, corner.y, size.width * u, size.height * u));
        // Flipping has to follow Take, which clears the flip; the position was mirrored above, and
        // this mirrors the picture itself.
        drawn->setFlipX(thrower == 1);
        return;
    }
    const SDesignPoint* rest = DICE_REST_POSITIONS[thrower == 2 ? 1 : 0];
    const int values[2] = {m_nDice1, m_nDice2};
    for (int i = 0; i < 2; ++i) {
        // The clamp keeps the index within the six faces even if a die holds no valid value, such
        // as 0, which then shows as 1.
        eng::Sprite* face = m_pDiceFace[std::clamp(values[i], 1, 6) - 1];
        if (!face)
            continue;
        const eng::Vec2 corner = DesignToScreen(rest[i], screen);
        DrawImage(*m_pFrameSprites, face, eng::Rect(corner.x, corner.y, face->size().width * u, face->size().height * u));
    }
}

void GameScene::DrawWindRoundSplash()
{
    if (!m_pFengJu[0])
        return;
    const eng::Size screen = ScreenSize();
    const float u = getUIScaleFactorBaseonIpadHeight(), scale = WIND_SPLASH_SCALE * u;
    const bool english = m_pGameData->GetLanguage() == LANGUAGE_SETTING_ENGLISH;
    const float gap = (english ? WIND_SPLASH_GAP_ENGLISH : WIND_SPLASH_GAP_CHINESE) * u;
    const eng::Size cell = m_pFengJu[0]->size();
    const float cw = cell.width * scale, ch = cell.height * scale;
    // Four cells have three gaps between them: cells 100 wide with a gap of -3 make 391, and the
    // row starts at half of what the screen has left over.
    const float total = 4 * cw + 3 * gap;
    const int cells[4] = {m_nWindRound % 4, FENG_JU_ROUND_WORD, m_nHandInWind % 4, FENG_JU_HAND_WORD};
    float x = (screen.width - total) / 2;
    for (int cellIndex : cells) {
        DrawImage(*m_pFrameSprites, m_pFengJu[cellIndex], eng::Rect(x, screen.height / 2 + ch / 2, cw, ch));
        x += cw + gap;
    }
}

// ---- the suggestion ---------------------------------------------------------------------------------

void GameScene::drawSuggestion()
{
    CPlayer* human = m_pPlayers[0];
    const int suggested = human->DropMjPai();
    // The search runs from the end, so of several equal tiles the last one is picked. Selecting it
    // as well as blinking it makes the suggestion the current choice of the hand.
    for (int i = static_cast<int>(human->m_vHandPai.size()) - 1; i >= 0; --i) {
        if (human->m_vHandPai[i] == suggested) {
            m_nTouchedHandIndex = m_nSelectedHandIndex = m_nSuggestPaiIndex = i;
            m_nSuggestBlink = SUGGEST_BLINK_FRAMES;
            return;
        }
    }
    // The suggested tile must still be in the hand when DropMjPai returns; reaching this line
    // means it was not found, and the selection is left unchanged.
    MJ_ASSERT(0);
}
