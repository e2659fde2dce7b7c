// Input scripts for runs of the game, written a press or a hold at a time.
#pragma once

#include <string>

// Each press is held one frame and released one frame, so every press reaches the game as newly pressed.
class InputScript {
 public:
  InputScript& Wait(int frames) { return Hold(frames, ""); }
  // The keys (names as the runner reads them, separated by spaces) held together for some frames.
  InputScript& Hold(int frames, const std::string& keys) {
    text_ += std::to_string(frames) + (keys.empty() ? "" : " " + keys) + "\n";
    frames_ += frames;
    return *this;
  }
  InputScript& Press(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) Hold(1, key).Wait(1);
    return *this;
  }
  const std::string& Text() const { return text_; }
  // The frames the script covers; the run ends with its last line.
  int Frames() const { return frames_; }

 private:
  std::string text_;
  int frames_ = 0;
};
