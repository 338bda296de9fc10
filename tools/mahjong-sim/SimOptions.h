#pragma once
// Command line of mahjong-sim.
#include <optional>
#include <string>

struct SimOptions {
    int matches = 1;
    long long seed = 1;
    int minPoints = 0;
    int speed = 40;
    std::string dataDir;  // empty: a fresh temporary directory
    bool json = false;
    bool resumeCheck = false;
};

// The options, or nothing after printing what is wrong (or the usage, with
// help set).
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, bool& help);
void PrintSimUsage(const char* program);
