// The record of drawing calls: the in-memory capture and the JSON lines of the draw log.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/BmpFixture.h"
#include "platform/internal/DrawLogKit.h"
#include "platform/text/Text.h"
#include "platform/video/DrawLog.h"

namespace kittest {
namespace {

using DrawRecord = KitTest;

// Follows drawing calls into their two records: DrawCall structs held in memory while capture is
// on, and the JSON text that DrawCallJson makes of one struct. The kit writes such lines to the
// file named by drawLogPath, independently of capture. The frame number in a record counts the
// PumpMessages calls since the kit started. Stopping capture keeps the list, which stays readable
// until ClearCapturedDrawCalls empties it.
TEST_F(DrawRecord, CaptureKeepsEveryCallWithItsFrameAndBrightness) {
  const std::string path = folder / "BOMB.bmp";
  WritePictureBmp(path, 20, 10, [](int, int) { return kRed; });
  int cells[2] = {};
  ASSERT_EQ(LoadImageCells(path.c_str(), 2, 2, 1, 10, 10, cells), 0);
  const int font = CreateFontHandle("ＭＳ ゴシック", 24, 8);
  // Drawn before capture starts, so it must not show up among the records; the box after
  // CaptureDrawCalls(false) checks the other end.
  DrawImageAt(1, 2, cells[0], 0);
  CaptureDrawCalls(true);
  ASSERT_EQ(PumpMessages(), 0);
  ASSERT_EQ(PumpMessages(), 0);
  // A brightness change is a record of its own, so the six are bright, rotatedF, bright, rotated,
  // box and text.
  SetDrawBrightness(192, 192, 192);
  DrawImageRotatedF(10.5f, 20.25f, 2.0, 1.5, cells[1], 1, 1);
  SetDrawBrightness(255, 255, 255);
  // Handle -1 stands for no picture, yet the call is still recorded, with an empty image name.
  DrawImageRotated(5, 6, 1.0, 0, -1, 1, 0);
  DrawBox(0, 0, 640, 480, 0x6EDCFF, 1);
  DrawTextWithFont(7, 8, "かえで", kWhite, font);
  CaptureDrawCalls(false);
  DrawBox(0, 0, 1, 1, 0, 1);

  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 6u);
  for (const DrawCall& call : calls) EXPECT_EQ(call.frame, 2);
  EXPECT_EQ(calls[0].op, "bright");
  EXPECT_EQ(calls[0].bright[0], 192);
  const DrawCall& bomb = calls[1];
  EXPECT_EQ(bomb.op, "rotatedF");
  EXPECT_EQ(bomb.image, path);
  EXPECT_EQ(bomb.cell, 1);
  EXPECT_DOUBLE_EQ(bomb.x, 10.5);
  EXPECT_DOUBLE_EQ(bomb.y, 20.25);
  EXPECT_DOUBLE_EQ(bomb.scale, 2.0);
  EXPECT_DOUBLE_EQ(bomb.angle, 1.5);
  EXPECT_EQ(bomb.transparent, 1);
  EXPECT_EQ(bomb.mirrored, 1);
  // Each record carries the brightness in force when it was drawn: 192 here, 255 for calls[3]
  // after the restore.
  EXPECT_EQ(bomb.bright[1], 192);
  EXPECT_EQ(calls[2].op, "bright");
  EXPECT_EQ(calls[3].op, "rotated");
  EXPECT_EQ(calls[3].image, "");
  EXPECT_EQ(calls[3].bright[2], 255);
  EXPECT_EQ(calls[4].op, "box");
  EXPECT_EQ(calls[4].x2, 640);
  EXPECT_EQ(calls[4].y2, 480);
  EXPECT_EQ(calls[4].colour, 0x6EDCFFu);
  EXPECT_EQ(calls[4].filled, 1);
  EXPECT_EQ(calls[5].op, "text");
  EXPECT_EQ(calls[5].text, "かえで");
  EXPECT_EQ(calls[5].fontSize, 24);
  EXPECT_EQ(calls[5].w, GetTextWidth("かえで", font));
  // The height is only held to a range, above half the requested size of 24 and no more than the
  // full size.
  EXPECT_GT(calls[5].h, 12);
  EXPECT_LE(calls[5].h, 24);
  ClearCapturedDrawCalls();
  EXPECT_TRUE(CapturedDrawCalls().empty());
}

TEST_F(DrawRecord, JsonLineNamesTheOperationsFields) {
  DrawCall image;
  image.frame = 7;
  image.op = "rotated";
  image.image = "image/GAZOU/BOMB.bmp";
  image.cell = 3;
  image.x = 16;
  image.y = 48;
  image.scale = 2;
  image.transparent = 1;
  image.mirrored = 1;
  const nlohmann::json line = nlohmann::json::parse(DrawCallJson(image));
  EXPECT_EQ(line["frame"], 7);
  EXPECT_EQ(line["op"], "rotated");
  EXPECT_EQ(line["image"], "image/GAZOU/BOMB.bmp");
  EXPECT_EQ(line["cell"], 3);
  EXPECT_EQ(line["x"], 16.0);
  EXPECT_EQ(line["scale"], 2.0);
  EXPECT_EQ(line["angle"], 0.0);
  EXPECT_EQ(line["mirrored"], 1);
  EXPECT_EQ(line["transparent"], 1);
  // Brightness was never set on the struct, so this pins the DrawCall default of full brightness.
  EXPECT_EQ(line["bright"], nlohmann::json::array({255, 255, 255}));

  DrawCall text;
  text.op = "text";
  text.text = "\x82\xa9";  // CP932 bytes that were never converted still give a line
  text.fontSize = 32;
  text.w = 64;
  text.h = 31;
  text.colour = 0xFFFFFF;
  // The parser throws on invalid UTF-8, so getting past this line shows the raw bytes did not
  // reach the JSON unchanged.
  const nlohmann::json textLine = nlohmann::json::parse(DrawCallJson(text));
  EXPECT_EQ(textLine["fontSize"], 32);
  EXPECT_EQ(textLine["w"], 64);
  EXPECT_EQ(textLine["h"], 31);
  EXPECT_EQ(textLine["colour"], 0xFFFFFF);
  // A line holds only the fields of its own operation.
  EXPECT_FALSE(textLine.contains("image"));
}

// The line is written by hand: numbers and texts of every kind read back as what was drawn.
TEST(DrawLogLine, NumbersAndTextsReadBackAsDrawn) {
  const double numbers[] = {320, 0, -0.0, 0.1, -5, 532.2100219726562, 1e20, -1e-7};
  for (double x : numbers) {
    DrawCall call = DrawCallAt("image", x, 1.5);
    const nlohmann::json line = nlohmann::json::parse(DrawCallJson(call));
    // A whole number needs its ".0": a plain 320 would parse as an integer.
    EXPECT_TRUE(line["x"].is_number_float()) << x;
    EXPECT_EQ(line["x"].get<double>(), x) << DrawCallJson(call);
    // -0.0 == 0.0 is true, so the comparison above cannot notice a lost sign.
    EXPECT_EQ(std::signbit(line["x"].get<double>()), std::signbit(x)) << DrawCallJson(call);
  }
  EXPECT_NE(DrawCallJson(DrawCallAt("image", 320, 0)).find("\"x\":320.0,"), std::string::npos);
  // JSON has no NaN; null keeps the line parseable.
  EXPECT_TRUE(nlohmann::json::parse(DrawCallJson(DrawCallAt("image", std::nan(""), 0)))["x"].is_null());

  const std::string texts[] = {"quote \" and \\ backslash", "line\nbreak\ttab", "かえで", "\x7f\x01", "/path/a.bmp"};
  for (const std::string& text : texts) {
    DrawCall call = DrawCallAt("text", 0, 0);
    call.text = text;
    EXPECT_EQ(nlohmann::json::parse(DrawCallJson(call))["text"], text) << DrawCallJson(call);
  }
}

// Starts its own kit instead of using KitTest, because the log path has to be in the settings
// before StartKit.
TEST(DrawLogFile, EveryCallBecomesOneJsonLine) {
  TempDir folder;
  const std::string logPath = folder / "draw.jsonl";
  {
    KitSettings settings;
    settings.headless = true;
    settings.drawLogPath = logPath;
    SetKitSettings(settings);
    ASSERT_EQ(StartKit(), 0);
    ASSERT_EQ(PumpMessages(), 0);
    DrawBox(1, 2, 3, 4, 0xFF0000, 0);
    ASSERT_EQ(PumpMessages(), 0);
    DrawImageAt(5, 6, -1, 1);
    EXPECT_TRUE(CapturedDrawCalls().empty()) << "the log alone does not capture";
    StopKit();
    // Puts the default settings back, so that a kit started later does not inherit the log path.
    SetKitSettings({});
  }
  const std::vector<nlohmann::json> lines = ReadJsonLines(logPath);
  // Two drawings give two lines; the PumpMessages calls only advance the frame number.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_EQ(lines[0]["op"], "box");
  EXPECT_EQ(lines[0]["y2"], 4);
  EXPECT_EQ(lines[0]["filled"], 0);
  EXPECT_EQ(lines[1]["frame"], 2);
  EXPECT_EQ(lines[1]["op"], "image");
  EXPECT_EQ(lines[1]["image"], "");
}

}  // namespace
}  // namespace kittest
