#pragma once
// The host application as the game sees it: static methods of named classes,
// found by method name and signature and called with string, int and float
// arguments. On a phone the host is the Java activity; on the desktop and in
// tests it is one of the hosts below. The game reaches it only through
// AdmobHelper.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

// An argument or a result; monostate for a void method.
using HostValue = std::variant<std::monostate, int, float, std::string>;
using HostArgs = std::vector<HostValue>;
using HostMethod = std::function<HostValue(const HostArgs&)>;

// A table of static methods by class, name and signature.
class CHost {
public:
    CHost() = default;
    virtual ~CHost() = default;
    // Methods hold their host; a copy would call into the original.
    CHost(const CHost&) = delete;
    CHost& operator=(const CHost&) = delete;

    void Register(const std::string& className, const std::string& name, const std::string& signature,
                  HostMethod method);
    void Unregister(const std::string& className, const std::string& name, const std::string& signature);
    // The method, or null when the class has none with that name and signature.
    const HostMethod* Find(const std::string& className, const std::string& name,
                           const std::string& signature) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, HostMethod> m_mapMethods;
};

// The host the bridge calls. Until one is installed it is a desktop host on
// the writable directory.
CHost& CurrentHost();
// Installs a host that the caller keeps alive; null restores the default.
void SetHost(CHost* host);
