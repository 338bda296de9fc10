/*
 * Turns a parsed request into one answer line and an exit status. RunFanRequest checks the
 * options, then reads the hand, and only then lists its waits or scores it; a failure at any step
 * becomes an error line through BadInput. RunFanBatch sends each line that holds a hand down the
 * same path, with one calculator serving the whole batch.
 */
#include "FanRun.h"

#include <istream>
#include <ostream>

#include "FanReport.h"
#include "HandNotation.h"
#include "Waits.h"

namespace {
const int WINNING_HAND_TILES = 14;
const int WAITING_HAND_TILES = 13;

// Position stays 0 for errors that point at no place in the hand text; only a notation error
// passes its own.
FanOutcome BadInput(const FanRequest& request, const std::string& message, int position = 0)
{
    return {FAN_STATUS_BAD_INPUT, ErrorReport(request, message, position)};
}

FanOutcome RunWaits(CFanCalculator& calculator, const FanRequest& request, const SNotationHand& hand)
{
    std::vector<SWait> waits;
    std::string error;
    if (!FindWaits(calculator, hand, request.situation, waits, error))
        return BadInput(request, error);
    // An empty list is an answer, not an error: the report is still made, with status 1 instead of
    // 0.
    return {waits.empty() ? FAN_STATUS_NOT_COMPLETE : FAN_STATUS_SCORED, WaitsReport(request, waits)};
}
}

FanOutcome RunFanRequest(CFanCalculator& calculator, const FanRequest& request)
{
    std::string error;
    // The first check that fails ends the test, so error holds that check's message.
    if (!CheckWaitOptions(request, error) || !CFanCalculator::CheckSituation(request.situation, error))
        return BadInput(request, error);

    // One hand per thread, read again and again: its lists keep their storage.
    static thread_local SNotationHand hand;
    SNotationError notationError;
    // A waiting hand is read one tile short, 13 instead of 14, because the missing tile is what
    // RunWaits looks for.
    const int tiles = request.waits ? WAITING_HAND_TILES : WINNING_HAND_TILES;
    if (!ParseHandNotation(request.hand, tiles, hand, notationError))
        return BadInput(request, notationError.Text(), notationError.position);
    if (request.waits)
        return RunWaits(calculator, request, hand);

    SHuFanResult result;
    if (!calculator.Score(hand, request.situation, result, error))
        return BadInput(request, error);
    return {result.IsComplete() ? FAN_STATUS_SCORED : FAN_STATUS_NOT_COMPLETE, ScoreReport(request, result)};
}

int RunFanBatch(CFanCalculator& calculator, const FanRequest& base, std::istream& in, std::ostream& out)
{
    bool bad = false;
    std::string line;
    // Kept across lines, so that their storage is reused.
    std::vector<std::string> args;
    FanRequest request;
    for (;;) {
        // The answers so far go out before a wait for more input (someone
        // typing hands), not after every line of a batch.
        if (in.rdbuf() && in.rdbuf()->in_avail() <= 0)
            out.flush();
        if (!std::getline(in, line))
            break;
        SplitArguments(line, args);
        if (args.empty())
            continue;
        // Starting again from base keeps one line's options from leaking into the next, and clears
        // the hand the previous line gave.
        request = base;
        std::string error;
        FanOutcome outcome;
        if (!ParseFanArguments(args, request, error))
            outcome = BadInput(request, error);
        else if (!request.handGiven)
            outcome = BadInput(request, "no hand on this line");
        else
            outcome = RunFanRequest(calculator, request);
        out << outcome.line << '\n';
        // One bad line marks the whole batch but doesn't stop it; later lines are still answered.
        bad = bad || outcome.status == FAN_STATUS_BAD_INPUT;
    }
    out.flush();
    return bad ? FAN_STATUS_BAD_INPUT : FAN_STATUS_SCORED;
}
