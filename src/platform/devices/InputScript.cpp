// Scripted input: a file of "COUNT [INPUT ...]" lines that stands in for the keyboard and pads frame by frame.
#include <algorithm>
#include <bitset>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/Devices.h"
#include "platform/devices/Mouse.h"
#include "platform/files/Files.h"
#include "platform/internal/DevicesKit.h"
#include "platform/internal/KitCore.h"

namespace {

constexpr int kKeys = 256;
constexpr int kPadBits = 16;
constexpr long long kMaxCount = 1000000000;
constexpr long long kFarthestPoint = 100000;  // MOUSE:x,y may point beyond the picture, as over the black bars
constexpr long long kMostNotches = 100;

// The mouse of a script line. The pointer stays where the last MOUSE:x,y put it, as a real one does; the buttons
// are held for the line's frames; the wheel turns once, on the line's first frame.
struct ScriptMouseLine {
  bool placed = false;  // some line so far has put the pointer somewhere
  int x = -1, y = -1;
  bool left = false, right = false;
  bool byFinger = false;  // "TAP": the left button is a finger on a touch screen
  int wheel = 0;
};

// One script line: what is held, and the frame after its last one (frames count from 1).
struct ScriptSpan {
  long long endFrame = 0;
  std::bitset<kKeys> keys;
  int padWords[2] = {0, 0};
  long long startFrame = 0;
  ScriptMouseLine mouse;
  bool focusLost = false;  // on the line's first frame, as the window's focus-lost event
};

struct Script {
  bool active = false;
  std::vector<ScriptSpan> spans;
  int offset = 0;           // the kit frame before the script's frame 1
  bool holdsFocus = false;  // a replay being watched: the window's own focus losses leave it alone
};
// Quiet frames have a script of their own: the run's script goes on unchanged after them.
Script runScript, quietScript;
Script& Current() { return kitCore.quiet ? quietScript : runScript; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A whole decimal number in [low, high], or -1.
long long NumberIn(const std::string& text, long long low, long long high) {
  long long value = -1;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return -1;
  return value;
}

// Pads pulled out by "P1:UNPLUG" / "P2:UNPLUG" and not yet put back by "P1:PLUG" / "P2:PLUG".
struct PadsOut {
  bool out[2] = {false, false};
};

// Adds one INPUT of a line to the span; false when it names nothing.
bool AddInput(const std::string& input, ScriptSpan& span, PadsOut& padsOut) {
  const std::string upper = Upper(input);
  if (upper == "P1:UNPLUG" || upper == "P2:UNPLUG" || upper == "P1:PLUG" || upper == "P2:PLUG") {
    padsOut.out[upper[1] - '1'] = upper[3] == 'U';
    return true;
  }
  if (upper == "FOCUSLOST") {
    span.focusLost = true;
    return true;
  }
  if (upper == "LMB" || upper == "RMB") {
    (upper[0] == 'L' ? span.mouse.left : span.mouse.right) = true;
    span.mouse.byFinger = false;
    return true;
  }
  if (upper == "TAP") {
    span.mouse.left = true;
    span.mouse.byFinger = true;
    return true;
  }
  if (upper.rfind("WHEEL:", 0) == 0) {
    const std::string notches = upper.substr(6);
    if (notches.empty() || (notches[0] != '+' && notches[0] != '-')) return false;
    const long long n = NumberIn(notches.substr(1), 1, kMostNotches);
    if (n < 0) return false;
    span.mouse.wheel += static_cast<int>(notches[0] == '+' ? n : -n);
    return true;
  }
  if (upper.rfind("MOUSE:", 0) == 0) {
    const std::string point = upper.substr(6);
    const size_t comma = point.find(',');
    if (comma == std::string::npos) return false;
    const auto coordinate = [](const std::string& text) {
      const bool negative = !text.empty() && text[0] == '-';
      const long long value = NumberIn(negative ? text.substr(1) : text, 0, kFarthestPoint);
      return value < 0 ? kFarthestPoint + 1 : (negative ? -value : value);
    };
    const long long x = coordinate(point.substr(0, comma));
    const long long y = coordinate(point.substr(comma + 1));
    if (x > kFarthestPoint || y > kFarthestPoint) return false;
    span.mouse.placed = true;
    span.mouse.x = static_cast<int>(x);
    span.mouse.y = static_cast<int>(y);
    return true;
  }
  if (upper.rfind("DIK:", 0) == 0) {
    const long long code = NumberIn(upper.substr(4), 0, kKeys - 1);
    if (code < 0) return false;
    span.keys.set(code);
    return true;
  }
  if (upper.rfind("P1:", 0) == 0 || upper.rfind("P2:", 0) == 0) {
    const long long bit = NumberIn(upper.substr(3), 0, kPadBits - 1);
    if (bit < 0) return false;
    span.padWords[upper[1] - '1'] |= 1 << bit;
    return true;
  }
  const int code = ScanCodeForName(upper);
  if (code < 0) return false;
  span.keys.set(code);
  return true;
}

std::string LineError(int lineNumber, const std::string& what) {
  return "input script line " + std::to_string(lineNumber) + ": " + what;
}

const ScriptSpan* SpanOfFrame(int kitFrame) {
  const Script& script = Current();
  const int frame = kitFrame - script.offset;
  if (!script.active || frame < 1) return nullptr;
  auto span = std::upper_bound(script.spans.begin(), script.spans.end(), frame,
                               [](long long f, const ScriptSpan& s) { return f < s.endFrame; });
  return span == script.spans.end() ? nullptr : &*span;
}

}  // namespace

bool LoadInputScript(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    error = "input script: cannot open '" + path + "'";
    return false;
  }
  return LoadInputScriptText(text, error);
}

bool LoadInputScriptText(const std::string& text, std::string& error) {
  std::istringstream file(text);
  std::vector<ScriptSpan> loaded;
  PadsOut padsOut;
  ScriptMouseLine pointer;  // where the pointer stands after the lines so far
  long long nextFrame = 1;
  std::string line;
  for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string countText;
    if (!(words >> countText)) continue;
    const long long count = NumberIn(countText, 1, kMaxCount);
    if (count < 0) {
      error = LineError(lineNumber, "bad count '" + countText + "'");
      return false;
    }
    ScriptSpan span;
    span.mouse.placed = pointer.placed;
    span.mouse.x = pointer.x;
    span.mouse.y = pointer.y;
    span.mouse.byFinger = pointer.byFinger;
    for (std::string input; words >> input;) {
      if (!AddInput(input, span, padsOut)) {
        error = LineError(lineNumber, "unknown input '" + input + "'");
        return false;
      }
    }
    // A pad that is out holds nothing, whatever the line lists for it.
    for (int pad = 0; pad < 2; ++pad) {
      if (padsOut.out[pad]) span.padWords[pad] = 0;
    }
    pointer = span.mouse;
    span.startFrame = nextFrame;
    nextFrame += count;
    span.endFrame = nextFrame;
    loaded.push_back(span);
  }
  Current() = Script{true, std::move(loaded), 0};
  return true;
}

void StartInputScriptAfter(int frame) { Current().offset = frame; }

void LetInputScriptHoldFocus() { Current().holdsFocus = true; }

bool InputScriptActive() { return Current().active; }

bool InputScriptRunOut() {
  const Script& script = Current();
  return script.active && (script.spans.empty() || kitCore.frame - script.offset >= script.spans.back().endFrame);
}

void StopInputScript() { Current() = Script{}; }

bool ScriptKeyboard(int frame, unsigned char* keys) {
  if (!Current().active) return false;
  if (const ScriptSpan* span = SpanOfFrame(frame)) {
    for (int k = 0; k < kKeys; ++k) keys[k] = span->keys[k] ? 1 : 0;
  }
  return true;
}

bool ScriptPad(int frame, int padNumber, int* word) {
  if (!Current().active) return false;
  const ScriptSpan* span = SpanOfFrame(frame);
  *word = span ? span->padWords[padNumber - 1] : 0;
  return true;
}

bool ScriptMouse(int frame, MouseState* mouse) {
  if (!Current().active) return false;
  *mouse = MouseState{};
  const ScriptSpan* span = SpanOfFrame(frame);
  if (!span) return true;
  const ScriptMouseLine& line = span->mouse;
  mouse->inPicture = line.placed && line.x >= 0 && line.x < kCanvasWidth && line.y >= 0 && line.y < kCanvasHeight;
  if (mouse->inPicture) {
    mouse->x = line.x;
    mouse->y = line.y;
  }
  mouse->left = line.left;
  mouse->right = line.right;
  mouse->byFinger = line.byFinger;
  const ScriptSpan* before = SpanOfFrame(frame - 1);
  mouse->leftWentDown = line.left && !(before && before->mouse.left);
  mouse->rightWentDown = line.right && !(before && before->mouse.right);
  if (frame - Current().offset == span->startFrame) mouse->wheel = line.wheel;
  return true;
}

bool ScriptFocusLost(int frame, bool* lost) {
  const Script& script = Current();
  if (!script.active) return false;
  const ScriptSpan* span = SpanOfFrame(frame);
  *lost = span && span->focusLost && frame - script.offset == span->startFrame;
  return true;
}

bool InputScriptHoldsFocus() { return Current().active && Current().holdsFocus; }
