// Prints reproducible scoring situations, one `mahjong-fan` input line each:
//
//   fan_situations [count] [seed]      (defaults: 20000 lines, seed 1)
//
// The lines mix winning standard hands, special shapes and hands that are
// not complete; feed them to `mahjong-fan --json` to time the calculator or
// to compare two builds' answers.
#include <cstdio>
#include <cstdlib>

#include "SituationGenerator.h"

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    CSituationGenerator generator(seed);
    for (long i = 0; i < count; ++i)
        std::printf("%s\n", generator.NextLine().c_str());
    return 0;
}
