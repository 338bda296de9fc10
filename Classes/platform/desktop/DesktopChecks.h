#pragma once
// Checks of the table after the screen changed size, for the script's
// expectations: "" when they hold, else what is wrong.
#include <string>

class GameScene;

// A tap at the drawn centre of every hand tile hits that tile.
std::string CheckHandHits(const GameScene& table);
// Every discard is drawn where the grid of the current layout puts it.
std::string CheckDiscardsPlaced(const GameScene& table);
