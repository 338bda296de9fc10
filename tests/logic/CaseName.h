#pragma once
// Readable names for parameterised cases: stable between builds and
// selectable with ctest -R, unlike the default dump of a case's bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// "c07_" followed by the text with every run of other characters than
// letters and digits turned into one '_' (the index keeps names unique).
inline std::string CaseName(size_t index, const std::string& text)
{
    std::string name = "c" + std::string(index < 10 ? "0" : "") + std::to_string(index) + "_";
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (gap && name.back() != '_')
                name += '_';
            name += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    if (name.back() == '_')
        name.pop_back();
    return name;
}

inline std::string CaseName(size_t index, const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers)
        text += std::to_string(n) + " ";
    return CaseName(index, text);
}
