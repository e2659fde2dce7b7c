// The headless kit's frame, clock, start and stop, screenshots and log.
#include <gtest/gtest.h>

#include "platform/BmpFixture.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/video/Window.h"

namespace kittest {
namespace {

using Window = KitTest;

// The count moves in PumpMessages alone: clearing and presenting leave it as it is, or the next
// pass would find it one too high.
TEST_F(Window, FramesCountFromOneAtTheFirstPump) {
  EXPECT_EQ(CurrentFrame(), 0);
  for (int frame = 1; frame <= 3; ++frame) {
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(CurrentFrame(), frame);
    EXPECT_EQ(ClearScreen(), 0);
    PresentFrame();
  }
}

TEST_F(Window, VirtualClockMovesOnlyBySleeping) {
  EXPECT_TRUE(KitIsHeadless());
  EXPECT_EQ(GetNowMs(), 0);
  int last = GetNowMs();
  // Zero and negative sleeps must not move the clock, least of all backwards: from 0 it reads 16,
  // 33, 33, 33, 1033 and 1034.
  for (int ms : {16, 17, 0, -5, 1000, 1}) {
    SleepMs(ms);
    const int now = GetNowMs();
    EXPECT_EQ(now, last + (ms > 0 ? ms : 0)) << ms;
    EXPECT_EQ(GetNowMs(), now) << "time does not pass by itself";
    last = now;
  }
}

TEST_F(Window, RestartedKitStartsAfreshAndForgetsOldImages) {
  const int image = LoadHalves();
  ASSERT_EQ(image, 1);
  SleepMs(500);
  EXPECT_EQ(PumpMessages(), 0);
  StopKit();
  ASSERT_EQ(StartKit(), 0);
  EXPECT_EQ(GetNowMs(), 0);
  EXPECT_EQ(CurrentFrame(), 0);
  ASSERT_EQ(ClearScreen(), 0);
  // The old handle has to be tried before the images are loaded again, because the new load is
  // given the number 1 too and the handle would then be valid.
  DrawImageAt(0, 0, image, 0);
  EXPECT_EQ(ReadPixel(0, 0), 0u) << "a handle of the last run draws nothing";
  EXPECT_EQ(LoadHalves(), 1);
}

TEST_F(Window, ScreenshotIsTakenOnlyInItsFrame) {
  // SetUp's kit is stopped first, so that the new settings are in place when StartKit runs.
  StopKit();
  KitSettings settings;
  settings.headless = true;
  // The loop ends at frame 3, so the picture for frame 2 is due and the one for frame 5 never is.
  settings.screenshots = {{2, folder / "two.png"}, {5, folder / "five.png"}};
  SetKitSettings(settings);
  ASSERT_EQ(StartKit(), 0);
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_EQ(PumpMessages(), 0);
    ASSERT_EQ(ClearScreen(), 0);
    DrawBox(0, 0, 10, 10, kRed, 1);
    if (frame == 1) {
      EXPECT_FALSE(FileExists(folder / "two.png"));
    }
    PresentFrame();
  }
  EXPECT_TRUE(FileExists(folder / "two.png"));
  EXPECT_FALSE(FileExists(folder / "five.png"));
}

// A plain TEST without the kit's fixture: the log is written with no StartKit here. Both lines
// must come back byte for byte, with no line break added.
TEST(KitLog, LinesAreAppendedToLogTxtInTheWorkingFolder) {
  TempDir folder;
  ScopedWorkdir inFolder(folder.path());
  WriteLog("不明なfunc_state\n");
  WriteLog("read error\n");
  const std::vector<unsigned char> bytes = ReadBytes(folder / "Log.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "不明なfunc_state\nread error\n");
}

}  // namespace
}  // namespace kittest
