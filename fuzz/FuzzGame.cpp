// One headless game per fuzzing process: the kit started once, everything loaded once, a scratch folder.
#include "FuzzGame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainLoop.h"
#include "app/SceneTable.h"
#include "input/Input.h"
#include "platform/internal/KitCore.h"
#include "platform/video/Window.h"
#include "share/MakersClear.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// The state right after the boot frame; too large for the stack, made once.
std::unique_ptr<GameState> booted;
int32_t held[kButtonCount];
int framesThisInput = 0;
bool drawThisInput = false;

[[noreturn]] void Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz set-up: %s %s\n", what, detail);
  std::abort();
}

// A fresh folder in memory where there is one, so the files of an input never touch a disk. The stages,
// and the pictures, sounds and translations a scene loads when first needed, are the game's own.
void EnterScratchFolder(const char* data) {
  char shm[] = "/dev/shm/kaede-fuzz-XXXXXX";
  char tmp[] = "/tmp/kaede-fuzz-XXXXXX";
  const char* folder = mkdtemp(shm);
  if (folder == nullptr) folder = mkdtemp(tmp);
  if (folder == nullptr || chdir(folder) != 0) Fail("cannot make a scratch folder", "");
  for (const char* sub : {"save", "stage", "dat", "dat/csv"}) mkdir(sub, 0755);
  // The stage files are copied, not linked, since the game writes some of them.
  std::error_code error;
  std::filesystem::copy(std::string(data) + "/stage", "stage", error);
  if (error) Fail("cannot copy the stage files:", error.message().c_str());
  for (const char* shared : {"image", "sound", "locale"}) {
    const std::string target = std::string(data) + "/" + shared;
    if (symlink(target.c_str(), shared) != 0) Fail("cannot link", shared);
  }
}

void Boot() {
  KitSettings settings;
  settings.headless = true;
  SetKitSettings(settings);
  if (StartKit() != 0 || SelectBackBuffer() != 0) Fail("the kit does not start", "");
  const char* data = std::getenv("KAEDE_FUZZ_DATA");
  if (data == nullptr) data = KAEDE_GAME_DIR;
  if (chdir(data) != 0) Fail("no game data folder at", data);
  game.func_state = kSceneBoot;
  UseSceneStep(RunScene);
  BeginFrame();
  RunScene();
  // Story stages are read when a game starts; the snapshot holds them so that stages beside a fuzzed
  // screen are the real ones.
  LoadStoryStages();
  char dataFolder[4096];
  if (getcwd(dataFolder, sizeof dataFolder) == nullptr) Fail("no game data folder at", data);
  EnterScratchFolder(dataFolder);
  booted = std::make_unique<GameState>(game);
  // What the kit holds is released before the leak check at exit, which would report it otherwise.
  std::atexit([] {
    StopKit();
    booted.reset();
  });
}

// FNV-1a: any fixed spread of the bytes will do.
unsigned HashOf(const uint8_t* data, size_t size) {
  unsigned hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

}  // namespace

void ResetFuzzGame(const uint8_t* data, size_t size) {
  if (!booted) Boot();
  game = *booted;
  // Frame numbers start again, so an input plays the same way whatever ran before it.
  kitCore.frame = 0;
  framesThisInput = 0;
  drawThisInput = HashOf(data, size) % kFuzzDrawInputs == 0;
  for (int32_t& counter : held) counter = 0;
}

void PutScratchFile(const char* path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) Fail("cannot write", path);
  if (size > 0 && std::fwrite(data, 1, size, file) != size) Fail("cannot write", path);
  std::fclose(file);
}

void RemoveScratchFile(const char* path) { unlink(path); }

void RunFuzzFrame(uint16_t pressed) {
  kitCore.settings.draw = drawThisInput && framesThisInput++ % kFuzzDrawEvery == 0;
  BeginFrame();
  ReadFrameInput();
  for (int b = 0; b < kButtonCount; ++b) {
    held[b] = (pressed >> b) & 1 ? held[b] + 1 : 0;
    game.buttons[0][b] = held[b];
  }
  RunScene();
  PresentFrame();
}

void RunFuzzFrames(int frames, const uint8_t* bytes, size_t size) {
  for (int frame = 0; frame < frames; ++frame) {
    const size_t at = static_cast<size_t>(frame) * 2;
    const uint16_t pressed = at + 1 < size ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
    RunFuzzFrame(pressed);
  }
}

void RunFramesPastRecord(int frames, const uint8_t* data, size_t size, size_t recordBytes) {
  if (size > recordBytes) {
    RunFuzzFrames(frames, data + recordBytes, size - recordBytes);
  } else {
    RunFuzzFrames(1, nullptr, 0);
  }
}
