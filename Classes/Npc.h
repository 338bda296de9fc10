#pragma once
// A computer seat: a CPlayer of type 1 that decides its own claims.
#include <vector>

#include "Player.h"

class CNpc : public CPlayer {
public:
    CNpc(int id, CMjManager* manager);

    // The option of m_vCpgOptions to take (its tiles), or empty to pass.
    std::vector<int> DecisionMakeGroupDead();
    // The same decision for any seat; the human's autopilot claims with it.
    static std::vector<int> DecisionMakeGroupDead(CPlayer& seat);
};
