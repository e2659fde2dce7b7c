// "Can it be cleared?" ends with the editor: the search stops when the stage is saved and the editor left, when the
// game quits, and when the game is killed. A stand-in solver that searches until it is stopped runs beside a copy of
// the game, so the process table shows whether a search is still going.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "state/GameState.h"
#include "support/InputScript.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The processes whose arguments hold `arg` as one of them.
std::vector<int> ProcessesWithArgument(const std::string& arg) {
  std::vector<int> pids;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    for (std::string word; std::getline(in, word, '\0');) {
      if (word == arg) {
        pids.push_back(std::stoi(name));
        break;
      }
    }
  }
  return pids;
}

// Waits up to two seconds for no process to hold `arg` (a killed process is gone once its parent or init reaps it).
bool GoneSoon(const std::string& arg) {
  for (int tries = 0; tries < 200; ++tries) {
    if (ProcessesWithArgument(arg).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class EditorSolve : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkGameData(dir_.path());
    fs::copy_file(BuiltGameDir() + "/stage/stage1.dat", dir_ / "stage/edit1.dat");
    fs::create_directories(bin_.path());
    fs::copy_file(BuiltGame(), game_);
    // Searches until it is stopped, and leaves a mark that it began.
    WriteText(solver_, "#!/bin/sh\n: >'" + started_ + "'\nwhile :; do sleep 0.1; done\n");
    chmod(solver_.c_str(), 0755);
    ASSERT_EQ(mkfifo(trace_.c_str(), 0600), 0);
  }
  void TearDown() override {
    for (int pid : ProcessesWithArgument(solver_)) kill(pid, SIGKILL);
  }

  // Runs the copied game from the editor on the script, calling `onFrame` with each frame's trace line until it
  // returns false. The game does not wait for the test to read a line: by the time a frame is read, the game may be
  // frames further on. Returns the game's exit status as the shell gives it.
  int Run(const InputScript& script, const std::function<bool(const nlohmann::json&)>& onFrame) {
    WriteText(dir_ / "input.txt", script.Text());
    const std::string command = "'" + game_ + "' --headless --workdir '" + dir_.path() + "' --editor --input '" +
                                dir_ / "input.txt" + "' --frames " + std::to_string(script.Frames()) + " --trace '" +
                                trace_ + "' >/dev/null 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (run == nullptr) return -1;
    {
      std::ifstream trace(trace_);
      for (std::string line; std::getline(trace, line) && onFrame(nlohmann::json::parse(line));) {
      }
    }
    return pclose(run);
  }

  // Slot 1 holds stage 1's screen: open it to make, and ask.
  static InputScript Search() {
    InputScript s;
    s.Wait(2).Press("C").Press("C").Press("S").Wait(30);
    return s;
  }

  TempDir dir_;
  TempDir bin_;
  const std::string game_ = bin_ / "kaede";
  const std::string solver_ = bin_ / "kaede_solver";
  const std::string started_ = bin_ / "started";
  const std::string trace_ = dir_ / "trace.fifo";
};

TEST_F(EditorSolve, TheSearchEndsWhenTheEditorIsLeft) {
  InputScript s = Search();
  const int leave = s.Frames() + 1;
  s.Press("1").Wait(120);  // saved: the slot screen
  bool searched = false, checked = false;
  Run(s, [&](const nlohmann::json& frame) {
    if (frame["frame"] == leave - 1) searched = frame["editor"]["solve"] == "searching";
    if (frame["frame"] == leave + 5) {
      EXPECT_EQ(frame["func_state"], kSceneSlotList);
      EXPECT_TRUE(ProcessesWithArgument(solver_).empty()) << "the solver runs on beside the slot screen";
      EXPECT_EQ(frame["editor"]["solve"], "idle");
      checked = true;
    }
    return true;
  });
  EXPECT_TRUE(searched) << "no search ran before the editor was left";
  EXPECT_TRUE(checked);
}

TEST_F(EditorSolve, TheSearchEndsWithTheGame) {
  struct Case {
    const char* how;
    bool killed;  // by SIGKILL while searching, as a crash or a hang-up would end it; otherwise Escape
  };
  // The last story stage: its search takes seconds, so it still runs when the game ends (stage 1's may be over
  // within the half second the script waits).
  fs::copy_file(BuiltGameDir() + "/stage/stage15.dat", dir_ / "stage/edit1.dat", fs::copy_options::overwrite_existing);
  for (const Case c : {Case{"Escape", false}, Case{"killed", true}}) {
    SCOPED_TRACE(c.how);
    InputScript s = Search();
    const int last = s.Frames();
    if (!c.killed) s.Press("ESCAPE");
    s.Wait(600);
    fs::remove(started_);
    bool searching = false;
    Run(s, [&](const nlohmann::json& frame) {
      if (frame["frame"] != last) return true;
      // The game's own view: the helper it started had not ended when the frame before Escape was drawn.
      searching = frame["editor"]["solve"] == "searching";
      if (!c.killed) return true;
      for (int pid : ProcessesWithArgument(game_)) kill(pid, SIGKILL);
      return false;  // a helper that outlived the game would hold the trace open
    });
    EXPECT_TRUE(searching && fs::exists(started_)) << "no search ran";
    EXPECT_TRUE(GoneSoon(solver_)) << "the solver outlives the game";
    for (int pid : ProcessesWithArgument(solver_)) kill(pid, SIGKILL);
  }
}

}  // namespace
