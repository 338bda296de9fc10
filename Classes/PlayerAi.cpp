#include "Player.h"

// Placeholders until the hand-model table is built: the seat code calls these
// at the moments the table must follow.
void CPlayer::RefreshHandPaiEnum() {}
void CPlayer::RefreshAiTable_WhenHandInOrDeadGroup() {}
void CPlayer::ChangeAiTable_MineTileExposed_or_NotExposedButFixed(std::vector<int>) {}
void CPlayer::ChangeAiTable_NotMineTileExposed_or_HandinOneTile(std::vector<int>) {}
