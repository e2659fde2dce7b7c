// Every text of every scene, in both languages, as the runner draws it: each stands inside the 640 × 480
// picture, the conversation's lines inside their balloon, and each one drawn over our own pictures can be read
// against them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 480;

// From the title through the opening conversation into stage 1.
InputScript& IntoStageOne(InputScript& s) { return s.Wait(3).Press("C").Wait(95).Press("C", 4).Wait(65).Press("C", 3); }

// From the title: the opening conversation, the stage intro, play until a mole hits, the miss, the pause menu
// (give up), the three key-configuration screens, the editor's slots and its three screens, make or play.
std::string TourScript() {
  InputScript s;
  IntoStageOne(s).Wait(80).Hold(200, "RIGHT").Wait(280).Press("2").Wait(5).Press("RIGHT").Press("C").Wait(5);
  s.Press("DOWN", 2).Press("C").Press("C").Press("DOWN").Press("C").Wait(3).Press("SPACE").Wait(3);
  s.Press("DOWN", 3).Press("C").Press("DOWN").Press("C").Wait(3);
  s.Press("3").Wait(3).Press("C").Wait(3).Press("C").Wait(3).Press("RIGHT", 2).Press("C").Press("1").Press("1");
  s.Press("DOWN").Press("RIGHT", 3).Press("C").Press("DOWN").Press("C").Press("1").Press("1").Press("1").Wait(3);
  s.Press("C").Wait(3).Press("ESCAPE");
  return s.Text();
}

// Into stage 1, drifting right into a mole try after try until the lives run out: the game over.
std::string GameOverScript() {
  InputScript s;
  IntoStageOne(s).Wait(80);
  for (int life = 0; life <= 10; ++life) s.Hold(200, "RIGHT").Wait(280);
  s.Wait(200).Press("ESCAPE");
  return s.Text();
}

// The title's records screen, opened by the second button.
std::string RecordsScript() {
  InputScript s;
  s.Wait(3).Press("X").Wait(10).Press("ESCAPE");
  return s.Text();
}

// The title's settings screen, opened by the pause key: the volume and the speed a step down, back by cancel.
std::string SettingsScript() {
  InputScript s;
  s.Wait(3).Press("2").Wait(5).Press("DOWN").Press("LEFT").Press("DOWN", 4).Press("LEFT").Wait(5).Press("1");
  s.Wait(3).Press("ESCAPE");
  return s.Text();
}

struct Walk {
  const char* name;
  std::vector<std::string> args;  // besides the folder, the language and the logs
  std::string script;             // "" for a stored input file named in args
};

std::vector<Walk> Walks() {
  const std::string solution = SourceDir() + "/tools/content/solutions/stage01-normal.txt";
  return {
      {"tour", {}, TourScript()},
      // The stored clear of stage 1, then the clear screen and the conversation after it.
      {"clear", {"--stage", "1", "--frames", "1200", "--input", solution}, ""},
      {"game over", {}, GameOverScript()},
      {"records", {}, RecordsScript()},
      {"settings", {}, SettingsScript()},
      // The same clear with the assist on: its mark in play, and the clear screen's word on it.
      {"assisted clear", {"--stage", "1", "--frames", "700", "--input", solution, "--speed", "70", "--no-misses"}, ""},
  };
}

// What a run drew: the texts with their frames, the balloons, the scenes it passed.
struct Drawn {
  std::vector<nlohmann::json> draws;
  std::set<int> scenes;
  std::map<int, int> sceneOfFrame;
};

class ScreenTexts : public testing::Test {
 protected:
  void SetUp() override {
    // The editor saves into the stage folder, so that one is a copy.
    LinkGameData(dir_.path());
    fs::create_directory_symlink(fs::path(BuiltGameDir()) / "locale", fs::path(dir_.path()) / "locale");
    fs::copy(fs::path(BuiltGameDir()) / "stage", dir_ / "stage", fs::copy_options::recursive);
  }

  // One walk in one language; screenshots of the frames asked for land beside the logs as shot<frame>.png.
  Drawn Play(const Walk& walk, const char* lang, const std::vector<int>& shots = {}) {
    // Every run starts afresh: no progress, no best times, no saved slot, no settings.
    fs::remove(dir_ / "settings.txt");
    fs::remove_all(dir_ / "save");
    fs::remove_all(dir_ / "replays");
    fs::create_directory(dir_ / "save");
    fs::remove(dir_ / "stage/edit1.dat");
    std::vector<std::string> args = {"--headless", "--workdir",          dir_.path(),  "--lang",           lang,
                                     "--trace",    dir_ / "trace.jsonl", "--draw-log", dir_ / "draw.jsonl"};
    if (!walk.script.empty()) {
      WriteText(dir_ / "input.txt", walk.script);
      args.insert(args.end(), {"--input", dir_ / "input.txt"});
    }
    args.insert(args.end(), walk.args.begin(), walk.args.end());
    for (int frame : shots) args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + Shot(frame)});
    std::string output;
    EXPECT_EQ(RunKaede(args, &output), 0) << walk.name << ": " << output;
    Drawn run;
    run.draws = ReadJsonLines(dir_ / "draw.jsonl", {"\"op\":\"text\"", "\"op\":\"rotatedF\""});
    for (const auto& frame : ReadJsonLines(dir_ / "trace.jsonl")) {
      run.scenes.insert(frame["func_state"].get<int>());
      run.sceneOfFrame[frame["frame"].get<int>()] = frame["func_state"].get<int>();
    }
    return run;
  }

  std::string Shot(int frame) const { return dir_ / ("shot" + std::to_string(frame) + ".png"); }

  TempDir dir_;
};

std::string Describe(const nlohmann::json& text) {
  return "\"" + text["text"].get<std::string>() + "\" at (" + std::to_string(text["x"].get<int>()) + ", " +
         std::to_string(text["y"].get<int>()) + ") " + std::to_string(text["w"].get<int>()) + " x " +
         std::to_string(text["h"].get<int>()) + " in frame " + std::to_string(text["frame"].get<int>());
}

bool IsText(const nlohmann::json& call) { return call["op"] == "text" && !call["text"].get<std::string>().empty(); }

// The white inside of a speech balloon: our picture is 76 × 16, drawn eight times enlarged around its centre;
// the one whose tail points up (the lower balloon) has its body in rows 4-14, the turned one in rows 1-11,
// and both in columns 1-74.
struct Area {
  int left, top, right, bottom;  // right and bottom are outside
};

bool BalloonInside(const nlohmann::json& call, Area* inside) {
  if (call["op"] != "rotatedF") return false;
  const std::string image = call["image"].get<std::string>();
  const bool lower = image.find("HUKIDASHI_L") != std::string::npos;
  if (!lower && image.find("HUKIDASHI_R") == std::string::npos) return false;
  const double scale = call["scale"].get<double>();
  const int left = static_cast<int>(std::lround(call["x"].get<double>() - 38 * scale));
  const int top = static_cast<int>(std::lround(call["y"].get<double>() - 8 * scale));
  const int firstRow = lower ? 4 : 1;
  *inside = {left + static_cast<int>(scale), top + static_cast<int>(firstRow * scale),
             left + static_cast<int>(75 * scale), top + static_cast<int>((firstRow + 11) * scale)};
  return true;
}

TEST_F(ScreenTexts, EveryTextStandsInsideThePictureAndTheBalloon) {
  // Title, game start, configuration, editor, records, settings, conversation, intro, game over, pause, miss, clear,
  // play.
  const std::set<int> scenesToWalk = {1, 2, 30, 31, 32, 51, 52, 53, 54, 55, 60, 61, 80, 90, 91, 92, 97, 99, 100};
  for (const char* lang : {"ja", "en"}) {
    std::set<int> walked;
    bool frameRateSeen = false;
    int conversationLines = 0;
    for (const Walk& walk : Walks()) {
      const Drawn run = Play(walk, lang);
      walked.insert(run.scenes.begin(), run.scenes.end());
      std::map<int, Area> balloonOfFrame;
      for (const auto& call : run.draws) {
        Area inside{};
        if (BalloonInside(call, &inside)) balloonOfFrame[call["frame"].get<int>()] = inside;
        if (!IsText(call)) continue;
        const int x = call["x"].get<int>(), y = call["y"].get<int>();
        const int w = call["w"].get<int>(), h = call["h"].get<int>();
        const std::string where = std::string(lang) + ", " + walk.name + ": " + Describe(call);
        EXPECT_GT(w, 0) << where;
        EXPECT_GT(h, 0) << where;
        // The frame rate's font is the kit's own 16-pixel one.
        EXPECT_LT(h, call["fontSize"].get<int>() == 0 ? 16 : call["fontSize"].get<int>()) << where;
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= kWidth && y + h <= kHeight) << where << " leaves the picture";
        if (call["text"].get<std::string>().rfind('[', 0) == 0) frameRateSeen = true;
        auto balloon = balloonOfFrame.find(call["frame"].get<int>());
        if (balloon == balloonOfFrame.end()) continue;
        const Area& b = balloon->second;
        ++conversationLines;
        EXPECT_TRUE(x >= b.left && y >= b.top && x + w <= b.right && y + h <= b.bottom)
            << where << " leaves its balloon (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom
            << ")";
      }
    }
    for (int scene : scenesToWalk) EXPECT_TRUE(walked.count(scene)) << lang << ": scene " << scene << " not reached";
    EXPECT_TRUE(frameRateSeen) << lang << ": the frame rate was never drawn";
    EXPECT_GT(conversationLines, 20) << lang;
  }
}

// Relative luminance and contrast ratio, as readability guidelines measure them.
double Luminance(unsigned int rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int c = 0; c < 3; ++c) {
    const double v = ((rgb >> (16 - 8 * c)) & 0xFF) / 255.0;
    sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(unsigned int a, unsigned int b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A screenshot's pixels as 0xRRGGBB.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return;
    width_ = rgb->w;
    height_ = rgb->h;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
      for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(rgb);
  }
  bool Loaded() const { return width_ == kWidth && height_ == kHeight; }
  unsigned int At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned int> pixels_;
};

// The game's rules fix both these texts' colours (white, grey and red menu lines, help lines and warnings)
// and the colours of the boxes they stand on (the sky box of the title, the editor and play; the pause band):
// what stands out between those two is not ours to choose. Every other pair is measured.
const std::set<unsigned int> kRulesTextColours = {0xFFFFFF, 0x808080, 0xFF0000};
const std::set<unsigned int> kRulesBoxColours = {0x6EDCFF, 0xFF0000};

// Our own texts, whose inks are ours to choose wherever they stand: the records screen, the title's key hints,
// the editor's history and solver lines, and the clear screen's times.
bool OurOwnText(const nlohmann::json& text, int scene) {
  const int x = text["x"].get<int>(), y = text["y"].get<int>();
  return scene == 60 || x == 456 || x == 488 || (x == 190 && y == 362) || (scene == 99 && text["fontSize"] == 24);
}

// How a text stands out from what is right beside its glyphs: the pixels of the text's colour inside its box
// are the glyphs, their neighbours that are not are what the reader sees them against.
struct Legibility {
  int glyphPixels = 0;
  std::vector<double> contrasts;  // one per neighbouring pixel
  std::set<unsigned int> behind;  // the colours behind, for the message
};

Legibility Measure(const Picture& picture, const nlohmann::json& text, bool ours) {
  const unsigned int colour = text["colour"].get<unsigned int>() & 0xFFFFFF;
  const int left = std::max(0, text["x"].get<int>()), top = std::max(0, text["y"].get<int>());
  const int right = std::min(kWidth, text["x"].get<int>() + text["w"].get<int>());
  const int bottom = std::min(kHeight, text["y"].get<int>() + text["h"].get<int>());
  Legibility found;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (picture.At(x, y) != colour) continue;
      ++found.glyphPixels;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& step : steps) {
        const int nx = x + step[0], ny = y + step[1];
        if (nx < left || ny < top || nx >= right || ny >= bottom || picture.At(nx, ny) == colour) continue;
        if (!ours && kRulesTextColours.count(colour) && kRulesBoxColours.count(picture.At(nx, ny))) continue;
        found.contrasts.push_back(Contrast(colour, picture.At(nx, ny)));
        found.behind.insert(picture.At(nx, ny));
      }
    }
  }
  return found;
}

// A text's look on a screen: what it says without its changing numbers, where and in which colour.
std::string Look(const nlohmann::json& text) {
  std::string look;
  for (char c : text["text"].get<std::string>()) {
    if (c < '0' || c > '9') look += c;
  }
  return look + "@" + std::to_string(text["x"].get<int>()) + "," + std::to_string(text["y"].get<int>()) + ":" +
         std::to_string(text["colour"].get<unsigned int>());
}

// The first frame in which each look of a text is drawn.
std::map<int, std::vector<nlohmann::json>> FirstLooks(const Drawn& run) {
  std::set<std::string> seen;
  std::map<int, std::vector<nlohmann::json>> frames;
  for (const auto& call : run.draws) {
    if (!IsText(call) || !seen.insert(Look(call)).second) continue;
    frames[call["frame"].get<int>()].push_back(call);
  }
  return frames;
}

TEST_F(ScreenTexts, EveryTextCanBeReadAgainstWhatIsBehindIt) {
  for (const char* lang : {"ja", "en"}) {
    for (const Walk& walk : Walks()) {
      const Drawn run = Play(walk, lang);
      const auto looks = FirstLooks(run);
      std::vector<int> frames;
      for (const auto& entry : looks) frames.push_back(entry.first);
      Play(walk, lang, frames);
      for (const auto& [frame, texts] : looks) {
        const Picture picture(Shot(frame));
        ASSERT_TRUE(picture.Loaded()) << walk.name << ": no screenshot of frame " << frame;
        for (const auto& text : texts) {
          // A frame's trace line may already name the scene the frame passed to.
          const auto sceneAt = [&](int f) { return run.sceneOfFrame.count(f) ? run.sceneOfFrame.at(f) : 0; };
          const bool ours = OurOwnText(text, sceneAt(frame)) || OurOwnText(text, sceneAt(frame - 1));
          const Legibility seen = Measure(picture, text, ours);
          const std::string where = std::string(lang) + ", " + walk.name + ": " + Describe(text);
          if (seen.glyphPixels == 0) {
            ADD_FAILURE() << where << " is not on the picture (covered, or drawn in the colour behind it)";
            continue;
          }
          if (seen.contrasts.empty()) continue;  // all of it on a box of the rules
          // Most of the edge, not every pixel: a glyph's corner may touch another picture's outline.
          std::vector<double> sorted = seen.contrasts;
          std::sort(sorted.begin(), sorted.end());
          const double low = sorted[sorted.size() / 10];
          std::string behind;
          for (unsigned int c : seen.behind) behind += " " + std::to_string(c);
          EXPECT_GE(low, 3.0) << where << ": contrast " << low << " against" << behind;
        }
      }
    }
  }
}

}  // namespace
