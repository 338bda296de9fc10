#pragma once
// What a simulation run found, and its printing as text or JSON.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int kSeats = 4;

struct SeatTally {
    int wins = 0;
    int selfDrawn = 0;
    int chucks = 0;
    int drawnHands = 0;
    int64_t coins = 0;  // the seat's coin total at the end of the match
};

struct MatchTally {
    std::array<SeatTally, kSeats> seats;
    int hands = 0;
};

struct RunReport {
    long long seed = 0;
    int minPoints = 0;
    int speed = 0;
    std::vector<MatchTally> matches;
    std::map<int, int> fanCounts;  // fan id -> won hands holding it (each occurrence)
    int hands = 0;
    int wonHands = 0;
    int resumeChecks = 0;
    int violations = 0;
    long long frames = 0;
    double seconds = 0;
    // Time of the table's frame steps: a histogram in microseconds (the
    // last bucket holds everything longer) and the longest one exactly.
    static constexpr int kHistogramBuckets = 100000;
    std::vector<uint64_t> updateHistogramUs = std::vector<uint64_t>(kHistogramBuckets, 0);
    double worstUpdateSeconds = 0;
    int worstUpdateState = -1;  // the frame state the longest step began in
    uint64_t updates = 0;

    void AddUpdate(double seconds, int state);
    double HandsPerSecond() const { return seconds > 0 ? hands / seconds : 0; }
    double WorstUpdateMs() const { return 1000.0 * worstUpdateSeconds; }
    // The time within which the fraction of frame steps finished, to 1 us.
    double PercentileUpdateMs(double fraction) const;
};

void PrintTextReport(const RunReport& report);
void PrintJsonReport(const RunReport& report);
