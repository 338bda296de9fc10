/*
 * Stores host methods under their class, name and signature, and picks the host that calls go to.
 */
#include "Host.h"

#include <memory>

#include "HostDesktop.h"

void CHost::Register(const std::string& className, const std::string& name, const std::string& signature,
                     HostMethod method)
{
    m_mapMethods[Key(className, name, signature)] = std::move(method);
}

void CHost::Unregister(const std::string& className, const std::string& name, const std::string& signature)
{
    m_mapMethods.erase(Key(className, name, signature));
}

const HostMethod* CHost::Find(const std::string& className, const std::string& name,
                              const std::string& signature) const
{
    auto it = m_mapMethods.find(Key(className, name, signature));
    // The pointer leads into the map, so it lasts only until that entry is unregistered.
    return it == m_mapMethods.end() ? nullptr : &it->second;
}

namespace {
CHost*& InstalledHost()
{
    static CHost* host = nullptr;
    return host;
}
}

CHost& CurrentHost()
{
    if (CHost* host = InstalledHost())
        return *host;
    // Built on the first call with none installed, then kept, so SetHost(nullptr) later returns to
    // the same object and its state.
    static std::unique_ptr<CHostDesktop> desktop = std::make_unique<CHostDesktop>();
    return *desktop;
}

void SetHost(CHost* host)
{
    InstalledHost() = host;
}
