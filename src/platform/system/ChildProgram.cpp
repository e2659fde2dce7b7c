// The helper program: forked and started with its output and error into a non-blocking pipe, reaped with WNOHANG,
// and tied to the game so that it never outlives it.
#include "platform/system/ChildProgram.h"

#include <chrono>
#include <filesystem>

#include "platform/files/Paths.h"
#include "platform/system/Clock.h"
#include "platform/video/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

// Where an installed game's helpers lie, from its program's folder (set by the install layout).
#ifndef KAEDE_INSTALLED_HELPERS
#define KAEDE_INSTALLED_HELPERS "../libexec/kaede"
#endif

extern char** environ;

namespace {

struct Helper {
  int pid = -1;  // in a page: 1 while its worker runs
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

#ifdef __EMSCRIPTEN__

// A page cannot start programs: the page runs a helper's WebAssembly build in a Web Worker of its own (web/child.js),
// handing it the files its arguments name and taking back the files it wrote. The page knows its helpers by name.
std::string ProgramBesideGame(const std::string& name) {
  return EM_ASM_INT({ return Module.hasChildProgram && Module.hasChildProgram(UTF8ToString($0)) ? 1 : 0; },
                    name.c_str())
             ? name
             : "";
}

bool StartChildProgram(const std::vector<std::string>& args, std::string& error) {
  StopChildProgram();
  EM_ASM({ Module.childArguments = []; });
  for (const std::string& arg : args) EM_ASM({ Module.childArguments.push(UTF8ToString($0)); }, arg.c_str());
  if (args.empty() || !EM_ASM_INT({ return Module.startChildProgram(Module.childArguments) ? 1 : 0; })) {
    error = args.empty() ? "no program" : "the page cannot start " + args[0];
    return false;
  }
  helper = Helper{};
  helper.pid = 1;
  helper.started = std::chrono::steady_clock::now();
  helper.startedMs = GetNowMs();
  return true;
}

bool ChildProgramRunning() { return helper.pid >= 0; }

void StopChildProgram() {
  if (helper.pid >= 0) EM_ASM({ Module.stopChildProgram(); });
  helper.pid = -1;
  helper.exitStatus = -1;
}

// The page hands over what its worker printed, and its end once the files it wrote are back in the game's folders.
extern "C" EMSCRIPTEN_KEEPALIVE void KaedeChildProgramOutput(const char* text) {
  if (helper.pid >= 0 && text) helper.pending += text;
}
extern "C" EMSCRIPTEN_KEEPALIVE void KaedeChildProgramEnded(int status) {
  if (helper.pid < 0) return;
  helper.pid = -1;
  helper.exitStatus = status;
}

#else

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

namespace {

// The forked copy of the game, until the helper replaces it: only calls that are safe after a fork. `failure` is
// closed by a successful start; otherwise the reason is written into it.
[[noreturn]] void BecomeHelper(char* const* argv, int output, int failure, pid_t game) {
  // The kernel ends the helper when the game ends, however it ends (a crash, a hang-up, a kill), not only when the
  // game stops it; a game that ended before this took hold is seen as a new parent.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(127);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  // Nothing else the game holds open (its log, a trace another program reads to its end) is handed on.
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  execve(argv[0], argv, environ);
  const int reason = errno;
  (void)!write(failure, &reason, sizeof reason);
  _exit(127);
}

}  // namespace

bool StartChildProgram(const std::vector<std::string>& args, std::string& error) {
  StopChildProgram();
  if (args.empty()) {
    error = "no program";
    return false;
  }
  int ends[2], failure[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = "no pipe";
    return false;
  }
  if (pipe2(failure, O_CLOEXEC) != 0) {
    close(ends[0]);
    close(ends[1]);
    error = "no pipe";
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t game = getpid();
  const pid_t pid = fork();
  if (pid == 0) BecomeHelper(argv.data(), ends[1], failure[1], game);
  close(ends[1]);
  close(failure[1]);
  int reason = 0;
  ssize_t got = -1;
  while (pid > 0 && (got = read(failure[0], &reason, sizeof reason)) < 0 && errno == EINTR) {
  }
  const bool started = got == 0;
  close(failure[0]);
  if (!started) {
    if (pid > 0) waitpid(pid, nullptr, 0);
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
