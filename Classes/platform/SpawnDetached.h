#pragma once
// Starting another program (the desktop's mail or URL opener) without a
// shell and without waiting for it.
#include <string>
#include <vector>

// Runs argv[0] (looked up on PATH) with the arguments argv[1..] as they
// are, no shell involved, detached: the game neither waits for it nor leaves
// a zombie behind. False when the program could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);
