// Prints a checksum of everything the hand-model machinery produces over
// seeded deals and random hands, so that two builds (before and after a
// rewrite for speed) can be compared for identical results.
//
//   mahjong_ai_checksum [deals] [hands] [-v]
//
// Deals are played with draws, discards, chows, pungs, exposed, concealed and
// added kongs; after every event all four seats' AI tables are hashed, and
// after every draw the win test of the drawing seat. Random hands (some
// concentrated in one suit) hash GetExcellentGroups, GetAllStraightComb,
// IsCompleteHand and the full table of a human seat with random melds.
// With -v one line per event is printed, to find the first difference.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "EnumModel.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Player.h"

namespace {

// A running hash in which order matters: the same values added in another order give another
// result. Lengths and floats carry a tag in the bits from 40 up, so that they do not pass for
// plain 32-bit values.
class Hasher {
public:
    void Word(uint64_t v)
    {
        // Takes the eight bytes from the lowest up, each one xored in before the multiplication,
        // so the result does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) {
            m_h ^= (v >> (8 * i)) & 0xff;
            m_h *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern, not a rounded value: a difference in the last bit counts, and so
    // does 0.0 against -0.0.
    void Real(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Word(static_cast<uint64_t>(bits) | (1ull << 40));
    }
    void Add(const std::vector<int>& v)
    {
        // The length goes first, so that {1, 2}, {3} and {1}, {2, 3} hash differently although
        // their numbers are the same.
        Word(static_cast<uint64_t>(v.size()) | (2ull << 40));
        // Going through uint32_t keeps a negative number within 32 bits, clear of the tags.
        for (int x : v)
            Word(static_cast<uint64_t>(static_cast<uint32_t>(x)));
    }
    void Add(const std::vector<std::vector<int>>& groups)
    {
        Word(static_cast<uint64_t>(groups.size()) | (3ull << 40));
        for (const auto& g : groups)
            Add(g);
    }
    // The order of the fields is part of the checksum; changing it here makes results incomparable
    // with those of earlier builds.
    void Add(const SModelMatchResult& r)
    {
        Word(static_cast<uint64_t>(r.model_id));
        Real(r.complete_radio);
        Word(static_cast<uint64_t>(r.absent_num));
        Real(r.left_radio);
        Add(r.vCompleteGroup);
        Add(r.vMatched);
        Add(r.vAbsent);
        Word(static_cast<uint64_t>(r.choice_index));
        Add(r.vSpare);
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 1469598103934665603ull;
};

struct Totals {
    uint64_t combined = 0;
    long events = 0;
    bool verbose = false;
    void Record(const char* what, int deal, uint64_t h)
    {
        // The multiplication makes the order of events count, so both builds must record the same
        // events in the same sequence.
        combined = combined * 1000003ull ^ h;
        ++events;
        // Prints the event's own hash, not the combined one, which would differ on every line
        // after the first difference.
        if (verbose)
            std::printf("%s %d %ld %016llx\n", what, deal, events, static_cast<unsigned long long>(h));
    }
};

// One deal played from a seed. All choices made here come from m_rng, so one more or one fewer
// random number anywhere changes everything that follows in the deal.
class Deal {
public:
    Deal(int seed, Totals& totals) : m_rng(seed), m_seed(seed), m_totals(totals)
    {
        m_manager.BuildModels();
        // The manager gets plain pointers; m_owned keeps the seats alive.
        CPlayer* seats[PLAYER_NUM];
        for (int i = 0; i < PLAYER_NUM; ++i) {
            m_owned.push_back(std::make_unique<CPlayer>(i, &m_manager));
            seats[i] = m_owned.back().get();
        }
        m_manager.SetPlayers(seats);
    }

    void Play()
    {
        m_manager.ClearData();
        m_manager.Shuffle();
        auto& wall = m_manager.m_vSupplyPai;
        wall.erase(std::remove_if(wall.begin(), wall.end(), IsFlowerPai), wall.end());
        // Sorting wipes out the order left by Shuffle, so the wall depends on the seed alone.
        // std::shuffle may differ between standard libraries, so compare builds that use the same
        // one.
        std::sort(wall.begin(), wall.end());
        std::shuffle(wall.begin(), wall.end(), m_rng);
        // Even seeds give seat 0 type 0 and the others type 1; odd seeds give all seats type 1.
        const bool withHuman = m_seed % 2 == 0;
        for (int i = 0; i < PLAYER_NUM; ++i) {
            CPlayer* seat = Seat(i);
            seat->ClearData();
            seat->m_nType = (withHuman && i == 0) ? 0 : 1;
            seat->m_nStyle = static_cast<int>(m_rng() % 2);
        }
        for (int i = 0; i < PLAYER_NUM; ++i)
            for (int k = 0; k < 13; ++k)
                Seat(i)->DealMjPai(m_manager.GetOnePai());
        // The tables are built only after all hands have been dealt.
        for (int i = 0; i < PLAYER_NUM; ++i) {
            Seat(i)->SortHandPai();
            Seat(i)->InitAiTable();
        }
        RecordTables("init");

        int current = static_cast<int>(m_rng() % PLAYER_NUM);
        // A winning hand does not end the deal, since Draw merely hashes the win test. Play goes
        // on until no more than 14 tiles are left, the same limit that SelfKongs and Claim check
        // before a kong, which needs a replacement tile.
        while (m_manager.GetSupplyPaiNum() > 14) {
            Draw(current, false);
            SelfKongs(current);
            current = DiscardAndClaims(current);
        }
    }

private:
    CPlayer* Seat(int i) { return m_owned[i].get(); }
    bool Chance(int percent) { return static_cast<int>(m_rng() % 100) < percent; }

    // Hashes the tables of all seats, not just the acting one, so that an event's effect on the
    // others is compared too.
    void RecordTables(const char* what)
    {
        Hasher h;
        for (int i = 0; i < PLAYER_NUM; ++i) {
            const CPlayer* seat = Seat(i);
            h.Word(static_cast<uint64_t>(seat->m_vAiTable.size()) | (4ull << 40));
            for (const SModelMatchResult& r : seat->m_vAiTable)
                h.Add(r);
        }
        m_totals.Record(what, m_seed, h.Value());
    }

    void Draw(int seatId, bool supplement)
    {
        CPlayer* seat = Seat(seatId);
        const int tile = supplement ? m_manager.GetOnePaiReverse() : m_manager.GetOnePai();
        seat->HandInOneMjPai(tile, supplement);
        RecordTables(supplement ? "supplement" : "draw");
        Hasher win;
        win.Add(seat->JudgeZimo());
        m_totals.Record("win-test", m_seed, win.Value());
    }

    // Concealed and added kongs, each followed by its replacement draw.
    void SelfKongs(int seatId)
    {
        CPlayer* seat = Seat(seatId);
        // Up to two kongs in one turn; the options are asked for again because the replacement
        // tile may have made a new one.
        for (int round = 0; round < 2 && m_manager.GetSupplyPaiNum() > 14; ++round) {
            const std::vector<int> kongs = seat->KeGang(nullptr);
            if (kongs.empty() || !Chance(60))
                return;
            seat->DeadOneGroup({kongs[0], kongs[0], kongs[0], kongs[0]}, nullptr);
            RecordTables("self-kong");
            Draw(seatId, true);
        }
    }

    int ChooseDiscard(CPlayer* seat)
    {
        // Three times in four the first tile of the first group in the best grouping goes out,
        // otherwise a random tile of the hand.
        if (Chance(75))
            return seat->m_pJudgeEnum->GetExcellentGroups(seat->Id(), seat->m_vHandPai).front().front();
        return seat->m_vHandPai[m_rng() % seat->m_vHandPai.size()];
    }

    // Discards from the seat and lets the others claim; returns the next
    // seat to draw.
    int DiscardAndClaims(int seatId)
    {
        // A seat that claims becomes the next to discard, without a normal draw, which keeps the
        // chain going.
        for (int chain = 0; chain < 8; ++chain) {
            CPlayer* seat = Seat(seatId);
            const int discard = ChooseDiscard(seat);
            seat->HandOutOneMjPai(discard);
            RecordTables("discard");
            const int claimer = Claim(seatId, discard);
            if (claimer < 0)
                break;
            seatId = claimer;
        }
        // A discard that nobody claimed is still pending here; it is moved on before the next
        // draw, and the tables are hashed again.
        if (m_manager.HasDropPai()) {
            m_manager.DropPaiJoinSeabed();
            RecordTables("seabed");
        }
        // Counts from the last seat to act: if seat 1 discards and seat 3 takes a pung and
        // discards unclaimed, seat 0 draws next.
        return (seatId + 1) % PLAYER_NUM;
    }

    // The first seat after the discarder that wants the discard melds it;
    // -1 when nobody does. A kong claimer draws its replacement.
    int Claim(int discarder, int discard)
    {
        // Each seat is asked for a kong, then a pung, then a chow before the next seat gets its
        // turn. Chows are open to the seat right after the discarder alone.
        for (int step = 1; step < PLAYER_NUM; ++step) {
            const int id = (discarder + step) % PLAYER_NUM;
            CPlayer* seat = Seat(id);
            // The claimed tile is passed by address; SelfKongs passes null instead, as its kongs
            // need no discard.
            int claimed = discard;
            // Chance comes last so that a random number is used up only when a kong is possible.
            // Reordering these conditions would change the rest of the deal.
            if (!seat->KeGang(&claimed).empty() && m_manager.GetSupplyPaiNum() > 14 && Chance(50)) {
                seat->DeadOneGroup({discard, discard, discard, discard}, &claimed);
                RecordTables("kong");
                Draw(id, true);
                return id;
            }
            if (!seat->KePeng(discard).empty() && Chance(50)) {
                seat->DeadOneGroup({discard, discard, discard}, &claimed);
                RecordTables("pung");
                return id;
            }
            const auto chows = seat->KeChi(discard);
            if (step == 1 && !chows.empty() && Chance(50)) {
                seat->DeadOneGroup(chows[m_rng() % chows.size()], &claimed);
                RecordTables("chow");
                return id;
            }
        }
        return -1;
    }

    std::mt19937 m_rng;
    int m_seed;
    Totals& m_totals;
    // Declared before the seats, which hold its address, so that it is destroyed after them.
    CMjManager m_manager;
    std::vector<std::unique_ptr<CPlayer>> m_owned;
};

// A random hand of `size` tiles, at most four of a kind; with a focus suit
// most tiles come from that suit and the honours.
std::vector<int> RandomTiles(std::mt19937& rng, int size, std::vector<int>& copiesUsed)
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    const int focus = static_cast<int>(rng() % 5) - 1;  // -1 none, 0-2 a suit, 3 honours
    std::vector<int> tiles;
    while (static_cast<int>(tiles.size()) < size) {
        int tile = kinds[rng() % kinds.size()];
        // With a focus, a tile from outside it is turned down four times in five and another is
        // drawn.
        if (focus >= 0 && rng() % 5 != 0 && PaiSuit(tile) != focus)
            continue;
        // The counts already include the melds, so hand and melds together stay within the limit.
        if (copiesUsed[tile] >= MJPAI_COPY_NUM)
            continue;
        ++copiesUsed[tile];
        tiles.push_back(tile);
    }
    return tiles;
}

// Hashes the groupings and the full table of random hands from a fixed seed. Manager, judge and
// seat are shared by all hands while the unseen counts change, so a result wrongly carried over
// from an earlier hand would show in the checksum.
void RandomHands(int count, Totals& totals)
{
    CMjManager manager;
    manager.BuildModels();
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &manager);
    CPlayer seat(1, &manager);
    seat.m_nType = 0;
    std::mt19937 rng(12345);
    for (int n = 0; n < count; ++n) {
        // Indexed by tile code, hence longer than the highest code, 36.
        std::vector<int> copiesUsed(40, 0);
        const int melds = static_cast<int>(rng() % 3);
        seat.ClearData();
        for (int m = 0; m < melds; ++m) {
            const int item = static_cast<int>(rng() % ENUM_MODEL_ITEM_NUM);
            const auto& t = ENUM_MODEL_ITEM_TABLE[item];
            // Allows at most one used copy of each tile, as the item may be three of the same: 1 +
            // 3 just reaches four. A refused meld is not replaced, so the hand may get fewer melds
            // than drawn.
            if (copiesUsed[t[0]] > 1 || copiesUsed[t[1]] > 1 || copiesUsed[t[2]] > 1)
                continue;
            CMjDeadGroup group;
            group.m_vPai = {t[0], t[1], t[2]};
            for (int tile : group.m_vPai)
                ++copiesUsed[tile];
            seat.m_vDeadGroup.push_back(group);
        }
        // A meld stands for three tiles: with two melds the hand has 14 - 6 = 8 tiles, or 7 when
        // the last term is 1.
        const int size = 14 - 3 * static_cast<int>(seat.m_vDeadGroup.size()) - static_cast<int>(rng() % 2);
        std::vector<int> tiles = RandomTiles(rng, size, copiesUsed);
        // About half of the hands stay unsorted, so that the order of the input is exercised as
        // well.
        if (rng() % 2)
            std::sort(tiles.begin(), tiles.end());
        // Takes up to two more copies away at random, as if seen elsewhere. With three copies
        // used, 4 - 3 - 2 would be -1, so the count is held at 0.
        for (int s = 0; s < PLAYER_NUM; ++s)
            for (int kind : AllPlayPaiKinds())
                manager.m_mapNotExposed[s][kind] =
                    std::max(0, MJPAI_COPY_NUM - copiesUsed[kind] - static_cast<int>(rng() % 3));

        Hasher h;
        // The first 1 to tiles.size() tiles, so the part is never empty and may be the whole hand.
        std::vector<int> part(tiles.begin(), tiles.begin() + 1 + rng() % tiles.size());
        const MjGroups groups = judge.GetExcellentGroups(1, part);
        h.Add(groups);
        h.Word(static_cast<uint64_t>(CMjModelEnum::IsCompleteHand(groups)));
        std::vector<MjGroups> combs;
        judge.GetAllStraightComb(part, combs);
        manager.m_pModelEnum->GetAllStraightComb(tiles, combs);
        h.Word(static_cast<uint64_t>(combs.size()));
        for (const MjGroups& comb : combs)
            h.Add(comb);
        totals.Record("groups", n, h.Value());

        seat.m_vHandPai = tiles;
        Hasher table;
        for (const SModelMatchResult& r : seat.GetAllModelMatchResult(seat.GetAiMelds(), tiles))
            table.Add(r);
        totals.Record("table", n, table.Value());
    }
}

}  // namespace

// The first number sets the deals and the second the hands; -v may stand anywhere, and further
// numbers are ignored. Thus "50 -v 10" plays 50 deals and 10 hands with a line per event. A word
// that is not a number reads as 0 and skips that part.
int main(int argc, char** argv)
{
    Totals totals;
    int numbers[2] = {200, 3000};
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            totals.verbose = true;
        else if (given < 2)
            numbers[given++] = std::atoi(argv[i]);
    }
    for (int d = 0; d < numbers[0]; ++d) {
        // The deal's number is its seed and each deal gets fresh objects, so a shorter run repeats
        // the first deals of a longer one exactly.
        Deal deal(d, totals);
        deal.Play();
    }
    RandomHands(numbers[1], totals);
    std::printf("events %ld checksum %016llx\n", totals.events, static_cast<unsigned long long>(totals.combined));
    return 0;
}
