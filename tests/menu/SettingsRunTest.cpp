// The settings screen through the runner, as a player meets it: from the title by the pause key, the language switched
// and every text drawn from then on English, the volume and the speed changed by keys and by mouse, the title's cursor
// kept on the way back, and the next start in the chosen language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A locale that leaves the game Japanese, whatever the machine running the tests has.
constexpr const char* kJapaneseLocale = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C ";

// Clicks where the screen puts the speed line's left arrow and the back line's label.
constexpr const char* kClickSpeedLeftArrow = "MOUSE:370,285 LMB";
constexpr const char* kClickBackLabel = "MOUSE:100,362 LMB";

class SettingsRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(BuiltGameDir(), work_.path(), fs::copy_options::recursive); }

  struct Run {
    std::vector<nlohmann::json> trace, draws;
  };

  Run Play(const InputScript& script) {
    WriteText(files_ / "input.txt", script.Text());
    std::string output;
    EXPECT_EQ(RunKaedeAfter(kJapaneseLocale,
                            {"--headless", "--workdir", work_.path(), "--input", files_ / "input.txt", "--frames",
                             std::to_string(script.Frames()), "--trace", files_ / "trace.jsonl", "--draw-log",
                             files_ / "draw.jsonl"},
                            &output),
              0)
        << output;
    return {ReadJsonLines(files_ / "trace.jsonl"), ReadJsonLines(files_ / "draw.jsonl")};
  }

  std::string Settings() {
    const std::vector<unsigned char> bytes = ReadBytes(work_ / "settings.txt");
    return std::string(bytes.begin(), bytes.end());
  }

  // The texts drawn in frames first..last.
  static std::vector<std::string> TextsIn(const Run& run, int first, int last) {
    std::vector<std::string> texts;
    for (const auto& call : run.draws) {
      const int frame = call["frame"].get<int>();
      if (call["op"] == "text" && frame >= first && frame <= last) texts.push_back(call["text"].get<std::string>());
    }
    return texts;
  }

  static int FirstFrameIn(const Run& run, int scene) {
    for (const auto& frame : run.trace) {
      if (frame["func_state"] == scene) return frame["frame"].get<int>();
    }
    return -1;
  }

  TempDir work_, files_;
};

TEST_F(SettingsRun, LanguageVolumeAndSpeedAreChangedSavedAndKeptForTheNextStart) {
  InputScript s;
  s.Wait(3).Press("DOWN");  // the title's cursor on the STAGE line
  const int opened = s.Frames() + 1;
  s.Press("2");
  const int switched = s.Frames() + 1;
  s.Press("RIGHT").Wait(3);                 // English
  s.Press("DOWN").Press("LEFT");            // the volume a step down
  s.Hold(1, kClickSpeedLeftArrow).Wait(1);  // the speed a step down, by mouse
  const int left = s.Frames() + 1;
  s.Hold(1, kClickBackLabel).Wait(1);  // the back line chosen by mouse,
  s.Hold(1, kClickBackLabel).Wait(3);  // and decided by a second click
  const Run run = Play(s);

  ASSERT_EQ(FirstFrameIn(run, 61), opened) << "the pause key does not open the settings";
  const std::vector<std::string> before = TextsIn(run, 2, switched - 1);
  EXPECT_NE(std::find(before.begin(), before.end(), "かえでフワリング"), before.end()) << "not Japanese before";
  const std::vector<std::string> after = TextsIn(run, switched, left + 3);
  for (const char* english : {"Settings", "Language", "English", "Volume", "Game speed", "Back", "Kaede Fuwaring"}) {
    EXPECT_NE(std::find(after.begin(), after.end(), english), after.end()) << "\"" << english << "\" never drawn";
  }
  for (const std::string& text : after) EXPECT_FALSE(HasJapanese(text)) << "\"" << text << "\" after the switch";

  const nlohmann::json& last = run.trace.back();
  EXPECT_EQ(last["func_state"], 1) << "the back line does not lead to the title";
  EXPECT_EQ(last["titleCursor"], 1) << "the title's cursor was not kept";
  EXPECT_EQ(last["gameSpeed"], 90);
  const std::string saved = Settings();
  for (const char* line : {"language=en\n", "volume=90\n", "speed=90\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " not in\n" << saved;
  }

  // The next start speaks English and runs at the saved speed.
  InputScript next;
  next.Wait(4);
  const Run again = Play(next);
  const std::vector<std::string> title = TextsIn(again, 1, 4);
  EXPECT_NE(std::find(title.begin(), title.end(), "Kaede Fuwaring"), title.end());
  for (const std::string& text : title) EXPECT_FALSE(HasJapanese(text)) << "\"" << text << "\" at the next start";
  EXPECT_EQ(again.trace.back()["gameSpeed"], 90);
}

}  // namespace
