// For benchmarks and tests only: a stand-in for the display that a headless run's frames are shown on.
#pragma once

// From now on a headless run calls show once for each frame it shows, where a window would hand the frame to its
// display; nullptr: nothing stands in. A benchmark makes show wait on the virtual clock for the next refresh of a
// display of its choosing, as a window's present waits for a real one.
void SetHeadlessDisplay(void (*show)());
