#pragma once
// The analysis views for the screenshots: a table whose hand is prepared
// (a ready hand with two flowers, discards in every area, some match
// statistics), then the view opened over it.
#include <eng/Node.h>

class CGameData;

enum class AnalysisShot { Analyse, VisibleTiles, Situation };

// Runs the prepared table's scene and opens the view; the language is
// saved through `data` first, since the table reads its own settings.
eng::Node* OpenAnalysisShot(AnalysisShot shot, CGameData& data, int language);
