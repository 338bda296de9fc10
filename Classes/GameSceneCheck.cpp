// The table's invariants, checked by the simulator after every state change
// and by the tests: every tile in exactly one place, every unseen count as
// defined, every hand of a size the rules allow.
#include <algorithm>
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
}

std::string GameScene::CheckTableInvariants() const
{
    std::ostringstream problems;
    const CMjManager& manager = m_mjManager;

    // The added-kong tile stays among its seat's concealed tiles until the
    // middle of the robbing window, and is on the table from then on.
    const bool robbableOnTable =
        manager.HasZimoGangMingpai() &&
        !(m_nFrameState == FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU && m_nFrameCount < m_nStateTicks / 2);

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
    // discard. Before and during the deal the hands are still being built.
    const bool dealt = m_nFrameState != FRAME_WINDROUND && m_nFrameState != FRAME_DICE &&
                       m_nFrameState != FRAME_SEND_MJPAI;
    if (dealt) {
        int fullHands = 0;
        for (const CPlayer* seat : m_pPlayers) {
            const int size = static_cast<int>(seat->m_vHandPai.size());
            const int base = 13 - 3 * static_cast<int>(seat->m_vDeadGroup.size());
            if (size == base + 1)
                ++fullHands;
            else if (size != base)
                problems << "seat " << seat->Id() << " holds " << size << " tiles with "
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
