// Heap use of the game's own code: once a try is running, its frames allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/MainLoop.h"
#include "app/SceneTable.h"
#include "input/Input.h"
#include "platform/video/Window.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every C++ allocation of the test program goes through these; the count is read around play frames only.
// The compiler cannot see that new and delete are replaced as a pair, both over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

namespace fs = std::filesystem;

void Frame() {
  BeginFrame();
  RunInputAndScene(RunScene);
  PresentFrame();
}

struct PlayCase {
  int stage, difficulty;
};

class FrameAllocations : public testing::TestWithParam<PlayCase> {};

TEST_P(FrameAllocations, PlayFramesAllocateNothingOnceRunning) {
  TempDir dir;
  fs::copy(BuiltGameDir(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ScopedWorkdir cd(dir.path());
  KitSettings settings;
  settings.headless = true;
  SetKitSettings(settings);
  ASSERT_EQ(StartKit(), 0);
  ASSERT_EQ(SelectBackBuffer(), 0);
  Frame();  // the boot frame loads everything
  game.stageNumber = GetParam().stage;
  game.difficulty = GetParam().difficulty;
  LoadStoryStages();
  game.func_state = kSceneStageSetup;
  // The first frames of the try fill the caches (texts of the status line, sounds).
  for (int frame = 0; frame < 30; ++frame) Frame();
  int measured = 0;
  long allocated = 0;
  for (int frame = 0; frame < 200 && game.func_state == kScenePlay; ++frame) {
    const long before = allocations.load();
    Frame();
    allocated += allocations.load() - before;
    measured += 1;
  }
  StopKit();
  SetKitSettings(KitSettings{});
  ASSERT_GT(measured, 20) << "the try ended too soon to say";
  EXPECT_EQ(allocated, 0) << "allocations in " << measured << " play frames";
}

INSTANTIATE_TEST_SUITE_P(Stages, FrameAllocations, testing::Values(PlayCase{1, 1}, PlayCase{15, 2}),
                         [](const auto& info) {
                           return "Stage" + std::to_string(info.param.stage) +
                                  (info.param.difficulty == 2 ? "Hard" : "Normal");
                         });

}  // namespace
