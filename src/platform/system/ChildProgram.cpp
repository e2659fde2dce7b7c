// The helper program: posix_spawn with its output and error into a non-blocking pipe, reaped with WNOHANG.
#include "platform/system/ChildProgram.h"

#include <chrono>
#include <filesystem>

#include "platform/files/Paths.h"
#include "platform/system/Clock.h"
#include "platform/video/Window.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Where an installed game's helpers lie, from its program's folder (set by the install layout).
#ifndef KAEDE_INSTALLED_HELPERS
#define KAEDE_INSTALLED_HELPERS "../libexec/kaede"
#endif

extern char** environ;

namespace {

struct Helper {
  int pid = -1;
  int pipe = -1;
  int exitStatus = -1;
  std::string pending;  // read while reaping, not yet taken
  std::chrono::steady_clock::time_point started;
  int startedMs = 0;  // the game's clock when it started
};
Helper helper;

std::string ReadAvailable() {
  std::string text;
#ifndef __EMSCRIPTEN__
  char buffer[4096];
  while (helper.pipe >= 0) {
    const ssize_t n = read(helper.pipe, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
#endif
  return text;
}

void ClosePipe() {
#ifndef __EMSCRIPTEN__
  if (helper.pipe >= 0) close(helper.pipe);
#endif
  helper.pipe = -1;
}

}  // namespace

// Beside the program in a build tree; with the program's private helpers once installed.
std::string ProgramBesideGame(const std::string& name) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return "";
  for (const std::filesystem::path& place :
       {std::filesystem::path(folder) / name, std::filesystem::path(folder) / KAEDE_INSTALLED_HELPERS / name}) {
    std::error_code failed;
    if (std::filesystem::is_regular_file(place, failed)) return place.lexically_normal().string();
  }
  return "";
}

#ifdef __EMSCRIPTEN__

bool StartChildProgram(const std::vector<std::string>&, std::string& error) {
  error = "a browser page cannot start programs";
  return false;
}
bool ChildProgramRunning() { return false; }
void StopChildProgram() {}

#else

bool StartChildProgram(const std::vector<std::string>& args, std::string& error) {
  StopChildProgram();
  if (args.empty()) {
    error = "no program";
    return false;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    error = "cannot start " + args[0];
    return false;
  }
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  helper = Helper{};
  helper.pid = pid;
  helper.pipe = ends[0];
  helper.started = std::chrono::steady_clock::now();
  helper.startedMs = GetNowMs();
  return true;
}

namespace {

// A headless run's clock is virtual and its frames may go faster than real ones: the helper is given as much real time
// as the game's clock has moved since it started, so a headless run sees the helper end on the frame a window would.
bool WaitForHelperToCatchUp(int* status) {
  const double ahead = (GetNowMs() - helper.startedMs) / 1000.0 - ChildProgramSeconds();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(ahead);
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(helper.pid, status, WNOHANG) == helper.pid) return true;
    helper.pending += ReadAvailable();  // a helper blocked on a full pipe would never end
    usleep(500);
  }
  return false;
}

}  // namespace

bool ChildProgramRunning() {
  if (helper.pid < 0) return false;
  int status = 0;
  const bool ended =
      waitpid(helper.pid, &status, WNOHANG) == helper.pid || (KitIsHeadless() && WaitForHelperToCatchUp(&status));
  if (!ended) return true;
  helper.pid = -1;
  helper.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  helper.pending += ReadAvailable();  // what it wrote last
  ClosePipe();
  return false;
}

void StopChildProgram() {
  if (helper.pid >= 0) {
    kill(helper.pid, SIGKILL);
    int status = 0;
    waitpid(helper.pid, &status, 0);
  }
  helper.pid = -1;
  helper.exitStatus = -1;
  ClosePipe();
}

#endif

int ChildProgramExitStatus() { return helper.exitStatus; }

std::string TakeChildProgramOutput() {
  std::string text = std::move(helper.pending);
  helper.pending.clear();
  return text + ReadAvailable();
}

double ChildProgramSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - helper.started).count();
}
