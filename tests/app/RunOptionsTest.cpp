// The command line read into the run's options: repeatable options and the lone file argument side by side.
#include "app/RunOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "state/Settings.h"

namespace {

int Parse(std::vector<std::string> args, RunOptions& o) {
  args.insert(args.begin(), "kaede");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseRunOptions(static_cast<int>(argv.size()), argv.data(), o);
}

// A file manager or a player may put the stage file after any option, a repeated one too.
TEST(RunOptions, AScreenshotTakesOneValueAndLeavesTheFileArgument) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> screenshots;
  };
  const Case cases[] = {
      {"after one screenshot", {"--screenshot", "120:F", "s1.kfstage"}, {"120:F"}},
      {"after two", {"--screenshot", "1:a.png", "--screenshot", "2:b.png", "s1.kfstage"}, {"1:a.png", "2:b.png"}},
      {"before them", {"s1.kfstage", "--screenshot", "1:a.png", "--screenshot", "2:b.png"}, {"1:a.png", "2:b.png"}},
  };
  for (const Case& c : cases) {
    RunOptions o;
    EXPECT_EQ(Parse(c.args, o), -1) << c.what;
    EXPECT_EQ(o.screenshots, c.screenshots) << c.what;
    EXPECT_EQ(o.open, "s1.kfstage") << c.what;
  }
}

// The ghost is named by a word; any other word is a bad option, and without the option the settings file decides.
TEST(RunOptions, GhostTakesOffBestOrTarget) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::optional<int> ghost;
  };
  const Case cases[] = {
      {{}, -1, std::nullopt},
      {{"--ghost", "off"}, -1, kGhostOff},
      {{"--ghost", "best"}, -1, kGhostBest},
      {{"--ghost", "target"}, -1, kGhostTarget},
      {{"--ghost", "TARGET"}, -1, kGhostTarget},
      {{"--ghost", "2"}, 2, std::nullopt},
      {{"--ghost", "mine"}, 2, std::nullopt},
      {{"--ghost"}, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    RunOptions o;
    const std::string what = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(Parse(c.args, o), c.status) << what;
    if (c.status == -1) {
      EXPECT_EQ(o.ghost, c.ghost) << what;
    }
  }
}

}  // namespace
