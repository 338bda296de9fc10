#include "Npc.h"

CNpc::CNpc(int id, CMjManager* manager) : CPlayer(id, manager)
{
    m_nType = 1;
}
