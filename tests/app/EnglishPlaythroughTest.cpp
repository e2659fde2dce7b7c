// The game through the runner in English: from the title through the opening conversation, stage 1, a miss,
// the pause menu, the key-configuration screens and the editor, nothing Japanese is drawn; and a Japanese,
// C or missing locale draws exactly what the game always drew.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// One press at a time: held one frame, then released one frame, so each press is new to the game.
class Presses {
 public:
  Presses& Wait(int frames) {
    text_ += std::to_string(frames) + "\n";
    return *this;
  }
  Presses& Press(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) text_ += "1 " + key + "\n1\n";
    return *this;
  }
  Presses& Hold(const std::string& key, int frames) {
    text_ += std::to_string(frames) + " " + key + "\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Frame counts come from the game's own story and stage 1: the opening's timed lines wait 90 and 60
// frames, the stage intro lasts 60, drifting right she meets a mole within 200 frames, and the miss scene
// and the next intro take 300.
std::string PlaythroughScript() {
  Presses p;
  p.Wait(3)
      .Press("C")  // title: START
      .Wait(95)
      .Press("C", 4)  // the opening: a timed line, then four decide lines
      .Wait(65)
      .Press("C", 3)       // a timed line, two decide lines and the last one
      .Wait(80)            // the stage intro, then stage 1
      .Hold("RIGHT", 200)  // a miss
      .Wait(280)           // the miss scene and the intro again, back in play
      .Press("2")
      .Wait(5)  // the pause menu
      .Press("RIGHT")
      .Press("C")
      .Wait(5)  // give up: back to the title
      .Press("DOWN", 2)
      .Press("C")  // CONFIG
      .Press("C")  // key config: the device choice
      .Press("DOWN")
      .Press("C")
      .Wait(3)  // player 1's keyboard: the assignment screen
      .Press("SPACE")
      .Wait(3)  // cancelled: back to the device choice
      .Press("DOWN", 3)
      .Press("C")  // back to the menu
      .Press("DOWN")
      .Press("C")
      .Wait(3)  // back to the title
      .Press("3")
      .Wait(3)  // the editor's slots
      .Press("C")
      .Wait(3)  // an empty slot: block selection
      .Press("C")
      .Wait(3)  // the goal block: placement
      .Press("RIGHT", 2)
      .Press("C")  // placed: its lift
      .Press("1")
      .Press("1")  // back to block selection
      .Press("DOWN")
      .Press("RIGHT", 3)
      .Press("C")  // the heroine's start: placement
      .Press("DOWN")
      .Press("C")  // placed
      .Press("1")
      .Press("1")  // back to block selection
      .Press("1")
      .Wait(3)  // saved: the slots
      .Press("C")
      .Wait(3)  // a saved slot: make or play
      .Press("ESCAPE");
  return p.text();
}

// The scenes the playthrough must pass: title, conversation, stage intro, play, miss, pause, the three
// configuration screens and the editor's five.
const std::set<int> kScenesToVisit = {1, 80, 90, 100, 97, 92, 30, 31, 32, 51, 52, 53, 54, 55};

// Sets or clears an environment variable for the lifetime of the object; the game runs started meanwhile
// inherit it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class Playthrough : public testing::Test {
 protected:
  void SetUp() override {
    // The story, the stages and the catalogue from the built game; saves start empty.
    for (const char* sub : {"dat", "stage", "locale"}) {
      fs::copy(fs::path(BuiltGameDir()) / sub, fs::path(dir_.path()) / sub, fs::copy_options::recursive);
    }
    fs::create_directory(dir_ / "save");
    WriteText(dir_ / "input.txt", PlaythroughScript());
  }

  struct Run {
    std::vector<nlohmann::json> trace, draws;
    std::string drawLog;
  };

  // A fresh run of the playthrough; the slot it saves is removed first.
  Run Play(const std::vector<std::string>& extra = {}) {
    fs::remove_all(dir_ / "save");
    fs::create_directory(dir_ / "save");
    fs::remove(dir_ / "stage/edit1.dat");
    std::vector<std::string> args = {"--headless",       "--workdir", dir_.path(),          "--input",
                                     dir_ / "input.txt", "--trace",   dir_ / "trace.jsonl", "--draw-log",
                                     dir_ / "draw.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << output;
    Run run{ReadJsonLines(dir_ / "trace.jsonl"), ReadJsonLines(dir_ / "draw.jsonl"), ""};
    const std::vector<unsigned char> bytes = ReadBytes(dir_ / "draw.jsonl");
    run.drawLog.assign(bytes.begin(), bytes.end());
    return run;
  }

  static std::set<int> Scenes(const Run& run) {
    std::set<int> scenes;
    for (const auto& frame : run.trace) scenes.insert(frame["func_state"].get<int>());
    return scenes;
  }

  static std::set<std::string> Texts(const Run& run) {
    std::set<std::string> texts;
    for (const auto& call : run.draws) {
      if (call["op"] == "text") texts.insert(call["text"].get<std::string>());
    }
    return texts;
  }

  TempDir dir_;
};

TEST_F(Playthrough, EnglishShowsNoJapaneseAnywhere) {
  struct Case {
    const char* how;
    const char* lang;
    std::vector<std::string> extra;
  };
  const Case cases[] = {{"LANG=en_US.UTF-8", "en_US.UTF-8", {}}, {"--lang en", nullptr, {"--lang", "en"}}};
  for (const Case& c : cases) {
    ScopedVariable lang("LANG", c.lang);
    const Run run = Play(c.extra);
    const std::set<int> scenes = Scenes(run);
    for (int scene : kScenesToVisit) EXPECT_TRUE(scenes.count(scene)) << c.how << ": scene " << scene << " not reached";
    const std::set<std::string> texts = Texts(run);
    for (const std::string& text : texts) EXPECT_FALSE(HasJapanese(text)) << c.how << ": \"" << text << "\"";
    for (const char* english : {"Kaede Fuwaring", "...whoosh.", "Cat Senpai", "Kaede", "STAGE 1", "Continue", "Give up",
                                "Key config", "1P keyboard", "Space: cancel", "Make", "Play"}) {
      EXPECT_TRUE(texts.count(english)) << c.how << ": \"" << english << "\" never drawn";
    }
  }
}

TEST_F(Playthrough, JapaneseLocalesDrawTheSameAsNoLocale) {
  const Run none = Play();
  const std::set<std::string> texts = Texts(none);
  for (const char* japanese : {"かえでフワリング", "ネコセンパイ", "続ける", "キーコンフィグ", "作る"}) {
    EXPECT_TRUE(texts.count(japanese)) << "\"" << japanese << "\" never drawn";
  }
  for (const char* locale : {"C", "ja_JP.UTF-8", "POSIX"}) {
    ScopedVariable lang("LANG", locale);
    EXPECT_TRUE(Play().drawLog == none.drawLog) << "LANG=" << locale << " changed the draw log";
  }
  ScopedVariable lang("LANG", "en_US.UTF-8");
  EXPECT_TRUE(Play({"--lang", "ja"}).drawLog == none.drawLog) << "--lang ja under an English locale";
}

}  // namespace
