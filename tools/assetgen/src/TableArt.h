// Pictures of the table scene other than tiles: backgrounds, digits, dice,
// the coin, the flower effect, the winds, the call and caption pictures and
// the dealer marker.
#pragma once

#include "AssetSink.h"

namespace assetgen {

void addTableArtJobs(JobList& jobs);

}  // namespace assetgen
