// Fonts and texts: Japanese glyphs from the game's face, plain rendering, placement, formatting, CP932.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/BmpFixture.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "support/TestSupport.h"

namespace kittest {
namespace {

// The lit pixels of a rectangle of the back buffer, and their bounding box.
struct LitArea {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  std::vector<uint32_t> pixels;
};

LitArea Scan(int x1, int y1, int x2, int y2) {
  LitArea area;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const uint32_t pixel = ReadPixel(x, y);
      area.pixels.push_back(pixel);
      if (pixel == 0) continue;
      ++area.count;
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

using Texts = KitTest;

TEST_F(Texts, GameFaceResolvesToAJapaneseFont) {
  const int font = CreateFontHandle("ＭＳ ゴシック", 32, 8);
  ASSERT_GT(font, 0);
  std::string path = FontFilePath(font);
  ASSERT_FALSE(path.empty());
  path = std::filesystem::canonical(path).string();
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_TRUE(path.find("ipa") != std::string::npos || path.find("gothic") != std::string::npos) << path;
}

TEST_F(Texts, LatinOnlyFaceStillShowsJapanese) {
  const int font = CreateFontHandle("DejaVu Sans", 32, 8);
  ASSERT_GT(font, 0);
  const int game = CreateFontHandle("ＭＳ ゴシック", 32, 8);
  EXPECT_EQ(std::string(FontFilePath(font)), std::string(FontFilePath(game)));
}

// A font made while the game spoke English comes from a Latin face, which cannot draw Japanese: switching the
// language opens it again, same handle, from the face the new language resolves to.
TEST_F(Texts, ASwitchOfLanguageReopensFontsFromTheNewLanguagesFace) {
  const std::string localeDir = BuiltGameDir() + "/locale";
  ASSERT_TRUE(UseLanguage(Language::kEnglish, localeDir.c_str()));
  const int font = CreateFontHandle("DejaVu Sans", 32, 8);
  ASSERT_GT(font, 0);
  const std::string latin = FontFilePath(font);
  ASSERT_TRUE(SwitchLanguage(Language::kJapanese));
  const std::string japanese = FontFilePath(CreateFontHandle("ＭＳ ゴシック", 32, 8));
  EXPECT_NE(latin, japanese) << "this machine's English face already draws Japanese: the check shows nothing";
  EXPECT_EQ(std::string(FontFilePath(font)), japanese);
}

TEST_F(Texts, JapaneseTextRendersPlainGlyphsAboutTheFontSizeTall) {
  const int font = CreateFontHandle("ＭＳ ゴシック", 32, 8);
  ASSERT_GT(font, 0);
  DrawTextWithFont(100, 100, "かえで", kWhite, font);
  const LitArea text = Scan(90, 90, 220, 150);
  ASSERT_GT(text.count, 100);
  EXPECT_GE(text.left, 100);
  EXPECT_GE(text.top, 100);
  EXPECT_LE(text.right, 100 + 3 * 34);
  EXPECT_GE(text.right, 100 + 2 * 32);
  EXPECT_GE(text.bottom - text.top + 1, 20);
  EXPECT_LE(text.bottom - text.top + 1, 36);
  // Not anti-aliased: every lit pixel has exactly the text's colour.
  for (uint32_t pixel : text.pixels) EXPECT_TRUE(pixel == 0 || pixel == kWhite) << std::hex << pixel;
}

// The game places texts by a cell of N rows from the given y for an N-pixel font: accents, descenders and
// the lowest kana all stay inside it, clear of its last row, so a 16-pixel line at y 465 ends in the picture.
TEST_F(Texts, EveryFontSizeDrawsInsideItsCell) {
  const char* const sample = "Ágjy|(かえで「ぎ」)";
  for (int size : {16, 24, 32, 40}) {
    const int font = CreateFontHandle("ＭＳ ゴシック", size, 8);
    ASSERT_GT(font, 0);
    DrawBox(0, 0, 640, 480, 0, 1);
    DrawTextWithFont(40, 100, sample, kWhite, font);
    const LitArea text = Scan(0, 60, 640, 180);
    ASSERT_GT(text.count, 50) << size;
    EXPECT_GE(text.top, 100) << size;
    EXPECT_LT(text.bottom, 100 + size - 1) << size;
    // Still a font of about that size: the glyphs are not shrunk to nothing.
    EXPECT_GE(text.bottom - text.top + 1, size * 3 / 4) << size;
  }
}

TEST_F(Texts, DifferentKanaGiveDifferentGlyphs) {
  const int font = CreateFontHandle("ＭＳ ゴシック", 32, 8);
  DrawTextWithFont(0, 0, "か", kWhite, font);
  DrawTextWithFont(0, 100, "え", kWhite, font);
  const LitArea ka = Scan(0, 0, 40, 40);
  const LitArea e = Scan(0, 100, 40, 140);
  EXPECT_GT(ka.count, 20);
  EXPECT_GT(e.count, 20);
  EXPECT_NE(ka.pixels, e.pixels);
}

TEST_F(Texts, SameTextInAnotherColourIsDrawnInThatColour) {
  const int font = CreateFontHandle("ＭＳ ゴシック", 24, 8);
  DrawTextWithFont(0, 0, "ABC", kRed, font);
  DrawTextWithFont(0, 50, "ABC", kGreen, font);
  DrawTextWithFont(0, 100, "ABC", kRed, font);
  const LitArea first = Scan(0, 0, 80, 30), second = Scan(0, 50, 80, 80), third = Scan(0, 100, 80, 130);
  ASSERT_GT(first.count, 0);
  EXPECT_EQ(first.count, second.count);
  EXPECT_EQ(first.pixels, third.pixels);
  for (uint32_t pixel : second.pixels) EXPECT_TRUE(pixel == 0 || pixel == kGreen) << std::hex << pixel;
}

TEST_F(Texts, UnknownFontAndEmptyTextDrawNothing) {
  DrawTextWithFont(0, 0, "ABC", kWhite, -1);
  DrawTextWithFont(0, 0, "ABC", kWhite, 999);
  DrawTextWithFont(0, 0, "", kWhite, CreateFontHandle("ＭＳ ゴシック", 16, 8));
  EXPECT_EQ(Scan(0, 0, 60, 30).count, 0);
}

TEST_F(Texts, FormattedTextsAreFilledInLikePrintf) {
  CaptureDrawCalls(true);
  const int font = CreateFontHandle("ＭＳ ゴシック", 32, 8);
  DrawFormattedText(0, 0, kWhite, font, "ＳＴＡＧＥ　%d", 3);
  DrawFormattedTextDefault(0, 100, kWhite, "[%.1f]", 59.94);
  const std::string longText(3000, 'x');
  DrawFormattedText(0, 200, kWhite, font, "%s", longText.c_str());
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, "ＳＴＡＧＥ　3");
  EXPECT_EQ(calls[0].fontSize, 32);
  EXPECT_EQ(calls[1].text, "[59.9]");
  EXPECT_EQ(calls[1].fontSize, 16);
  EXPECT_EQ(calls[2].text.size(), 2047u);
  EXPECT_GT(Scan(0, 100, 60, 120).count, 0) << "the default font draws";
}

struct Cp932Case {
  const char* name;
  const char* cp932;
  const char* utf8;
};

TEST(Cp932, ConvertsToUtf8) {
  const Cp932Case cases[] = {
      {"kana", "\x82\xa9\x82\xa6\x82\xc5", "かえで"},
      {"ascii", "ABC 123", "ABC 123"},
      {"full-width and kanji", "\x82\x72\x82\x73\x82\x60\x82\x66\x82\x64\x81\x40\x96\xdf\x82\xe9", "ＳＴＡＧＥ　戻る"},
      {"half-width katakana", "\xb1\xb2", "ｱｲ"},
      {"lone lead byte at the end", "A\x82", "A?"},
      {"lead byte before a space", "A\x82 B", "A? B"},
      {"empty", "", ""},
  };
  for (const Cp932Case& c : cases) {
    char out[64];
    EXPECT_STREQ(Cp932ToUtf8(c.cp932, out, sizeof out), c.utf8) << c.name;
  }
}

TEST(Cp932, NeverWritesPastTheOutputAndCutsAtWholeCharacters) {
  const char* kaede = "\x82\xa9\x82\xa6\x82\xc5";
  struct {
    size_t size;
    const char* expected;
  } cases[] = {{1, ""}, {3, ""}, {4, "か"}, {9, "かえ"}, {10, "かえで"}};
  for (const auto& c : cases) {
    char out[16];
    std::memset(out, 'Z', sizeof out);
    EXPECT_STREQ(Cp932ToUtf8(kaede, out, c.size), c.expected) << c.size;
    for (size_t i = c.size; i < sizeof out; ++i) EXPECT_EQ(out[i], 'Z') << "byte " << i << " of size " << c.size;
  }
}

}  // namespace
}  // namespace kittest
