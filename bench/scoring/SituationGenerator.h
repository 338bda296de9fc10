#pragma once
// Reproducible scoring situations in the calculator's notation: winning
// standard hands (melds, kongs, claimed-from digits), the special shapes,
// and hands that are not complete, each with a situation that the
// calculator accepts. The same seed always gives the same lines.
#include <random>
#include <string>
#include <vector>

class CSituationGenerator {
public:
    explicit CSituationGenerator(unsigned seed) : m_rng(seed) {}

    // One input line for `mahjong-fan`: the hand, then its options.
    std::string NextLine();

    // Winning hands alone (the last tile is the winning tile).
    std::string StandardHand();
    std::string SevenPairs();
    // A hand that is most likely not complete: random concealed tiles, or
    // a winning hand with one tile changed.
    std::string SpoiledHand();

private:
    struct SHandDraft {
        std::string melds;            // notation of the melds
        std::vector<int> concealed;   // the last one is the winning tile
        bool hasKong = false;
    };

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    bool Take(const std::vector<int>& tiles);
    int RandomKind();

    SHandDraft DraftStandard();
    SHandDraft DraftSevenPairs();
    SHandDraft DraftThirteenOrphans();
    SHandDraft DraftKnittedHonours();
    SHandDraft DraftKnittedStraight();
    SHandDraft DraftNineGates();
    SHandDraft DraftRandomTiles();
    void SpoilOneTile(SHandDraft& draft);
    SHandDraft DraftSpoiled();
    std::string Options(const SHandDraft& draft);
    std::string Notation(SHandDraft draft);

    std::mt19937 m_rng;
    std::vector<int> m_used;  // copies of every tile code in the hand being drafted
    int m_focusSuit = -1;     // -1 none, 0-2 a suit (with honours)
};
