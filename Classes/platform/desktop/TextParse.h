#pragma once
// Small text readers shared by the command line and the script reader.
#include <cerrno>
#include <cstdlib>
#include <string>

// A whole decimal integer in [low, high]; false for anything else.
inline bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}
