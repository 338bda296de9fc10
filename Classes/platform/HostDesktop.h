#pragma once
// The host on the desktop: no banner (size 0, insets 0), leaderboards kept as
// a local best-scores file, mail requests handed to the desktop's mail
// program as mailto: links.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameData.h"  // LOCAL_LEADERBOARD_FILE, the local leaderboards' file
#include "Host.h"

// Percent-encodes every byte but the unreserved ones (letters, digits,
// - . _ ~) and those in `keep`.
std::string PercentEncode(const std::string& text, const char* keep = "");
// "mailto:<to>?subject=<subject>&body=<body>", subject and body encoded.
std::string MailtoUri(const std::string& to, const std::string& subject, const std::string& body);

// Starts a program from an argument vector; true when it started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

class CHostDesktop : public CHost {
public:
    // An empty directory means the game's writable directory, read at each
    // use so that a data directory set later is honoured. The launcher opens
    // the mail links (by default "xdg-open <link>", detached, no shell; not
    // at all in a headless run, which must not start desktop programs).
    explicit CHostDesktop(std::string dataDir = "", ProgramLauncher launcher = {});

    // The best score per leaderboard id, as stored in the file.
    std::map<std::string, int> LoadBestScores() const;

    struct SMailRequest {
        std::string sKind;  // "share" or "contact"
        int nLanguage;
        std::string sUri;   // the mailto: link opened
        bool bOpened;       // the mail program could be started
    };
    const std::vector<SMailRequest>& MailRequests() const { return m_vMailRequests; }
    bool IsSignedIn() const { return m_bSignedIn; }
    bool IsAdShown() const { return m_bAdShown; }

private:
    std::string FilePath() const;
    void SubmitScore(const std::string& leaderboardId, int score);
    void OpenMail(const std::string& kind, int language);

    std::string m_sDataDir;
    ProgramLauncher m_launcher;
    std::vector<SMailRequest> m_vMailRequests;
    bool m_bSignedIn = false;
    bool m_bAdShown = false;
};
