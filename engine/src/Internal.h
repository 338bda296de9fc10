// Engine-internal shared state (not part of the public API).
#pragma once

namespace eng {
namespace detail {

// Id of the renderer that currently exists (0: none). Renderer copies of
// textures made for another id are stale and never touched again.
unsigned liveRendererId();
void setLiveRendererId(unsigned id);
unsigned newRendererId();

// Serial number of the frame being run (or last run). Work created during a
// frame first runs in the next one.
unsigned long frameSerial();
void setFrameSerial(unsigned long serial);

// Tolerance for "the duration has elapsed" against float accumulation.
constexpr double kTimeEpsilon = 1e-4;

void ensureImageInit();

}  // namespace detail
}  // namespace eng
