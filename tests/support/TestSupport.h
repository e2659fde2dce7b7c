// Shared helpers for tests: temporary working folders, file bytes, running the game binary, JSON traces.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Where the build put the game, its data folder and the solver, and where the sources are. Only TestSupport.cpp knows
// these paths, so every other test file compiles to the same object in any build folder (the package's build then takes
// them from the compiler cache).
std::string BuiltGame();
std::string BuiltGameDir();
std::string BuiltSolver();
std::string SourceDir();

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Changes the working folder for the lifetime of the object.
class ScopedWorkdir {
 public:
  explicit ScopedWorkdir(const std::string& path);
  ~ScopedWorkdir();

 private:
  std::string previous_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

// Runs build/kaede with the arguments (each quoted for the shell); returns its exit status.
int RunKaede(const std::vector<std::string>& args, std::string* output = nullptr);
// The same, with a shell prefix run first in the same shell ("ulimit -f 0;") or put before the command
// ("setpriv ... "); output holds standard output and standard error together.
int RunKaedeAfter(const std::string& shellPrefix, const std::vector<std::string>& args, std::string* output = nullptr);

// Links the built game's pictures, sounds and script into dir and makes empty save and stage folders,
// so a test can put its own stages beside the real data.
void LinkGameData(const std::string& dir);

// Whether a UTF-8 text holds kana, kanji, Japanese punctuation or full-width letters.
bool HasJapanese(const std::string& utf8);

// Reads a JSON Lines file. With `anyOf`, only the lines holding one of those pieces of text are parsed and kept: a long
// run's draw log is hundreds of thousands of lines, most of them of no interest to a test.
std::vector<nlohmann::json> ReadJsonLines(const std::string& path, const std::vector<std::string>& anyOf = {});

// One frame's input as the main loop reads it: messages, keyboard, both pads, both players' buttons.
void ReadInputFrame();

// The window system reports a window event (an SDL_WindowEventID) to the game; the next PumpMessages reads it.
void PushWindowEvent(int what);
// The window lost the keyboard focus.
void LoseWindowFocus();

// The kit started in headless mode for the lifetime of the object.
class HeadlessKit {
 public:
  HeadlessKit();
  ~HeadlessKit();
  HeadlessKit(const HeadlessKit&) = delete;
  HeadlessKit& operator=(const HeadlessKit&) = delete;
};
