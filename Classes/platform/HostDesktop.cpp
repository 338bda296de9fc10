/*
 * Stands in for the phone's activity on a desktop: the constructor registers a handler for every
 * method the bridge calls. Mail requests become mailto links handed to a launcher and are recorded
 * with its result. Scores go to a local text file holding the best value per leaderboard, which is
 * read afresh at each submission. Sign-in and advertising only set flags.
 */
#include "HostDesktop.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <eng/Engine.h>

#include "AdmobHelper.h"
#include "FileRecord.h"
#include "SpawnDetached.h"

namespace {
const int MAIL_LANGUAGE_NUM = 3;
// The mails the settings' rows start, by language (English, traditional,
// simplified Chinese).
const char* const CONTACT_SUBJECT[MAIL_LANGUAGE_NUM] = {"Official Mahjong: feedback", "國標麻將：意見回饋",
                                                        "国标麻将：意见反馈"};
const char* const CONTACT_BODY[MAIL_LANGUAGE_NUM] = {"Hello,\n\n", "你好：\n\n", "你好：\n\n"};
const char* const SHARE_SUBJECT[MAIL_LANGUAGE_NUM] = {"Chinese Official Mahjong", "國標麻將", "国标麻将"};
const char* const SHARE_BODY[MAIL_LANGUAGE_NUM] = {
    "I am playing Chinese Official Mahjong: four players, the official rules and all 81 scoring patterns. "
    "Try it too!",
    "我在玩國標麻將：四人對局，正式規則，81種番型全都有。你也來試試吧！",
    "我在玩国标麻将：四人对局，正式规则，81种番型全都有。你也来试试吧！"};
const char* const MAIL_OPENER = "xdg-open";

bool LaunchOnDesktop(const std::vector<std::string>& argv)
{
    const eng::Engine* engine = eng::Engine::current();
    // Without a running engine, or with a headless one, this gives false before any program is
    // started.
    return engine && !engine->isHeadless() && SpawnDetached(argv);
}

int IntArg(const HostArgs& args, size_t i)
{
    // A missing argument or one of another type gives 0; std::get alone would throw on the wrong
    // type.
    return i < args.size() && std::holds_alternative<int>(args[i]) ? std::get<int>(args[i]) : 0;
}

std::string StringArg(const HostArgs& args, size_t i)
{
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i]) : "";
}

// A leaderboard id is one word in the file.
bool IsStorableId(const std::string& id)
{
    // The score file is read back with >>, which splits at white space, so an id containing a
    // blank would push its score out of place.
    return !id.empty() && id.find_first_of(" \t\r\n") == std::string::npos;
}
}

// Works byte by byte, so a UTF-8 character becomes several escapes: 你 is the bytes E4 BD A0 and
// gives %E4%BD%A0. The unsigned loop variable keeps c >> 4 within 0 to 15 for bytes above 127.
std::string PercentEncode(const std::string& text, const char* keep)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // strchr also finds the terminating zero of keep, so without the test on c a zero byte
        // would pass unescaped.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || (c && std::strchr(keep, c));
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string MailtoUri(const std::string& to, const std::string& subject, const std::string& body)
{
    // Subject and body keep no extra characters, so an & or ? inside them cannot end the field
    // early; a line break travels as %0A.
    return "mailto:" + PercentEncode(to, "@") + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

// The handlers capture this, so they must not be called after the host is gone. An empty launcher
// is replaced by the desktop one.
CHostDesktop::CHostDesktop(std::string dataDir, ProgramLauncher launcher)
    : m_sDataDir(std::move(dataDir)), m_launcher(launcher ? std::move(launcher) : ProgramLauncher(LaunchOnDesktop))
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
    // Registered although it does nothing, so a lookup finds it.
    Register(cls, "showLeaderboard", "(Ljava/lang/String;)V", none);
    Register(cls, "shareWithFriendsByMail", "(I)V", [this](const HostArgs& a) {
        OpenMail("share", IntArg(a, 0));
        return HostValue();
    });
    Register(cls, "contactMeWithMail", "(I)V", [this](const HostArgs& a) {
        OpenMail("contact", IntArg(a, 0));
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

void CHostDesktop::OpenMail(const std::string& kind, int language)
{
    // An unknown language falls back to English: 5 uses texts 0, while the request below still
    // records 5.
    const int l = language >= 0 && language < MAIL_LANGUAGE_NUM ? language : 0;
    const bool contact = kind == "contact";
    const std::string uri = contact ? MailtoUri(CONTACT_MAIL_ADDRESS, CONTACT_SUBJECT[l], CONTACT_BODY[l])
                                    : MailtoUri("", SHARE_SUBJECT[l], SHARE_BODY[l]);
    const bool opened = m_launcher({MAIL_OPENER, uri});
    m_vMailRequests.push_back({kind, language, uri, opened});
}

std::string CHostDesktop::FilePath() const
{
    std::string dir = m_sDataDir.empty() ? GetWritablePath() : m_sDataDir;
    // Either source may lack the final slash: "/data" becomes "/data/" before the file name is
    // added.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + LOCAL_LEADERBOARD_FILE;
}

// A file that cannot be opened gives an empty map. Lines that do not parse are skipped, and of two
// lines with the same id the later wins.
std::map<std::string, int> CHostDesktop::LoadBestScores() const
{
    std::map<std::string, int> best;
    std::ifstream in(FilePath());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id;
        long long score = 0;
        // Reading into a long long lets a value such as 3000000000 be rejected by the range test
        // instead of being cut to an int.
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
    // With 120 stored, 90 and 120 leave the file alone and 150 rewrites it. An id not yet stored
    // takes its first score, even a negative one.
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
        // Buffered output may fail only here, for instance on a full disk; returning now skips the
        // rename, so the old file stays. The block's end closes the stream before the rename.
        if (!out.flush())
            return;
    }
    std::rename(temp.c_str(), path.c_str());
}
