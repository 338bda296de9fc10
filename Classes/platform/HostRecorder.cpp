/*
 * Registers one handler per host method in the constructor. Each handler appends the name,
 * signature and arguments to a single call list, then answers from a public field or with an empty
 * HostValue.
 */
#include "HostRecorder.h"

#include "AdmobHelper.h"

CHostRecorder::CHostRecorder()
{
    Record("signInLeadBoard", "()V");
    Record("submitScore", "(Ljava/lang/String;I)V");
    Record("showLeaderboard", "(Ljava/lang/String;)V");
    Record("shareWithFriendsByMail", "(I)V");
    Record("contactMeWithMail", "(I)V");
    Record("showAd", "(Ljava/lang/String;)V");
    Record("hideAd", "()V");
    Record("getInsetLeft", "()I", &CHostRecorder::InsetLeft);
    Record("getAdViewWidth", "()F", &CHostRecorder::AdWidth);
    Record("getAdViewHeight", "()F", &CHostRecorder::AdHeight);
}

void CHostRecorder::Record(const char* name, const char* signature, HostValue (CHostRecorder::*result)() const)
{
    const std::string n = name, s = signature;
    // The handler captures this, so the recorder must stay at its address while it is registered.
    // The getter runs at call time, so a field set after construction still takes effect.
    Register(HOST_ACTIVITY_CLASS, n, s, [this, n, s, result](const HostArgs& args) {
        m_vCalls.push_back({n, s, args});
        return result ? (this->*result)() : HostValue();
    });
}

std::vector<CHostRecorder::SCall> CHostRecorder::CallsOf(const std::string& name) const
{
    std::vector<SCall> calls;
    for (const SCall& call : m_vCalls)
        if (call.sName == name)
            calls.push_back(call);
    return calls;
}

// Calls recorded before the removal stay in the list.
void CHostRecorder::Remove(const std::string& name, const std::string& signature)
{
    Unregister(HOST_ACTIVITY_CLASS, name, signature);
}
