// Sound effects: Mandarin voices spoken by espeak-ng in a male and a female
// voice, and the dice, click and knock effects synthesised with sox. Every
// file is trimmed of silence and normalised.
#pragma once

#include "AssetSink.h"

namespace assetgen {

void addSoundJobs(JobList& jobs);
// Removes the scratch files of the voices once every job has run.
void removeSoundScratch();

}  // namespace assetgen
