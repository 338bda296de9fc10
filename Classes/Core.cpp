/*
 * Builds the constant tables of the hand models and matches a hand against the models that have a
 * fixed layout. A CMjModelFixed unpacks its own rows of those tables once, in its constructor, and
 * derives the bit masks and keys the matching reads. A match lets the melds fill whole groups,
 * places the concealed tiles in the open positions, compares the alternatives and writes the
 * winner to an SModelMatchResult; the fourteenth tile comes last because it depends on what
 * matched. CombMjPaiInto does this on masks and hands over to CombMjPaiByTree when choices are
 * given or the layout does not fit. The two routes follow the same rules, so a change to one
 * belongs in the other too.
 */
#include "Core.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "MjAssert.h"
#include "MjManager.h"
#include "VectorUtil.h"

namespace {

// ---------------------------------------------------------------------------
// Table builders. Tables that follow a rule are generated at compile time so
// that the data and the rule cannot drift apart.
// ---------------------------------------------------------------------------

template <size_t N>
struct IntList {
    // Zero filled, so slots that are not pushed read as 0, the value the layouts also use as
    // padding.
    std::array<int, N> a{};
    size_t n = 0;
    // There is no bounds check at run time, but in the constexpr tables a push past N is not a
    // constant expression and stops the build. Too few pushes go unnoticed and leave zeros at the
    // end.
    constexpr void push(int v) { a[n++] = v; }
    constexpr void push3(int x, int y, int z)
    {
        push(x);
        push(y);
        push(z);
    }
};

// Suits X, Y, Z are the characters, bamboo and dots.
constexpr int SuitBase(int s) { return 1 + 10 * s; }
// Items number the groups, not the tiles: 0 to 26 are the suit pungs. Pung(1, 2) is 11, which
// BuildItemTable expands to the tiles 13, 13, 13.
constexpr int Pung(int s, int k) { return 9 * s + k; }
// k is the chow's lowest rank counted from 0 and must stay within 0 to 6, because a chow starting
// above rank 7 would run out of its suit; a larger k yields the number of a chow in the next suit.
constexpr int Chow(int s, int k) { return FIRST_CHOW_ITEM + 7 * s + k; }

// The six suit permutations, always taken in this order.
constexpr int SUIT_PERMUTATION[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}};

// Expands an item number to its three tiles. The honour pungs sit at items 27 to 33 between the
// suit pungs and the chows, so item 27 gives the tiles 30, 30, 30 and item 33 gives 36, 36, 36.
constexpr std::array<std::array<int, 3>, ENUM_MODEL_ITEM_NUM> BuildItemTable()
{
    std::array<std::array<int, 3>, ENUM_MODEL_ITEM_NUM> t{};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 9; ++k)
            t[Pung(s, k)] = {SuitBase(s) + k, SuitBase(s) + k, SuitBase(s) + k};
    for (int h = 0; h < 7; ++h)
        t[27 + h] = {30 + h, 30 + h, 30 + h};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 7; ++k)
            t[Chow(s, k)] = {SuitBase(s) + k, SuitBase(s) + k + 1, SuitBase(s) + k + 2};
    return t;
}

// --- fixed layouts ---------------------------------------------------------

// The six knitted straights: 147 / 258 / 369 spread over the suits.
constexpr int KNITTED_LAYOUT[6][3][3] = {
    {{1, 4, 7}, {12, 15, 18}, {23, 26, 29}}, {{1, 4, 7}, {22, 25, 28}, {13, 16, 19}},
    {{11, 14, 17}, {2, 5, 8}, {23, 26, 29}}, {{11, 14, 17}, {22, 25, 28}, {3, 6, 9}},
    {{21, 24, 27}, {12, 15, 18}, {3, 6, 9}}, {{21, 24, 27}, {2, 5, 8}, {13, 16, 19}}};

// Flattens the six alternatives to 54 numbers, group after group. The constructor finds a group at
// (j * groups + k) * width: alternative 2, group 1 starts at (2 * 3 + 1) * 3 = 21 and reads 2, 5,
// 8.
constexpr std::array<int, 6 * 3 * 3> BuildZuhelong()
{
    IntList<6 * 3 * 3> l;
    for (const auto& alt : KNITTED_LAYOUT)
        for (const auto& g : alt)
            l.push3(g[0], g[1], g[2]);
    return l.a;
}

// The layout per suit is 11 123 456 789 99, thirteen tiles with three 1s and three 9s; the
// fourteenth is added after matching. The pairs carry a trailing 0 because every group of a table
// takes the width of its widest one.
constexpr std::array<int, 3 * 5 * 3> BuildJiulianbaodeng()
{
    IntList<3 * 5 * 3> l;
    for (int s = 0; s < 3; ++s) {
        const int b = SuitBase(s);
        l.push3(b, b, 0);
        l.push3(b, b + 1, b + 2);
        l.push3(b + 3, b + 4, b + 5);
        l.push3(b + 6, b + 7, b + 8);
        l.push3(b + 8, b + 8, 0);
    }
    return l.a;
}

// One alternative of four groups with 2, 2, 2 and 7 tiles, padded to the width 7 of the honours.
// That makes 13 positions; the repeated kind is left to the fourteenth-tile step.
constexpr std::array<int, 1 * 4 * 7> SHISANYAO = {1,  9,  0,  0,  0,  0,  0,  11, 19, 0,  0,  0,  0,  0,
                                                  21, 29, 0,  0,  0,  0,  0,  30, 31, 32, 33, 34, 35, 36};

// Per suit the layout is 123 123 789 789 55. The equal chows are separate groups, so two equal
// melds can each fill one of them.
constexpr std::array<int, 3 * 5 * 3> BuildYiseshuanglonghui()
{
    IntList<3 * 5 * 3> l;
    for (int s = 0; s < 3; ++s) {
        const int b = SuitBase(s);
        l.push3(b, b + 1, b + 2);
        l.push3(b, b + 1, b + 2);
        l.push3(b + 6, b + 7, b + 8);
        l.push3(b + 6, b + 7, b + 8);
        l.push3(b + 4, b + 4, 0);
    }
    return l.a;
}

// In each row two suits supply 123 and 789, and the remaining suit supplies the pair of fives.
constexpr std::array<int, 3 * 5 * 3> SANSESHUANGLONGHUI = {
    1,  2,  3,  7,  8,  9,  11, 12, 13, 17, 18, 19, 25, 25, 0,   //
    1,  2,  3,  7,  8,  9,  21, 22, 23, 27, 28, 29, 15, 15, 0,   //
    11, 12, 13, 17, 18, 19, 21, 22, 23, 27, 28, 29, 5,  5,  0};

// Nine knitted tiles and seven honours make 16 positions, while the hand's total in
// MODEL_TILE_TOTAL is 14. Two positions therefore stay open even in a full hand, which is why the
// choice of alternative tolerates two exhausted kinds for this model.
constexpr std::array<int, 6 * 4 * 7> BuildBukao()
{
    IntList<6 * 4 * 7> l;
    for (const auto& alt : KNITTED_LAYOUT) {
        for (const auto& g : alt) {
            l.push3(g[0], g[1], g[2]);
            for (int pad = 3; pad < 7; ++pad)
                l.push(0);
        }
        for (int h = 30; h <= 36; ++h)
            l.push(h);
    }
    return l.a;
}

// Three pungs of the honours other than `pair`, then a pair of it.
template <size_t N>
constexpr std::array<int, N> BuildHonourPungsAndPair(int first, int last)
{
    IntList<N> l;
    // The number of alternatives equals the number of honours, and so does the number of groups.
    // For 30 to 33 that is 4 * 4 groups of width 3, or 48 numbers; with pair 31 the row is 30 30
    // 30, 32 32 32, 33 33 33, 31 31 0.
    for (int pair = first; pair <= last; ++pair) {
        for (int h = first; h <= last; ++h)
            if (h != pair)
                l.push3(h, h, h);
        l.push3(pair, pair, 0);
    }
    return l.a;
}

constexpr auto ZUHELONG_TABLE = BuildZuhelong();
constexpr auto JIULIANBAODENG_TABLE = BuildJiulianbaodeng();
constexpr auto SHISANYAO_TABLE = SHISANYAO;
constexpr auto YISESHUANGLONGHUI_TABLE = BuildYiseshuanglonghui();
constexpr auto SANSESHUANGLONGHUI_TABLE = SANSESHUANGLONGHUI;
constexpr auto BUKAO_TABLE = BuildBukao();
// Little four winds: 31/32/33 + 30-30, 30/32/33 + 31-31, ...
constexpr auto XIAOSIFENGHUI_TABLE = BuildHonourPungsAndPair<4 * 4 * 3>(30, 33);

// Little three dragons lists its alternatives in its own order.
constexpr std::array<int, 3 * 3 * 3> XIAOSANYUAN_TABLE = {34, 34, 34, 36, 36, 36, 35, 35, 0,  //
                                                          35, 35, 35, 36, 36, 36, 34, 34, 0,  //
                                                          34, 34, 34, 35, 35, 35, 36, 36, 0};

// The shared block of the models without alternatives.
constexpr int SOME_TABLE[27] = {};

// --- combination models ----------------------------------------------------

constexpr std::array<int, 4 * 18> BuildModel7()
{
    // Four consecutive pungs of one suit. The start k ends at 5 so that k + 3 is still rank index
    // 8, which gives 6 starts in 3 suits, 18 combinations.
    IntList<4 * 18> l;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k <= 5; ++k)
            for (int d = 0; d < 4; ++d)
                l.push(Pung(s, k + d));
    return l.a;
}

constexpr std::array<int, 3 * 21> BuildModel8()
{
    // Three consecutive pungs of one suit: 7 starts in 3 suits make the 21 combinations.
    IntList<3 * 21> l;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k <= 6; ++k)
            l.push3(Pung(s, k), Pung(s, k + 1), Pung(s, k + 2));
    return l.a;
}

constexpr std::array<int, 3 * 42> BuildModel9()
{
    // Three consecutive pungs, one from each suit. With k = 0 and the permutation {2, 0, 1} the
    // entry is 18, 1, 11: the pungs of 21, 2 and 13. 7 starts times 6 permutations make 42.
    IntList<3 * 42> l;
    for (int k = 0; k <= 6; ++k)
        for (const auto& p : SUIT_PERMUTATION)
            l.push3(Pung(p[0], k), Pung(p[1], k + 1), Pung(p[2], k + 2));
    return l.a;
}

template <int Copies>
constexpr std::array<int, Copies * 21> BuildSameChows()
{
    // Repeats one chow item Copies times per combination. The array size counts on 21 chow items,
    // seven starts in three suits.
    IntList<Copies * 21> l;
    for (int item = FIRST_CHOW_ITEM; item <= LAST_CHOW_ITEM; ++item)
        for (int c = 0; c < Copies; ++c)
            l.push(item);
    return l.a;
}

constexpr std::array<int, 3 * 7> BuildModel12()
{
    // The same chow in all three suits, one combination for each of the seven starts.
    IntList<3 * 7> l;
    for (int k = 0; k <= 6; ++k)
        l.push3(Chow(0, k), Chow(1, k), Chow(2, k));
    return l.a;
}

constexpr std::array<int, 4 * 15> BuildModel13()
{
    // Four chows of one suit stepping by one (k = 0 to 3 as the start) or by two. The second loop
    // adds a single combination per suit, k = 0, 2, 4, 6, so a suit has 4 + 1 = 5 and the table
    // 15.
    IntList<4 * 15> l;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k <= 3; ++k)
            for (int d = 0; d < 4; ++d)
                l.push(Chow(s, k + d));
        for (int k = 0; k <= 6; k += 2)
            l.push(Chow(s, k));
    }
    return l.a;
}

constexpr std::array<int, 3 * 24> BuildModel14()
{
    // Three chows of one suit, stepping by one from five starts or by two from three starts. The
    // last start by two is k = 2, ending at k + 4 = 6, the highest chow; 8 combinations times 3
    // suits make 24.
    IntList<3 * 24> l;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k <= 4; ++k)
            l.push3(Chow(s, k), Chow(s, k + 1), Chow(s, k + 2));
        for (int k = 0; k <= 2; ++k)
            l.push3(Chow(s, k), Chow(s, k + 2), Chow(s, k + 4));
    }
    return l.a;
}

constexpr std::array<int, 3 * 30> BuildModel15()
{
    // Three chows stepping by one, each from a different suit: 5 starts times 6 permutations.
    IntList<3 * 30> l;
    for (int k = 0; k <= 4; ++k)
        for (const auto& p : SUIT_PERMUTATION)
            l.push3(Chow(p[0], k), Chow(p[1], k + 1), Chow(p[2], k + 2));
    return l.a;
}

constexpr std::array<int, 3 * 6> BuildModel16()
{
    // A straight 123 456 789 with its parts in three different suits, one combination per
    // permutation.
    IntList<3 * 6> l;
    for (const auto& p : SUIT_PERMUTATION)
        l.push3(Chow(p[0], 0), Chow(p[1], 3), Chow(p[2], 6));
    return l.a;
}

constexpr std::array<int, 3 * 3> BuildModel17()
{
    // The straight 123 456 789 within one suit, so there is one combination per suit.
    IntList<3 * 3> l;
    for (int s = 0; s < 3; ++s)
        l.push3(Chow(s, 0), Chow(s, 3), Chow(s, 6));
    return l.a;
}

constexpr std::array<int, 3 * 9> BuildModel23()
{
    // Pungs of the same rank in all three suits, one combination per rank.
    IntList<3 * 9> l;
    for (int k = 0; k <= 8; ++k)
        l.push3(Pung(0, k), Pung(1, k), Pung(2, k));
    return l.a;
}

constexpr auto MODEL_7_TABLE = BuildModel7();
constexpr auto MODEL_8_TABLE = BuildModel8();
constexpr auto MODEL_9_TABLE = BuildModel9();
constexpr auto MODEL_10_TABLE = BuildSameChows<4>();
constexpr auto MODEL_11_TABLE = BuildSameChows<3>();
constexpr auto MODEL_12_TABLE = BuildModel12();
constexpr auto MODEL_13_TABLE = BuildModel13();
constexpr auto MODEL_14_TABLE = BuildModel14();
constexpr auto MODEL_15_TABLE = BuildModel15();
constexpr auto MODEL_16_TABLE = BuildModel16();
constexpr auto MODEL_17_TABLE = BuildModel17();
// These are item numbers, not tiles: 27 to 30 are the pungs of the four winds, tiles 30 to 33.
constexpr int MODEL_18_TABLE[4] = {27, 28, 29, 30};
// Each group of three leaves out one wind pung, in the order 27, 28, 29, 30.
constexpr int MODEL_20_TABLE[3 * 4] = {28, 29, 30, 27, 29, 30, 27, 28, 30, 27, 28, 29};
// The pungs of the three dragons, tiles 34, 35 and 36.
constexpr int MODEL_21_TABLE[3] = {31, 32, 33};
constexpr auto MODEL_23_TABLE = BuildModel23();

// --- flush rows ------------------------------------------------------------

template <size_t N>
constexpr std::array<std::array<int, N>, 3> BuildFlushRows(bool withHonours)
{
    // N has to equal the number of pushes, 9 + 7 = 16 without honours and 23 with them. A larger N
    // would leave zeros at the end of a row, and 0 is itself a valid item, the pung of tile 1.
    std::array<std::array<int, N>, 3> rows{};
    for (int s = 0; s < 3; ++s) {
        IntList<N> l;
        for (int k = 0; k < 9; ++k)
            l.push(Pung(s, k));
        for (int k = 0; k < 7; ++k)
            l.push(Chow(s, k));
        // The honours are appended last, so the first 16 entries are the same with and without
        // them.
        if (withHonours)
            for (int h = 27; h <= 33; ++h)
                l.push(h);
        rows[s] = l.a;
    }
    return rows;
}

}  // namespace

// ---------------------------------------------------------------------------
// Exported tables
// ---------------------------------------------------------------------------

const std::array<std::array<int, 3>, ENUM_MODEL_ITEM_NUM> ENUM_MODEL_ITEM_TABLE = BuildItemTable();

// Indexed by model id. The total is the number of tiles the model itself fixes, not the size of a
// hand: model 19 has 11, three pungs and a pair. It is the denominator when results of different
// models are ranked.
const int MODEL_TILE_TOTAL[MODEL_TILE_TOTAL_NUM] = {
    9,  14, 14, 14, 14, 14, 14, 12, 9,  9,  12, 9,  9,  12, 9,  9,  9,  9,  12, 11, 9,  9,  8,  9,  // 0-23
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,                              // 24-40
    12, 9,  6,  6,  3,  3,  12, 9,  6,  14, 14, 14};                                                 // 41-52

// The columns are the number of alternatives, the number of groups and then the size of each
// group. The sizes count real tiles, without the padding. An empty row gives a model without
// alternatives, which matches nothing.
const int FANXING_TABLE_COLUMN_ROW_AND_ITEM_NUM[FIXED_MODEL_TABLE_NUM][FANXING_TABLE_COLUMN_NUM] = {
    {6, 3, 3, 3, 3},        // 0 knitted through
    {3, 5, 2, 3, 3, 3, 2},  // 1 nine gates
    {1, 4, 2, 2, 2, 7},     // 2 thirteen orphans
    {3, 5, 3, 3, 3, 3, 2},  // 3 twin edge sequences plus center pair
    {3, 5, 3, 3, 3, 3, 2},  // 4 three suits edge sequences plus center pair
    {6, 4, 3, 3, 3, 7},     // 5 knitted and honours
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {4, 4, 3, 3, 3, 2},  // 19 little four winds
    {},
    {},
    {3, 3, 3, 3, 2},  // 22 little three dragons
};

// Indexed by model id like the size rows above, so the two must change together: the constructor
// walks this data with the counts from that row. SOME_TABLE fills the ids whose row is empty,
// where nothing is read.
const int* const FIXED_MODEL_TABLE_TABLE[FIXED_MODEL_TABLE_NUM] = {
    ZUHELONG_TABLE.data(), JIULIANBAODENG_TABLE.data(), SHISANYAO_TABLE.data(), YISESHUANGLONGHUI_TABLE.data(),
    SANSESHUANGLONGHUI_TABLE.data(), BUKAO_TABLE.data(),
    // model 6 is matched by the layouts of model 5
    SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE,
    SOME_TABLE, SOME_TABLE, SOME_TABLE, SOME_TABLE, XIAOSIFENGHUI_TABLE.data(), SOME_TABLE, SOME_TABLE,
    XIAOSANYUAN_TABLE.data()};

// Index 0 is model 7, so model 18 sits at index 11. The null entries at 12 and 15 are models 19
// and 22, which have fixed layouts instead; their counts below are -1.
const int* const MODEL_TABLE_TABLE[MODEL_TABLE_NUM] = {
    MODEL_7_TABLE.data(),  MODEL_8_TABLE.data(),  MODEL_9_TABLE.data(),  MODEL_10_TABLE.data(),
    MODEL_11_TABLE.data(), MODEL_12_TABLE.data(), MODEL_13_TABLE.data(), MODEL_14_TABLE.data(),
    MODEL_15_TABLE.data(), MODEL_16_TABLE.data(), MODEL_17_TABLE.data(), MODEL_18_TABLE,
    nullptr,               MODEL_20_TABLE,        MODEL_21_TABLE,        nullptr,
    MODEL_23_TABLE.data()};
// Items per combination. Together with the combination count below it must give the size of the
// table: 4 * 18 = 72 numbers for model 7.
const int MODEL_TABLE_GROUP_NUM[MODEL_TABLE_NUM] = {4, 3, 3, 4, 3, 3, 4, 3, 3, 3, 3, 4, -1, 3, 3, -1, 3};
const int MODEL_TABLE_COMB_NUM[MODEL_TABLE_NUM] = {18, 21, 42, 21, 21, 7, 15, 24, 30, 6, 3, 1, -1, 4, 1, -1, 9};

// Row 0 is model 24. A row lists the items the model may use and ends at -1; the rest of the row
// is zero filled, and 0 is a valid item, so a reader has to stop at the -1. In row 24, for
// example, item 10 is the pung of tile 12 and item 32 the pung of tile 35.
const int MODEL_ENUM_TABLE[MODEL_ENUM_TABLE_ROW_NUM][ENUM_MODEL_ITEM_NUM] = {
    {10, 11, 12, 42, 14, 16, 32, -1},                                    // 24
    {27, 28, 29, 30, 31, 32, 33, -1},                                    // 25
    {0, 8, 9, 17, 18, 26, -1},                                           // 26
    {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33, -1},               // 27
    {1, 3, 5, 7, 10, 12, 14, 16, 19, 21, 23, 25, -1},                    // 28
    {6, 7, 8, 40, 15, 16, 17, 47, 24, 25, 26, 54, -1},                   // 29
    {3, 4, 5, 37, 12, 13, 14, 44, 21, 22, 23, 51, -1},                   // 30
    {0, 1, 2, 34, 9, 10, 11, 41, 18, 19, 20, 48, -1},                    // 31
    {0, 1, 2, 3, 34, 35, 9, 10, 11, 12, 41, 42, 18, 19, 20, 21, 48, 49, -1},  // 32
    {4, 36, 37, 38, 13, 43, 44, 45, 22, 50, 51, 52, -1},                 // 33
    {5, 6, 7, 8, 39, 40, 14, 15, 16, 17, 46, 47, 23, 24, 25, 26, 53, 54, -1},  // 34
    {10, 12, 13, 14, 44, 16, 17, 18, 19, 20, 48, 21, 49, 22, 50, 25, 26, 33, -1},  // 35
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, -1},  // 36
    {0, 8, 34, 40, 9, 17, 41, 47, 18, 26, 48, 54, 27, 28, 29, 30, 31, 32, 33, -1},  // 37
    {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, -1},  // 38
};

// One row per suit, in suit order.
const std::array<std::array<int, QINGYISE_MODEL_ITEM_NUM>, 3> QINGYISE_MODEL_ENUM_TABLE =
    BuildFlushRows<QINGYISE_MODEL_ITEM_NUM>(false);
const std::array<std::array<int, HUNYISE_MODEL_ITEM_NUM>, 3> HUNYISE_MODEL_ENUM_TABLE =
    BuildFlushRows<HUNYISE_MODEL_ITEM_NUM>(true);

// The rows differ in length, and the columns a row does not list are 0.
const int MODEL_PROMOTION_TABLE[MODEL_PROMOTION_ROW_NUM][MODEL_PROMOTION_COLUMN_NUM] = {
    {36, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 7, 8, 9},
    {37, 27, 26, 25, 4, 3, 18, 19, 20, 21, 22},
    {50, 1, 3, 7, 13, 10, 39},
    {51, 50, 27, 25, 18, 19, 21, 22, 20, 40, 39},
    {17, 1},
    {20, 18, 19},
    {19, 18},
    {22, 21},
    {40, 39},
    {32, 31},
    {34, 29},
};

// Eight entries, so that an index of 7 is valid. Anything below 6 rates as zero.
const float SEVEN_PAIR_RADIO[8] = {0, 0, 0, 0, 0, 0, 0.2f, 1.0f};
// From index 4 on the value is the index divided by 7, cut to two decimals: 5 / 7 gives 0.71.
// Below 4 it is zero.
const float SEQUENCE_SEVEN_PAIR_RADIO[8] = {0, 0, 0, 0, 0.57f, 0.71f, 0.85f, 1.0f};
// Seven consecutive ranks of one suit can start at 1, 2 or 3, which gives three rows per suit.
const int SEQUENCE_SEVEN_PAIR_TABLE[SEQUENCE_SEVEN_PAIR_RUN_NUM][7] = {
    {1, 2, 3, 4, 5, 6, 7},        {2, 3, 4, 5, 6, 7, 8},        {3, 4, 5, 6, 7, 8, 9},
    {11, 12, 13, 14, 15, 16, 17}, {12, 13, 14, 15, 16, 17, 18}, {13, 14, 15, 16, 17, 18, 19},
    {21, 22, 23, 24, 25, 26, 27}, {22, 23, 24, 25, 26, 27, 28}, {23, 24, 25, 26, 27, 28, 29}};

// ---------------------------------------------------------------------------
// Orderings
// ---------------------------------------------------------------------------

void ClearMatchResult(SModelMatchResult& r)
{
    // The vectors are moved out before the reset and put back empty afterwards, so their buffers
    // survive and a result object used again and again need not allocate them anew. Resetting
    // first would drop the buffers. The inner vectors of vCompleteGroup are destroyed by clear;
    // just the outer buffer is kept.
    std::vector<std::vector<int>> completeGroup = std::move(r.vCompleteGroup);
    std::vector<int> matched = std::move(r.vMatched);
    std::vector<int> absent = std::move(r.vAbsent);
    std::vector<int> spare = std::move(r.vSpare);
    r = SModelMatchResult();
    completeGroup.clear();
    matched.clear();
    absent.clear();
    spare.clear();
    r.vCompleteGroup = std::move(completeGroup);
    r.vMatched = std::move(matched);
    r.vAbsent = std::move(absent);
    r.vSpare = std::move(spare);
}

// Puts the result with more matched tiles first and, on a tie, the one with the higher left_radio.
bool SModelMatchResult_Sort_byMatched(const SModelMatchResult& a, const SModelMatchResult& b)
{
    if (a.vMatched.size() != b.vMatched.size())
        return a.vMatched.size() > b.vMatched.size();
    return a.left_radio > b.left_radio;
}

// Returns 0 for an id outside the table, which callers must handle before dividing.
static int ModelTileTotal(int modelId)
{
    return (modelId >= 0 && modelId < MODEL_TILE_TOTAL_NUM) ? MODEL_TILE_TOTAL[modelId] : 0;
}

// Ranks by the share of the model that is matched rather than by the count, since the totals
// differ: 7 of 9 tiles (0.78) comes before 8 of 14 (0.57).
bool SModelMatchResult_Sort_byMatchedAndTotal(const SModelMatchResult& a, const SModelMatchResult& b)
{
    int ta = ModelTileTotal(a.model_id);
    int tb = ModelTileTotal(b.model_id);
    // With an unknown total no share can be formed. Setting both to 1 avoids the division by zero
    // and compares the plain matched counts.
    if (ta == 0 || tb == 0)
        ta = tb = 1;
    const float qa = static_cast<float>(a.vMatched.size()) / static_cast<float>(ta);
    const float qb = static_cast<float>(b.vMatched.size()) / static_cast<float>(tb);
    if (qa != qb)
        return qa > qb;
    return a.left_radio > b.left_radio;
}

// ---------------------------------------------------------------------------
// CMjModelFixed
// ---------------------------------------------------------------------------

namespace {
// The kinds of thirteen orphans, the fourteenth tile's candidates.
const int THIRTEEN_ORPHANS_KINDS = 13;
// The same thirteen kinds as the SHISANYAO layout, without its padding; the two lists have to
// agree.
const int THIRTEEN_ORPHANS_TILES[THIRTEEN_ORPHANS_KINDS] = {1, 9, 11, 19, 21, 29, 30, 31, 32, 33, 34, 35, 36};

}

// Unpacks the model's table rows and precomputes what the matching needs. The order matters: the
// group sizes give the width used to read the layouts, and the masks and keys are derived from the
// layouts. The manager is kept as a plain pointer and is asked for unseen counts during matching,
// so it must still be alive then.
CMjModelFixed::CMjModelFixed(int id, CMjManager* manager) : m_nModelId(id), m_pMjManager(manager), m_nMaxItemNum(0)
{
    MJ_ASSERT(id >= 0 && id < FIXED_MODEL_TABLE_NUM);
    const int* row = FANXING_TABLE_COLUMN_ROW_AND_ITEM_NUM[id];
    const int alternatives = row[0];
    const int groups = row[1];
    for (int k = 0; k < groups; ++k) {
        m_vItemNum.push_back(row[2 + k]);
        m_nMaxItemNum = std::max(m_nMaxItemNum, row[2 + k]);
    }
    const int* table = FIXED_MODEL_TABLE_TABLE[id];
    const int w = m_nMaxItemNum;
    for (int j = 0; j < alternatives; ++j) {
        // Copies the real tiles and leaves the padding behind. In model 2 the slots are 7 apart
        // but the first three hold two tiles, so the flat list has 13 entries. Positions in every
        // mask refer to this flat list.
        std::vector<int> tiles;
        for (int k = 0; k < groups; ++k) {
            const int* slot = table + (j * groups + k) * w;
            tiles.insert(tiles.end(), slot, slot + m_vItemNum[k]);
        }
        m_vAlternative.push_back(tiles);
    }
    m_bFitsMasks = FitsMasks();
    for (const std::vector<int>& alternative : m_vAlternative) {
        // For each tile, the mask of the positions that hold it. In nine gates of the first suit
        // tile 1 is at positions 0, 1 and 2, so its mask is 7.
        std::array<uint64_t, FIXED_TILE_CODES> places{};
        for (size_t p = 0; p < alternative.size() && p < 64; ++p)
            if (alternative[p] >= 0 && alternative[p] < FIXED_TILE_CODES)
                places[alternative[p]] |= uint64_t{1} << p;
        m_vAlternativePlaces.push_back(places);
    }
    for (const std::vector<int>& alternative : m_vAlternative) {
        // The set of kinds of a layout in which no tile occurs twice. A repeated or out-of-range
        // tile leaves 0 instead, so 0 means the layout cannot be treated as a plain set.
        uint64_t kinds = 0;
        for (int t : alternative) {
            const bool repeated = t <= 0 || t >= FIXED_TILE_CODES || ((kinds >> t) & 1);
            kinds = repeated ? 0 : kinds | (uint64_t{1} << t);
            if (repeated)
                break;
        }
        m_vDistinctKinds.push_back(kinds);
    }
    int start = 0;
    for (int n : m_vItemNum) {
        // Groups occupy consecutive positions. The sizes 2, 3, 3, 3, 2 give the masks 0x3, 0x1C,
        // 0xE0, 0x700 and 0x1800.
        uint64_t group = 0;
        for (int p = start; p < start + n && p < 64; ++p)
            group |= uint64_t{1} << p;
        m_vGroupMasks.push_back(group);
        start += n;
    }
    for (const std::vector<int>& alternative : m_vAlternative) {
        // One key per group, so that a meld can be compared with a group by a single number.
        // Groups that do not have three tiles get -1, since no meld can fill them.
        std::vector<int> keys;
        int first = 0;
        for (int n : m_vItemNum) {
            keys.push_back(n == 3 ? SortedSetKey(alternative[first], alternative[first + 1], alternative[first + 2]) : -1);
            first += n;
        }
        m_vGroupKeys.push_back(keys);
    }
    for (const std::vector<int>& alternative : m_vAlternative) {
        // Here repeated tiles are fine, because just the kinds matter. A layout with a tile
        // outside the codes is marked NO_KINDS, as its set would be incomplete.
        uint64_t kinds = 0;
        for (int t : alternative)
            kinds |= t > 0 && t < FIXED_TILE_CODES ? uint64_t{1} << t : 0;
        const bool inCodes =
            std::all_of(alternative.begin(), alternative.end(), [](int t) { return t > 0 && t < FIXED_TILE_CODES; });
        m_vAlternativeKinds.push_back(inCodes ? kinds : NO_KINDS);
    }
}

// True when some alternative needs no kind outside the given set. Copies are not counted, so a
// true answer does not mean that the layout can be completed. Alternatives marked NO_KINDS are
// passed over.
bool CMjModelFixed::MayFillFrom(uint64_t kinds) const
{
    for (uint64_t needed : m_vAlternativeKinds)
        if (needed != NO_KINDS && (needed & ~kinds) == 0)
            return true;
    return false;
}

int CMjModelFixed::GetMatchTreeNodeCompleteNum(const std::vector<bool>& bits)
{
    return static_cast<int>(std::count(bits.begin(), bits.end(), true));
}

// The sizes cut the flat bit list into groups, so they must add up to no more than its length.
int CMjModelFixed::GetMatchTreeNodeComplete_Complete(const std::vector<bool>& bits, const std::vector<int>& itemNum)
{
    int complete = 0;
    size_t start = 0;
    for (int n : itemNum) {
        bool all = true;
        for (int p = 0; p < n; ++p)
            all = all && bits[start + p];
        complete += all ? 1 : 0;
        start += n;
    }
    return complete;
}

// Counts the groups that lack exactly one tile; complete groups and those lacking two or more do
// not count. It breaks ties between fillings with equally many complete groups.
int CMjModelFixed::GetMatchTreeNodeComplete_AbsentOne(const std::vector<bool>& bits, const std::vector<int>& itemNum)
{
    int absentOne = 0;
    size_t start = 0;
    for (int n : itemNum) {
        int missing = 0;
        for (int p = 0; p < n; ++p)
            missing += bits[start + p] ? 0 : 1;
        absentOne += missing == 1 ? 1 : 0;
        start += n;
    }
    return absentOne;
}

// Finds the first concealed tile from start on that fits a free position and makes one child for
// each such position, then recurses with the tiles after it. Tiles that fit nowhere are skipped.
// Every node goes into all, which the caller must delete; leaves holds pointers to some of the
// same nodes.
void CMjModelFixed::GetMatchAdv(int start, std::vector<CMatchTreeNode*>& all, std::vector<CMatchTreeNode*>& leaves,
                                const std::vector<int>& alternative, const std::vector<int>& concealed,
                                CMatchTreeNode* parent)
{
    bool noChild = true;
    for (size_t i = start; i < concealed.size(); ++i) {
        bool taken = false;
        for (size_t p = 0; p < alternative.size(); ++p) {
            if (alternative[p] != concealed[i] || parent->vComplete[p])
                continue;
            // Each child gets its own copy of the bits, so that the other positions are tried from
            // the unchanged parent.
            std::vector<bool> bits = parent->vComplete;
            bits[p] = true;
            CMatchTreeNode* node = new CMatchTreeNode(std::move(bits), parent);
            all.push_back(node);
            noChild = false;
            GetMatchAdv(static_cast<int>(i) + 1, all, leaves, alternative, concealed, node);
            taken = true;
        }
        // The later tiles were placed inside the recursion.
        if (taken)
            return;
    }
    // Nothing from `start` on fits: the parent (the last node made) is a leaf.
    if (noChild && all.size() > 1)
        leaves.push_back(all.back());
}

namespace {

// Limits the local arrays of group masks and meld keys. The layouts in the table have at most five
// groups.
const size_t MAX_FIXED_GROUPS = 8;

// The match tree of GetMatchAdv walked depth first on bit masks (bit p: the
// alternative's position p is filled), scoring every leaf as it is reached,
// so that no node is allocated.
typedef std::array<uint64_t, 40> TilePlaces;

// The object keeps pointers and a reference to the caller's arrays and copies none of them, so
// they must outlive it. Set m_initial before calling Grow, and read m_best afterwards if m_bFound
// is set.
class CMatchSearch {
public:
    // places: the positions of the alternative holding each tile (PlacesOf).
    CMatchSearch(const TilePlaces& places, const int* concealed, int concealedNum, const uint64_t* groups,
                 int groupNum)
        : m_concealed(concealed),
          m_concealedNum(concealedNum),
          m_groups(groups),
          m_groupNum(groupNum),
          m_places(places)
    {
    }

    static void PlacesOf(const int* alternative, int positions, TilePlaces& places)
    {
        // The caller may pass an uninitialised array, and the loop below just adds bits.
        places.fill(0);
        for (int p = 0; p < positions; ++p)
            if (alternative[p] >= 0 && alternative[p] < TILE_CODES)
                places[alternative[p]] |= uint64_t{1} << p;
    }

    // Every alternative tile must be a code below TILE_CODES.
    static bool Fits(const int* alternative, int positions)
    {
        return std::all_of(alternative, alternative + positions, [](int t) { return t >= 0 && t < TILE_CODES; });
    }

    // Places the concealed tiles from start on into the free positions of
    // their kind, every way, lowest position first; the leaves are scored.
    // Copies of a kind fill the same positions in whichever order they come,
    // and the first of those orders the walk meets is the one in which they
    // take rising positions: only that order is walked (a later copy with
    // free positions only below an earlier one's ends its branch, whose
    // fillings all came before).
    void Grow(int start, uint64_t filled, bool root)
    {
        // Tiles without a free position are passed over and stay unplaced. The first one that fits
        // is placed in each permitted position, and the recursion deals with the tiles after it.
        for (int i = start; i < m_concealedNum; ++i) {
            const int tile = m_concealed[i];
            // The free positions holding the tile, lowest first.
            const uint64_t free = (tile >= 0 && tile < TILE_CODES) ? m_places[tile] & ~filled : 0;
            if (free == 0)
                continue;
            uint64_t rising = free;
            // The positions of this kind that the search itself has filled. Those filled by melds
            // are left out, as they say nothing about the order of the concealed copies.
            const uint64_t own = filled & ~m_initial & m_places[tile];
            if (own != 0) {
                const int highest = 63 - __builtin_clzll(own);
                // Keeps the positions above the highest one already taken. If the kind sits at
                // positions 0, 1 and 2 and position 1 was taken, the mask clears bits 0 and 1 and
                // leaves position 2. Position 63 has nothing above it and gets its own case.
                rising &= highest == 63 ? 0 : ~((uint64_t{2} << highest) - 1);
            }
            // Takes the lowest set bit as the position to fill; rising & (rising - 1) then removes
            // it for the next round.
            for (; rising != 0; rising &= rising - 1)
                Grow(i + 1, filled | (rising & (~rising + 1)), false);
            // The later tiles were placed inside the recursion.
            return;
        }
        // At the root this means that no concealed tile fits. No leaf is scored, and m_bFound
        // stays false.
        if (!root)
            Leaf(filled);
    }

    bool m_bFound = false;
    // Meaningful only when m_bFound is set.
    uint64_t m_best = 0;
    uint64_t m_initial = 0;  // positions filled before the search (melds)

private:
    // Scores a finished filling by complete groups, then by groups lacking one tile. The
    // comparison is strict, so the first of several equal leaves stays, as in
    // GetExcellentMatchByTree.
    void Leaf(uint64_t filled)
    {
        int complete = 0;
        int absentOne = 0;
        for (int g = 0; g < m_groupNum; ++g) {
            const uint64_t missing = m_groups[g] & ~filled;
            complete += missing == 0 ? 1 : 0;
            // A nonzero mask with its lowest bit removed is zero exactly when one bit was set:
            // 0b100 counts as one missing tile, 0b110 does not.
            absentOne += (missing != 0 && (missing & (missing - 1)) == 0) ? 1 : 0;
        }
        if (!m_bFound || complete > m_bestComplete || (complete == m_bestComplete && absentOne > m_bestAbsentOne)) {
            m_bFound = true;
            m_best = filled;
            m_bestComplete = complete;
            m_bestAbsentOne = absentOne;
        }
    }

    const int* m_concealed;
    int m_concealedNum;
    // Must equal the size of TilePlaces, which is indexed by any tile that passes this limit.
    static const int TILE_CODES = 40;
    const uint64_t* m_groups;
    int m_groupNum;
    const TilePlaces& m_places;  // positions by tile
    int m_bestComplete = 0;
    int m_bestAbsentOne = 0;
};

// The bit mask of every group of a layout whose group sizes are itemNum.
int GroupMasks(const std::vector<int>& itemNum, uint64_t* groups)
{
    // Writes one mask per size and returns how many. The array must have room for all of them,
    // which GetExcellentMatch checks beforehand.
    int start = 0;
    int n = 0;
    for (int size : itemNum) {
        uint64_t group = 0;
        for (int p = 0; p < size; ++p)
            group |= uint64_t{1} << (start + p);
        groups[n++] = group;
        start += size;
    }
    return n;
}

// GetExcellentMatch on masks: the best filling of one alternative, or
// `filled` itself when no concealed tile fits.
uint64_t BestFilling(const TilePlaces& places, const std::vector<int>& concealed, uint64_t filled,
                     const uint64_t* groups, int groupNum)
{
    // A tile the alternative does not hold takes no position at any node:
    // the search walks the others alone, in their order.
    const int MAX_WALKED = 32;
    // A fixed buffer avoids an allocation per call. A longer hand is walked unfiltered, with the
    // same outcome, because Grow passes over tiles that have no position.
    int walked[MAX_WALKED];
    int walkedNum = 0;
    const int* tiles = concealed.data();
    if (concealed.size() <= static_cast<size_t>(MAX_WALKED)) {
        for (int tile : concealed)
            if (tile >= 0 && tile < static_cast<int>(places.size()) && places[tile] != 0)
                walked[walkedNum++] = tile;
        tiles = walked;
    } else {
        walkedNum = static_cast<int>(concealed.size());
    }
    CMatchSearch search(places, tiles, walkedNum, groups, groupNum);
    // Must be set before Grow, which otherwise would take the meld positions for ones it had
    // filled itself.
    search.m_initial = filled;
    search.Grow(0, filled, true);
    return search.m_bFound ? search.m_best : filled;
}

}  // namespace

// Translates the bit vector to a mask, searches, and translates back. Layouts with more than 64
// positions, too many groups or tiles outside the codes, and bits of a different length, go to the
// tree instead, which has none of these limits.
std::vector<bool> CMjModelFixed::GetExcellentMatch(const std::vector<int>& alternative,
                                                   const std::vector<int>& concealed, const std::vector<bool>& bits,
                                                   const std::vector<int>& itemNum)
{
    if (alternative.size() > 64 || bits.size() != alternative.size())
        return GetExcellentMatchByTree(alternative, concealed, bits, itemNum);
    uint64_t filled = 0;
    for (size_t p = 0; p < bits.size(); ++p)
        if (bits[p])
            filled |= uint64_t{1} << p;
    uint64_t groups[MAX_FIXED_GROUPS];
    if (itemNum.size() > MAX_FIXED_GROUPS || !CMatchSearch::Fits(alternative.data(), static_cast<int>(alternative.size())))
        return GetExcellentMatchByTree(alternative, concealed, bits, itemNum);
    TilePlaces places;
    CMatchSearch::PlacesOf(alternative.data(), static_cast<int>(alternative.size()), places);
    // GroupMasks fills groups while the arguments are evaluated, so the masks are ready when
    // BestFilling starts to run.
    const uint64_t best = BestFilling(places, concealed, filled, groups, GroupMasks(itemNum, groups));
    std::vector<bool> result(alternative.size());
    for (size_t p = 0; p < result.size(); ++p)
        result[p] = (best >> p) & 1;
    return result;
}

// Builds the whole tree, scores its leaves and returns the bits of the best one. Without a leaf,
// which means that no concealed tile fits, the given bits come back unchanged.
std::vector<bool> CMjModelFixed::GetExcellentMatchByTree(const std::vector<int>& alternative,
                                                         const std::vector<int>& concealed,
                                                         const std::vector<bool>& bits,
                                                         const std::vector<int>& itemNum)
{
    std::vector<CMatchTreeNode*> all;
    std::vector<CMatchTreeNode*> leaves;
    all.push_back(new CMatchTreeNode(bits, nullptr));
    GetMatchAdv(0, all, leaves, alternative, concealed, all.front());

    const CMatchTreeNode* best = nullptr;
    int bestComplete = 0;
    int bestAbsentOne = 0;
    for (const CMatchTreeNode* leaf : leaves) {
        const int complete = GetMatchTreeNodeComplete_Complete(leaf->vComplete, itemNum);
        const int absentOne = GetMatchTreeNodeComplete_AbsentOne(leaf->vComplete, itemNum);
        if (!best || complete > bestComplete || (complete == bestComplete && absentOne > bestAbsentOne)) {
            best = leaf;
            bestComplete = complete;
            bestAbsentOne = absentOne;
        }
    }
    // The result is copied before the nodes are deleted, because best points into them.
    std::vector<bool> result = best ? best->vComplete : bits;
    for (CMatchTreeNode* node : all)
        delete node;
    return result;
}

// Matches on bit vectors. A nonempty choices limits the match to the alternatives it names; an
// empty one admits them all. An empty result is returned when no alternative is examined or all
// are rejected.
SModelMatchResult CMjModelFixed::CombMjPaiByTree(int seat, const std::vector<std::vector<int>>& melds,
                                                 const std::vector<int>& concealed,
                                                 const std::vector<int>& choices) const
{
    SModelMatchResult modelMatchResult;
    const int m = m_nModelId;
    const int alternativeNum = static_cast<int>(m_vAlternative.size());
    std::vector<std::vector<bool>> vCompleteTable;
    for (const auto& alternative : m_vAlternative)
        vCompleteTable.emplace_back(alternative.size(), false);

    // Concealed-only hands.
    if ((m == 1 || m == 2 || m == 5) && !melds.empty())
        return modelMatchResult;

    auto considered = [&choices](int j) { return choices.empty() || IsItemInVector(choices, j); };

    bool examined = false;
    for (int j = 0; j < alternativeNum; ++j) {
        if (!considered(j))
            continue;
        const std::vector<int>& alternative = m_vAlternative[j];
        int placed = 0;
        for (const auto& meld : melds) {
            // A meld is compared by its first three tiles, so one with four equal tiles fills a
            // pung. Both sides are sorted because the order of a meld's tiles is not given.
            std::vector<int> three(meld.begin(), meld.begin() + std::min<size_t>(3, meld.size()));
            std::sort(three.begin(), three.end());
            int cur_node_addr_start = 0;
            for (int n : m_vItemNum) {
                // At this point groups have been filled whole or not at all, so the first position
                // tells whether the group is taken. A second equal meld thus moves on to the next
                // equal group.
                if (n == 3 && !vCompleteTable[j][cur_node_addr_start]) {
                    std::vector<int> group(alternative.begin() + cur_node_addr_start,
                                           alternative.begin() + cur_node_addr_start + n);
                    std::sort(group.begin(), group.end());
                    if (group == three) {
                        for (int p = 0; p < n; ++p) {
                            MJ_ASSERT(vCompleteTable[j][cur_node_addr_start + p] == false);
                            vCompleteTable[j][cur_node_addr_start + p] = true;
                        }
                        ++placed;
                        break;
                    }
                }
                cur_node_addr_start += n;
            }
        }
        if (SkipsAlternative(static_cast<int>(melds.size()) - placed))
            continue;
        examined = true;
        // The search starts from the groups filled by melds, so concealed tiles cannot take those
        // positions.
        vCompleteTable[j] = GetExcellentMatch(alternative, concealed, vCompleteTable[j], m_vItemNum);
    }
    if (!examined)
        return modelMatchResult;

    // Choose the alternative: most complete groups, then fewest missing
    // tiles, then most unseen copies of the missing kinds.
    int best = -1;
    int bestComplete = -1;
    int bestAbsent = -1;
    int bestLeft = -1;
    // Unseen copies by tile, each read from the manager at most once.
    const int TILE_CODES = 40;
    std::array<int, TILE_CODES> unseen;
    // -1 marks a count that has not been read yet; 0 is a real count.
    unseen.fill(-1);
    auto unseenOf = [&](int tile) {
        // Codes outside the array cannot be cached and are asked for directly.
        if (tile < 0 || tile >= TILE_CODES)
            return m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
        if (unseen[tile] < 0)
            unseen[tile] = m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
        return unseen[tile];
    };
    std::map<int, int> need;  // only tiles outside the counted codes
    std::array<int, TILE_CODES> needCounts;
    for (int j = 0; j < alternativeNum; ++j) {
        if (!considered(j))
            continue;
        const std::vector<int>& alternative = m_vAlternative[j];
        need.clear();
        needCounts.fill(0);
        for (size_t p = 0; p < alternative.size(); ++p) {
            if (vCompleteTable[j][p])
                continue;
            const int tile = alternative[p];
            if (tile >= 0 && tile < TILE_CODES)
                ++needCounts[tile];
            else
                ++need[tile];
        }
        // Whether a kind is short does not depend on the order the kinds
        // are looked at, and the sum only matters when none is too short.
        const int shortTolerance = (m == 5) ? 2 : 0;
        int shortKinds = 0;
        int sumLeft = 0;
        bool rejected = false;
        // A kind is short when fewer copies are unseen than the open positions need: two missing
        // copies of a tile with one unseen make it short. The alternative is rejected once the
        // short kinds exceed the tolerance, which is 2 for model 5 and 0 otherwise.
        auto judgeKind = [&](int tile, int wanted) {
            const int left = unseenOf(tile);
            if (left < wanted && ++shortKinds > shortTolerance)
                rejected = true;
            // Added once per kind, however many positions of that kind are open.
            sumLeft += left;
        };
        for (int tile = 0; tile < TILE_CODES && !rejected; ++tile)
            if (needCounts[tile] > 0)
                judgeKind(tile, needCounts[tile]);
        for (auto it = need.begin(); it != need.end() && !rejected; ++it)
            judgeKind(it->first, it->second);
        if (rejected)
            continue;
        const int complete = GetMatchTreeNodeComplete_Complete(vCompleteTable[j], m_vItemNum);
        const int absent = static_cast<int>(alternative.size()) - GetMatchTreeNodeCompleteNum(vCompleteTable[j]);
        if (complete > bestComplete || (complete == bestComplete && absent < bestAbsent) ||
            (complete == bestComplete && absent == bestAbsent && sumLeft > bestLeft)) {
            best = j;
            bestComplete = complete;
            bestAbsent = absent;
            bestLeft = sumLeft;
        }
    }
    modelMatchResult.model_id = m;
    // A fresh result is returned because model_id has already been set in the local one.
    if (best < 0)
        return SModelMatchResult();

    modelMatchResult.choice_index = best;
    // The share of groups that are complete, not of tiles: 3 of 5 groups give 0.6 even if the
    // others lack a single tile. Model 2 gets another value in AddFourteenthTile.
    modelMatchResult.complete_radio = static_cast<float>(bestComplete) / static_cast<float>(m_vItemNum.size());
    modelMatchResult.absent_num = bestAbsent;
    // Relates the unseen copies to four per missing tile: 3 missing tiles with 9 unseen copies
    // give 9 / 12 = 0.75. With nothing missing it is set to 1, which also avoids dividing by zero.
    modelMatchResult.left_radio =
        bestAbsent == 0 ? 1.0f : static_cast<float>(bestLeft) / static_cast<float>(4 * bestAbsent);

    const std::vector<int>& alternative = m_vAlternative[best];
    const std::vector<bool>& bits = vCompleteTable[best];
    size_t start = 0;
    for (int n : m_vItemNum) {
        std::vector<int> group(alternative.begin() + start, alternative.begin() + start + n);
        bool all = true;
        for (int p = 0; p < n; ++p)
            all = all && bits[start + p];
        if (all) {
            // A complete group counts as matched as a whole, but just groups of three enter
            // vCompleteGroup; a pair does not. The tiles of an incomplete group are divided
            // between vMatched and vAbsent.
            CopyVectorItem(modelMatchResult.vMatched, group);
            if (n == 3)
                modelMatchResult.vCompleteGroup.push_back(group);
        } else {
            for (int p = 0; p < n; ++p)
                (bits[start + p] ? modelMatchResult.vMatched : modelMatchResult.vAbsent).push_back(group[p]);
        }
        start += n;
    }

    // Must follow the loop above, since it looks at vMatched to find the suit and the leftover
    // tiles.
    AddFourteenthTile(seat, concealed, modelMatchResult);
    return modelMatchResult;
}

// Changes the result for models 1 and 2, whose layouts hold 13 tiles, and leaves the others as
// they are.
void CMjModelFixed::AddFourteenthTile(int seat, const std::vector<int>& concealed,
                                      SModelMatchResult& modelMatchResult) const
{
    const int m = m_nModelId;
    if (m == 2) {
        const size_t matched = modelMatchResult.vMatched.size();
        // Thirteen orphans is rated by tiles, as its groups are no real sets: fewer than 8 matched
        // give 0, and 10 give 10 / 13, about 0.77.
        modelMatchResult.complete_radio = matched < 8 ? 0.0f : static_cast<float>(matched) / 13.0f;
    }

    // Nine gates and thirteen orphans take a fourteenth tile of their kinds.
    if ((m == 1 || m == 2) && !modelMatchResult.vMatched.empty()) {
        std::vector<int> candidates;
        if (m == 1) {
            // Rank 1 of the suit of the first matched tile: 15 gives 11. One tile is enough,
            // because an alternative of this model stays within one suit.
            const int base = (modelMatchResult.vMatched.front() / 10) * 10 + 1;
            for (int k = 0; k < 9; ++k)
                candidates.push_back(base + k);
        } else {
            candidates.assign(std::begin(THIRTEEN_ORPHANS_TILES), std::end(THIRTEEN_ORPHANS_TILES));
        }
        std::vector<int> rest = concealed;
        RemoveVectorItem(rest, modelMatchResult.vMatched);
        // With the matched tiles taken out, the first leftover of a candidate kind is the
        // fourteenth tile, and nothing more is missing on its account.
        for (int tile : rest) {
            if (IsItemInVector(candidates, tile)) {
                modelMatchResult.vMatched.push_back(tile);
                return;
            }
        }
        // Otherwise the tile is still to be drawn. Every candidate with unseen copies goes into
        // vAbsent although just one is needed, so vAbsent can be longer than absent_num.
        int sum = 0;
        for (int tile : candidates) {
            const int left = m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
            sum += left;
            if (left > 0)
                modelMatchResult.vAbsent.push_back(tile);
        }
        // No candidate has a copy left, so the hand cannot be finished and the whole result is
        // emptied.
        if (sum == 0) {
            modelMatchResult = SModelMatchResult();
            return;
        }
        modelMatchResult.absent_num += 1;
        // All thirteen tiles are there but the hand still lacks one, so it must not rate as
        // complete.
        if (modelMatchResult.complete_radio > 0.99f)
            modelMatchResult.complete_radio = 0.9f;
    }
}

// ---------------------------------------------------------------------------
// CMjModelFixed on bit masks: CombMjPaiByTree step by step, with a mask per
// alternative in place of its bit vector and the unseen counts read once
// per kind.
// ---------------------------------------------------------------------------

bool CMjModelFixed::SkipsAlternative(int unplacedMelds) const
{
    // The edge-sequence hands take every meld; knitted through leaves room
    // for one meld outside its layout.
    if (m_nModelId == 3 || m_nModelId == 4)
        return unplacedMelds > 0;
    // Model 0 with three melds of which one was placed has two left over and is skipped. The
    // models not named in this method are not skipped, however many melds are unplaced.
    return m_nModelId == 0 && unplacedMelds > 1;
}

// Checks once what the mask route relies on later: the groups fit the local arrays, the positions
// fit 64 bits, and every tile can be used as an index without a test.
bool CMjModelFixed::FitsMasks() const
{
    if (m_vItemNum.size() > MAX_FIXED_GROUPS)
        return false;
    for (const std::vector<int>& alternative : m_vAlternative) {
        if (alternative.size() > 64)
            return false;
        for (int tile : alternative)
            if (tile < 0 || tile >= FIXED_TILE_CODES)
                return false;
    }
    return true;
}

// For callers that want the result by value; CombMjPaiInto can reuse the buffers of an existing
// one.
SModelMatchResult CMjModelFixed::CombMjPai(int seat, const std::vector<std::vector<int>>& melds,
                                           const std::vector<int>& concealed, const std::vector<int>& choices,
                                           const std::array<int, 40>* unseenCounts) const
{
    SModelMatchResult modelMatchResult;
    CombMjPaiInto(seat, melds, concealed, choices, unseenCounts, modelMatchResult);
    return modelMatchResult;
}

void CMjModelFixed::CombMjPaiInto(int seat, const std::vector<std::vector<int>>& melds,
                                  const std::vector<int>& concealed, const std::vector<int>& choices,
                                  const std::array<int, 40>* unseenCounts, SModelMatchResult& modelMatchResult) const
{
    const int m = m_nModelId;
    const int alternativeNum = static_cast<int>(m_vAlternative.size());
    // The tree route reads its counts from the manager and does not see unseenCounts. An array
    // passed in must therefore hold what the manager would report for this seat, or the two routes
    // would disagree.
    if (!choices.empty() || !m_bFitsMasks || alternativeNum > MAX_FIXED_ALTERNATIVES) {
        modelMatchResult = CombMjPaiByTree(seat, melds, concealed, choices);
        return;
    }
    // Done before the early returns below, so that they leave an empty result and not the one from
    // the previous call.
    ClearMatchResult(modelMatchResult);

    // Concealed-only hands.
    if ((m == 1 || m == 2 || m == 5) && !melds.empty())
        return;

    const uint64_t* groups = m_vGroupMasks.data();
    const int groupNum = static_cast<int>(m_vGroupMasks.size());
    uint64_t filled[MAX_FIXED_ALTERNATIVES] = {};
    // The melds as keys of their sorted tiles, -1 for those equal to no group.
    int meldKeys[MAX_FIXED_GROUPS];
    // Keys are computed once for up to MAX_FIXED_GROUPS melds; for any beyond that the loop below
    // computes them on the spot.
    const int meldNum = static_cast<int>(std::min<size_t>(melds.size(), MAX_FIXED_GROUPS));
    for (int i = 0; i < meldNum; ++i)
        meldKeys[i] = melds[i].size() < 3 ? -1 : SortedSetKey(melds[i][0], melds[i][1], melds[i][2]);
    bool examined = false;
    for (int j = 0; j < alternativeNum; ++j) {
        const int* groupKeys = m_vGroupKeys[j].data();
        int placed = 0;
        for (size_t i = 0; i < melds.size(); ++i) {
            const int key = i < static_cast<size_t>(meldNum) ? meldKeys[i]
                            : melds[i].size() < 3             ? -1
                                                              : SortedSetKey(melds[i][0], melds[i][1], melds[i][2]);
            // This test is needed because groupKeys also uses -1, for groups that do not have
            // three tiles. Without it a meld of fewer than three tiles would fill a pair.
            if (key < 0)
                continue;  // equal to no group of three
            for (int k = 0; k < groupNum; ++k) {
                // The group must be free as well, so two equal melds fill two equal groups and not
                // the same one twice.
                if (groupKeys[k] == key && !(filled[j] & groups[k])) {
                    filled[j] |= groups[k];
                    ++placed;
                    break;
                }
            }
        }
        if (SkipsAlternative(static_cast<int>(melds.size()) - placed))
            continue;
        examined = true;
        // The bits set by the melds go in as already filled and are part of the mask that comes
        // back.
        filled[j] = BestFilling(m_vAlternativePlaces[j], concealed, filled[j], groups, groupNum);
    }
    if (!examined)
        return;

    // Choose the alternative: most complete groups, then fewest missing
    // tiles, then most unseen copies of the missing kinds.
    int best = -1;
    int bestComplete = -1;
    int bestAbsent = -1;
    int bestLeft = -1;
    std::array<int, FIXED_TILE_CODES> unseen;
    // The cache is prepared just when it will be used; with unseenCounts given, unseen is not read
    // at all.
    if (!unseenCounts)
        unseen.fill(-1);
    auto unseenOf = [&](int tile) {
        if (unseenCounts)
            return (*unseenCounts)[tile];
        if (unseen[tile] < 0)
            unseen[tile] = m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
        return unseen[tile];
    };
    const int shortTolerance = (m == 5) ? 2 : 0;
    for (int j = 0; j < alternativeNum; ++j) {
        const std::vector<int>& alternative = m_vAlternative[j];
        // Can be as high as 64, where shifting 1 by the count would be undefined; hence the
        // separate case in the mask below.
        const int positions = static_cast<int>(alternative.size());
        // The open positions and the kinds they hold; a kind's count is its
        // open positions.
        const uint64_t open = ~filled[j] & (positions == 64 ? ~uint64_t{0} : (uint64_t{1} << positions) - 1);
        const std::array<uint64_t, FIXED_TILE_CODES>& places = m_vAlternativePlaces[j];
        uint64_t needKinds = 0;
        // Turns open positions into a set of kinds, removing the lowest position each round.
        // Several open positions of one kind set the same bit, so the kind is judged once.
        for (uint64_t left = open; left != 0; left &= left - 1)
            needKinds |= uint64_t{1} << alternative[__builtin_ctzll(left)];
        int shortKinds = 0;
        int sumLeft = 0;
        bool rejected = false;
        for (; needKinds != 0 && !rejected; needKinds &= needKinds - 1) {
            const int tile = __builtin_ctzll(needKinds);
            const int left = unseenOf(tile);
            // The open positions holding the tile are the copies still needed. If tile 5 is open
            // at two positions and one copy is unseen, the kind is short.
            if (left < BitCount(places[tile] & open) && ++shortKinds > shortTolerance)
                rejected = true;
            sumLeft += left;
        }
        if (rejected)
            continue;
        int complete = 0;
        for (int k = 0; k < groupNum; ++k)
            complete += (filled[j] & groups[k]) == groups[k] ? 1 : 0;
        const int absent = positions - BitCount(filled[j]);
        if (complete > bestComplete || (complete == bestComplete && absent < bestAbsent) ||
            (complete == bestComplete && absent == bestAbsent && sumLeft > bestLeft)) {
            best = j;
            bestComplete = complete;
            bestAbsent = absent;
            bestLeft = sumLeft;
        }
    }
    // Every alternative was rejected; the result is still as ClearMatchResult left it.
    if (best < 0)
        return;

    modelMatchResult.model_id = m;
    modelMatchResult.choice_index = best;
    modelMatchResult.complete_radio = static_cast<float>(bestComplete) / static_cast<float>(m_vItemNum.size());
    modelMatchResult.absent_num = bestAbsent;
    modelMatchResult.left_radio =
        bestAbsent == 0 ? 1.0f : static_cast<float>(bestLeft) / static_cast<float>(4 * bestAbsent);

    const std::vector<int>& alternative = m_vAlternative[best];
    int start = 0;
    for (int k = 0; k < groupNum; ++k) {
        const int n = m_vItemNum[k];
        // Complete groups are copied whole, others tile by tile according to their bits, with the
        // same division as in CombMjPaiByTree.
        if ((filled[best] & groups[k]) == groups[k]) {
            modelMatchResult.vMatched.insert(modelMatchResult.vMatched.end(), alternative.begin() + start,
                                             alternative.begin() + start + n);
            if (n == 3)
                modelMatchResult.vCompleteGroup.emplace_back(alternative.begin() + start,
                                                             alternative.begin() + start + n);
        } else {
            for (int p = start; p < start + n; ++p)
                ((filled[best] >> p) & 1 ? modelMatchResult.vMatched : modelMatchResult.vAbsent)
                    .push_back(alternative[p]);
        }
        start += n;
    }
    AddFourteenthTileInto(seat, concealed, unseenCounts, modelMatchResult);
}

// Does what AddFourteenthTile does without copying the concealed tiles, and takes the unseen
// counts from the array if there is one.
void CMjModelFixed::AddFourteenthTileInto(int seat, const std::vector<int>& concealed,
                                          const std::array<int, 40>* unseenCounts,
                                          SModelMatchResult& modelMatchResult) const
{
    const int m = m_nModelId;
    // The matched tiles index the taken array below, so all of them must lie within the codes;
    // otherwise AddFourteenthTile does the work.
    const bool inCodes = std::all_of(modelMatchResult.vMatched.begin(), modelMatchResult.vMatched.end(),
                                     [](int t) { return t >= 0 && t < FIXED_TILE_CODES; });
    if ((m != 1 && m != 2) || modelMatchResult.vMatched.empty() || !inCodes) {
        AddFourteenthTile(seat, concealed, modelMatchResult);
        return;
    }
    if (m == 2) {
        const size_t matched = modelMatchResult.vMatched.size();
        modelMatchResult.complete_radio = matched < 8 ? 0.0f : static_cast<float>(matched) / 13.0f;
    }
    // The candidates as AddFourteenthTile lists them, and the first concealed
    // tile among them once the matched tiles are taken out (their first
    // copies).
    int candidates[THIRTEEN_ORPHANS_KINDS];
    int candidateNum = 0;
    if (m == 1) {
        const int base = (modelMatchResult.vMatched.front() / 10) * 10 + 1;
        for (int k = 0; k < 9; ++k)
            candidates[candidateNum++] = base + k;
    } else {
        for (int tile : THIRTEEN_ORPHANS_TILES)
            candidates[candidateNum++] = tile;
    }
    // Counts the matched copies per tile, so that the walk over the concealed tiles can pass over
    // that many. With three matched 1s and four concealed ones, the first three are used up and
    // the fourth is the extra tile.
    std::array<int, FIXED_TILE_CODES> taken{};
    for (int tile : modelMatchResult.vMatched)
        ++taken[tile];
    for (int tile : concealed) {
        if (tile >= 0 && tile < FIXED_TILE_CODES && taken[tile] > 0) {
            --taken[tile];
            continue;
        }
        if (std::find(candidates, candidates + candidateNum, tile) != candidates + candidateNum) {
            modelMatchResult.vMatched.push_back(tile);
            return;
        }
    }
    int sum = 0;
    for (int k = 0; k < candidateNum; ++k) {
        const int tile = candidates[k];
        // A null unseenCounts means that the manager is asked for each candidate.
        const int left = unseenCounts && tile < FIXED_TILE_CODES ? (*unseenCounts)[tile]
                                                                 : m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
        sum += left;
        if (left > 0)
            modelMatchResult.vAbsent.push_back(tile);
    }
    if (sum == 0) {
        // Empties the result but keeps its buffers for the caller's next match.
        ClearMatchResult(modelMatchResult);
        return;
    }
    modelMatchResult.absent_num += 1;
    if (modelMatchResult.complete_radio > 0.99f)
        modelMatchResult.complete_radio = 0.9f;
}
