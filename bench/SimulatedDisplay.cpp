// A display of any refresh rate for headless runs, on the kit's virtual clock.
#include "SimulatedDisplay.h"

#include <cmath>
#include <vector>

#include "app/MainLoop.h"
#include "platform/files/Paths.h"
#include "platform/system/Clock.h"
#include "platform/video/HeadlessDisplay.h"
#include "platform/video/Window.h"
#include "state/GameState.h"

namespace {

struct ShownFrame {
  int frame;
  long long refresh;  // refresh n comes n * refreshMs after the clock's 0
};

// Refresh times are fractions of a millisecond on a clock of whole ones: a time this close to a refresh is on it.
constexpr double kTolerance = 1e-6;
// The first block of 60 frames holds the boot frame, which the pacer does not wait for.
constexpr int kFirstMeasuredFrame = 61;

double refreshMs = 1000.0 / 60.0;
std::vector<ShownFrame> shownFrames;

void ShowOnNextRefresh() {
  const int now = GetNowMs();
  long long refresh = static_cast<long long>(std::ceil(now / refreshMs - kTolerance));
  if (!shownFrames.empty() && refresh <= shownFrames.back().refresh) refresh = shownFrames.back().refresh + 1;
  SleepMs(static_cast<int>(std::ceil(refresh * refreshMs - kTolerance)) - now);
  shownFrames.push_back({CurrentFrame(), refresh});
}

}  // namespace

void UseSimulatedDisplay(double hz) {
  refreshMs = 1000.0 / hz;
  shownFrames.clear();
  SetHeadlessDisplay(ShowOnNextRefresh);
}

DisplayFigures SimulatedDisplayFigures(int firstFrame) {
  size_t first = 0;
  while (first < shownFrames.size() && shownFrames[first].frame < firstFrame) ++first;
  if (shownFrames.size() < first + 2) return {};
  const ShownFrame& from = shownFrames[first];
  const ShownFrame& to = shownFrames.back();
  const double seconds = (to.refresh - from.refresh) * refreshMs / 1000.0;
  const double frames = to.frame - from.frame;
  const double shown = static_cast<double>(shownFrames.size() - first - 1);
  long long onRefresh = 0;
  for (size_t i = first + 1; i < shownFrames.size(); ++i) {
    const ShownFrame& before = shownFrames[i - 1];
    if (shownFrames[i].frame == before.frame + 1 && shownFrames[i].refresh == before.refresh + 1) ++onRefresh;
  }
  DisplayFigures figures;
  figures.gameFramesPerSecond = frames / seconds;
  figures.shownPerSecond = shown / seconds;
  figures.notShownShare = 1.0 - shown / frames;
  figures.offRefreshShare = 1.0 - onRefresh / frames;
  return figures;
}

DisplayFigures RunGameOnDisplay(double hz, int frames) {
  ResetGameState();
  KitSettings kit;
  kit.headless = true;
  kit.draw = false;
  SetKitSettings(kit);
  ForbidFileWrites(true);
  UseSimulatedDisplay(hz);
  LoopHooks hooks;
  hooks.shouldEnd = [frames] { return CurrentFrame() >= frames; };
  const int status = RunGame(hooks);
  SetHeadlessDisplay(nullptr);
  ForbidFileWrites(false);
  return status == 0 ? SimulatedDisplayFigures(kFirstMeasuredFrame) : DisplayFigures{};
}
