/*
 * Reads the command line strictly, in one pass from left to right. Each option overwrites a
 * default in SimOptions, so a repeated option keeps its last value, and the first bad argument
 * prints a message and ends the parse with no options. Asking for help also returns nothing, so a
 * caller has to look at help to tell that from an error.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Accepts the text only if all of it is a number within low and high, and leaves out untouched
// otherwise. "12x" fails because end stops at the x, and "" fails because end never moves.
bool ParseInteger(const char* text, long long low, long long high, long long& out)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}
}

void PrintSimUsage(const char* program)
{
    // The defaults and ranges in this text are written by hand and have to change together with
    // SimOptions and the checks in ParseSimOptions. It is a printf format, so a literal percent
    // sign would have to be doubled.
    std::printf(
        "usage: %s [--matches N] [--seed S] [--min 0|4|8] [--speed 20..150]\n"
        "          [--data-dir DIR] [--json] [--resume-check]\n"
        "Plays N whole 16-hand matches headless with the real table scene, seat 0\n"
        "on autopilot, and checks the table after every state change.\n"
        "  --matches N      matches to play (default 1)\n"
        "  --seed S         seed of the walls; the same seed plays the same run (default 1)\n"
        "  --min P          minimum points to win: 0, 4 or 8 (default 0)\n"
        "  --speed T        game speed, frames of a timed step (default 40)\n"
        "  --data-dir DIR   where the save files go (default: a fresh temporary directory\n"
        "                   in $TMPDIR, else /dev/shm, else /tmp)\n"
        "  --json           print the report as JSON\n"
        "  --resume-check   save at random human turns, rebuild the table from the save,\n"
        "                   check it equals the saved hand and play on with it\n",
        program);
}

std::optional<SimOptions> ParseSimOptions(int argc, char** argv, bool& help)
{
    SimOptions options;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Captures i by reference: taking the value also moves the loop past it. The next argument
        // is taken whatever it looks like, so "--seed --json" hands "--json" to ParseInteger,
        // which refuses it.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        long long number = 0;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            help = true;
            return std::nullopt;
        } else if (!std::strcmp(arg, "--json")) {
            options.json = true;
        } else if (!std::strcmp(arg, "--resume-check")) {
            options.resumeCheck = true;
        } else if (!std::strcmp(arg, "--matches")) {
            const char* v = value(arg);
            // The null test comes first because strtoll needs a real string. The upper limit also
            // keeps the cast to int below lossless.
            if (!v || !ParseInteger(v, 1, 1000000, number)) {
                std::fprintf(stderr, "--matches takes a count from 1\n");
                return std::nullopt;
            }
            options.matches = static_cast<int>(number);
        } else if (!std::strcmp(arg, "--seed")) {
            const char* v = value(arg);
            if (!v || !ParseInteger(v, 0, 1LL << 40, number)) {
                std::fprintf(stderr, "--seed takes a non-negative integer\n");
                return std::nullopt;
            }
            options.seed = number;
        } else if (!std::strcmp(arg, "--min")) {
            const char* v = value(arg);
            // The range alone would let 5 through, so the three allowed values are compared as
            // well.
            if (!v || !ParseInteger(v, 0, 8, number) || (number != 0 && number != 4 && number != 8)) {
                std::fprintf(stderr, "--min takes 0, 4 or 8\n");
                return std::nullopt;
            }
            options.minPoints = static_cast<int>(number);
        } else if (!std::strcmp(arg, "--speed")) {
            const char* v = value(arg);
            if (!v || !ParseInteger(v, 20, 150, number)) {
                std::fprintf(stderr, "--speed takes 20 to 150\n");
                return std::nullopt;
            }
            options.speed = static_cast<int>(number);
        } else if (!std::strcmp(arg, "--data-dir")) {
            const char* v = value(arg);
            // An empty name is refused because an empty dataDir means a fresh temporary directory.
            if (!v || !*v) {
                std::fprintf(stderr, "--data-dir takes a directory\n");
                return std::nullopt;
            }
            options.dataDir = v;
        } else {
            std::fprintf(stderr, "unknown option %s (see --help)\n", arg);
            return std::nullopt;
        }
    }
    return options;
}
