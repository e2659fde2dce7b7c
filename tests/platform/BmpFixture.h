// Small picture files and a started headless kit for the kit's own tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "platform/video/Window.h"
#include "support/TestSupport.h"

namespace kittest {

// A 24-bit bottom-up BMP whose pixel (x, y) has the colour colourAt(x, y) (0xRRGGBB).
inline void WritePictureBmp(const std::string& path, int width, int height,
                            const std::function<uint32_t(int, int)>& colourAt) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
  std::vector<unsigned char> bytes(54 + dataSize, 0);
  auto put = [&bytes](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, 54 + dataSize, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, dataSize, 4);
  for (int y = 0; y < height; ++y) {
    const size_t row = 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = colourAt(x, y);
      bytes[row + x * 3 + 0] = static_cast<unsigned char>(rgb);
      bytes[row + x * 3 + 1] = static_cast<unsigned char>(rgb >> 8);
      bytes[row + x * 3 + 2] = static_cast<unsigned char>(rgb >> 16);
    }
  }
  WriteBytes(path, bytes);
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kKeyColour = 0x8080FF;  // the game's transparent colour (128, 128, 255)

// Each test gets a freshly started headless kit with a cleared back buffer and an empty folder.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SelectBackBuffer(), 0);
    ASSERT_EQ(ClearScreen(), 0);
  }
  void TearDown() override {
    CaptureDrawCalls(false);
    ClearCapturedDrawCalls();
  }

  // A 20 x 10 picture: red left half, blue right half; its orientation shows on screen.
  int LoadHalves() {
    const std::string path = folder / "halves.bmp";
    WritePictureBmp(path, 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    return LoadImageFile(path.c_str());
  }

  HeadlessKit kit;
  TempDir folder;
};

}  // namespace kittest
