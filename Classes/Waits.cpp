#include "Waits.h"

#include <algorithm>

#include "MjAssert.h"
#include "MjManager.h"
#include "MjPai.h"

namespace {
const int WAITING_HAND_TILES = 13;
const int MAX_SCORED_FLOWERS = HUA_NUM;
}

bool FindWaits(CFanCalculator& calculator, const SNotationHand& hand, const SFanSituation& situation,
               std::vector<SWait>& waits, std::string& error, const std::vector<int>& lastCopies)
{
    waits.clear();
    SFanSituation onDiscard = situation;
    onDiscard.selfDrawn = false;
    onDiscard.robbing = false;
    onDiscard.kongReplacement = false;  // a replacement tile is drawn
    SFanSituation drawn = situation;
    drawn.selfDrawn = true;
    drawn.robbing = false;

    for (int tile : AllPlayPaiKinds()) {
        if (hand.CopiesOf(tile) >= MJPAI_COPY_NUM)
            continue;
        const bool last = std::find(lastCopies.begin(), lastCopies.end(), tile) != lastCopies.end();
        onDiscard.lastCopy = drawn.lastCopy = last;
        SWait wait{tile, {}, {}};
        if (!calculator.ScoreWith(hand, tile, onDiscard, wait.discard, error))
            return false;
        // Only tiles that complete the hand are listed, so only they need
        // their self-drawn score.
        if (!wait.discard.IsComplete())
            continue;
        if (!calculator.ScoreWith(hand, tile, drawn, wait.selfDrawn, error))
            return false;
        waits.push_back(wait);
    }
    return true;
}

std::vector<SWait> FindSeatWaits(CFanCalculator& calculator, CPlayer& seat, int seatWind, int prevailingWind)
{
    SNotationHand hand;
    hand.vMeld = seat.m_vDeadGroup;
    hand.vConcealed = seat.m_vHandPai;
    if (hand.TileCount() != WAITING_HAND_TILES)
        return {};
    // During the flower round a flower can still stand in the hand; such a
    // hand is no ready hand, and the matchers only take suit and honour tiles.
    if (std::any_of(hand.vConcealed.begin(), hand.vConcealed.end(), [](int pai) { return !IsPlayPai(pai); }))
        return {};

    SFanSituation situation;
    situation.seatWind = seatWind;
    situation.prevailingWind = prevailingWind;
    situation.flowers = std::min(static_cast<int>(seat.m_vFlowerPai.size()), MAX_SCORED_FLOWERS);
    situation.wallEmpty = !seat.m_pMjManager->HasSupplyPai();

    // The winning tile is the last copy when every other copy is in sight:
    // none in the seat's concealed tiles and one not yet seen (the tile itself).
    std::vector<int> lastCopies;
    for (int tile : AllPlayPaiKinds())
        if (std::count(hand.vConcealed.begin(), hand.vConcealed.end(), tile) == 0 &&
            seat.m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat.Id(), tile) == 1)
            lastCopies.push_back(tile);

    std::vector<SWait> waits;
    std::string error;
    const bool scored = FindWaits(calculator, hand, situation, waits, error, lastCopies);
    MJ_ASSERT(scored);
    return waits;
}
