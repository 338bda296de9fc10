#pragma once
// The calculator's answers, as one line of text or one JSON object.
#include <string>
#include <vector>

#include "FanRequest.h"
#include "HandScore.h"

// One fan of a report: a fan id with its points per occurrence and how often
// it occurs. Flower tile counts one point per flower.
struct ReportedFan {
    int id;
    int points;
    int count;
};

// The fans of a result in display order (by points, equal points in
// evaluation order), repeats gathered into counts.
std::vector<ReportedFan> ReportedFans(const SHuFanResult& result);

// One completing tile of a waiting hand with its two ways of winning.
struct WaitReport {
    int tile;
    SHuFanResult discard;
    SHuFanResult selfDrawn;
};

std::string ScoreReport(const FanRequest& request, const SHuFanResult& result);
std::string WaitsReport(const FanRequest& request, const std::vector<WaitReport>& waits);
std::string ErrorReport(const FanRequest& request, const std::string& message);

// A JSON string literal: quotes, backslashes and control characters escaped;
// bytes outside ASCII become U+FFFD, so the output is valid whatever the input.
std::string JsonString(const std::string& text);
