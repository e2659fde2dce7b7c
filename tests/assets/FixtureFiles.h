// Test fixtures on disk: a working folder with subfolders, stage records, text-mode images, tiny BMPs and WAVs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "support/TestSupport.h"

namespace fixture {

// A fresh working folder with the given subfolders, current while the object lives.
class WorkFolder {
 public:
  explicit WorkFolder(std::initializer_list<const char*> subfolders = {}) : cd_(dir_.path()) {
    for (const char* sub : subfolders) std::filesystem::create_directories(sub);
  }
  const std::string& Path() const { return dir_.path(); }

 private:
  TempDir dir_;
  ScopedWorkdir cd_;
};

// The text-mode image of record bytes: every 0x0A stored as 0x0D 0x0A.
inline std::vector<unsigned char> TextModeBytes(const void* data, size_t size) {
  std::vector<unsigned char> out;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == 0x0A) out.push_back(0x0D);
    out.push_back(bytes[i]);
  }
  return out;
}

// A 24-bit BMP of width x height filled with one colour (0xRRGGBB).
inline void WriteBmp(const std::filesystem::path& path, int width, int height, uint32_t rgb) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height);
  std::vector<unsigned char> bytes(54 + dataSize, 0);
  auto put32 = [&bytes](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
      bytes[at] = static_cast<unsigned char>(rgb);
      bytes[at + 1] = static_cast<unsigned char>(rgb >> 8);
      bytes[at + 2] = static_cast<unsigned char>(rgb >> 16);
    }
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  WriteBytes(path.string(), bytes);
}

// A silent WAV of ms milliseconds: the kit decodes sounds by their content, whatever the name says.
inline std::vector<unsigned char> SilentWav(unsigned ms) {
  const unsigned data = 44100 * 2 * ms / 1000;
  std::vector<unsigned char> b = {'R',  'I',  'F',  'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                                  't',  ' ',  16,   0,   0, 0, 1,  0, 1,   0,   0x44, 0xAC, 0,   0,
                                  0x88, 0x58, 0x01, 0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(data >> (8 * i)));
  b.resize(b.size() + data, 0);
  const unsigned riff = static_cast<unsigned>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
  return b;
}

// Every cell ordinary and empty, as the editor leaves a cleared record: the start of a test stage.
inline void ClearStageRecord(StageRecord& r) {
  for (int col = 0; col < kStageColumns; ++col) {
    for (int row = 0; row < kStageRows; ++row) {
      r.hosei[col][row] = StageCell{-1, 0, 0};
      r.block[col][row] = StageCell{-1, 0, 0};
      r.chara[col][row] = StageCell{-1, 0, 0};
    }
  }
}

// Every picture file the game loads, at the size its cuts need (sheets: cells across x down).
struct PictureFile {
  const char* file;
  int width, height;
};
inline constexpr PictureFile kGamePictures[] = {
    {"image/GAZOU/block02.bmp", 32, 32},
    {"image/GAZOU/block01.bmp", 32, 32},
    {"image/GAZOU/BOMB.bmp", 32, 32},
    {"image/GAZOU/POTEPOTE.bmp", 32, 32},
    {"image/GAZOU/blockU.bmp", 32, 32},
    {"image/GAZOU/blockD.bmp", 32, 32},
    {"image/GAZOU/blockR.bmp", 32, 32},
    {"image/GAZOU/blockL.bmp", 32, 32},
    {"image/GAZOU/hashigo01.bmp", 32, 32},
    {"image/GAZOU/BIGMOGURASAN01.bmp", 96, 96},
    {"image/GAZOU/BIGMOGURASAN02.bmp", 96, 96},
    {"image/GAZOU/sentaku.bmp", 32, 32},
    {"image/GAZOU/sentakuTyu.bmp", 32, 32},
    {"image/GAZOU/sentaku2.bmp", 32, 32},
    {"image/GAZOU/BEAM_B.bmp", 96, 32},
    {"image/GAZOU/DEMO_BG.bmp", 64, 48},
    {"image/GAZOU/HUKIDASHI_L.bmp", 64, 32},
    {"image/GAZOU/HUKIDASHI_R.bmp", 64, 32},
    {"image/GAZOU/chara/KAEDEdot.bmp", 20, 180},
    {"image/GAZOU/MOGURADOT.bmp", 60, 300},
    {"image/GAZOU/RORODOT.bmp", 60, 300},
    {"image/GAZOU/NENEdot.bmp", 60, 300},
    {"image/GAZOU/chara/KAEDE_SENPAI.bmp", 40, 300},
    {"image/GAZOU/chara/KAEDE_WAKABA.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_SUMIRE.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_HINATA.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_KASUMI.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_TOMOE.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_RURURU.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_SHIZUKU.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_NAGISA.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_CHIERI.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_MIRUKI.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_IBUKI.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_SAYAKA.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_YURA.bmp", 100, 40},
    {"image/GAZOU/chara/KAEDE_FUMIKO.bmp", 100, 40},
    {"image/GAZOU/mini/PAISEN.bmp", 20, 20},
    {"image/GAZOU/mini/SAKURA.bmp", 20, 35},
    {"image/GAZOU/mini/SUMIRE.bmp", 20, 35},
    {"image/GAZOU/mini/HINATA.bmp", 20, 35},
    {"image/GAZOU/mini/KASUMI.bmp", 20, 35},
    {"image/GAZOU/mini/TOMOE.bmp", 20, 35},
    {"image/GAZOU/mini/RURURU.bmp", 20, 35},
    {"image/GAZOU/mini/SHIZUKU.bmp", 20, 35},
    {"image/GAZOU/mini/NAGISA.bmp", 20, 35},
    {"image/GAZOU/mini/CHIERI.bmp", 20, 35},
    {"image/GAZOU/mini/MIRUKI.bmp", 20, 35},
    {"image/GAZOU/mini/IBUKI.bmp", 20, 35},
    {"image/GAZOU/mini/SAYAKA.bmp", 20, 35},
    {"image/GAZOU/mini/YURA.bmp", 20, 35},
    {"image/GAZOU/mini/FUMIKO.bmp", 20, 35},
    {"image/GAZOU/BEAM_A.bmp", 96, 480},
};

// Writes every picture of the game as a plain BMP, each in its own colour, below the working folder.
inline void WriteGamePictures() {
  uint32_t colour = 0x204060;
  for (const PictureFile& picture : kGamePictures) {
    WriteBmp(picture.file, picture.width, picture.height, colour);
    colour = (colour * 2654435761u + 0x3A5F21u) & 0xFFFFFFu;
  }
}

}  // namespace fixture
