/*
 * Reads the command line through one table that drives both parsing and the usage text, so an
 * option added there appears in both. Each argument is split from its value, looked up, and
 * applied to a single options object. The first error ends parsing with a message and status 2,
 * and the options are handed out only when the whole line is good.
 */
#include "DesktopOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "TextParse.h"

namespace {
// The limits are also spelled out in the error text of SetSize, so change both together.
const int MIN_WINDOW_SIDE = 200;
const int MAX_WINDOW_SIDE = 16384;

// One option: its name, whether it takes a value, and how it is applied;
// the applier returns an error message, empty when the value is good.
struct SOption {
    const char* szName;
    const char* szValue;  // null: a switch
    const char* szHelp;
    // Null marks --help, which ParseDesktopOptions handles itself before it would call this.
    std::function<std::string(DesktopOptions&, const std::string&)> apply;
};

std::string SetSize(DesktopOptions& o, const std::string& v)
{
    const size_t x = v.find('x');
    long long w = 0, h = 0;
    // The test for a missing x has to come first, because the substr calls rely on a real
    // position. For 1600x1200 the parts are 1600 and 1200.
    if (x == std::string::npos || !ParseWholeNumber(v.substr(0, x), MIN_WINDOW_SIDE, MAX_WINDOW_SIDE, w) ||
        !ParseWholeNumber(v.substr(x + 1), MIN_WINDOW_SIDE, MAX_WINDOW_SIDE, h))
        return "--size takes WIDTHxHEIGHT in pixels, each from 200 to 16384, e.g. 1600x1200";
    // Written only after both numbers parsed, so a bad value leaves the size untouched.
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return "";
}

std::string SetText(std::string& field, const char* option, const std::string& v)
{
    // An empty value can arrive as --wall= or as a quoted empty argument.
    if (v.empty())
        return std::string(option) + " takes a non-empty value";
    field = v;
    return "";
}

// The usage text lists the options in this order.
const SOption OPTIONS[] = {
    {"--help", nullptr, "show this text and exit", nullptr},
    {"--size", "WxH", "window size in pixels (default: the window as it was left, else the largest 4:3 window that fits the display, at most 1600x1200)",
     SetSize},
    {"--fullscreen", nullptr, "fill the whole display",
     [](DesktopOptions& o, const std::string&) { o.fullscreen = true; return std::string(); }},
    {"--data-dir", "DIR", "where settings, statistics and the saved hand go (default: $XDG_DATA_HOME/official-mahjong/)",
     [](DesktopOptions& o, const std::string& v) { return SetText(o.dataDir, "--data-dir", v); }},
    {"--software", nullptr, "draw with the software renderer",
     [](DesktopOptions& o, const std::string&) { o.software = true; return std::string(); }},
    {"--stats", nullptr, "show the frame-statistics overlay",
     [](DesktopOptions& o, const std::string&) { o.stats = true; return std::string(); }},
    {"--headless", nullptr, "no window: draw off-screen (for --script)",
     [](DesktopOptions& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--script", "FILE", "play the input events of a script (see the README)",
     [](DesktopOptions& o, const std::string& v) { return SetText(o.scriptFile, "--script", v); }},
    {"--seed", "S", "seed of the walls and the computer players: the same seed plays the same game",
     [](DesktopOptions& o, const std::string& v) {
         long long seed = 0;
         if (!ParseWholeNumber(v, 0, 1LL << 40, seed))
             return std::string("--seed takes a non-negative integer");
         // The field is optional, so a seed of 0 stays distinct from no seed given.
         o.seed = seed;
         return std::string();
     }},
    {"--screenshot-dir", "DIR", "where the script's shots go (default: the current directory)",
     [](DesktopOptions& o, const std::string& v) { return SetText(o.screenshotDir, "--screenshot-dir", v); }},
    {"--max-frames", "N", "stop after N frames (a script that has not finished by then fails)",
     [](DesktopOptions& o, const std::string& v) {
         long long n = 0;
         if (!ParseWholeNumber(v, 1, 1LL << 40, n))
             return std::string("--max-frames takes a count from 1");
         o.maxFrames = static_cast<long>(n);
         return std::string();
     }},
    {"--trace", nullptr, "print one line per event: script steps, scenes, views, table states",
     [](DesktopOptions& o, const std::string&) { o.trace = true; return std::string(); }},
    {"--wall", "FILE", "deal the first hand of every new match from a prepared wall (tests)",
     [](DesktopOptions& o, const std::string& v) { return SetText(o.wallFile, "--wall", v); }},
};

// Names must match in full; abbreviations are not recognised. The returned pointer refers to the
// static table, so it stays valid.
const SOption* FindOption(const std::string& name)
{
    for (const SOption& option : OPTIONS)
        if (name == option.szName)
            return &option;
    return nullptr;
}

ParsedOptions Bad(const std::string& message)
{
    std::fprintf(stderr, "official-mahjong: %s (see --help)\n", message.c_str());
    // The options stay unset, which tells the caller to exit with the status instead of running.
    ParsedOptions parsed;
    parsed.exitStatus = 2;
    return parsed;
}
}

void PrintDesktopUsage(const char* program)
{
    std::printf("usage: %s [options]\n"
                "Chinese Official Mahjong: you at the bottom against three computer players.\n"
                "Mouse: tap a tile to raise it, tap it again (or slide it up) to discard.\n"
                "Escape or Backspace: back (on the table: the quit question).\n\n",
                program);
    for (const SOption& option : OPTIONS) {
        std::string head = std::string(option.szName) + (option.szValue ? std::string(" ") + option.szValue : "");
        // The first column is padded to 20 characters, exactly the width of "--screenshot-dir
        // DIR"; a longer entry would push its help text out of line.
        std::printf("  %-20s %s\n", head.c_str(), option.szHelp);
    }
}

ParsedOptions ParseDesktopOptions(int argc, char** argv)
{
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool valueInline = false;
        // rfind with position 0 can match only at the start, so this is a prefix test. The split
        // is at the first equals sign: --data-dir=a=b gives the value a=b.
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            valueInline = true;
        }
        const SOption* option = FindOption(arg);
        if (!option)
            return Bad("unknown option '" + arg + "'");
        // Help ends parsing at once, so later arguments are not looked at, while a bad option
        // before it has already returned an error.
        if (!option->apply) {
            PrintDesktopUsage(argv[0]);
            ParsedOptions parsed;
            parsed.exitStatus = 0;
            return parsed;
        }
        if (option->szValue && !valueInline) {
            if (i + 1 >= argc)
                return Bad(arg + " needs a value " + option->szValue);
            // The next argument is taken as it is, even if it looks like an option: --script
            // --trace names a file called --trace. Advancing i keeps the loop from reading it
            // again.
            value = argv[++i];
        } else if (!option->szValue && valueInline) {
            return Bad(arg + " takes no value");
        }
        // A repeated option is applied again, so the last value wins.
        const std::string error = option->apply(options, value);
        if (!error.empty())
            return Bad(error);
    }
    // Checked after the loop so that the order of the two switches does not matter.
    if (options.headless && options.fullscreen)
        return Bad("--fullscreen needs a window, not --headless");
    ParsedOptions parsed;
    parsed.options = options;
    return parsed;
}

void FitFourByThree(int areaWidth, int areaHeight, int maxWidth, int maxHeight, int& width, int& height)
{
    // Multiples of 4 x 3 keep the ratio exact.
    const int unit = std::max(1, std::min({areaWidth / 4, areaHeight / 3, maxWidth / 4, maxHeight / 3}));
    width = unit * 4;
    height = unit * 3;
}
