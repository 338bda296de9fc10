#pragma once
// A computer seat: a CPlayer of type 1 that decides its own claims.
#include "Player.h"

class CNpc : public CPlayer {
public:
    CNpc(int id, CMjManager* manager);
};
