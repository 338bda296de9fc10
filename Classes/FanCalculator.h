#pragma once
// Scores hands given in the notation outside a game: sets up a seat and the
// table state the situation describes, then runs the game's own scoring
// (JudgeHuFan). One calculator serves any number of hands.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HandNotation.h"
#include "HandScore.h"
#include "MjManager.h"
#include "Player.h"

// How the hand was won and where.
struct SFanSituation {
    bool selfDrawn = false;
    bool wallEmpty = false;        // the wall has no tile left
    bool kongReplacement = false;  // the self-drawn tile replaced a kong
    bool robbing = false;          // the tile is another seat's added-kong tile
    bool lastCopy = false;         // the other three copies are in sight
    int prevailingWind = 0;        // 0 East .. 3 North
    int seatWind = 0;              // the game wind of the seat
    int flowers = 0;               // 0-8
};

class CFanCalculator {
public:
    CFanCalculator();
    ~CFanCalculator();
    CFanCalculator(const CFanCalculator&) = delete;
    CFanCalculator& operator=(const CFanCalculator&) = delete;

    // Scores a 14-tile hand whose last concealed tile is the winning tile.
    // False with a message when the situation contradicts itself or the hand.
    bool Score(const SNotationHand& hand, const SFanSituation& situation, SHuFanResult& result, std::string& error);

    // Scores a 13-tile hand completed by one more tile.
    bool ScoreWith(const SNotationHand& hand, int winningTile, const SFanSituation& situation, SHuFanResult& result,
                   std::string& error);

    // The situation's own contradictions, independent of the hand.
    static bool CheckSituation(const SFanSituation& situation, std::string& error);
    // The hand's contradictions with the situation.
    static bool CheckHand(const SNotationHand& hand, const SFanSituation& situation, std::string& error);

    // Puts a checked 14-tile hand and its situation on the table and returns
    // the winning seat; the winning tile is then WinningTile(hand), to pass
    // as pai unless self-drawn.
    CPlayer& SetUpTable(const SNotationHand& hand, const SFanSituation& situation);
    static int WinningTile(const SNotationHand& hand) { return hand.vConcealed.back(); }
    // The manager, open to changes: the next set-up writes every seat's
    // unseen counts afresh.
    CMjManager& Manager()
    {
        m_bUnseenSlotsValid = false;
        return m_manager;
    }

private:
    typedef std::array<int*, 34> UnseenSlots;  // the count of each kind, in AllPlayPaiKinds order

    void ResetManager();
    // Rebuilds every seat's unseen counts with four copies of each kind and
    // takes the addresses of their entries.
    void RebuildUnseen();
    // Every kind's unseen count in the winner's entries: four, less its own copies.
    void SetWinnerUnseen(const std::array<int, 40>& own);
    // The winner's unseen count of a tile, through its slot when it has one.
    int& WinnerUnseenOf(int pai);

    CMjManager m_manager;
    std::unique_ptr<CPlayer> m_seats[PLAYER_NUM];
    // The entries of the winner's unseen counts: map nodes stay where they
    // are until an entry is erased or the map cleared, which only code given
    // the manager through Manager() may do; the other seats' counts are
    // trusted to stay four copies (scoring reads them and never writes).
    UnseenSlots m_winnerUnseen{};
    bool m_bUnseenSlotsValid = false;
};
