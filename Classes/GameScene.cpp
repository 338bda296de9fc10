// The table scene's life: creation, initialisation, the frame schedule,
// sounds, and the seat that answers for the human.
#include "GameScene.h"

#include <eng/Action.h>
#include <eng/Audio.h>
#include <eng/Engine.h>

#include "AdmobHelper.h"
#include "GameMainUI.h"
#include "MjPai.h"
#include "Npc.h"
#include "Random.h"

namespace {
// A string once: isAnimating is asked every frame, and a key made from a
// literal longer than a short string would be allocated each time.
const std::string& UpdateScheduleKey()
{
    static const std::string key = "GameScene::Update";
    return key;
}
}

eng::Scene* GameScene::createScene(bool resume, int minPoints)
{
    eng::Scene* scene = eng::Scene::create().get();
    AdmobHelper::showAd();
    GameScene* table = GameScene::create();
    if (!table)
        return nullptr;
    // The round is set up before the table has a parent, so code run from startGame cannot reach
    // the menu bar: pauseMainUIEvent and resumeMainUIEvent find no parent and do nothing.
    table->startGame(minPoints, resume);
    // Later children are drawn on top.
    scene->addChild(table->m_pBackgroundLayer);
    scene->addChild(table->m_pSeabedLayer);
    scene->addChild(table->m_pLeftPaiLayer);
    scene->addChild(table);
    GameMainUI* menuBar = GameMainUI::create();
    menuBar->init(table);
    scene->addChild(menuBar);
    return scene;
}

GameScene* GameScene::create()
{
    // A new engine object floats until a parent takes it; one whose
    // initialisation failed is freed with the frame's floating objects.
    GameScene* scene = new GameScene();
    return scene->init() ? scene : nullptr;
}

// m_nStateSerial needs its value here because init copies it into m_nDrawnStateSerial. The null
// pointers let the destructor run even if init never created the seats or the game data.
GameScene::GameScene() : m_pGameData(nullptr), m_nStateSerial(0), m_nOpenOverlays(0), m_nMenuBarPauses(0)
{
    for (auto& seat : m_pPlayers)
        seat = nullptr;
}

GameScene::~GameScene()
{
    // Release comes first, while the seats and the game data still exist.
    Release();
    for (auto& seat : m_pPlayers) {
        delete seat;
        seat = nullptr;
    }
    delete m_pGameData;
}

bool GameScene::init()
{
    setName("GameScene");
    SeedRandomWithTime();
    // Constructing this reads the save files and finishes a hand left pending, so it has to happen
    // before startGame resumes a saved hand or a setting is asked for.
    m_pGameData = new CGameData();

    m_nLastFrameState = m_nFrameState = FRAME_SEND_MJPAI;
    m_nDealCount = 0;
    m_pActivePlayer = m_pDealer = m_pCurOpPlayer = m_pChunker = m_pDealTarget = nullptr;
    // -1 means no tile, since 0 is a valid index.
    m_nSelectedHandIndex = m_nTouchedHandIndex = m_nSuggestPaiIndex = -1;
    m_nSuggestBlink = 0;
    m_nDrawnWallCount = -1;
    m_nDrawnStateSerial = m_nStateSerial;
    m_nStateFramesDrawn = 0;
    m_vHuFan.clear();
    m_nHuFanPoints = m_nMatchScore = 0;
    m_vCpghOps.clear();
    m_nNpcCpghOperation = -1;
    m_vNpcCpgDecided.clear();
    m_nOutPai = m_nFrameCount = 0;
    m_bBuhuaShowing = false;
    m_nWindRound = m_nHandInWind = m_nMinPoints = 0;
    m_nWindBannerCount = 0;
    m_nDice1 = m_nDice2 = 1;
    m_nDiceThrower = 0;
    m_fHuangpaiAlpha = 0;
    m_nStateTicks = 0;
    for (auto& statistics : m_seatStatistics)
        statistics = PLAYER_STATISTICS();
    m_vHandScore.assign(PLAYER_NUM, 0);

    // The models and the seats come in this order: CreatePlayers hands each seat a pointer to
    // m_mjManager, and the human's seat is made once the players exist.
    m_mjManager.BuildModels();
    CreatePlayers();
    m_pHumanSeat = CreateHumanSeat();
    RegisterListeners();

    // Made here but given a parent only in createScene, which places them beneath the table; until
    // then they float.
    m_pBackgroundLayer = eng::Layer::create();
    m_pSeabedLayer = eng::Layer::create();
    m_pLeftPaiLayer = eng::Layer::create();

    m_fInsetLeft = AdmobHelper::deviceSafeAreaInsetsLeft();
    m_fInsetRight = AdmobHelper::deviceSafeAreaInsetsRight();
    m_fInsetTop = 0;
    m_fInsetBottom = AdmobHelper::deviceSafeAreaInsetsBottom();
    return true;
}

void GameScene::CreatePlayers()
{
    m_pPlayers[0] = new CPlayer(0, &m_mjManager);
    for (int i = 1; i < PLAYER_NUM; ++i)
        m_pPlayers[i] = new CNpc(i, &m_mjManager);
    // A second loop, because linking needs every seat to exist. With four seats, seat 3 is
    // followed by seat 0, and seat 0 is preceded by (0 + 3) % 4 = 3; adding PLAYER_NUM - 1 rather
    // than subtracting 1 avoids a negative index.
    for (int i = 0; i < PLAYER_NUM; ++i) {
        m_pPlayers[i]->m_pNext = m_pPlayers[(i + 1) % PLAYER_NUM];
        m_pPlayers[i]->m_pPrev = m_pPlayers[(i + PLAYER_NUM - 1) % PLAYER_NUM];
    }
    m_mjManager.SetPlayers(m_pPlayers);
}

void GameScene::RegisterListeners()
{
    // The table ignores touches until startAnimation.
    m_pTouchListener = eng::TouchListener::create();
    m_pTouchListener->onBegan = [this](const eng::Touch& touch) {
        TouchBegan(touch.location, 1);
        return true;
    };
    m_pTouchListener->onMoved = [this](const eng::Touch& touch) { TouchMoved(touch.location, 1); };
    m_pTouchListener->onEnded = [this](const eng::Touch& touch) { TouchEnded(touch.location, 1); };
    addTouchListener(m_pTouchListener);
    m_pTouchListener->setPaused(true);

    m_pKeyListener = eng::KeyListener::create();
    m_pKeyListener->onReleased = [this](int key) {
        if (key == eng::Key::Back || key == eng::Key::Backspace)
            addInquiryPannelView();
    };
    addKeyListener(m_pKeyListener);
    RegisterDesktopInput();
}

void GameScene::startGame(int minPoints, bool resume)
{
    // Pictures, resources and constant data are prepared before the round is created or resumed,
    // and the frame schedule starts after that, so the first Update finds a round in place.
    PreloadDiceThrowPictures();
    loadResource();
    initConstData();
    m_nMinPoints = minPoints;
    if (resume)
        ResumeGame();
    else
        NewRound(minPoints);
    startAnimation();
    DrawBackground();
}

void GameScene::startAnimation()
{
    // The key is what stopAnimation and isAnimating look for, so all three must use the same one.
    schedule(UpdateScheduleKey(), [this](float dt) { Update(dt); });
    m_pTouchListener->setPaused(false);
    m_pKeyListener->setPaused(false);
}

void GameScene::stopAnimation()
{
    // The back key too: an open view handles it, the table must not.
    unschedule(UpdateScheduleKey());
    m_pTouchListener->setPaused(true);
    m_pKeyListener->setPaused(true);
}

bool GameScene::isAnimating() const
{
    // The schedule itself is the running flag; there is no separate variable to keep in step with
    // it.
    return isScheduled(UpdateScheduleKey());
}

void GameScene::pauseMainUIEvent()
{
    // The in-game menu bar is a sibling of the table in the running scene.
    if (eng::Node* menuBar = parent() ? parent()->childByName("GameMainUI") : nullptr)
        menuBar->pauseListeners(true);
}

void GameScene::resumeMainUIEvent()
{
    if (eng::Node* menuBar = parent() ? parent()->childByName("GameMainUI") : nullptr)
        menuBar->resumeListeners(true);
}

int GameScene::gameSpeed() const
{
    // Read from the settings at each call, so a change made through this instance counts from the
    // next call.
    return m_pGameData->GetGameSpeed();
}

bool GameScene::discardSuggestOpen() const
{
    return m_pGameData->GetDiscardSuggestOpen();
}

int GameScene::getBetMoneyValue() const
{
    return m_pGameData->GetPlayer0CoinsNum();
}

void GameScene::SetHumanSeat(std::unique_ptr<IHumanSeat> seat)
{
    // A null seat means the autopilot takes over, so m_pHumanSeat is never left empty by this
    // call.
    m_pHumanSeat = seat ? std::move(seat) : std::make_unique<CHumanAutopilot>(*this);
    // If the table is already waiting for a discard or a claim, the question went to the former
    // seat. It is put again to the new one, which would otherwise not know that an answer is due.
    if (m_nFrameState == FRAME_PLAYER_OP)
        m_pHumanSeat->AskDiscard(m_nSelectedHandIndex);
    else if (m_nFrameState == FRAME_PLAYER_CHIPENGGANG)
        m_pHumanSeat->AskCpgh(m_vCpghOps);
}

void GameScene::PlaySound(const std::string& name) const
{
    if (name.empty() || !m_pGameData->GetSoundOn())
        return;
    // Set before each effect, so a changed volume applies from the next sound.
    eng::Audio::setEffectVolume(m_pGameData->GetSfxVolume());
    eng::Audio::playEffect(name);
}

namespace {
// Indexed by operation code, so the order must follow the PLAYER_CPGH_OP_ values; the last two
// share one voice.
const char* const OPERATION_VOICE[PLAYER_CPGH_OP_ZIMO + 1] = {"chi", "peng", "gang", "hu", "hu"};

const char* VoiceSuffix(const CPlayer* seat)
{
    return seat->m_nSex == 0 ? "_boy.wav" : "_girl.wav";
}

// The spoken name of a tile's suit: characters, bamboo, dots, honours.
const char* TileVoiceWord(int pai)
{
    static const char* const WORDS[4] = {"wan", "tiao", "tong", "zi"};
    // A suit outside 0 to 3 gives null, which PlayTileVoice takes as nothing to say.
    const int suit = PaiSuit(pai);
    return (suit >= 0 && suit < 4) ? WORDS[suit] : nullptr;
}
}

// The voices' names are made only when sound is on: a hand has a voice at
// every discard.
void GameScene::PlayOperationVoice(int op, const CPlayer* seat) const
{
    // The range test guards the OPERATION_VOICE lookup: a code such as -1 plays nothing, and so
    // does a null seat.
    if (op < PLAYER_CPGH_OP_CHI || op > PLAYER_CPGH_OP_ZIMO || !seat || !m_pGameData->GetSoundOn())
        return;
    PlaySound(std::string(OPERATION_VOICE[op]) + VoiceSuffix(seat));
}

void GameScene::PlayBuhuaVoice(const CPlayer* seat) const
{
    if (!m_pGameData->GetSoundOn())
        return;
    PlaySound(std::string("buhua") + VoiceSuffix(seat));
}

void GameScene::PlayTileVoice(int pai, const CPlayer* seat) const
{
    const char* word = TileVoiceWord(pai);
    if (!word || !IsPlayPai(pai) || !m_pGameData->GetSoundOn())
        return;
    // The file name joins suit word, last digit of the tile code and voice: suit 1 with a code
    // ending in 5, spoken by a seat whose m_nSex is 0, gives "tiao_5_boy.wav".
    PlaySound(std::string(word) + "_" + std::to_string(pai % 10) + VoiceSuffix(seat));
}
