#pragma once
// Running requests: one hand, one waiting hand, or a batch read line by line.
#include <iosfwd>
#include <string>

#include "FanCalculator.h"
#include "FanRequest.h"

// Exit statuses.
const int FAN_STATUS_SCORED = 0;
const int FAN_STATUS_NOT_COMPLETE = 1;  // also: a waiting hand that no tile completes
const int FAN_STATUS_BAD_INPUT = 2;

struct FanOutcome {
    int status = FAN_STATUS_SCORED;
    std::string line;  // the answer, one line without its newline
};

// Answers one request that holds a hand.
FanOutcome RunFanRequest(CFanCalculator& calculator, const FanRequest& request);

// Answers every line of in, each a hand with its own options on top of
// base; '#' starts a comment, and lines with nothing else are skipped.
// Returns the exit status: 2 when any line was bad input, else 0, whatever
// the hands scored (a batch reports completeness per line).
int RunFanBatch(CFanCalculator& calculator, const FanRequest& base, std::istream& in, std::ostream& out);
