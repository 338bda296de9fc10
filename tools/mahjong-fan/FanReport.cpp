/*
 * Turns scoring results, lists of waits and errors into one line of text or one JSON object, as
 * the request's format asks. The JSON is put together by appending to a single string, and text
 * from outside goes through an escaper that also replaces malformed UTF-8. Score fields are
 * written without their braces, so the same code serves a single hand and both halves of a wait.
 * Long hands are quoted in errors by a window around the error position.
 */
#include "FanReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "FanTable.h"
#include "HandNotation.h"

namespace {
// Room for a typical score line, so that it is built without regrowing.
const size_t JSON_REPORT_RESERVE = 512;

// The length of the well-formed UTF-8 sequence starting at text[at], 0 when
// it is not one (a stray continuation byte, an overlong form, a surrogate,
// past U+10FFFF or cut short).
size_t Utf8SequenceLength(const std::string& text, size_t at)
{
    // The lead byte gives the length, and for some leads it also narrows the second byte. C0 and
    // C1 are refused because they could only start overlong forms.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F
        // would be a surrogate: ED A0 80 would encode U+D800.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for four bytes: F0 80 is overlong, and F4 90 80 80 would be U+110000, one past
        // the last code point.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked first, so the loop below can't read past the end of text.
    if (at + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[at + k]);
        // Only the second byte has the narrowed range; later ones may be anything from 80 to BF.
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// An ASCII character a JSON string holds as it is.
bool IsPlainJsonChar(char c)
{
    // char may be signed, so without the cast bytes from 0x80 up could compare as negative
    // numbers.
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

bool IsUtf8Continuation(char c)
{
    // Continuation bytes have 10 as their top two bits, so the mask keeps just those.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool ReachesMinimum(const FanRequest& request, const SHuFanResult& result)
{
    // The points are compared, not the total, so the separately reported total has no say in
    // whether the minimum is reached.
    return result.points >= request.minimum;
}

void AppendNumber(std::string& json, int n)
{
    // Single digits skip the general conversion.
    if (n >= 0 && n < 10) {
        json += static_cast<char>('0' + n);
        return;
    }
    // 16 characters hold any 32-bit int: the longest, -2147483648, takes 11. to_chars writes no
    // terminator, hence the append by range.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    json.append(digits, end);
}

// A literal appended without measuring it.
template <size_t N>
void AppendLiteral(std::string& json, const char (&text)[N])
{
    // N counts the terminating zero of the literal, which must stay out of the JSON.
    json.append(text, N - 1);
}

// The start of every fan's JSON object in every language, up to its points,
// made once: a batch prints thousands of them.
// {"id": 57, "name": "Pure double chow", "points": 
const std::string& JsonFanStart(int id, int column)
{
    // A function-local static is filled on the first call and lives until the program ends, so the
    // returned reference stays valid. id and column index it unchecked and must be within FAN_NUM
    // and FAN_NAME_COLUMN_NUM.
    static const auto starts = [] {
        std::array<std::array<std::string, FAN_NAME_COLUMN_NUM>, FAN_NUM> all;
        for (int fan = 0; fan < FAN_NUM; ++fan)
            for (int c = 0; c < FAN_NAME_COLUMN_NUM; ++c) {
                std::string& start = all[fan][c];
                AppendLiteral(start, "{\"id\": ");
                AppendNumber(start, fan);
                AppendLiteral(start, ", \"name\": ");
                start += JsonString(name(fan, c));
                AppendLiteral(start, ", \"points\": ");
            }
        return all;
    }();
    return starts[id][column];
}

// "fans", "points", "flowers", "total" and "reaches_min" of a result,
// appended to json.
void AppendJsonScoreFields(std::string& json, const FanRequest& request, const SHuFanResult& result)
{
    // The enclosing braces are left to the caller: ScoreReport puts these fields after "complete",
    // while WaitsReport wraps them in an object of their own.
    AppendLiteral(json, "\"fans\": [");
    bool first = true;
    for (const ReportedFan& fan : ReportedFans(result)) {
        if (!first)
            AppendLiteral(json, ", ");
        first = false;
        // The prepared start ends right after "points": so the number must follow directly. A fan
        // worth 1 point counted twice ends in "points": 1, "count": 2}.
        json += JsonFanStart(fan.id, request.nameColumn);
        AppendNumber(json, fan.points);
        AppendLiteral(json, ", \"count\": ");
        AppendNumber(json, fan.count);
        json += '}';
    }
    AppendLiteral(json, "], \"points\": ");
    AppendNumber(json, result.points);
    AppendLiteral(json, ", \"flowers\": ");
    AppendNumber(json, result.flowers);
    AppendLiteral(json, ", \"total\": ");
    AppendNumber(json, result.total);
    AppendLiteral(json, ", \"reaches_min\": ");
    if (ReachesMinimum(request, result))
        AppendLiteral(json, "true");
    else
        AppendLiteral(json, "false");
}

// The fields as a separate string, for WaitsReport, which joins its pieces with +.
std::string JsonScoreFields(const FanRequest& request, const SHuFanResult& result)
{
    std::string json;
    AppendJsonScoreFields(json, request, result);
    return json;
}

// "11 points (total 13 with 2 flowers): A 8; B 1 x2"
std::string TextScore(const FanRequest& request, const SHuFanResult& result)
{
    // With 11 points, 2 flowers and a total of 13 this gives "11 points (total 13 with 2
    // flowers):". Without flowers the bracket is dropped, and without fans the text stops at the
    // colon.
    std::string text = std::to_string(result.points) + " points";
    if (result.flowers > 0)
        text += " (total " + std::to_string(result.total) + " with " + std::to_string(result.flowers) +
                (result.flowers == 1 ? " flower)" : " flowers)");
    text += ":";
    if (!result.vFan.empty())
        text += " " + FanListText(result, request.nameColumn);
    if (!ReachesMinimum(request, result))
        text += " - below the minimum of " + std::to_string(request.minimum);
    return text;
}
}

// Each pass of the loop handles a plain run, a UTF-8 sequence or a single byte, and moves i
// forward by at least one, so it ends for any input.
void AppendJsonString(std::string& json, const std::string& text)
{
    json += '"';
    for (size_t i = 0; i < text.size();) {
        // Characters that stand for themselves go in as one run.
        size_t plain = i;
        while (plain < text.size() && IsPlainJsonChar(text[plain]))
            ++plain;
        if (plain > i) {
            json.append(text, i, plain - i);
            i = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length > 0)
                json.append(text, i, length);
            else
                json += "\\ufffd";
            i += length > 0 ? length : 1;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += static_cast<char>(c);
        }
        ++i;
    }
    json += '"';
}

std::string JsonString(const std::string& text)
{
    std::string json;
    // The 2 is for the quotes. Escapes make the text longer, and the string then grows by itself.
    json.reserve(text.size() + 2);
    AppendJsonString(json, text);
    return json;
}

std::string ScoreReport(const FanRequest& request, const SHuFanResult& result)
{
    if (request.format == OutputFormat::Json) {
        std::string json;
        json.reserve(JSON_REPORT_RESERVE);
        AppendLiteral(json, "{\"hand\": ");
        AppendJsonString(json, request.hand);
        if (result.IsComplete()) {
            AppendLiteral(json, ", \"complete\": true, ");
            AppendJsonScoreFields(json, request, result);
        } else {
            // An incomplete hand has no score fields, so a reader must look at "complete" first.
            AppendLiteral(json, ", \"complete\": false");
        }
        json += '}';
        return json;
    }
    if (!result.IsComplete())
        return request.hand + ": not complete";
    return request.hand + ": " + TextScore(request, result);
}

// With no waits the JSON form still yields an object, with an empty "waits" list, while the text
// form says so in words.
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

// The window is counted in bytes. For 200 bytes and center 100 it runs from 70 to 130; for center
// 195 it first runs from 165 to 200, and begin is then pulled back to 140 so that the full 60 are
// shown.
std::string Excerpt(const std::string& text, size_t center)
{
    if (text.size() <= EXCERPT_MAX_CHARS)
        return text;
    const size_t radius = EXCERPT_MAX_CHARS / 2;
    // An error position may lie past the end of the text; without the clamp begin could too.
    center = std::min(center, text.size());
    size_t begin = center > radius ? center - radius : 0;
    size_t end = std::min(text.size(), begin + EXCERPT_MAX_CHARS);
    begin = end - std::min(end, static_cast<size_t>(EXCERPT_MAX_CHARS));
    // Never start or stop inside a UTF-8 sequence.
    while (begin < end && IsUtf8Continuation(text[begin]))
        ++begin;
    // text[end] is the first byte left out. If it is a continuation byte, the cut would split a
    // character, so end moves back to where that character starts.
    while (end < text.size() && end > begin && IsUtf8Continuation(text[end]))
        --end;
    return (begin > 0 ? "..." : "") + text.substr(begin, end - begin) + (end < text.size() ? "..." : "");
}

std::string ErrorReport(const FanRequest& request, const std::string& message, int position)
{
    // Turns the 1-based position into a 0-based center: 5 becomes 4, and 0, for no position, stays
    // at the start.
    const std::string hand = Excerpt(request.hand, position > 0 ? static_cast<size_t>(position - 1) : 0);
    if (request.format == OutputFormat::Json)
        return "{\"hand\": " + JsonString(hand) + ", \"error\": " + JsonString(message) + "}";
    return hand + ": error: " + message;
}
