#pragma once
// The game's only way to the host application: each operation calls one
// static method of the host activity class, found by name and signature, and
// returns at once. A method the host lacks is skipped; getters then give 0.

// Configuration of the host side; a build may define its own values.
#ifndef MJ_HOST_ACTIVITY_CLASS
#define MJ_HOST_ACTIVITY_CLASS "org/officialmahjong/game/AppActivity"
#endif
#ifndef MJ_CONTACT_MAIL
#define MJ_CONTACT_MAIL "officialmahjong@example.org"
#endif
#ifndef MJ_ADMOB_UNIT_ID
#define MJ_ADMOB_UNIT_ID "ca-app-pub-0000000000000000/0000000000"
#endif

extern const char* const HOST_ACTIVITY_CLASS;
extern const char* const ADMOB_UNIT_ID;
// Where "contact us" mails go; shown in the settings.
extern const char* const CONTACT_MAIL_ADDRESS;

// Leaderboard identifiers by role.
extern const char* const LEADERBOARD_ID_COINS;
extern const char* const LEADERBOARD_ID_BEST_HAND;
// Match totals for the minimum points 0, 4 and 8; any other minimum uses 0's.
const char* MatchTotalLeaderboardId(int minPoints);

class AdmobHelper {
public:
    static void signInLeadBoard();
    static void submitScore(const char* leaderboardId, int score);
    static void showLeaderboard(const char* leaderboardId);
    static void shareWithFriendsByMail(int language);
    static void contactMeWithMail(int language);
    static void showAd();
    static void hideAd();
    static float deviceSafeAreaInsetsLeft();
    static float deviceSafeAreaInsetsBottom();
    static float deviceSafeAreaInsetsRight();
    static float getAdViewWidth();
    static float getAdViewHeight();
};
