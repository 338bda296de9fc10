#pragma once
// The calculator's answers, as one line of text or one JSON object.
#include <string>
#include <vector>

#include "FanRequest.h"
#include "HandScore.h"
#include "Waits.h"

// One completing tile of a waiting hand with its two ways of winning.
using WaitReport = SWait;

std::string ScoreReport(const FanRequest& request, const SHuFanResult& result);
std::string WaitsReport(const FanRequest& request, const std::vector<WaitReport>& waits);
// An error names the hand by Excerpt around the 1-based error position (0:
// no position, the start).
std::string ErrorReport(const FanRequest& request, const std::string& message, int position = 0);

// Texts longer than this are quoted by a window of about this many
// characters, so that a huge input line is never repeated whole.
const size_t EXCERPT_MAX_CHARS = 60;
// text whole when short, else the window around the 0-based center with
// "..." where it was cut.
std::string Excerpt(const std::string& text, size_t center = 0);

// A JSON string literal: quotes, backslashes and control characters escaped,
// UTF-8 text kept as it is; a byte that is not part of well-formed UTF-8
// becomes \ufffd, so the output is valid JSON whatever the input.
std::string JsonString(const std::string& text);
// The same appended to json.
void AppendJsonString(std::string& json, const std::string& text);
