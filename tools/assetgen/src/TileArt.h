// Tiles: faces rendered from a KMahjongg SVG tileset in every face set and
// orientation, and the tile bodies and backs drawn to match them.
#pragma once

#include "AssetSink.h"

namespace assetgen {

void addTileJobs(JobList& jobs, const std::string& tilesetPath);

}  // namespace assetgen
