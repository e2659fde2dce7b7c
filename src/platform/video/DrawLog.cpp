// The record of drawing calls: the in-memory capture for tests and the JSON-lines draw log of the runner.
#include "platform/video/DrawLog.h"

#include <cstdio>
#include <nlohmann/json.hpp>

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

// Each line carries the frame and the operation, then only the fields that operation uses.
std::string DrawCallJson(const DrawCall& call) {
  nlohmann::ordered_json line;
  line["frame"] = call.frame;
  line["op"] = call.op;
  const bool isImage = call.op == "image" || call.op == "rotated" || call.op == "rotatedF";
  if (isImage) {
    line["image"] = call.image;
    line["cell"] = call.cell;
  }
  if (call.op != "bright") {
    line["x"] = call.x;
    line["y"] = call.y;
  }
  if (call.op == "rotated" || call.op == "rotatedF") {
    line["scale"] = call.scale;
    line["angle"] = call.angle;
    line["mirrored"] = call.mirrored;
  }
  if (isImage) {
    line["transparent"] = call.transparent;
    line["alpha"] = call.alpha;
  }
  if (isImage || call.op == "bright") line["bright"] = call.bright;
  if (call.op == "box") {
    line["x2"] = call.x2;
    line["y2"] = call.y2;
    line["filled"] = call.filled;
  }
  if (call.op == "text") {
    line["text"] = call.text;
    line["fontSize"] = call.fontSize;
    line["w"] = call.w;
    line["h"] = call.h;
  }
  if (call.op == "box" || call.op == "text") line["colour"] = call.colour;
  // A text that is not valid UTF-8 must not stop the game: bad bytes are replaced.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
