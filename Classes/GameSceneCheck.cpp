// The table's invariants, checked by the simulator after every state change
// and by the tests: every tile in exactly one place, every unseen count as
// defined, every hand of a size the rules allow. A sound table is told by
// counting in flat arrays; only a faulty one is described, by the plain check.
#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "GameScene.h"
#include "MjPai.h"
#include "VectorUtil.h"

namespace {
int CountOf(const std::vector<int>& tiles, int pai)
{
    return static_cast<int>(std::count(tiles.begin(), tiles.end(), pai));
}

// Tile codes below this bound are counted in arrays; every tile code is.
const int CODE_BOUND = 64;
using CodeCounts = std::array<int, CODE_BOUND>;

// How many copies of each code the set holds.
const CodeCounts& ExpectedCounts()
{
    static const CodeCounts counts = [] {
        CodeCounts c{};
        for (int pai : UnshuffledPaiSet())
            ++c[pai];
        return c;
    }();
    return counts;
}

// The added-kong tile stays among its seat's concealed tiles until the
// middle of the robbing window, and is on the table from then on.
bool RobbableTileOnTable(const GameScene& t)
{
    return t.m_mjManager.HasZimoGangMingpai() &&
           !(t.m_nFrameState == FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU && t.m_nFrameCount < t.m_nStateTicks / 2);
}

// Before and during the deal the hands are still being built.
bool HandsDealt(int frameState)
{
    return frameState != FRAME_WINDROUND && frameState != FRAME_DICE && frameState != FRAME_SEND_MJPAI;
}

// A seat's tiles beyond 13 - 3 x melds: 0, or 1 for the one seat that is to
// discard.
int TilesOverBase(const CPlayer& seat)
{
    return static_cast<int>(seat.m_vHandPai.size()) - (13 - 3 * static_cast<int>(seat.m_vDeadGroup.size()));
}

bool InCodeRange(int pai)
{
    return static_cast<unsigned>(pai) < static_cast<unsigned>(CODE_BOUND);
}

// Adds the tiles to counts; false when one has a code out of the arrays'
// range (no tile, so the table is not sound).
bool AddCounts(CodeCounts& counts, const std::vector<int>& tiles)
{
    for (int pai : tiles) {
        if (!InCodeRange(pai))
            return false;
        ++counts[pai];
    }
    return true;
}

bool AddCounts(CodeCounts& counts, CodeCounts& alsoIn, const std::vector<int>& tiles)
{
    for (int pai : tiles) {
        if (!InCodeRange(pai))
            return false;
        ++counts[pai];
        ++alsoIn[pai];
    }
    return true;
}
}

std::string GameScene::CheckTableInvariants() const
{
    return TableInvariantsHold() ? std::string() : DescribeTableInvariantFaults();
}

bool GameScene::TableInvariantsHold() const
{
    const CMjManager& manager = m_mjManager;
    const bool robbableOnTable = RobbableTileOnTable(*this);
    if (manager.HasDropPai() && robbableOnTable)
        return false;

    // Every tile counted where it is (placed), and once more by the seats
    // that have seen it: all of them (the discard areas and exposed melds)
    // or its own seat (its concealed tiles and kongs, its discard on offer,
    // its added-kong tile). Held flowers are among their seat's flowers.
    CodeCounts placed{};
    CodeCounts seenByAll{};
    std::array<CodeCounts, PLAYER_NUM> seenBySeat{};
    if (!AddCounts(placed, manager.m_vSupplyPai))
        return false;
    for (const auto& seabed : manager.m_vSeabedPai)
        if (!AddCounts(placed, seenByAll, seabed))
            return false;
    for (int i = 0; i < PLAYER_NUM; ++i) {
        const CPlayer* seat = m_pPlayers[i];
        CodeCounts& own = seenBySeat[i];
        for (int pai : seat->m_vHandPai) {
            if (!InCodeRange(pai))
                return false;
            if (!IsFlowerPai(pai)) {
                ++placed[pai];
                ++own[pai];
            } else if (!IsItemInVector(seat->m_vFlowerPai, pai)) {
                return false;
            }
        }
        if (!AddCounts(placed, seat->m_vFlowerPai))
            return false;
        for (const CMjDeadGroup& group : seat->m_vDeadGroup) {
            if (group.m_vPai.size() != 3 && group.m_vPai.size() != 4)
                return false;
            if (!AddCounts(placed, group.m_bExposed ? seenByAll : own, group.m_vPai))
                return false;
        }
        if (manager.HasDropPai() && manager.m_nDropPlayer == seat->Id() && InCodeRange(manager.m_dropMjPai))
            ++own[manager.m_dropMjPai];
        if (robbableOnTable && m_pActivePlayer == seat && InCodeRange(manager.GetZimoGangMingpai()))
            ++own[manager.GetZimoGangMingpai()];
    }
    if (manager.HasDropPai()) {
        if (!InCodeRange(manager.m_dropMjPai))
            return false;
        ++placed[manager.m_dropMjPai];
    }
    if (robbableOnTable) {
        if (!InCodeRange(manager.GetZimoGangMingpai()))
            return false;
        ++placed[manager.GetZimoGangMingpai()];
    }
    if (placed != ExpectedCounts())
        return false;

    if (HandsDealt(m_nFrameState)) {
        int fullHands = 0;
        for (const CPlayer* seat : m_pPlayers) {
            const int over = TilesOverBase(*seat);
            if (over != 0 && over != 1)
                return false;
            fullHands += over;
        }
        if (fullHands > 1)
            return false;
    }

    if (m_nFrameState == FRAME_HU)
        return true;
    for (int i = 0; i < PLAYER_NUM; ++i) {
        const CodeCounts& own = seenBySeat[i];
        const std::map<int, int>& unseenCounts = manager.m_mapNotExposed[m_pPlayers[i]->Id()];
        auto it = unseenCounts.begin();
        for (int pai : AllPlayPaiKinds()) {
            while (it != unseenCounts.end() && it->first < pai)
                ++it;
            if (it == unseenCounts.end() || it->first != pai)
                return false;
            const int unseen = MJPAI_COPY_NUM - own[pai] - seenByAll[pai];
            if (it->second != unseen || unseen < 0)
                return false;
        }
    }
    return true;
}

std::string GameScene::DescribeTableInvariantFaults() const
{
    std::ostringstream problems;
    const CMjManager& manager = m_mjManager;

    const bool robbableOnTable = RobbableTileOnTable(*this);

    // Where every tile is.
    std::map<int, int> placed;
    for (int pai : manager.m_vSupplyPai)
        ++placed[pai];
    for (const auto& seabed : manager.m_vSeabedPai)
        for (int pai : seabed)
            ++placed[pai];
    for (const CPlayer* seat : m_pPlayers) {
        for (int pai : seat->m_vHandPai) {
            if (!IsFlowerPai(pai))
                ++placed[pai];
            else if (!IsItemInVector(seat->m_vFlowerPai, pai))
                problems << "seat " << seat->Id() << " holds flower " << pai << " outside its flowers; ";
        }
        for (int pai : seat->m_vFlowerPai)
            ++placed[pai];
        for (const CMjDeadGroup& group : seat->m_vDeadGroup) {
            if (group.m_vPai.size() != 3 && group.m_vPai.size() != 4)
                problems << "seat " << seat->Id() << " has a meld of " << group.m_vPai.size() << " tiles; ";
            for (int pai : group.m_vPai)
                ++placed[pai];
        }
    }
    if (manager.HasDropPai())
        ++placed[manager.m_dropMjPai];
    if (robbableOnTable)
        ++placed[manager.GetZimoGangMingpai()];

    std::map<int, int> expected;
    for (int pai : UnshuffledPaiSet())
        ++expected[pai];
    for (const auto& [pai, count] : placed)
        if (expected.find(pai) == expected.end())
            problems << "tile code " << pai << " is no tile (" << count << " placed); ";
    for (const auto& [pai, count] : expected)
        if (placed[pai] != count)
            problems << "tile " << pai << " is in " << placed[pai] << " places, not " << count << "; ";
    if (manager.HasDropPai() && robbableOnTable)
        problems << "a discard and a robbable kong tile at once; ";

    // Hand sizes: 13 - 3 x melds, or one more for the one seat that is to
    // discard.
    if (HandsDealt(m_nFrameState)) {
        int fullHands = 0;
        for (const CPlayer* seat : m_pPlayers) {
            const int over = TilesOverBase(*seat);
            if (over == 1)
                ++fullHands;
            else if (over != 0)
                problems << "seat " << seat->Id() << " holds " << seat->m_vHandPai.size() << " tiles with "
                         << seat->m_vDeadGroup.size() << " melds; ";
        }
        if (fullHands > 1)
            problems << fullHands << " seats hold a tile too many; ";
    }

    // Unseen counts: a seat has seen its own tiles, every discard area, every
    // exposed meld, its own discard on offer and its own added-kong tile.
    // The winner's count of a robbed tile is not kept once the hand is won.
    if (m_nFrameState != FRAME_HU) {
        for (const CPlayer* seat : m_pPlayers) {
            const int s = seat->Id();
            for (int pai : AllPlayPaiKinds()) {
                int seen = CountOf(seat->m_vHandPai, pai);
                for (const auto& seabed : manager.m_vSeabedPai)
                    seen += CountOf(seabed, pai);
                for (const CPlayer* other : m_pPlayers) {
                    for (const CMjDeadGroup& group : other->m_vDeadGroup) {
                        if (other != seat && !group.m_bExposed)
                            continue;
                        seen += CountOf(group.m_vPai, pai);
                    }
                }
                if (manager.HasDropPai() && manager.m_nDropPlayer == s && manager.m_dropMjPai == pai)
                    ++seen;
                if (robbableOnTable && m_pActivePlayer == seat && manager.GetZimoGangMingpai() == pai)
                    ++seen;
                auto it = manager.m_mapNotExposed[s].find(pai);
                const int unseen = it == manager.m_mapNotExposed[s].end() ? -1 : it->second;
                if (unseen < 0 || unseen > MJPAI_COPY_NUM)
                    problems << "seat " << s << " counts " << unseen << " unseen copies of " << pai << "; ";
                else if (unseen != MJPAI_COPY_NUM - seen)
                    problems << "seat " << s << " counts " << unseen << " unseen copies of " << pai << ", not "
                             << MJPAI_COPY_NUM - seen << "; ";
            }
        }
    }
    return problems.str();
}
