#pragma once
// One request to the calculator: a hand text and the options that go with
// it, read from command-line arguments (or from one line of a batch).
#include <string>
#include <vector>

#include "FanCalculator.h"

enum class OutputFormat { Text, Json };

struct FanRequest {
    std::string hand;  // empty when no hand was given
    bool handGiven = false;
    SFanSituation situation;
    bool waits = false;
    bool selfDrawnGiven = false;
    bool robbingGiven = false;
    bool lastCopyGiven = false;
    int minimum = 0;
    int nameColumn = 0;  // 0 English, 1 traditional, 2 simplified Chinese
    OutputFormat format = OutputFormat::Text;
    bool help = false;
};

// Applies the arguments on top of request (a batch line starts from the
// command line's options). Returns false with a message on a bad option.
bool ParseFanArguments(const std::vector<std::string>& args, FanRequest& request, std::string& error);

// The options that only make sense for a single winning tile.
bool CheckWaitOptions(const FanRequest& request, std::string& error);

// Starts a comment to the end of a batch line.
const char BATCH_COMMENT = '#';

// Splits a batch line at blanks, leaving out its comment.
std::vector<std::string> SplitArguments(const std::string& line);
// The same into args, replacing what it held.
void SplitArguments(const std::string& line, std::vector<std::string>& args);

std::string FanUsage();
