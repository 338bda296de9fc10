// The waits of a seat at the table: a hand that still holds a flower (the
// flower round, before its replacement) has no waits and is never handed
// to the matchers, which take only suit and honour tiles.
#include <gtest/gtest.h>

#include "FanCalculator.h"
#include "MjManager.h"
#include "Player.h"
#include "Waits.h"

TEST(SeatWaitsTest, AHandStillHoldingFlowersHasNoWaits)
{
    CMjManager manager;
    CPlayer seat(0, &manager);
    // Seen when the hand view was opened during the flower round.
    seat.m_vHandPai = {26, 44, 25, 47, 22, 5, 33, 25, 9, 12, 33, 16, 15};
    CFanCalculator calculator;
    EXPECT_TRUE(FindSeatWaits(calculator, seat, 0, 0).empty());
}
