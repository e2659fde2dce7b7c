// The record of drawing calls: the in-memory capture for tests and the JSON-lines draw log of the runner.
#include "platform/video/DrawLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/internal/DrawLogKit.h"
#include "platform/internal/KitCore.h"

namespace {

bool capturing = false;
std::vector<DrawCall> captured;
std::FILE* drawLog = nullptr;

}  // namespace

void CaptureDrawCalls(bool on) { capturing = on; }
const std::vector<DrawCall>& CapturedDrawCalls() { return captured; }
void ClearCapturedDrawCalls() { captured.clear(); }

bool DrawLogActive() { return (capturing || drawLog != nullptr) && !kitCore.quiet; }

DrawCall DrawCallAt(const char* op, double x, double y) {
  DrawCall call;
  call.op = op;
  call.x = x;
  call.y = y;
  return call;
}

void RecordDrawCall(DrawCall& call) {
  call.frame = kitCore.frame;
  CopyDrawBrightness(call.bright);
  if (capturing) captured.push_back(call);
  if (drawLog) {
    const std::string line = DrawCallJson(call);
    std::fputs(line.c_str(), drawLog);
    std::fputc('\n', drawLog);
  }
}

void StartDrawLog() {
  const std::string& path = kitCore.settings.drawLogPath;
  if (!path.empty()) drawLog = std::fopen(path.c_str(), "wb");
}

void StopDrawLog() {
  if (drawLog) std::fclose(drawLog);
  drawLog = nullptr;
}

namespace {

// A line is written field by field: a JSON object built for each of the hundreds of thousands of calls a long run
// draws took most of that run's time. The lines are the same, byte for byte, as when the JSON library wrote them.
class Line {
 public:
  Line& Field(const char* name) {
    out_ += out_.empty() ? "{\"" : ",\"";
    out_ += name;
    out_ += "\":";
    return *this;
  }
  Line& Int(const char* name, long long value) {
    Field(name);
    out_ += std::to_string(value);
    return *this;
  }
  Line& Ints(const char* name, const int* values, int count) {
    Field(name);
    for (int i = 0; i < count; ++i) {
      out_ += i == 0 ? '[' : ',';
      out_ += std::to_string(values[i]);
    }
    out_ += ']';
    return *this;
  }
  // Most coordinates are whole numbers: written here as the library writes them ("320.0"); any other number, and
  // minus zero, by the library itself.
  Line& Number(const char* name, double value) {
    Field(name);
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15 && !std::signbit(value)) {
      out_ += std::to_string(static_cast<long long>(value));
      out_ += ".0";
    } else {
      out_ += nlohmann::json(value).dump();
    }
    return *this;
  }
  // Names and plain ASCII as they are; anything else escaped by the library, and a text that is not valid UTF-8 must
  // not stop the game: bad bytes are replaced.
  Line& Text(const char* name, const std::string& value) {
    Field(name);
    const bool plain =
        std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
    if (plain) {
      out_ += '"';
      out_ += value;
      out_ += '"';
    } else {
      out_ += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return *this;
  }
  std::string Done() {
    out_ += '}';
    return std::move(out_);
  }

 private:
  std::string out_;
};

}  // namespace

// Each line carries the frame and the operation, then only the fields that operation uses.
std::string DrawCallJson(const DrawCall& call) {
  Line line;
  line.Int("frame", call.frame).Text("op", call.op);
  const bool isImage = call.op == "image" || call.op == "rotated" || call.op == "rotatedF";
  if (isImage) line.Text("image", call.image).Int("cell", call.cell);
  if (call.op != "bright") line.Number("x", call.x).Number("y", call.y);
  if (call.op == "rotated" || call.op == "rotatedF") {
    line.Number("scale", call.scale).Number("angle", call.angle).Int("mirrored", call.mirrored);
  }
  if (isImage) line.Int("transparent", call.transparent).Int("alpha", call.alpha);
  if (isImage || call.op == "bright") line.Ints("bright", call.bright, 3);
  if (call.op == "box") line.Int("x2", call.x2).Int("y2", call.y2).Int("filled", call.filled);
  if (call.op == "text") {
    line.Text("text", call.text).Int("fontSize", call.fontSize).Int("w", call.w).Int("h", call.h);
  }
  if (call.op == "box" || call.op == "text") line.Int("colour", call.colour);
  return line.Done();
}
