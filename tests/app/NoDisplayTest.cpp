// A windowed start with nowhere to show the window ends at once with status 1 and points to --headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/TestSupport.h"

namespace {

// Runs the program once for each table row with the display variables set as the row says, and
// expects exit status 1, the row's reason and a mention of --headless in the output, and no save
// file. The variables belong to the whole test process, so a scoped object swaps them and the run
// has to happen within its lifetime.
struct NoDisplayCase {
  const char* name;
  const char* display;  // nullptr: unset
  const char* videoDriver;
  const char* reason;
};

const NoDisplayCase kNoDisplay[] = {
    {"NothingNamed", nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
    {"DisplayThatIsNotThere", ":4999", nullptr, "DISPLAY=:4999"},
    {"DriverWithoutAWindow", nullptr, "dummy", "'dummy' shows no window"},
};

// Sets the display variables for one run and puts the test's own back afterwards.
class DisplayEnvironment {
 public:
  DisplayEnvironment(const char* display, const char* videoDriver) {
    // The old values are copied into strings before the first Set, since changing the environment
    // may invalidate what getenv returned. An unset variable is kept as nullopt, so the destructor
    // unsets it again instead of leaving it empty.
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set("DISPLAY", display);
    // Unset in every case, or a Wayland session on the testing machine could offer a window.
    Set("WAYLAND_DISPLAY", nullptr);
    Set("SDL_VIDEODRIVER", videoDriver);
  }
  ~DisplayEnvironment() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::optional<std::string> saved_[3];
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, EndsWithStatusOneAndSuggestsHeadless) {
  TempDir dir;
  std::string output;
  int status = 0;
  {
    DisplayEnvironment environment(GetParam().display, GetParam().videoDriver);
    status = RunKaede({"--workdir", dir.path(), "--frames", "600"}, &output);
  }
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find(GetParam().reason), std::string::npos) << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
  EXPECT_FALSE(FileExists(dir / "save/save.dat")) << "the game started without a window";
}

INSTANTIATE_TEST_SUITE_P(Runner, NoDisplay, testing::ValuesIn(kNoDisplay),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
