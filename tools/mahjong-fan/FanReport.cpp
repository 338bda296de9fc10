#include "FanReport.h"

#include <cstdio>

#include "FanTable.h"
#include "HandNotation.h"

namespace {
std::string JsonBool(bool value)
{
    return value ? "true" : "false";
}

bool ReachesMinimum(const FanRequest& request, const SHuFanResult& result)
{
    return result.points >= request.minimum;
}

// "fans", "points", "flowers", "total" and "reaches_min" of a result.
std::string JsonScoreFields(const FanRequest& request, const SHuFanResult& result)
{
    std::string json = "\"fans\": [";
    bool first = true;
    for (const ReportedFan& fan : ReportedFans(result)) {
        if (!first)
            json += ", ";
        first = false;
        json += "{\"id\": " + std::to_string(fan.id) +
                ", \"name\": " + JsonString(name(fan.id, request.nameColumn)) +
                ", \"points\": " + std::to_string(fan.points) + ", \"count\": " + std::to_string(fan.count) + "}";
    }
    json += "], \"points\": " + std::to_string(result.points) + ", \"flowers\": " + std::to_string(result.flowers) +
            ", \"total\": " + std::to_string(result.total) +
            ", \"reaches_min\": " + JsonBool(ReachesMinimum(request, result));
    return json;
}

// "11 points (total 13 with 2 flowers): A 8; B 1 x2"
std::string TextScore(const FanRequest& request, const SHuFanResult& result)
{
    std::string text = std::to_string(result.points) + " points";
    if (result.flowers > 0)
        text += " (total " + std::to_string(result.total) + " with " + std::to_string(result.flowers) +
                (result.flowers == 1 ? " flower)" : " flowers)");
    text += ":";
    bool first = true;
    for (const ReportedFan& fan : ReportedFans(result)) {
        text += first ? " " : "; ";
        first = false;
        text += std::string(name(fan.id, request.nameColumn)) + " " + std::to_string(fan.points);
        if (fan.count > 1)
            text += " x" + std::to_string(fan.count);
    }
    if (!ReachesMinimum(request, result))
        text += " - below the minimum of " + std::to_string(request.minimum);
    return text;
}
}

std::vector<ReportedFan> ReportedFans(const SHuFanResult& result)
{
    std::vector<int> ordered = result.vFan;
    SortFansByValue(ordered);
    std::vector<ReportedFan> fans;
    for (int id : ordered) {
        bool counted = false;
        for (ReportedFan& fan : fans)
            if (fan.id == id) {
                ++fan.count;
                counted = true;
            }
        if (counted)
            continue;
        if (id == FAN_HUAPAI)
            fans.push_back({id, 1, result.flowers});
        else
            fans.push_back({id, points(id), 1});
    }
    return fans;
}

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else if (c >= 0x80) {
            json += "\\ufffd";
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

std::string ScoreReport(const FanRequest& request, const SHuFanResult& result)
{
    if (request.format == OutputFormat::Json) {
        std::string json = "{\"hand\": " + JsonString(request.hand) +
                           ", \"complete\": " + JsonBool(result.IsComplete());
        if (result.IsComplete())
            json += ", " + JsonScoreFields(request, result);
        return json + "}";
    }
    if (!result.IsComplete())
        return request.hand + ": not complete";
    return request.hand + ": " + TextScore(request, result);
}

std::string WaitsReport(const FanRequest& request, const std::vector<WaitReport>& waits)
{
    if (request.format == OutputFormat::Json) {
        std::string json = "{\"hand\": " + JsonString(request.hand) + ", \"waits\": [";
        bool first = true;
        for (const WaitReport& wait : waits) {
            if (!first)
                json += ", ";
            first = false;
            json += "{\"tile\": " + JsonString(TileNotation(wait.tile)) + ", \"discard\": {" +
                    JsonScoreFields(request, wait.discard) + "}, \"self_drawn\": {" +
                    JsonScoreFields(request, wait.selfDrawn) + "}}";
        }
        return json + "]}";
    }
    if (waits.empty())
        return request.hand + ": no tile completes it";
    std::string text = request.hand + ": waits";
    bool first = true;
    for (const WaitReport& wait : waits) {
        text += first ? " " : ", ";
        first = false;
        text += TileNotation(wait.tile) + " (discard " + TextScore(request, wait.discard) + " / self-drawn " +
                TextScore(request, wait.selfDrawn) + ")";
    }
    return text;
}

std::string ErrorReport(const FanRequest& request, const std::string& message)
{
    if (request.format == OutputFormat::Json)
        return "{\"hand\": " + JsonString(request.hand) + ", \"error\": " + JsonString(message) + "}";
    return request.hand + ": error: " + message;
}
