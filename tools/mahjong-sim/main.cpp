// mahjong-sim: whole matches headless, for soak runs and figures.
#include <cstdio>

#include "SimOptions.h"
#include "Simulator.h"

int main(int argc, char** argv)
{
    bool help = false;
    const auto options = ParseSimOptions(argc, argv, help);
    if (!options) {
        if (help) {
            PrintSimUsage(argv[0]);
            return 0;
        }
        return 2;
    }
    Simulator simulator(*options);
    return simulator.Run();
}
