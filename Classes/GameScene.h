#pragma once
// The table scene: owns the wall manager, the four seats and the game data
// store, and drives every hand of a 16-hand match through a frame-driven
// state machine. Every duration is a count of frames of Update.
#include <eng/Input.h>
#include <eng/Node.h>
#include <eng/Sprite.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameData.h"
#include "HandHistory.h"
#include "HumanSeat.h"
#include "MjManager.h"
#include "Player.h"
#include "RoundData.h"
#include "ImageNames.h"
#include "TableLayout.h"
#include "ViewDelegates.h"

// Frame states.
const int FRAME_SEND_MJPAI = 0;
const int FRAME_BUHUA = 1;
const int FRAME_PLAYER_OP = 2;
const int FRAME_NPC_OUT_MJPAI = 3;
const int FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU = 4;
const int FRAME_PLAYER_OUTPAI = 5;
const int FRAME_PLAYER_CHIPENGGANG = 6;
const int FRAME_UNUSED_7 = 7;  // no transition enters it
const int FRAME_NPC_CHIPENGGANG = 8;
const int FRAME_HUANGPAI = 9;
const int FRAME_SINGLEBUHUA = 10;
const int FRAME_DICE = 11;
const int FRAME_WINDROUND = 12;
const int FRAME_HU = 13;
const int FRAME_STATE_NUM = 14;

const int HAND_NUM_IN_MATCH = 16;
const int DICE_THROW_PIC_NUM = 9;
const int SUGGEST_BLINK_FRAMES = 80;
const float HAND_END_PAUSE_SECONDS = 3.0f;

// The five tile face sets (MJ_TILE_FACE_SETS), by role.
const int TILE_SET_HAND = 0;
const int TILE_SET_PUSHDOWN_0 = 1;  // lying before seat 0; seat s uses TILE_SET_PUSHDOWN_0 + s
const int TILE_SET_NUM = 5;
const int TILE_FACE_NUM = 34;
const int FLOWER_FACE_NUM = 8;
const int CALL_IMAGE_NUM = 5;  // chow, pung, kong, win, self-drawn
const int FLOWER_EFFECT_FRAMES = 5;

class CFrameSprites;
class CImageSink;

class GameScene : public eng::Layer,
                  public IHumanAnswers,
                  public HelpViewRemovedDelegate,
                  public SettingViewRemovedDelegate {
public:
    // ---- lifecycle (GameScene.cpp) ------------------------------------------
    // The table's scene for a new match (resume false) or a resumed one.
    static eng::Scene* createScene(bool resume, int minPoints);
    // Allocates and initialises a table; null when the initialisation fails.
    static GameScene* create();
    ~GameScene() override;

    bool init();
    void CreatePlayers();
    void startGame(int minPoints, bool resume);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    void pauseMainUIEvent();
    void resumeMainUIEvent();
    // The menu bar's message box (GameSceneViews.cpp).
    void addMsgView(const std::string& text, float y);
    void removeMsgView(float);
    int gameSpeed() const;
    bool discardSuggestOpen() const;
    int getBetMoneyValue() const;
    // A language changed over the table takes effect with the next table.
    void rebuildByNewLanguage() override {}

    // ---- overlay views (GameSceneViews.cpp) ----------------------------------
    // Each open overlay stops the table until it is removed; the full views
    // also pause the menu bar, the claim panels do not. The table asks the
    // human seat; the screen's seat answers by opening these views.
    void addInquiryPannelView();
    void removeInquiryPannelView();
    void addJiesuanView(float);
    void removeJiesuanView();
    // The menu bar's end-of-hand buttons: continue plus statistics after a
    // drawn hand, plus settlement after a won one.
    void addJiesuanButtons(bool drawnHand);
    void addCpghPanelView();
    void removeCpghPanelView();
    void addChiSelectPanelView(int isKong);
    void removeChiSelectPanelView();
    // The settings and the help (GameSceneSettingViews.cpp): each stops the
    // table and the menu bar while it is open.
    void addSettingView();
    void removeSettingView() override;
    void addHelpView();
    void removeHelpView() override;
    // The analysis views (GameSceneAnalysisViews.cpp): each stops the table
    // and the menu bar while it is open. The situation view's flags: put the
    // end-of-hand buttons back on closing, with this flag.
    void addAnalyseView();
    void removeAnalyseView();
    void addVisibleTileView();
    void removeVisibleTileView();
    void addSituationView(bool returnToButtons, bool buttonFlag);
    void removeSituationView();

    // Makes the human seat of every table created from now on; empty: the
    // autopilot (simulator, tests).
    static void SetHumanSeatFactory(std::function<std::unique_ptr<IHumanSeat>(GameScene&)> factory);
    // The seat that answers for the human; the autopilot until one is set.
    // A new seat is asked at once what the table is waiting for, if anything.
    void SetHumanSeat(std::unique_ptr<IHumanSeat> seat);
    IHumanSeat& HumanSeat() { return *m_pHumanSeat; }
    CPlayer& HumanPlayer() override { return *m_pPlayers[0]; }

    // ---- match and hand sequence (GameSceneMatch.cpp) -----------------------
    void NewRound(int minPoints);
    void NextRound();
    void NewGame();
    void OneGameOver() override;
    bool lastGameOneRound() const;
    bool isPlayerWin() const;
    bool isPlayerChunker() const;
    // The human's match counters as the end-of-match message shows them.
    std::string MatchSummaryText() const;

    // ---- layout (GameSceneLayout.cpp) ---------------------------------------
    // Computes the geometry from the screen and the loaded images.
    void initConstData();
    const CTableLayout& Layout() const { return m_layout; }
    float getUIScaleFactorBaseonIpadHeight() const { return m_layout.UIScale(); }
    bool isWideScreen() const { return m_layout.IsWideScreen(); }
    // The human's hand tile i as drawn now (x, y its top-left corner), the
    // tile whose index is `raised` lifted.
    eng::Rect GetPlayer0HandPaiRect(int i, int raised) const;
    float GetPlayer0HandTileScale() const { return m_layout.HandTileScale(); }
    float GetPlayer0HandAreaTop() const { return m_layout.HandAreaTop(); }
    eng::Vec2 getPlayerFrontCenterPoint(int seat) const { return m_layout.getPlayerFrontCenterPoint(seat); }
    int getPlayer0SeabedPaiLastIndexInFirstRow() const { return m_layout.getPlayer0SeabedPaiLastIndexInFirstRow(); }

    // ---- drawing (GameSceneRender.cpp) --------------------------------------
    // Off for the simulator: nothing is loaded or drawn; the states the
    // drawing paces keep their clocks.
    static void SetDrawingEnabled(bool enabled);
    static bool IsDrawingEnabled();
    void loadResource();
    void Release();
    void LoadLanguageImage(int language);
    void DrawAllMjPai();
    // The face of a tile (or flower) in one of the five sets; null when missing.
    eng::Sprite* GetTileFaceSprite(int set, int tile) const;
    // The blank body under a set's faces.
    eng::Sprite* GetTileBodySprite(int set) const;
    // The discard that just joined a seat's discard area, at its grid place;
    // all discards of every seat at once (a resumed hand).
    void AddPlayer0SeabedPai();
    void AddPlayer1SeabedPai();
    void AddPlayer2SeabedPai();
    void AddPlayer3SeabedPai();
    void AddPlayer0SeabedPaiOneOff();
    void AddPlayer1SeabedPaiOneOff();
    void AddPlayer2SeabedPaiOneOff();
    void AddPlayer3SeabedPaiOneOff();
    void AddSeabedPai(int seat);
    void AddAllSeabedPaiOneOff();
    void DrawWindRound();
    void DrawLeftPaiNum();
    void DrawBackground();
    void drawSuggestion();
    // The pictures of the current frame, without moving any clock.
    void DrawFrame();

    // ---- touch input (GameSceneTouch.cpp) -----------------------------------
    void TouchBegan(eng::Vec2 point, int);
    void TouchMoved(eng::Vec2 point, int);
    void TouchEnded(eng::Vec2 point, int);
    void TouchBegan_Frame_Player_Op(int x, int y);
    void TouchMoved_Frame_Player_Op(int x, int y);
    void TouchEnded_Frame_Player_Op(int x, int y);
    // The first hand tile, in hand order, whose hit area holds the point; -1 none.
    int JudgePointInWhichHandPai(int x, int y) const;

    // ---- state machine (GameSceneFlow.cpp) ----------------------------------
    void ChangeFrameState(int newState);
    void Update(float);
    void Render();

    // ---- turn and claim arbitration (GameSceneClaims.cpp) -------------------
    bool JudgeHu(CPlayer* player, int* pai);
    void TouchEnded_Frame_Player_ChiPengGang(int index) override;
    void TouchEnded_Frame_Player_MutiChiSel(int index) override;
    void TouchEnded_Frame_Player_MutiGangSel(int index) override;
    // The discard of the raised tile, as a second tap on it makes it.
    void DiscardHandPai(int handIndex) override;

    // ---- saving and resuming (GameSceneSave.cpp) ----------------------------
    void SaveGameRound(bool bHandFinished);
    void ResumeGame();
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL MakeRoundData(bool bHandFinished) const;

    // ---- checks (GameSceneCheck.cpp) ----------------------------------------
    // "" when the table is sound: the 144 tiles each in exactly one place,
    // every unseen count equal to its definition, every hand 13 - 3 x melds
    // or one more. Otherwise what is wrong.
    std::string CheckTableInvariants() const;
    // The same verdict without the report, counted in flat arrays: the
    // simulator asks after every state change.
    bool TableInvariantsHold() const;
    // The plain check that writes the report; TableInvariantsHold is held
    // against it.
    std::string DescribeTableInvariantFaults() const;
    // Called after every state change with the old and the new state.
    void SetStateChangeObserver(std::function<void(int, int)> observer) { m_stateObserver = std::move(observer); }
    // Called after every frame step with the seconds Update took.
    void SetFrameObserver(std::function<void(double)> observer) { m_frameObserver = std::move(observer); }
    // Messages shown in the message view, oldest first.
    const std::vector<std::string>& ShownMessages() const { return m_vShownMessages; }

    // ---- desktop input and screen changes (GameSceneDesktop.cpp) ------------
    // Keys on the table during the human's turn: Left/Right move the raised
    // tile, Home/End jump to the ends, Enter/Space/Up discard it.
    void KeyPressed_Frame_Player_Op(int key);
    // The pointer over the hand without a button: the tile under it is
    // highlighted. Returns whether the point is on a hand tile.
    bool HoverHand(eng::Vec2 point);
    int HoveredHandIndex() const { return m_nHoveredHandIndex; }
    // The screen changed size: the layout constants again, the background,
    // the discard and wall-count layers and the frame's pictures redrawn,
    // an open claim panel or chooser rebuilt at the new places.
    void onScreenResized(eng::Size oldSize, eng::Size newSize) override;
    void RelayoutForScreen();

    // ---- hand history (GameSceneHistory.cpp) --------------------------------
    // The finished hand as the history records it (winner's tiles, situation,
    // fans, scores).
    SHandRecord MakeHandRecord() const;
    // Appends the finished hand's line to the history file.
    void RecordHandHistory();
    // The line of the last finished hand ("" before the first).
    const std::string& LastHandHistoryLine() const { return m_sLastHandHistoryLine; }

    // ---- state (public like the game's other records) ------------------------
    int m_nLastFrameState;
    int m_nFrameState;
    int m_nDealCount;
    eng::Ref<eng::Layer> m_pBackgroundLayer;
    eng::Ref<eng::Layer> m_pSeabedLayer;
    eng::Ref<eng::Layer> m_pLeftPaiLayer;
    // Every seat's throw pictures, loaded with the scene; a throw takes its
    // seat's (null where a picture is missing, and in a run that draws
    // nothing, where only whether each is there is known).
    std::array<std::array<eng::Ref<eng::Sprite>, DICE_THROW_PIC_NUM>, PLAYER_NUM> m_pDiceThrowPicOfSeat;
    // Whether each picture of a seat's throw is there: a throw without them
    // goes straight to the faces, drawn or not.
    std::array<std::array<bool, DICE_THROW_PIC_NUM>, PLAYER_NUM> m_bDiceThrowPicOfSeat{};
    CMjManager m_mjManager;
    CPlayer* m_pPlayers[PLAYER_NUM];
    CPlayer* m_pActivePlayer;
    CPlayer* m_pDealer;
    CPlayer* m_pCurOpPlayer;
    CPlayer* m_pChunker;
    int m_nSelectedHandIndex;
    int m_nSuggestBlink;
    std::vector<int> m_vHuFan;
    int m_nHuFanPoints;
    int m_nMatchScore;
    CPlayer* m_pDealTarget;
    std::vector<int> m_vCpghOps;
    int m_nNpcCpghOperation;
    std::vector<int> m_vNpcCpgDecided;
    int m_nOutPai;
    int m_nFrameCount;
    bool m_bBuhuaShowing;
    int m_nWindRound;
    int m_nHandInWind;
    int m_nMinPoints;
    int m_nWindBannerCount;
    int m_nDice1, m_nDice2;
    int m_nDiceThrower;
    float m_fHuangpaiAlpha;
    int m_nStateTicks;
    int m_nTouchedHandIndex;
    int m_nSuggestPaiIndex;  // the blinking suggested tile, -1 none
    PLAYER_STATISTICS m_seatStatistics[PLAYER_NUM];
    std::vector<int> m_vHandScore;
    float m_fInsetLeft, m_fInsetRight, m_fInsetTop, m_fInsetBottom;
    CGameData* m_pGameData;

    // Drawing resources, loaded by loadResource and kept until Release.
    eng::Ref<eng::Sprite> m_pBackgroundPic;
    eng::Ref<eng::Sprite> m_pTileFace[TILE_SET_NUM][TILE_FACE_NUM];
    eng::Ref<eng::Sprite> m_pFlowerFace[FLOWER_FACE_NUM];
    eng::Ref<eng::Sprite> m_pHandBack[PLAYER_NUM];  // seats 1-3; [0] unused
    eng::Ref<eng::Sprite> m_pAngang02, m_pAngang13;
    eng::Ref<eng::Sprite> m_pCenterBigBody, m_pHandBody, m_pPushdown0Body, m_pPushdownDuimianBody,
        m_pPushdownLeftRightBody;
    eng::Ref<eng::Sprite> m_pFlowerEffect[FLOWER_EFFECT_FRAMES];
    eng::Ref<eng::Sprite> m_pDigit[10];
    eng::Ref<eng::Sprite> m_pMinus;
    eng::Ref<eng::Sprite> m_pDiceFace[6];
    eng::Ref<eng::Sprite> m_pCoin;
    // Language images.
    eng::Ref<eng::Sprite> m_pFlowerWord, m_pWasteWord, m_pZhuangjia;
    eng::Ref<eng::Sprite> m_pFengJu[FENG_JU_CELLS];
    eng::Ref<eng::Sprite> m_pCallImage[CALL_IMAGE_NUM];

private:
    friend class GameSceneProbe;  // the scene tests reach the turn steps directly
    GameScene();

    // What each frame state does: on entry, on leaving, in its update step
    // and in its drawing step (the drawing step also keeps the clock of the
    // states the table's drawing paces). Null: nothing.
    struct SFrameStateSteps {
        void (GameScene::*pEnter)();
        void (GameScene::*pExit)();
        void (GameScene::*pUpdate)();
        void (GameScene::*pRender)();
    };
    static const SFrameStateSteps FRAME_STATE_STEPS[FRAME_STATE_NUM];

    // Lifecycle helpers.
    void RegisterListeners();
    void RegisterDesktopInput();
    void UpdateHandHover();
    void RebuildClaimPanels();
    // The claim panel and the chooser themselves, without the overlay count.
    void ShowCpghPanel();
    void ShowChiSelectPanel(int isKong);
    std::unique_ptr<IHumanSeat> CreateHumanSeat();
    void OpenOverlay(bool pauseMenuBar);
    void CloseOverlay(bool resumeMenuBar);
    // The human's answer to the hand's end, once no full view is open.
    void AskContinueOverFreeTable(bool won);
    void PlaySound(const std::string& name) const;
    void PlayOperationVoice(int op, const CPlayer* seat) const;
    void PlayBuhuaVoice(const CPlayer* seat) const;
    void PlayTileVoice(int pai, const CPlayer* seat) const;
    bool IsComputer(const CPlayer* seat) const { return seat->Type() != 0; }

    // Match bookkeeping at the end of a hand.
    void DrawVoices();
    void EndOfHandBookkeeping();

    // State machine: entry and exit actions, per-state steps.
    void Exit_Frame_Player_Op();
    void Enter_Frame_Send_MjPai();
    void Enter_Frame_Buhua();
    void Enter_Frame_Player_Op();
    void Enter_Frame_Timed();
    void Enter_Frame_Qiangganghu();
    void Enter_Frame_Npc_ChiPengGang();
    void Enter_Frame_HandOver();
    void Enter_Frame_SingleBuhua();
    void PreloadDiceThrowPictures();
    void Enter_Frame_WindRound();
    void Exit_Frame_WindRound();
    void Update_Frame_Send_MjPai();
    void Update_Frame_Buhua();
    void Update_Frame_Npc_Out_MjPai();
    void Update_Frame_Npc_SIMULATIVE_Out_MjPai_QIANGGANGHU();
    void Update_Frame_Npc_ChiPengGang();
    void Update_Frame_SingleBuHua();
    void Render_Frame_Player_OutPai();
    void Render_Frame_Npc_ChiPengGang();
    void Render_Frame_Huangpai();
    void Render_frame_Dice();
    void Render_Frame_WindRound();
    void DealStep();
    // Per-state drawing (GameSceneRender.cpp).
    void DrawStateOfFrame();
    void DrawCoinsNum();
    void DrawHands();
    void DrawMelds();
    void DrawFlowerEffect();
    void DrawEnlargedPai(int pai, eng::Vec2 center);
    void DrawCallImage();
    void DrawHuangpaiCaption();
    void DrawFourPlayerWind();
    void DrawDice();
    void DrawWindRoundSplash();
    void DrawShownHands(bool everySeat);
    void AddSeabedPaiSprites(int seat, int index);
    void AddSeabedPaiOneOff(int seat);
    void DrawPlace(CImageSink* sink, int seat, const STableTile& place);
    void DrawNumber(CImageSink* sink, int number, const eng::Rect& place);
    // Hit area of hand tile i with the touched tile lifted (corner bottom left).
    eng::Rect HandPaiHitArea(int i) const;
    // Advances m_nFrameCount unless the step just left the state.
    void CountFrameUnlessStateChanged(unsigned stateSerial);
    void EnterTurnOf(CPlayer* seat);

    // Turns and claims.
    bool Buhua(CPlayer* seat);
    void OnePlayerFinishBuhua(CPlayer* seat);
    bool NextPlayerBuhua();
    void ActivePlayerHandInPai();
    void ActivePlayerHandInPaiReserve(bool gangSupplement);
    void ActivePlayerFactInPai(int tile, bool gangSupplement);
    void ActivePlayerDropPai(int tile);
    void OnePlayerOutMjPai();
    bool StartRobHu(int* pai);
    bool ContinueRobHu(int* pai);
    bool RobPengGang();
    void NextPlayerTurn();
    void PlayerGotoCpghOperation(CPlayer* seat, std::vector<int> ops);
    int NpcDecideCpgh(CPlayer* seat);
    std::vector<std::vector<int>> GetCpgOpResultVec(CPlayer* seat, int op);
    void PlayerDoCpgOp(int op);
    void PlayerDoGangOp(std::vector<int> tiles);
    void AfterHumanMeld();
    void PlayerGiveupQiangHu();
    void PlayerGiveupQiangGangHu();
    void PlayerGiveupZimo();
    void PlayerGiveupChipenggang();
    void GoOnProcess_NoBodyQiangGangHu();
    void TakeWinningTile(CPlayer* winner);
    void ClearAllCpgOptions();

    // Settlement (GameSceneSettle.cpp).
    void SettleHand(bool won);
    bool IsSelfDrawnWin() const;

    // Resume.
    void RestoreSeat(CPlayer* seat, const ROUND_PLAYER_DATA& data);

    CTableLayout m_layout;
    std::shared_ptr<CFrameSprites> m_pFrameSprites;  // shared: complete only in the drawing unit
    int m_nDrawnWallCount;  // the number in the wall counter's layer, -1 none
    unsigned m_nDrawnStateSerial;  // the state the drawing last saw
    int m_nStateFramesDrawn;       // frames drawn in it

    std::unique_ptr<IHumanSeat> m_pHumanSeat;
    eng::Ref<eng::TouchListener> m_pTouchListener;
    eng::Ref<eng::KeyListener> m_pKeyListener;
    std::function<void(int, int)> m_stateObserver;
    std::function<void(double)> m_frameObserver;
    std::vector<std::string> m_vShownMessages;
    std::string m_sLastHandHistoryLine;
    eng::Ref<eng::KeyListener> m_pDesktopKeyListener;
    eng::Ref<eng::Node> m_pHandHover;  // the highlight over the hovered hand tile
    int m_nHoveredHandIndex = -1;
    unsigned m_nStateSerial;  // counts state changes
    int m_nOpenOverlays;
    int m_nMenuBarPauses;  // the open overlays that pause the menu bar
    bool m_bHandEndPending = false;  // the hand's end waits for a view to close
    bool m_bPendingHandWon = false;
};
