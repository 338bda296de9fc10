/*
 * Gathers the times of frame steps and prints the results of a run. AddUpdate sorts each time into
 * buckets of one microsecond, which lets PercentileUpdateMs answer without keeping every sample.
 * The two printers only read the report, and each names its fields by hand, so a new field has to
 * be added to both.
 */
#include "SimReport.h"

#include <algorithm>
#include <cstdio>

#include "FanTable.h"

void RunReport::AddUpdate(double s, int state)
{
    const double us = s * 1e6;
    // A step of 12.7 us lands in bucket 12, and 99999 us or more in the last one. The comparison
    // is made on the double because casting one too large for int is undefined.
    const int bucket = us >= kHistogramBuckets - 1 ? kHistogramBuckets - 1 : static_cast<int>(us);
    ++updateHistogramUs[bucket];
    ++updates;
    // Strictly greater, so among equally long steps the first keeps its state.
    if (s > worstUpdateSeconds) {
        worstUpdateSeconds = s;
        worstUpdateState = state;
    }
}

double RunReport::PercentileUpdateMs(double fraction) const
{
    // Without this, wanted would be 0 and the first bucket would report 0.001 ms for a run with no
    // steps.
    if (updates == 0)
        return 0;
    // Rounds to the nearest rank: 0.99 of 10 steps is 9.9, which becomes 10, the slowest step.
    const uint64_t wanted = static_cast<uint64_t>(fraction * static_cast<double>(updates) + 0.5);
    uint64_t seen = 0;
    for (int us = 0; us < kHistogramBuckets; ++us) {
        seen += updateHistogramUs[us];
        // Answers with the upper edge of the bucket: bucket 12 gives 0.013 ms.
        if (seen >= wanted)
            return (us + 1) / 1000.0;
    }
    return WorstUpdateMs();
}

namespace {
std::string JsonString(const char* text)
{
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        // Where char is signed, bytes of 0x80 and above would be negative and wrongly count as
        // control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Six characters of escape and the terminating zero fit in these 8 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
}

void PrintTextReport(const RunReport& r)
{
    std::printf("seed %lld, minimum %d, speed %d\n", r.seed, r.minPoints, r.speed);
    for (size_t m = 0; m < r.matches.size(); ++m) {
        const MatchTally& match = r.matches[m];
        std::printf("match %zu: %d hands\n", m + 1, match.hands);
        std::printf("  seat  wins  self-drawn  chucks  drawn        coins\n");
        for (int s = 0; s < kSeats; ++s) {
            const SeatTally& t = match.seats[s];
            std::printf("  %4d  %4d  %10d  %6d  %5d  %11lld\n", s, t.wins, t.selfDrawn, t.chucks, t.drawnHands,
                        static_cast<long long>(t.coins));
        }
    }
    // A fan is counted at each occurrence, so its count can exceed the number of won hands.
    std::printf("fans over %d won hands:\n", r.wonHands);
    for (const auto& [fan, count] : r.fanCounts)
        std::printf("  %2d %-45s %6d\n", fan, name(fan, FAN_NAME_ENGLISH), count);
    std::printf("matches %zu, hands %d, resume checks %d, violations %d\n", r.matches.size(), r.hands,
                r.resumeChecks, r.violations);
    std::printf("frames %lld in %.2f s: %.1f hands per second\n", r.frames, r.seconds, r.HandsPerSecond());
    std::printf("update per frame: worst %.3f ms (begun in state %d), 99th percentile %.3f ms\n",
                r.WorstUpdateMs(), r.worstUpdateState, r.PercentileUpdateMs(0.99));
}

void PrintJsonReport(const RunReport& r)
{
    std::printf("{\"seed\": %lld, \"min\": %d, \"speed\": %d, \"matches\": [", r.seed, r.minPoints, r.speed);
    for (size_t m = 0; m < r.matches.size(); ++m) {
        const MatchTally& match = r.matches[m];
        std::printf("%s{\"hands\": %d, \"seats\": [", m ? ", " : "", match.hands);
        for (int s = 0; s < kSeats; ++s) {
            const SeatTally& t = match.seats[s];
            std::printf("%s{\"wins\": %d, \"self_drawn\": %d, \"chucks\": %d, \"drawn\": %d, \"coins\": %lld}",
                        s ? ", " : "", t.wins, t.selfDrawn, t.chucks, t.drawnHands, static_cast<long long>(t.coins));
        }
        std::printf("]}");
    }
    std::printf("], \"fans\": {");
    // A map entry has no index to test, unlike the matches and seats above, so a flag tells when
    // the comma is due.
    bool first = true;
    for (const auto& [fan, count] : r.fanCounts) {
        // The fan id is quoted because JSON object keys must be strings.
        std::printf("%s\"%d\": {\"name\": %s, \"count\": %d}", first ? "" : ", ", fan,
                    JsonString(name(fan, FAN_NAME_ENGLISH)).c_str(), count);
        first = false;
    }
    std::printf("}, \"hands\": %d, \"won_hands\": %d, \"resume_checks\": %d, \"violations\": %d, "
                "\"frames\": %lld, \"seconds\": %.3f, \"hands_per_second\": %.2f, "
                "\"worst_update_ms\": %.4f, \"worst_update_state\": %d, \"p99_update_ms\": %.4f}\n",
                r.hands, r.wonHands, r.resumeChecks, r.violations, r.frames, r.seconds, r.HandsPerSecond(),
                r.WorstUpdateMs(), r.worstUpdateState, r.PercentileUpdateMs(0.99));
}
