// Pictures of the menus and views: backgrounds, panels, list bars,
// decorations, the title and every button in its normal and pressed form
// and in each language its name carries.
#pragma once

#include "AssetSink.h"

namespace assetgen {

void addMenuArtJobs(JobList& jobs);

}  // namespace assetgen
