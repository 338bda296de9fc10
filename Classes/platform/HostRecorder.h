#pragma once
// A host for tests: it has every method the bridge calls, records each call
// with its arguments, answers getters with values the test sets, and can lose
// methods to show what the game does when the host lacks them.
#include <string>
#include <vector>

#include "Host.h"

class CHostRecorder : public CHost {
public:
    CHostRecorder();

    struct SCall {
        std::string sName;
        std::string sSignature;
        HostArgs vArgs;
    };
    const std::vector<SCall>& Calls() const { return m_vCalls; }
    std::vector<SCall> CallsOf(const std::string& name) const;
    void ClearCalls() { m_vCalls.clear(); }
    // Removes a method of the host activity class.
    void Remove(const std::string& name, const std::string& signature);

    int m_nInsetLeft = 0;
    float m_fAdWidth = 0;
    float m_fAdHeight = 0;

private:
    void Record(const char* name, const char* signature, HostValue (CHostRecorder::*result)() const = nullptr);
    HostValue InsetLeft() const { return HostValue(m_nInsetLeft); }
    HostValue AdWidth() const { return HostValue(m_fAdWidth); }
    HostValue AdHeight() const { return HostValue(m_fAdHeight); }

    std::vector<SCall> m_vCalls;
};
