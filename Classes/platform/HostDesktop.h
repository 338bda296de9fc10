#pragma once
// The host on the desktop: no banner (size 0, insets 0), leaderboards kept as
// a local best-scores file, mail requests recorded instead of sent.
#include <map>
#include <string>
#include <vector>

#include "Host.h"

// The local leaderboards, one line "<leaderboard id> <best score>" each.
const char* const LOCAL_LEADERBOARD_FILE = "leaderboards.save";

class CHostDesktop : public CHost {
public:
    // An empty directory means the game's writable directory, read at each
    // use so that a data directory set later is honoured.
    explicit CHostDesktop(std::string dataDir = "");

    // The best score per leaderboard id, as stored in the file.
    std::map<std::string, int> LoadBestScores() const;

    struct SMailRequest {
        std::string sKind;  // "share" or "contact"
        int nLanguage;
    };
    const std::vector<SMailRequest>& MailRequests() const { return m_vMailRequests; }
    bool IsSignedIn() const { return m_bSignedIn; }
    bool IsAdShown() const { return m_bAdShown; }

private:
    std::string FilePath() const;
    void SubmitScore(const std::string& leaderboardId, int score);

    std::string m_sDataDir;
    std::vector<SMailRequest> m_vMailRequests;
    bool m_bSignedIn = false;
    bool m_bAdShown = false;
};
