#pragma once
// Figures of the running process: how long it has been running and the most
// memory it has held.

// Milliseconds since the process was started (by the kernel's clock, so the
// loading of the program counts too).
double MillisecondsSinceProcessStart();
// The peak resident memory of the process in kilobytes.
long PeakResidentKilobytes();
