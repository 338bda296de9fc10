#include "Core.h"

CMjModelFixed::CMjModelFixed(int id, CMjManager* manager) : m_nId(id), m_pMjManager(manager) {}
