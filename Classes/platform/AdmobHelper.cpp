/*
 * Forwards each of the game's host calls to the method table of whichever host is current. A call
 * packs its arguments as HostValues, looks the method up by class, name and signature, and runs it
 * if found; number results are unpacked to float. Nothing is kept between calls, so a newly
 * installed host takes effect at the next one.
 */
#include "AdmobHelper.h"

#include <string>

#include "Host.h"

const char* const HOST_ACTIVITY_CLASS = MJ_HOST_ACTIVITY_CLASS;
const char* const ADMOB_UNIT_ID = MJ_ADMOB_UNIT_ID;
const char* const CONTACT_MAIL_ADDRESS = MJ_CONTACT_MAIL;
const char* const LEADERBOARD_ID_COINS = "leaderboard_coins";
const char* const LEADERBOARD_ID_BEST_HAND = "leaderboard_best_hand";

namespace {
const char* const LEADERBOARD_ID_MATCH_TOTAL[3] = {"leaderboard_match_total_min0", "leaderboard_match_total_min4",
                                                   "leaderboard_match_total_min8"};

// Calls the host method when the host has it; the result, or monostate.
HostValue CallHost(const char* name, const char* signature, const HostArgs& args = {})
{
    const HostMethod* method = CurrentHost().Find(HOST_ACTIVITY_CLASS, name, signature);
    // Null means not registered; the second test catches an entry holding an empty std::function,
    // which would throw when called.
    if (!method || !*method)
        return HostValue();
    return (*method)(args);
}

HostValue StringArg(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes empty text.
    return HostValue(std::string(text ? text : ""));
}

// Accepts both number types because the inset method returns an int and the ad sizes floats.
float FloatResult(const HostValue& value)
{
    if (const float* f = std::get_if<float>(&value))
        return *f;
    if (const int* i = std::get_if<int>(&value))
        return static_cast<float>(*i);
    return 0.0f;
}
}

const char* MatchTotalLeaderboardId(int minPoints)
{
    // 4 picks entry 1 and 8 entry 2; 6, say, falls to entry 0.
    return LEADERBOARD_ID_MATCH_TOTAL[minPoints == 4 ? 1 : (minPoints == 8 ? 2 : 0)];
}

void AdmobHelper::signInLeadBoard()
{
    CallHost("signInLeadBoard", "()V");
}

void AdmobHelper::submitScore(const char* leaderboardId, int score)
{
    // The signature is part of the lookup key, so it must match the registered text exactly.
    CallHost("submitScore", "(Ljava/lang/String;I)V", {StringArg(leaderboardId), HostValue(score)});
}

void AdmobHelper::showLeaderboard(const char* leaderboardId)
{
    CallHost("showLeaderboard", "(Ljava/lang/String;)V", {StringArg(leaderboardId)});
}

void AdmobHelper::shareWithFriendsByMail(int language)
{
    CallHost("shareWithFriendsByMail", "(I)V", {HostValue(language)});
}

void AdmobHelper::contactMeWithMail(int language)
{
    CallHost("contactMeWithMail", "(I)V", {HostValue(language)});
}

void AdmobHelper::showAd()
{
    CallHost("showAd", "(Ljava/lang/String;)V", {StringArg(ADMOB_UNIT_ID)});
}

void AdmobHelper::hideAd()
{
    CallHost("hideAd", "()V");
}

float AdmobHelper::deviceSafeAreaInsetsLeft()
{
    return FloatResult(CallHost("getInsetLeft", "()I"));
}

float AdmobHelper::deviceSafeAreaInsetsBottom()
{
    return 0.0f;
}

float AdmobHelper::deviceSafeAreaInsetsRight()
{
    return 0.0f;
}

float AdmobHelper::getAdViewWidth()
{
    return FloatResult(CallHost("getAdViewWidth", "()F"));
}

float AdmobHelper::getAdViewHeight()
{
    return FloatResult(CallHost("getAdViewHeight", "()F"));
}
