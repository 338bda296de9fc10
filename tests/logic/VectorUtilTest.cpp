/*
 * Runs the vector helpers on small literal cases: containment that counts copies, pairing that
 * uses up each match, and removal of one copy per element asked for.
 */
#include <gtest/gtest.h>

#include "VectorUtil.h"

using V = std::vector<int>;

TEST(VectorUtil, IsVectorInVectorIsASubMultisetTest)
{
    struct Case {
        V a, b;
        bool expected;
    };
    // Two 5s are not in {5, 6, 7}, which has only one. An empty first vector gives false, unlike
    // the usual rule for an empty subset.
    const Case cases[] = {
        {{5, 5}, {5, 6, 7}, false},
        {{5, 6}, {6, 5, 5}, true},
        {{}, {1, 2}, false},
        {{1}, {}, false},
        {{3, 3, 3}, {3, 3, 3}, true},
        {{1, 2, 1}, {2, 1, 9, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVectorInVector(c.a, c.b), c.expected) << ::testing::PrintToString(c.a) << " in "
                                                          << ::testing::PrintToString(c.b);
}

TEST(VectorUtil, VectorInVectorBoolPairsGreedilyInOrder)
{
    EXPECT_EQ(VectorInVectorBool(V{5, 5, 6}, V{5, 7}), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(VectorItemAllEqual({}, true));
    EXPECT_TRUE(VectorItemAllEqual({false, false}, false));
}

TEST(VectorUtil, RemoveTakesTheFirstCopyOfEachElement)
{
    V v{1, 2, 2, 3, 2};
    RemoveVectorItem(v, 2);
    EXPECT_EQ(v, (V{1, 2, 3, 2}));
    // Each listed 2 takes out one 2, and the absent 9 is passed over.
    RemoveVectorItem(v, V{2, 2, 9});
    EXPECT_EQ(v, (V{1, 3}));
    V w{4};
    CopyVectorItem(w, V{5, 6});
    EXPECT_EQ(w, (V{4, 5, 6}));
}
