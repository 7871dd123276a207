#pragma once

class QWidget;

namespace nimbral::FirstFrameProbe {

// For the start-up benchmark: when NIMBRAL_FIRST_FRAME_T0 holds the wall-clock time of the start
// (nanoseconds since the epoch), the first time `window` has been painted the program prints
// "first-frame MS RSS_KB" on standard output (milliseconds since that time, resident memory) and
// quits. Does nothing otherwise.
void installIfAsked(QWidget* window);

// The same line for a moment other than a frame, for the benchmark's baselines.
void report(const char* what);

} // namespace nimbral::FirstFrameProbe
