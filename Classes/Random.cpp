/*
 * Keeps one replaceable time source in a function-local static and asks it only when seeding, so a
 * replacement takes effect at the next SeedRandomWithTime and leaves the running rand() sequence
 * alone.
 */
#include "Random.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {
RandomTimeSource& CurrentTimeSource()
{
    static RandomTimeSource source;
    return source;
}
}

int RANDOM(int a, int b)
{
    return a + (std::rand() % (b - a + 1));
}

void SeedRandomWithTime()
{
    const RandomTimeSource& source = CurrentTimeSource();
    std::time_t now = source ? source() : std::time(nullptr);
    std::srand(static_cast<unsigned>(now));
}

void SetRandomTimeSource(RandomTimeSource source)
{
    CurrentTimeSource() = std::move(source);
}

RandomTimeSource SteppingTimeSource(std::time_t seed)
{
    // Copies of the returned function share this counter, so they continue one sequence instead of
    // each restarting at seed.
    auto next = std::make_shared<std::time_t>(seed);
    return [next] { return (*next)++; };
}
