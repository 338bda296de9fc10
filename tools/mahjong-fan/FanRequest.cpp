/*
 * Reads the words of a command line or of a batch line into a request. SplitArguments cuts a line
 * into words, ParseFanArguments applies them one by one to the request it is given, and
 * CheckWaitOptions then looks for options that don't go with a list of waits. Parsing changes only
 * what the words name, so a request that already holds settings keeps the rest. Failures come back
 * as false with a message in error, and bad values are quoted through Excerpt to keep messages
 * short.
 */
#include "FanRequest.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "FanReport.h"

namespace {
const char WIND_LETTERS[] = "ESWN";  // wind indexes 0-3

// Only a single capital letter matches, and its place in WIND_LETTERS is the index: "W" gives 2.
// On failure wind keeps its old value.
bool ParseWind(const std::string& value, int& wind)
{
    const char* const at = value.size() == 1 ? std::strchr(WIND_LETTERS, value[0]) : nullptr;
    // strchr also finds the terminating zero, so a value made of one zero byte would otherwise
    // pass as index 4.
    if (!at || *at == '\0')
        return false;
    wind = static_cast<int>(at - WIND_LETTERS);
    return true;
}

// Accepts one or two digits, so the result is 0 to 99 and can't overflow; signs and spaces are
// refused. "12" goes 1, then 10 * 1 + 2 = 12. After a failure number may hold part of the value
// ("1x" leaves 1), so callers must not use it then.
bool ParseSmallNumber(const std::string& value, int& number)
{
    if (value.empty() || value.size() > 2)
        return false;
    number = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        number = 10 * number + (c - '0');
    }
    return true;
}

// White space as std::isspace has it in the "C" locale the tool runs in.
bool IsBlank(char c)
{
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The column selects the language of the fan names in the reports. The match is exact, so "EN" is
// refused, and column is then left alone.
bool ParseLanguage(const std::string& value, int& column)
{
    if (value == "en")
        column = 0;
    else if (value == "zh-Hant")
        column = 1;
    else if (value == "zh-Hans")
        column = 2;
    else
        return false;
    return true;
}
}

// Stops at the first error, when words before it have already changed request; a caller must not
// score a request after false is returned.
bool ParseFanArguments(const std::vector<std::string>& args, FanRequest& request, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An empty word or a lone "-" is too short to be an option and is taken as the hand.
        if (word.size() < 2 || word[0] != '-') {
            // handGiven may already be set when the call starts, so a hand that came in with the
            // request counts as the first one.
            if (request.handGiven) {
                error = "more than one hand: '" + Excerpt(request.hand) + "' and '" + Excerpt(word) + "'";
                return false;
            }
            request.hand = word;
            request.handGiven = true;
            continue;
        }
        // "--name=value" or "--name value".
        std::string_view option = word;
        std::string_view value;
        bool inlineValue = false;
        // Only the first '=' splits the word: "--min=8" becomes "--min" and "8". "--lang=" has an
        // inline value that is empty, which is why inlineValue is kept apart from value.
        const size_t equals = option.find('=');
        if (equals != std::string_view::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            inlineValue = true;
        }
        // Without an inline value the next word is taken and i moves past it, so the loop doesn't
        // read it again as a hand or option. That word may start with '-': in "--min --json" the
        // value is "--json", which the number check then refuses.
        auto takeValue = [&](std::string& out) {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Switches can only be turned on. One set by an earlier parse into the same request can't
        // be taken back by a later word.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = std::string(option) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };

        bool ok = true;
        std::string v;
        if (option == "--self-drawn") {
            ok = flag(request.situation.selfDrawn);
            // The Given marks record that the option was named, for CheckWaitOptions.
            request.selfDrawnGiven = true;
        } else if (option == "--wall-empty") {
            ok = flag(request.situation.wallEmpty);
        } else if (option == "--kong-replacement") {
            ok = flag(request.situation.kongReplacement);
        } else if (option == "--robbing") {
            ok = flag(request.situation.robbing);
            request.robbingGiven = true;
        } else if (option == "--last-copy") {
            ok = flag(request.situation.lastCopy);
            request.lastCopyGiven = true;
        } else if (option == "--waits") {
            ok = flag(request.waits);
        } else if (option == "--json") {
            // flag needs a bool to set, but the format is an enum, so this one only serves the
            // check for an unwanted value.
            bool json = false;
            ok = flag(json);
            request.format = OutputFormat::Json;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a later bad word still makes the call fail.
            request.help = true;
        } else if (option == "--round-wind" || option == "--seat-wind") {
            // Both wind options share one check; the reference selects the field that ParseWind
            // fills.
            int& wind = option == "--round-wind" ? request.situation.prevailingWind : request.situation.seatWind;
            // ok is assigned inside the condition: when the value is missing, the right side is
            // skipped and the message from takeValue stands.
            if ((ok = takeValue(v)) && !ParseWind(v, wind)) {
                error = std::string(option) + " is one of E, S, W, N, not '" + Excerpt(v) + "'";
                ok = false;
            }
        } else if (option == "--flowers") {
            // The number goes into a local first, so "9" or "1x" leaves the request's flowers as
            // they were.
            int n = 0;
            if ((ok = takeValue(v)) && (!ParseSmallNumber(v, n) || n > 8)) {
                error = "--flowers is a number from 0 to 8, not '" + Excerpt(v) + "'";
                ok = false;
            }
            if (ok)
                request.situation.flowers = n;
        } else if (option == "--min") {
            int n = 0;
            // Two digits can be read, but only 0, 4 and 8 pass; "08" is accepted as 8.
            if ((ok = takeValue(v)) && (!ParseSmallNumber(v, n) || (n != 0 && n != 4 && n != 8))) {
                error = "--min is 0, 4 or 8, not '" + Excerpt(v) + "'";
                ok = false;
            }
            if (ok)
                request.minimum = n;
        } else if (option == "--lang") {
            if ((ok = takeValue(v)) && !ParseLanguage(v, request.nameColumn)) {
                error = "--lang is en, zh-Hant or zh-Hans, not '" + Excerpt(v) + "'";
                ok = false;
            }
        } else {
            error = "unknown option " + Excerpt(std::string(option));
            ok = false;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Works on the finished request instead of during parsing, so the order of the options doesn't
// matter. Only the first conflict found is reported, and error is left alone when there is none.
bool CheckWaitOptions(const FanRequest& request, std::string& error)
{
    if (!request.waits)
        return true;
    if (request.selfDrawnGiven)
        error = "--self-drawn and --waits contradict each other: --waits lists both ways of winning";
    else if (request.robbingGiven)
        error = "--robbing and --waits contradict each other: robbing is about one known tile";
    else if (request.lastCopyGiven)
        error = "--last-copy and --waits contradict each other: the last copy is about one known tile";
    else
        return true;
    return false;
}

// For callers that have no vector to reuse; the overload below does the work.
std::vector<std::string> SplitArguments(const std::string& line)
{
    std::vector<std::string> args;
    SplitArguments(line, args);
    return args;
}

void SplitArguments(const std::string& line, std::vector<std::string>& args)
{
    // Words separated by white space, as a stream reads them, up to a
    // comment. The strings of args are reused, keeping their storage.
    size_t count = 0;
    const char* p = line.data();
    // find returns npos, the largest size_t, when there is no comment, and min then picks the full
    // length. The mark also ends a word it touches: what stands before it in the word is kept.
    const char* const end = p + std::min(line.find(BATCH_COMMENT), line.size());
    while (p < end) {
        while (p < end && IsBlank(*p))
            ++p;
        const char* const word = p;
        while (p < end && !IsBlank(*p))
            ++p;
        // Blanks at the end of the line leave p equal to word, which must not add an empty
        // argument, as the parser would take that for a hand.
        if (p > word) {
            if (count == args.size())
                args.emplace_back();
            // assign overwrites the string left from an earlier line, so its storage is used again
            // when it is large enough.
            args[count++].assign(word, static_cast<size_t>(p - word));
        }
    }
    // Drops words left over from a longer earlier line; a blank or comment-only line leaves args
    // empty.
    args.resize(count);
}

// The option names and limits are written out by hand here, so a change in ParseFanArguments, such
// as the 0 to 8 for flowers, has to be repeated in this text.
std::string FanUsage()
{
    return "usage: mahjong-fan [options] [HAND]\n"
           "Scores a Chinese Official Mahjong hand. Without HAND, reads one hand per line\n"
           "from standard input, each followed by its own options.\n"
           "\n"
           "HAND: melds in brackets first, then the concealed tiles; the last tile is the\n"
           "winning tile. 123m characters, 123s bamboo, 123p dots, E S W N winds,\n"
           "C F P red, green, white dragon (or 1z-7z). [123m] chow, [555p] pung,\n"
           "[7777s] concealed kong; a digit k after the tiles ([555p2] or [555p,2]) says\n"
           "where the claimed tile came from: chow k = place of the claimed tile (1-3);\n"
           "pung or kong k = 1 previous, 2 opposite, 3 next seat; kong k = 5, 6, 7 added\n"
           "to a pung from the previous, opposite, next seat.\n"
           "\n"
           "options:\n"
           "  --self-drawn          the winning tile was drawn\n"
           "  --wall-empty          the wall has no tile left\n"
           "  --kong-replacement    the drawn tile replaced a kong\n"
           "  --robbing             the winning tile is another seat's added-kong tile\n"
           "  --last-copy           the other three copies of the winning tile are in sight\n"
           "  --round-wind W        prevailing wind E, S, W or N (default E)\n"
           "  --seat-wind W         the seat's wind (default E)\n"
           "  --flowers N           flowers held, 0-8\n"
           "  --min N               minimum points 0, 4 or 8\n"
           "  --lang L              en, zh-Hant or zh-Hans names\n"
           "  --json                one JSON object per hand\n"
           "  --waits               HAND has 13 tiles: list the tiles that complete it\n"
           "\n"
           "\n"
           "standard input: one hand and its options per line, on top of the command\n"
           "line's options; '#' starts a comment to the end of the line, and blank or\n"
           "comment-only lines are skipped.\n"
           "\n"
           "exit status: a single hand 0 scored, 1 not complete (or no tile completes it),\n"
           "2 bad input; standard input 2 when any line was bad input, else 0.\n";
}
