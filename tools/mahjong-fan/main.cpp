// mahjong-fan: scores Chinese Official Mahjong hands with the game's own
// scoring. See FanUsage() or --help.
#include <iostream>
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "FanReport.h"
#include "FanRequest.h"
#include "FanRun.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    FanRequest request;
    std::string error;
    if (!ParseFanArguments(args, request, error)) {
        std::cerr << "mahjong-fan: " << error << "\n" << "try 'mahjong-fan --help'\n";
        return FAN_STATUS_BAD_INPUT;
    }
    if (request.help) {
        std::cout << FanUsage();
        return FAN_STATUS_SCORED;
    }

    CFanCalculator calculator;
    if (!request.handGiven) {
        std::ios::sync_with_stdio(false);
        // RunFanBatch flushes the answers itself whenever it waits for input.
        std::cin.tie(nullptr);
        return RunFanBatch(calculator, request, std::cin, std::cout);
    }
    const FanOutcome outcome = RunFanRequest(calculator, request);
    // A bad hand in text form is a diagnostic; in JSON it is the answer.
    const bool toError = outcome.status == FAN_STATUS_BAD_INPUT && request.format == OutputFormat::Text;
    (toError ? std::cerr : std::cout) << outcome.line << "\n";
    return outcome.status;
}
