// Frames a second on displays of any refresh rate: the whole game headless on the virtual clock, each shown frame
// waiting for the next refresh of a simulated display. Run in the game's folder:
//   kaede_refresh_bench [SECONDS] [HZ ...]    (600 s of play and 48 50 59.94 60 75 120 144 Hz unless given)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SimulatedDisplay.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  std::vector<double> rates;
  for (int i = 2; i < argc; ++i) rates.push_back(std::atof(argv[i]));
  if (rates.empty()) rates = {48, 50, 59.94, 60, 75, 120, 144};
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: kaede_refresh_bench [SECONDS] [HZ ...]\n");
    return 2;
  }
  std::puts(
      "| display | game frames a second | shown a second | frames not shown | not on the refresh after the last |");
  std::puts("|---|---|---|---|---|");
  for (double hz : rates) {
    const DisplayFigures f = RunGameOnDisplay(hz, 60 + 60 * seconds + 1);
    if (f.gameFramesPerSecond == 0) {
      std::fprintf(stderr, "the game did not run on the %g Hz display\n", hz);
      return 1;
    }
    // Above 60 Hz a frame spans more than one refresh by design, so only slower displays have a refresh per frame.
    char offRefresh[32] = "—";
    if (hz <= 60) std::snprintf(offRefresh, sizeof offRefresh, "%.2f %%", 100 * f.offRefreshShare);
    std::printf("| %g Hz | %.3f | %.3f | %.2f %% | %s |\n", hz, f.gameFramesPerSecond, f.shownPerSecond,
                100 * f.notShownShare, offRefresh);
  }
  return 0;
}
