#pragma once
// The process-wide random source: the standard rand(), seeded with the time in
// seconds. The time source can be replaced so that tests and the simulator
// choose the wall; the default is the wall clock.
#include <ctime>
#include <functional>

// a + (rand() mod (b - a + 1)): an integer in [a, b], inclusive.
int RANDOM(int a, int b);

// srand() with the current time of the time source.
void SeedRandomWithTime();

using RandomTimeSource = std::function<std::time_t()>;
// Replaces the time source; an empty function restores the wall clock.
void SetRandomTimeSource(RandomTimeSource source);

// A time source for reproducible play: returns seed, seed + 1, seed + 2, ...
// so that every re-seeding gives a new, reproducible sequence.
RandomTimeSource SteppingTimeSource(std::time_t seed);
