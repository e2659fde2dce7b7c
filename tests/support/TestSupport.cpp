// Shared helpers for tests (see TestSupport.h).
#include "support/TestSupport.h"

#include <SDL_events.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

// Supports tests that run the game from outside or drive its kit in-process. The build's paths
// come in as macros and leave through plain functions. A static initializer fixes the locale
// before main, so test code and child processes share it. Folder, working directory and kit are
// held by objects that undo their set-up on destruction, so declare a TempDir before the
// ScopedWorkdir that enters it. RunKaede is RunKaedeAfter with an empty prefix.
std::string BuiltGame() { return KAEDE_BINARY; }
std::string BuiltGameDir() { return KAEDE_GAME_DIR; }
std::string BuiltSolver() { return KAEDE_SOLVER; }
std::string SourceDir() { return KAEDE_SOURCE_DIR; }

namespace fs = std::filesystem;

namespace {

// Every test, and every run of the game a test starts, sees the game's own language whatever locale the
// developer works in.
const bool kLocalePinned = [] {
  // These three take precedence over LANG for messages, so LANG counts only once they are gone.
  // Children started through popen inherit the result.
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "C.UTF-8", 1);
  return true;
}();

}  // namespace

TempDir::TempDir() {
  // mkdtemp replaces the X characters in place, so this must be a writable array, not a pointer to
  // a literal.
  char pattern[] = "/tmp/kaede-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ScopedWorkdir::ScopedWorkdir(const std::string& path) : previous_(fs::current_path().string()) {
  fs::current_path(path);
}

ScopedWorkdir::~ScopedWorkdir() { fs::current_path(previous_); }

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

namespace {
std::string Quote(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so this closes the quote, adds an escaped one
      // and reopens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}
}  // namespace

int RunKaede(const std::vector<std::string>& args, std::string* output) { return RunKaedeAfter("", args, output); }

void LinkGameData(const std::string& dir) {
  for (const char* folder : {"image", "sound", "dat"}) {
    fs::create_directory_symlink(fs::path(BuiltGameDir()) / folder, fs::path(dir) / folder);
  }
  fs::create_directories(fs::path(dir) / "save");
  fs::create_directories(fs::path(dir) / "stage");
}

// The prefix goes to the shell unquoted, so it can hold shell syntax, while the arguments reach
// the game literally. The result -1000 lies outside the exit statuses 0 to 255, and timeout itself
// exits with 124 when the limit expires.
int RunKaedeAfter(const std::string& shellPrefix, const std::vector<std::string>& args, std::string* output) {
  // A run that never reaches its end (no --frames and no Escape in the script) must not hang the suite.
  std::string command = shellPrefix + "timeout -k 5 300 " + Quote(BuiltGame());
  for (const std::string& a : args) command += " " + Quote(a);
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1000;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // The pipe is drained before this wait; a child blocked on a full pipe would never exit.
  const int status = pclose(pipe);
  if (output != nullptr) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

bool HasJapanese(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits. For か (E3 81 8B) the length is 3 and the mask
    // 0x0F, giving 3, then 0xC1, then 0x304B, which is in range.
    unsigned int code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    i += length;
  }
  return false;
}

std::vector<nlohmann::json> ReadJsonLines(const std::string& path, const std::vector<std::string>& anyOf) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  std::string line;
  // Pieces are matched against the raw line before parsing, so their spacing and quoting must be
  // exactly as in the file.
  const auto wanted = [&](const std::string& text) {
    return anyOf.empty() || std::any_of(anyOf.begin(), anyOf.end(), [&](const std::string& piece) {
             return text.find(piece) != std::string::npos;
           });
  };
  while (std::getline(in, line)) {
    if (!line.empty() && wanted(line)) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

#include "input/Input.h"
#include "platform/video/Window.h"

void ReadInputFrame() {
  PumpMessages();
  SampleKeyboard();
  SamplePad(0);
  SamplePad(1);
  UpdateButtons(0);
  UpdateButtons(1);
}

void PushWindowEvent(int what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  // SDL copies the event into its queue, so a local is enough.
  SDL_PushEvent(&event);
}

void LoseWindowFocus() { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }

HeadlessKit::HeadlessKit() {
  KitSettings settings;
  settings.headless = true;
  SetKitSettings(settings);
  // Throwing here means the destructor does not run, so StopKit is not called after a failed
  // start.
  if (StartKit() == -1) throw std::runtime_error("the headless kit did not start");
}

HeadlessKit::~HeadlessKit() { StopKit(); }
