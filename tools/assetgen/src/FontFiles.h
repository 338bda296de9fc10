// The game's two font files, cut from a TrueType collection: the simplified
// Chinese face (also used for English) and the traditional Chinese face.
#pragma once

#include "AssetSink.h"

#include <string>
#include <vector>

namespace assetgen {

// One face of a TrueType collection as a standalone font file; a plain
// font file is returned unchanged for face 0. Throws on malformed input.
std::vector<unsigned char> extractCollectionFace(const std::vector<unsigned char>& collection, unsigned face);

// Writes the font files from `collectionPath` (faces 0 and 2 of AR PL UKai:
// CN and TW), or from the fallback's face 0 when the collection is missing.
void addFontJobs(JobList& jobs, const std::string& collectionPath, const std::string& fallbackPath);

}  // namespace assetgen
