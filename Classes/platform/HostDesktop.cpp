#include "HostDesktop.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AdmobHelper.h"
#include "FileRecord.h"

namespace {
int IntArg(const HostArgs& args, size_t i)
{
    return i < args.size() && std::holds_alternative<int>(args[i]) ? std::get<int>(args[i]) : 0;
}

std::string StringArg(const HostArgs& args, size_t i)
{
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i]) : "";
}

// A leaderboard id is one word in the file.
bool IsStorableId(const std::string& id)
{
    return !id.empty() && id.find_first_of(" \t\r\n") == std::string::npos;
}
}

CHostDesktop::CHostDesktop(std::string dataDir) : m_sDataDir(std::move(dataDir))
{
    const std::string cls = HOST_ACTIVITY_CLASS;
    auto none = [](const HostArgs&) { return HostValue(); };
    Register(cls, "signInLeadBoard", "()V", [this](const HostArgs&) {
        m_bSignedIn = true;
        return HostValue();
    });
    Register(cls, "submitScore", "(Ljava/lang/String;I)V", [this](const HostArgs& a) {
        SubmitScore(StringArg(a, 0), IntArg(a, 1));
        return HostValue();
    });
    Register(cls, "showLeaderboard", "(Ljava/lang/String;)V", none);
    Register(cls, "shareWithFriendsByMail", "(I)V", [this](const HostArgs& a) {
        m_vMailRequests.push_back({"share", IntArg(a, 0)});
        return HostValue();
    });
    Register(cls, "contactMeWithMail", "(I)V", [this](const HostArgs& a) {
        m_vMailRequests.push_back({"contact", IntArg(a, 0)});
        return HostValue();
    });
    Register(cls, "showAd", "(Ljava/lang/String;)V", [this](const HostArgs&) {
        m_bAdShown = true;
        return HostValue();
    });
    Register(cls, "hideAd", "()V", [this](const HostArgs&) {
        m_bAdShown = false;
        return HostValue();
    });
    Register(cls, "getInsetLeft", "()I", [](const HostArgs&) { return HostValue(0); });
    Register(cls, "getAdViewWidth", "()F", [](const HostArgs&) { return HostValue(0.0f); });
    Register(cls, "getAdViewHeight", "()F", [](const HostArgs&) { return HostValue(0.0f); });
}

std::string CHostDesktop::FilePath() const
{
    std::string dir = m_sDataDir.empty() ? GetWritablePath() : m_sDataDir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + LOCAL_LEADERBOARD_FILE;
}

std::map<std::string, int> CHostDesktop::LoadBestScores() const
{
    std::map<std::string, int> best;
    std::ifstream in(FilePath());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id;
        long long score = 0;
        if (fields >> id >> score && IsStorableId(id) && score >= INT32_MIN && score <= INT32_MAX)
            best[id] = static_cast<int>(score);
    }
    return best;
}

void CHostDesktop::SubmitScore(const std::string& leaderboardId, int score)
{
    if (!IsStorableId(leaderboardId))
        return;
    std::map<std::string, int> best = LoadBestScores();
    auto it = best.find(leaderboardId);
    if (it != best.end() && it->second >= score)
        return;
    best[leaderboardId] = score;

    // Write beside the file and rename over it, so that a cut-short write
    // never loses the scores already kept.
    const std::string path = FilePath();
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out)
            return;
        for (const auto& [id, value] : best)
            out << id << ' ' << value << '\n';
        if (!out.flush())
            return;
    }
    std::rename(temp.c_str(), path.c_str());
}
