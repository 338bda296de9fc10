#include "FanCalculator.h"

#include <algorithm>
#include <array>

#include "MjPai.h"
#include "VectorUtil.h"

namespace {
const int WINNER_SEAT = 0;
const int DISCARDER_SEAT = 3;  // the previous seat
const int MAX_FLOWERS = HUA_NUM;
// Any tile will do: the wall only has to be non-empty.
const std::vector<int> SOME_WALL = {1};
}

CFanCalculator::CFanCalculator()
{
    m_manager.BuildModels();
    CPlayer* raw[PLAYER_NUM];
    for (int i = 0; i < PLAYER_NUM; ++i) {
        m_seats[i] = std::make_unique<CPlayer>(i, &m_manager);
        raw[i] = m_seats[i].get();
    }
    for (int i = 0; i < PLAYER_NUM; ++i) {
        raw[i]->m_pNext = raw[(i + 1) % PLAYER_NUM];
        raw[i]->m_pPrev = raw[(i + PLAYER_NUM - 1) % PLAYER_NUM];
    }
    m_manager.SetPlayers(raw);
}

CFanCalculator::~CFanCalculator() = default;

bool CFanCalculator::CheckSituation(const SFanSituation& s, std::string& error)
{
    if (s.robbing && s.selfDrawn)
        error = "--robbing and --self-drawn contradict each other: a robbed kong tile is another seat's";
    else if (s.kongReplacement && !s.selfDrawn)
        error = "--kong-replacement needs --self-drawn: the replacement tile is drawn";
    else if (s.robbing && s.wallEmpty)
        error = "--robbing and --wall-empty contradict each other: no kong is declared without a tile to replace it";
    else if (s.flowers < 0 || s.flowers > MAX_FLOWERS)
        error = "--flowers must be 0 to 8";
    else if (s.prevailingWind < 0 || s.prevailingWind > 3 || s.seatWind < 0 || s.seatWind > 3)
        error = "a wind is one of E, S, W, N";
    else
        return true;
    return false;
}

CPlayer& CFanCalculator::SetUpTable(const SNotationHand& hand, const SFanSituation& s)
{
    CPlayer& seat = *m_seats[WINNER_SEAT];
    const int win = hand.vConcealed.back();

    // The winner's melds are copied over the last hand's, so that their tile
    // lists keep their storage; clearing them first would free it.
    std::vector<CMjDeadGroup> melds;
    melds.swap(seat.m_vDeadGroup);
    for (auto& other : m_seats)
        other->ClearData();
    melds = hand.vMeld;
    seat.m_vDeadGroup.swap(melds);
    seat.m_vHandPai.assign(hand.vConcealed.begin(), hand.vConcealed.end() - 1);
    std::sort(seat.m_vHandPai.begin(), seat.m_vHandPai.end());
    if (s.selfDrawn)
        seat.m_vHandPai.push_back(win);  // the drawn tile stays last
    for (int i = 0; i < s.flowers; ++i)
        seat.m_vFlowerPai.push_back(HUA_1 + i);
    seat.m_bGangSupplement = s.kongReplacement;

    ResetManager();
    if (!s.wallEmpty)
        m_manager.m_vSupplyPai = SOME_WALL;
    if (s.robbing) {
        m_manager.SetZimoGangMingpai(win);
    } else if (!s.selfDrawn) {
        m_manager.m_dropMjPai = win;
        m_manager.m_nDropPlayer = DISCARDER_SEAT;
    }

    // What the winner has not seen: every copy outside its own tiles, less
    // the copies of the winning tile that the situation puts in sight (an
    // added kong's pung, or all the others for the last copy).
    std::array<int, 40> copies{};
    auto count = [&copies](int pai) {
        if (IsPlayPai(pai))
            ++copies[pai];
    };
    for (const CMjDeadGroup& meld : hand.vMeld)
        std::for_each(meld.m_vPai.begin(), meld.m_vPai.end(), count);
    std::for_each(hand.vConcealed.begin(), hand.vConcealed.end(), count);
    const int ownWin = IsPlayPai(win) ? copies[win] : hand.CopiesOf(win);
    int winInSight = 0;
    if (s.lastCopy)
        winInSight = MJPAI_COPY_NUM - ownWin;
    else if (s.robbing)
        winInSight = 3;
    SetWinnerUnseen(copies);
    // The discard or robbed tile is not yet counted by the manager; it
    // subtracts the tile on offer itself.
    int& unseenWin = WinnerUnseenOf(win);
    if (!s.selfDrawn)
        ++unseenWin;
    unseenWin -= winInSight;
    return seat;
}

void CFanCalculator::ResetManager()
{
    // As ClearData, but the unseen counts keep their entries: SetUpTable
    // gives every kind a new count.
    m_manager.m_vSupplyPai.clear();
    for (auto& seabed : m_manager.m_vSeabedPai)
        seabed.clear();
    m_manager.m_dropMjPai = 0;
    m_manager.m_nZimoGangMingPai = 0;
}

void CFanCalculator::RebuildUnseen()
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    for (std::map<int, int>& unseen : m_manager.m_mapNotExposed) {
        unseen.clear();
        for (int pai : kinds)
            unseen[pai] = MJPAI_COPY_NUM;
    }
    for (size_t k = 0; k < kinds.size(); ++k)
        m_winnerUnseen[k] = &m_manager.m_mapNotExposed[WINNER_SEAT][kinds[k]];
    m_bUnseenSlotsValid = true;
}

int& CFanCalculator::WinnerUnseenOf(int pai)
{
    // The slot of each kind, by tile code; -1 for other codes.
    static const std::array<int, 40> SLOT_OF = [] {
        std::array<int, 40> slots;
        slots.fill(-1);
        const std::vector<int>& kinds = AllPlayPaiKinds();
        for (size_t k = 0; k < kinds.size(); ++k)
            slots[kinds[k]] = static_cast<int>(k);
        return slots;
    }();
    if (pai >= 0 && pai < static_cast<int>(SLOT_OF.size()) && SLOT_OF[pai] >= 0 && m_bUnseenSlotsValid)
        return *m_winnerUnseen[SLOT_OF[pai]];
    return m_manager.m_mapNotExposed[WINNER_SEAT][pai];
}

void CFanCalculator::SetWinnerUnseen(const std::array<int, 40>& own)
{
    // The other seats' counts stay four copies of every kind: scoring reads
    // them but never changes them.
    if (!m_bUnseenSlotsValid)
        RebuildUnseen();
    const std::vector<int>& kinds = AllPlayPaiKinds();
    for (size_t k = 0; k < kinds.size(); ++k)
        *m_winnerUnseen[k] = MJPAI_COPY_NUM - own[kinds[k]];
}

bool CFanCalculator::CheckHand(const SNotationHand& hand, const SFanSituation& s, std::string& error)
{
    if (hand.vConcealed.empty() || hand.TileCount() != 14) {
        error = "a winning hand has 14 tiles";
        return false;
    }
    const int win = WinningTile(hand);
    const int concealedWin = static_cast<int>(std::count(hand.vConcealed.begin(), hand.vConcealed.end(), win));
    if (s.kongReplacement && std::none_of(hand.vMeld.begin(), hand.vMeld.end(),
                                          [](const CMjDeadGroup& m) { return m.IsGang(); }))
        error = "--kong-replacement needs a kong among the melds";
    else if (s.robbing && hand.CopiesOf(win) != 1)
        error = "--robbing: the hand holds another " + TileNotation(win) +
                ", but the robbed kong's pung holds the other three";
    else if (s.lastCopy && concealedWin != 1)
        error = "--last-copy: the concealed tiles hold another " + TileNotation(win);
    else
        return true;
    return false;
}

bool CFanCalculator::Score(const SNotationHand& hand, const SFanSituation& s, SHuFanResult& result,
                           std::string& error)
{
    result = SHuFanResult();
    if (!CheckSituation(s, error) || !CheckHand(hand, s, error))
        return false;
    CPlayer& seat = SetUpTable(hand, s);
    int pai = WinningTile(hand);
    result = JudgeHuFan(seat, s.selfDrawn ? nullptr : &pai, s.seatWind, s.prevailingWind);
    return true;
}

bool CFanCalculator::ScoreWith(const SNotationHand& hand, int winningTile, const SFanSituation& s,
                               SHuFanResult& result, std::string& error)
{
    SNotationHand whole = hand;
    whole.vConcealed.push_back(winningTile);
    return Score(whole, s, result, error);
}
