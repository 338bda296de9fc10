#include "ProcessFigures.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
const int STAT_START_TIME_FIELD = 22;  // in /proc/self/stat, counted from 1

// The process start in seconds after boot; -1 when it cannot be read.
double StartSecondsAfterBoot()
{
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name (field 2) may hold blanks; the fields after it do not.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int n = 3; n <= STAT_START_TIME_FIELD && fields >> field; ++n)
        if (n == STAT_START_TIME_FIELD)
            return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1;
}
}

double MillisecondsSinceProcessStart()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double start = StartSecondsAfterBoot();
    if (start < 0)
        return -1;
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start) * 1000.0;
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
