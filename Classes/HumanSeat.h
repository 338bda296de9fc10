#pragma once
// The points where the table asks the human: the claim panel, the option
// chooser, the discard and the "continue" after a hand. The drawn panels and
// the autopilot are two implementations of IHumanSeat; both answer through
// IHumanAnswers, which the table scene implements with the very calls a
// panel button or a tap on a raised tile reaches.
#include <vector>

class CPlayer;

// The operation a meld chosen by the claim policy stands for: first two
// tiles different, a chow; equal with three tiles, a pung; with four, a kong.
int OperationOfMeld(const std::vector<int>& tiles);

class IHumanAnswers {
public:
    virtual ~IHumanAnswers() = default;
    // Claim panel button: the index in the offered operations (pass last).
    virtual void TouchEnded_Frame_Player_ChiPengGang(int index) = 0;
    // Option chooser: the index among the chow or the kong options.
    virtual void TouchEnded_Frame_Player_MutiChiSel(int index) = 0;
    virtual void TouchEnded_Frame_Player_MutiGangSel(int index) = 0;
    // A tap on the raised tile: raises the tile at handIndex and discards it.
    virtual void DiscardHandPai(int handIndex) = 0;
    // "Continue" after a hand: the next hand, or a new match after the 16th.
    virtual void OneGameOver() = 0;
    // The human's seat, for a policy that looks at the hand.
    virtual CPlayer& HumanPlayer() = 0;
};

class IHumanSeat {
public:
    virtual ~IHumanSeat() = default;
    // The operations offered to seat 0, PLAYER_CPGH_OP_GIVEUP last.
    virtual void AskCpgh(const std::vector<int>& ops) = 0;
    // Several chows (isKong false) or kongs to choose from.
    virtual void AskOption(bool isKong, const std::vector<std::vector<int>>& options) = 0;
    // Seat 0 must discard; raisedIndex is the tile raised for it.
    virtual void AskDiscard(int raisedIndex) = 0;
    // The hand is over (won or drawn) and its result has been shown.
    virtual void AskContinue(bool won) = 0;
    // Once per frame step of the table, before the state's own step.
    virtual void OnTableFrame() {}
};

// Plays seat 0 without a screen: discards what the suggestion says, takes
// every win and claims as the computer seats would. It answers on the frame
// after the question, as a panel answers some time after it was opened.
class CHumanAutopilot : public IHumanSeat {
public:
    explicit CHumanAutopilot(IHumanAnswers& table) : m_table(table) {}

    void AskCpgh(const std::vector<int>& ops) override;
    void AskOption(bool isKong, const std::vector<std::vector<int>>& options) override;
    void AskDiscard(int raisedIndex) override;
    void AskContinue(bool won) override;
    void OnTableFrame() override;

    // The policy itself, for callers that answer on their own schedule.
    int ChooseCpghIndex(const std::vector<int>& ops);
    int ChooseOptionIndex(const std::vector<std::vector<int>>& options) const;
    int ChooseDiscardIndex() const;

private:
    enum class EQuestion { None, Cpgh, Option, Discard, Continue };
    void Answer();

    IHumanAnswers& m_table;
    EQuestion m_question = EQuestion::None;
    std::vector<int> m_vOps;
    bool m_bOptionIsKong = false;
    std::vector<std::vector<int>> m_vOptions;
    std::vector<int> m_vDecidedMeld;  // the meld chosen at the claim, for the chooser after it
};
