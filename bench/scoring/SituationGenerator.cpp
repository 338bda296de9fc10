/*
 * Drafts mahjong hands as lists of tile codes and turns them into text, for NextLine with scoring
 * options appended. A public call first clears m_used and sets m_focusSuit, which RandomKind and
 * Take then read while a draft is built, so a draft must not start before that reset. The
 * concealed tiles are shuffled before they are written, and the one that ends up last is the
 * winning tile. All choices draw on the one m_rng, so adding, dropping or reordering a draw
 * changes what a given seed produces from there on.
 */
#include "SituationGenerator.h"

#include <algorithm>

#include "HandNotation.h"
#include "MjPai.h"

namespace {
// Shares of the kinds of line, in percent.
const int STANDARD_SHARE = 45;
// Out of 100 draws, 0-44 give a standard hand, 45-64 a special shape and 65-99 a spoiled one.
const int SPECIAL_SHARE = 20;  // then the hands that are not complete

// Each row is one way to share the suits out: the code offsets of the suits that supply 1-4-7,
// 2-5-8 and 3-6-9, in that order.
const int KNITTED_SUITS[6][3] = {{0, 10, 20}, {0, 20, 10}, {10, 0, 20}, {10, 20, 0}, {20, 10, 0}, {20, 0, 10}};
const int ORPHANS[13] = {1, 9, 11, 19, 21, 29, 30, 31, 32, 33, 34, 35, 36};
const char* const WINDS[4] = {"E", "S", "W", "N"};

std::string Tiles(const std::vector<int>& tiles)
{
    std::string text;
    for (int pai : tiles)
        text += TileNotation(pai);
    return text;
}

// Layout 0 gives 1, 4, 7, then 12, 15, 18, then 23, 26, 29.
std::vector<int> KnittedStraight(int layout)
{
    std::vector<int> tiles;
    for (int part = 0; part < 3; ++part)
        for (int step = 0; step < 3; ++step)
            tiles.push_back(KNITTED_SUITS[layout][part] + part + 1 + 3 * step);
    return tiles;
}
}

// All or nothing: the counts are raised in a copy, so a refusal leaves m_used as it was and the
// caller can simply draw again. Repeated codes in the list add up, so a kong needs four free
// copies.
bool CSituationGenerator::Take(const std::vector<int>& tiles)
{
    std::vector<int> after = m_used;
    for (int t : tiles)
        if (++after[t] > MJPAI_COPY_NUM)
            return false;
    m_used = after;
    return true;
}

int CSituationGenerator::RandomKind()
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    for (;;) {
        const int t = kinds[Uniform(0, static_cast<int>(kinds.size()) - 1)];
        if (m_focusSuit < 0)
            return t;
        // With a focus suit, tiles of other suits are redrawn and an honour is kept one time in
        // four, which yields near-flush hands.
        if (IsSuitPai(t) ? PaiSuit(t) == m_focusSuit : Chance(25))
            return t;
    }
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftStandard()
{
    SHandDraft draft;
    const int meldCount = Uniform(0, 4);
    for (int set = 0; set < 4; ++set) {
        const bool melded = set < meldCount;
        std::vector<int> tiles;
        bool chow = false;
        bool kong = false;
        // The whole set is redrawn when its copies have run out, so chow and kong always describe
        // the tiles that were taken. A chow starts at rank 7 at most, to stay inside its suit.
        do {
            const int base = RandomKind();
            chow = IsSuitPai(base) && PaiRank(base) <= 7 && Chance(50);
            kong = !chow && melded && Chance(25);
            tiles = chow ? std::vector<int>{base, base + 1, base + 2} : std::vector<int>(kong ? 4 : 3, base);
        } while (!Take(tiles));
        // Sets before meldCount become melds in the notation; the others go to the concealed
        // tiles. With two melds, 6 + 2 = 8 tiles stay concealed.
        if (!melded) {
            draft.concealed.insert(draft.concealed.end(), tiles.begin(), tiles.end());
            continue;
        }
        draft.hasKong = draft.hasKong || kong;
        std::string source;
        if (chow)
            source = std::to_string(Uniform(1, 3));
        else if (kong)
            source = Chance(40) ? "" : std::to_string(Chance(70) ? Uniform(1, 3) : Uniform(5, 7));
        else
            source = std::to_string(Uniform(1, 3));
        draft.melds += "[" + Tiles(tiles) + source + "]";
    }
    std::vector<int> pair;
    do {
        const int t = RandomKind();
        pair = {t, t};
    } while (!Take(pair));
    draft.concealed.insert(draft.concealed.end(), pair.begin(), pair.end());
    return draft;
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftSevenPairs()
{
    SHandDraft draft;
    if (Chance(15)) {
        // Chained pairs in one suit.
        const int first = 10 * Uniform(0, 2) + Uniform(1, 3);
        // The first rank is at most 3, so the seventh pair is at most rank 9.
        for (int k = 0; k < 7; ++k)
            draft.concealed.insert(draft.concealed.end(), 2, first + k);
        return draft;
    }
    // A kind may come up twice while copies last; four alike then stand for two pairs.
    while (draft.concealed.size() < 14) {
        const int t = RandomKind();
        if (Take({t, t}))
            draft.concealed.insert(draft.concealed.end(), 2, t);
    }
    return draft;
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftThirteenOrphans()
{
    SHandDraft draft;
    draft.concealed.assign(std::begin(ORPHANS), std::end(ORPHANS));
    draft.concealed.push_back(ORPHANS[Uniform(0, 12)]);
    return draft;
}

// All 16 candidates are different, so dropping two leaves 7 to 9 knitted tiles and 5 to 7 honours,
// with no pair.
CSituationGenerator::SHandDraft CSituationGenerator::DraftKnittedHonours()
{
    // 14 of the 16 positions: a knitted straight and the seven honours.
    std::vector<int> positions = KnittedStraight(Uniform(0, 5));
    for (int h = 30; h <= 36; ++h)
        positions.push_back(h);
    std::shuffle(positions.begin(), positions.end(), m_rng);
    SHandDraft draft;
    draft.concealed.assign(positions.begin(), positions.begin() + 14);
    return draft;
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftKnittedStraight()
{
    SHandDraft draft;
    draft.concealed = KnittedStraight(Uniform(0, 5));
    // Counted first so that the set and the pair drawn below respect the copies the straight
    // holds.
    Take(draft.concealed);
    std::vector<int> set;
    do {
        const int base = RandomKind();
        set = (IsSuitPai(base) && PaiRank(base) <= 7 && Chance(50)) ? std::vector<int>{base, base + 1, base + 2}
                                                                     : std::vector<int>(3, base);
    } while (!Take(set));
    draft.concealed.insert(draft.concealed.end(), set.begin(), set.end());
    std::vector<int> pair;
    do {
        const int t = RandomKind();
        pair = {t, t};
    } while (!Take(pair));
    draft.concealed.insert(draft.concealed.end(), pair.begin(), pair.end());
    return draft;
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftNineGates()
{
    SHandDraft draft;
    const int base = 10 * Uniform(0, 2);
    draft.concealed = {base + 1, base + 1, base + 1, base + 2, base + 3, base + 4, base + 5,
                       base + 6, base + 7, base + 8, base + 9, base + 9, base + 9};
    draft.concealed.push_back(base + Uniform(1, 9));
    return draft;
}

CSituationGenerator::SHandDraft CSituationGenerator::DraftRandomTiles()
{
    SHandDraft draft = DraftStandard();
    // Keep the melds, draw the concealed tiles at random.
    const size_t size = draft.concealed.size();
    // Gives back the concealed copies while the melds stay counted, so the new tiles cannot exceed
    // the copies left beside the melds.
    for (int t : draft.concealed)
        --m_used[t];
    draft.concealed.clear();
    while (draft.concealed.size() < size) {
        const int t = RandomKind();
        if (Take({t}))
            draft.concealed.push_back(t);
    }
    return draft;
}

// Replaces the tile in place through the reference, so the hand keeps its size. The new tile
// differs from the old one, but the hand may by chance still be complete.
void CSituationGenerator::SpoilOneTile(SHandDraft& draft)
{
    int& victim = draft.concealed[Uniform(0, static_cast<int>(draft.concealed.size()) - 1)];
    for (;;) {
        const int t = RandomKind();
        if (t != victim && m_used[t] < MJPAI_COPY_NUM) {
            --m_used[victim];
            ++m_used[t];
            victim = t;
            return;
        }
    }
}

// Half are random tiles, about 40% a standard hand with one tile changed and about 10% seven pairs
// with one tile changed.
CSituationGenerator::SHandDraft CSituationGenerator::DraftSpoiled()
{
    if (Chance(50))
        return DraftRandomTiles();
    SHandDraft draft = Chance(80) ? DraftStandard() : DraftSevenPairs();
    SpoilOneTile(draft);
    return draft;
}

// Takes the draft by value, so the shuffle that picks the winning tile leaves the caller's copy
// alone.
std::string CSituationGenerator::Notation(SHandDraft draft)
{
    std::shuffle(draft.concealed.begin(), draft.concealed.end(), m_rng);
    return draft.melds + Tiles(draft.concealed);
}

// Expects the concealed tiles already in their final order, because the last one is read as the
// winning tile.
std::string CSituationGenerator::Options(const SHandDraft& draft)
{
    const int win = draft.concealed.back();
    const int concealedWin = static_cast<int>(std::count(draft.concealed.begin(), draft.concealed.end(), win));
    std::string options;
    const bool selfDrawn = Chance(40);
    // Robbing a kong needs a claimed tile of which the hand, melds included, holds no other copy.
    const bool robbing = !selfDrawn && m_used[win] == 1 && Chance(30);
    if (selfDrawn)
        options += " --self-drawn";
    if (robbing)
        options += " --robbing";
    // Not combined with robbing; the kong replacement below likewise needs a self-drawn win and a
    // kong among the melds.
    if (!robbing && Chance(6))
        options += " --wall-empty";
    if (selfDrawn && draft.hasKong && Chance(40))
        options += " --kong-replacement";
    if (concealedWin == 1 && Chance(8))
        options += " --last-copy";
    if (Chance(50))
        options += std::string(" --seat-wind ") + WINDS[Uniform(0, 3)];
    if (Chance(50))
        options += std::string(" --round-wind ") + WINDS[Uniform(0, 3)];
    if (Chance(30))
        options += " --flowers " + std::to_string(Uniform(1, 8));
    // Gives a minimum of 0, 4 or 8.
    if (Chance(40))
        options += " --min " + std::to_string(4 * Uniform(0, 2));
    if (Chance(10))
        options += Chance(50) ? " --lang zh-Hant" : " --lang zh-Hans";
    return options;
}

std::string CSituationGenerator::NextLine()
{
    // Tile codes index this directly; the highest drafted here is 36.
    m_used.assign(40, 0);
    m_focusSuit = Chance(35) ? Uniform(0, 2) : -1;
    const int kind = Uniform(0, 99);
    SHandDraft draft;
    if (kind < STANDARD_SHARE) {
        draft = DraftStandard();
    } else if (kind < STANDARD_SHARE + SPECIAL_SHARE) {
        // Seven pairs has two of the six outcomes, so it comes up twice as often as each other
        // shape.
        switch (Uniform(0, 5)) {
        case 0: draft = DraftSevenPairs(); break;
        case 1: draft = DraftThirteenOrphans(); break;
        case 2: draft = DraftKnittedHonours(); break;
        case 3: draft = DraftKnittedStraight(); break;
        case 4: draft = DraftNineGates(); break;
        default: draft = DraftSevenPairs(); break;
        }
        // Some special drafts never call Take, yet Options reads m_used. These shapes have no
        // melds, so the concealed tiles are the whole hand.
        std::fill(m_used.begin(), m_used.end(), 0);
        for (int t : draft.concealed)
            ++m_used[t];
    } else {
        draft = DraftSpoiled();
    }
    // Shuffled here rather than through Notation, since Options and the printed hand must agree on
    // the last tile.
    std::shuffle(draft.concealed.begin(), draft.concealed.end(), m_rng);
    const std::string options = Options(draft);
    return draft.melds + Tiles(draft.concealed) + options;
}

std::string CSituationGenerator::StandardHand()
{
    m_used.assign(40, 0);
    // Clears a focus suit that an earlier NextLine or SpoiledHand may have left.
    m_focusSuit = -1;
    return Notation(DraftStandard());
}

std::string CSituationGenerator::SevenPairs()
{
    m_used.assign(40, 0);
    m_focusSuit = -1;
    return Notation(DraftSevenPairs());
}

std::string CSituationGenerator::SpoiledHand()
{
    m_used.assign(40, 0);
    m_focusSuit = Chance(35) ? Uniform(0, 2) : -1;
    return Notation(DraftSpoiled());
}
