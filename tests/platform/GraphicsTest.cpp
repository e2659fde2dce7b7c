// Pictures and boxes on the kit's back buffer: placement, colour key, rotation, mirror, scale, cells.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/BmpFixture.h"
#include "platform/video/DrawLog.h"
#include "platform/video/Graphics.h"
#include "platform/video/Window.h"

namespace kittest {
namespace {

// Draws pictures and boxes on the headless kit and compares single pixels of the back buffer with
// colours worked out by hand. A typical test writes a small BMP into its own folder, loads it to
// get a handle, draws it, then reads pixels just inside and just outside the expected edges.
// Colour key, brightness and alpha are kit state shared by later calls: the key takes effect when
// a file is loaded, the other two when something is drawn. The fixture clears the screen first, so
// an expected 0 means that nothing was drawn there.
struct PixelCase {
  int x, y;
  uint32_t rgb;
};

// Uses EXPECT, so one wrong pixel does not hide the others, and adds the coordinates because all
// cases fail on the same source line.
void ExpectPixels(std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    EXPECT_EQ(ReadPixel(c.x, c.y), c.rgb) << "at (" << c.x << ", " << c.y << ")";
  }
}

using Images = KitTest;

TEST_F(Images, ImageAtPutsItsTopLeftCornerWhereAsked) {
  const std::string path = folder / "dot.bmp";
  WritePictureBmp(path, 3, 3, [](int, int) { return kGreen; });
  const int image = LoadImageFile(path.c_str());
  ASSERT_GT(image, 0);
  DrawImageAt(50, 60, image, 0);
  // A 3 x 3 picture at (50, 60) covers x 50 to 52 and y 60 to 62; the four black pixels are its
  // direct neighbours on each side.
  ExpectPixels({{50, 60, kGreen}, {52, 62, kGreen}, {49, 60, 0}, {53, 60, 0}, {50, 59, 0}, {50, 63, 0}});
}

TEST_F(Images, MissingOrUnreadableFilesGiveMinusOne) {
  EXPECT_EQ(LoadImageFile((folder / "none.bmp").c_str()), -1);
  const std::string text = folder / "text.bmp";
  // The file exists here but has no BMP header, so it is the decoding that fails and not the
  // opening.
  WriteText(text, "not a picture");
  EXPECT_EQ(LoadImageFile(text.c_str()), -1);
}

TEST_F(Images, TransparentColourIsLeftOutOnlyWithTransparencyOn) {
  SetTransparentColour(128, 128, 255);
  const std::string path = folder / "keyed.bmp";
  WritePictureBmp(path, 4, 4, [](int x, int) { return x < 2 ? kKeyColour : kRed; });
  const int image = LoadImageFile(path.c_str());
  ASSERT_GT(image, 0);
  // On a green canvas a left-out pixel shows green, which tells it apart from one painted black.
  DrawBox(0, 0, 640, 480, kGreen, 1);
  DrawImageAt(10, 10, image, 1);
  DrawImageAt(20, 10, image, 0);
  ExpectPixels({{10, 10, kGreen}, {12, 10, kRed}, {20, 10, kKeyColour}, {22, 10, kRed}});
}

TEST_F(Images, ColourKeyIsTheOneInForceWhenTheFileWasLoaded) {
  const std::string path = folder / "keyed.bmp";
  WritePictureBmp(path, 4, 4, [](int x, int) { return x < 2 ? kKeyColour : kRed; });
  // Black does not occur in the picture, so this load finds nothing to leave out. The later change
  // of key must not reach back to it, and its key-coloured columns are drawn as they are.
  SetTransparentColour(0, 0, 0);
  const int loadedBefore = LoadImageFile(path.c_str());
  SetTransparentColour(128, 128, 255);
  const int loadedAfter = LoadImageFile(path.c_str());
  DrawBox(0, 0, 640, 480, kGreen, 1);
  DrawImageAt(10, 10, loadedBefore, 1);
  DrawImageAt(20, 10, loadedAfter, 1);
  ExpectPixels({{10, 10, kKeyColour}, {20, 10, kGreen}});
}

TEST_F(Images, TransparentColourStaysOutWhenTurnedAndScaled) {
  SetTransparentColour(128, 128, 255);
  const std::string path = folder / "ring.bmp";
  WritePictureBmp(path, 10, 10, [](int x, int y) { return x >= 3 && x < 7 && y >= 3 && y < 7 ? kKeyColour : kRed; });
  const int image = LoadImageFile(path.c_str());
  DrawBox(0, 0, 640, 480, kGreen, 1);
  DrawImageRotatedF(100.0f, 100.0f, 2.0, 1.5, image, 1, 1);
  DrawImageRotated(200, 100, 1.0, -1.5, image, 1, 0);
  // The hole is 4 x 4 in the middle of the picture. At scale 2 its corners lie about 5.7 pixels
  // from the centre, so (100, 91), 9 pixels up, is red at any angle; at scale 1 they lie about 2.8
  // away and (200, 96) is red. The centre itself stays green.
  ExpectPixels({{100, 100, kGreen}, {200, 100, kGreen}, {100, 91, kRed}, {200, 96, kRed}});
}

// One way of turning the two-coloured picture and the pixels it must give. The angle is in
// radians, positive is clockwise, and only a mirrored value of exactly 1 mirrors. A pixel colour
// of 0 marks a place the picture must not reach.
struct TurnCase {
  const char* name;
  double scale, angle;
  int mirrored;
  std::vector<PixelCase> pixels;  // around the centre (100, 100), on a black screen
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TurnCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

// Takes WithParamInterface rather than TestWithParam, since KitTest already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class Turns : public KitTest, public ::testing::WithParamInterface<TurnCase> {};

// Runs each case through the int and then the float call, which must agree on every listed pixel.
TEST_P(Turns, CentreStaysOnTheGivenPoint) {
  const int image = LoadHalves();
  ASSERT_GT(image, 0);
  for (int pass = 0; pass < 2; ++pass) {
    // Without this the second pass could succeed on pixels left by the first.
    ASSERT_EQ(ClearScreen(), 0);
    if (pass == 0) {
      DrawImageRotated(100, 100, GetParam().scale, GetParam().angle, image, 0, GetParam().mirrored);
    } else {
      DrawImageRotatedF(100.0f, 100.0f, GetParam().scale, GetParam().angle, image, 0, GetParam().mirrored);
    }
    for (const PixelCase& c : GetParam().pixels) {
      EXPECT_EQ(ReadPixel(c.x, c.y), c.rgb) << (pass == 0 ? "int" : "float") << " at (" << c.x << ", " << c.y << ")";
    }
  }
}

// The upright 20 x 10 picture centred on (100, 100) covers x 90 to 109 and y 95 to 104, so x 89
// and 110 must stay black. A quarter turn swaps the sides to x 95 to 104 and y 90 to 109, and
// scale 2 gives x 80 to 119 and y 90 to 109. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Images, Turns,
    ::testing::Values(
        TurnCase{"Upright", 1, 0, 0, {{91, 96, kRed}, {108, 103, kBlue}, {89, 100, 0}, {110, 100, 0}, {100, 94, 0}}},
        TurnCase{"QuarterClockwiseBringsTheLeftSideUp",
                 1,
                 std::numbers::pi / 2,
                 0,
                 {{98, 92, kRed}, {102, 108, kBlue}, {100, 88, 0}, {100, 111, 0}, {93, 100, 0}}},
        TurnCase{"QuarterAnticlockwiseBringsTheLeftSideDown",
                 1,
                 -std::numbers::pi / 2,
                 0,
                 {{98, 108, kRed}, {102, 92, kBlue}}},
        TurnCase{"MirroredSwapsLeftAndRight", 1, 0, 1, {{91, 100, kBlue}, {108, 100, kRed}}},
        TurnCase{"OnlyOneMeansMirrored", 1, 0, 2, {{91, 100, kRed}, {108, 100, kBlue}}},
        TurnCase{"ScaleTwoDoublesBothSides",
                 2,
                 0,
                 0,
                 {{82, 91, kRed}, {117, 108, kBlue}, {79, 100, 0}, {120, 100, 0}, {100, 89, 0}, {100, 110, 0}}},
        TurnCase{"ScaleZeroDrawsNothing", 0, 0, 0, {{100, 100, 0}, {95, 100, 0}}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(Images, CellsAreNumberedAcrossThenDown) {
  const uint32_t colours[6] = {kRed, kGreen, kBlue, kWhite, kKeyColour, 0x123456};
  const std::string path = folder / "sheet.bmp";
  // Paints 10 x 10 blocks in cell order: pixel (25, 12) is in row 1, column 2, and gets colours[1
  // * 3 + 2], the last one.
  WritePictureBmp(path, 30, 20, [&](int x, int y) { return colours[(y / 10) * 3 + x / 10]; });
  int cells[6] = {};
  ASSERT_EQ(LoadImageCells(path.c_str(), 6, 3, 2, 10, 10, cells), 0);
  for (int i = 0; i < 6; ++i) {
    ASSERT_GT(cells[i], 0);
    // A step of 20 leaves a 10-pixel gap after each cell, so a cell cut too wide would show in the
    // gap.
    DrawImageAt(i * 20, 0, cells[i], 0);
    EXPECT_EQ(ReadPixel(i * 20, 0), colours[i]) << "cell " << i;
    EXPECT_EQ(ReadPixel(i * 20 + 9, 9), colours[i]) << "cell " << i;
    EXPECT_EQ(ReadPixel(i * 20 + 10, 0), 0u) << "cell " << i << " is 10 pixels wide";
  }
}

TEST_F(Images, FileTooSmallForTheCellsGivesMinusOneForAll) {
  const std::string path = folder / "sheet.bmp";
  WritePictureBmp(path, 30, 20, [](int, int) { return kRed; });
  struct {
    int count, across, down, width, height;
  } requests[] = {{4, 4, 1, 10, 10}, {6, 3, 2, 10, 11}, {7, 3, 2, 10, 10}, {0, 1, 1, 10, 10}};
  for (const auto& r : requests) {
    // Starts from 5 so that a -1 afterwards must have been written by the call.
    int cells[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(LoadImageCells(path.c_str(), r.count, r.across, r.down, r.width, r.height, cells), -1);
    for (int i = 0; i < r.count; ++i) EXPECT_EQ(cells[i], -1) << "cell " << i << " of " << r.count;
  }
  int cells[2] = {};
  EXPECT_EQ(LoadImageCells((folder / "none.bmp").c_str(), 2, 2, 1, 10, 10, cells), -1);
  EXPECT_EQ(cells[0], -1);
  EXPECT_EQ(cells[1], -1);
}

TEST_F(Images, EmptyAndUnknownHandlesDrawNothing) {
  // -1 is what a failed load returns; 0 and 999 were not handed out by any load in this test.
  for (int handle : {-1, 0, 999}) {
    DrawImageAt(10, 10, handle, 1);
    DrawImageRotated(10, 10, 1, 0, handle, 1, 0);
    DrawImageRotatedF(10, 10, 1, 0, handle, 1, 0);
  }
  for (int x = 0; x < 30; ++x) EXPECT_EQ(ReadPixel(x, 10), 0u) << x;
}

TEST_F(Images, BrightnessMultipliesLaterImagesUntilRestored) {
  const std::string path = folder / "white.bmp";
  WritePictureBmp(path, 2, 2, [](int, int) { return kWhite; });
  const int image = LoadImageFile(path.c_str());
  SetDrawBrightness(192, 128, 0);
  DrawImageAt(0, 0, image, 0);
  // This call takes the centre: a 2 x 2 picture around (11, 1) covers x 10 to 11 and y 0 to 1, so
  // its top left pixel is (10, 0).
  DrawImageRotated(11, 1, 1, 0, image, 1, 0);
  SetDrawBrightness(255, 255, 255);
  DrawImageAt(20, 0, image, 0);
  for (int x : {0, 10}) {
    const uint32_t pixel = ReadPixel(x, 0);
    // White times 192 / 255 is 192; the tolerance of 1 allows for rounding. Blue times 0 has to be
    // exactly 0.
    EXPECT_NEAR(static_cast<int>(pixel >> 16), 192, 1) << x;
    EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 128, 1) << x;
    EXPECT_EQ(pixel & 0xFF, 0u) << x;
  }
  EXPECT_EQ(ReadPixel(20, 0), kWhite);
}

// A picture drawn with transparency at half alpha lets what lies beneath show through, and the draw log says so; a
// plain picture covers its rectangle whatever the alpha, and alpha 255 is opaque again.
TEST_F(Images, AlphaLaysKeyedPicturesOverTheCanvasUntilRestored) {
  const std::string path = folder / "white.bmp";
  WritePictureBmp(path, 2, 2, [](int, int) { return kWhite; });
  const int image = LoadImageFile(path.c_str());
  DrawBox(0, 0, 40, 2, 0x000000, 1);
  CaptureDrawCalls(true);
  // Empties the list so that the indices below count from the first of the three pictures.
  ClearCapturedDrawCalls();
  SetDrawAlpha(128);
  DrawImageAt(0, 0, image, 1);
  DrawImageAt(10, 0, image, 0);
  SetDrawAlpha(255);
  DrawImageAt(20, 0, image, 1);
  CaptureDrawCalls(false);
  const uint32_t half = ReadPixel(0, 0);
  // White at alpha 128 over black gives about 255 * 128 / 255 = 128 in each channel.
  for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>(half >> shift & 0xFF), 128, 2) << shift;
  EXPECT_EQ(ReadPixel(10, 0), kWhite);
  EXPECT_EQ(ReadPixel(20, 0), kWhite);
  const std::vector<DrawCall>& calls = CapturedDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].alpha, 128);
  // The record holds the alpha that took effect: this picture was drawn without transparency, so
  // it says 255 although 128 was set at the time.
  EXPECT_EQ(calls[1].alpha, 255);
  EXPECT_EQ(calls[2].alpha, 255);
  EXPECT_NE(DrawCallJson(calls[0]).find("\"alpha\":128"), std::string::npos) << DrawCallJson(calls[0]);
  ClearCapturedDrawCalls();
}

TEST_F(Images, BoxesLeaveOutTheirRightAndBottomEdges) {
  DrawBox(10, 20, 30, 40, kRed, 1);
  // The box covers x 10 to 29 and y 20 to 39; 30 and 40 are the first column and row outside it.
  ExpectPixels({{10, 20, kRed}, {29, 39, kRed}, {20, 30, kRed}, {30, 39, 0}, {29, 40, 0}, {9, 20, 0}, {10, 19, 0}});
  ASSERT_EQ(ClearScreen(), 0);
  DrawBox(10, 20, 30, 40, kBlue, 0);
  // The outline keeps to the same rectangle, with its right and bottom lines at x 29 and y 39, and
  // the inside stays black.
  ExpectPixels({{10, 20, kBlue}, {29, 20, kBlue}, {10, 39, kBlue}, {29, 39, kBlue}, {20, 30, 0}, {30, 20, 0}});
  DrawBox(0, 0, 640, 480, kGreen, 1);
  ExpectPixels({{0, 0, kGreen}, {639, 479, kGreen}, {320, 240, kGreen}});
  ASSERT_EQ(ClearScreen(), 0);
  ExpectPixels({{0, 0, 0}, {639, 479, 0}});
}

TEST_F(Images, ColourFromRgbIsRedGreenBlue) {
  // 110, 220 and 255 are 6E, DC and FF, with red in the highest byte.
  EXPECT_EQ(ColourFromRgb(110, 220, 255), 0x6EDCFFu);
  EXPECT_EQ(ColourFromRgb(0, 0, 0), 0u);
}

TEST_F(Images, ScreenshotIsA640By480Png) {
  DrawBox(0, 0, 10, 10, kRed, 1);
  const std::string path = folder / "shot.png";
  ASSERT_TRUE(SaveScreenshot(path.c_str()));
  const std::vector<unsigned char> png = ReadBytes(path);
  // The checks below read up to byte 23, so a shorter file has to end the test here.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto bigEndian = [&png](size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk, 4 bytes
  // each. The width therefore stands at byte 16 and the height at byte 20, both big-endian.
  EXPECT_EQ(bigEndian(16), 640);
  EXPECT_EQ(bigEndian(20), 480);
}

}  // namespace
// Positions from broken stage files reach the kit as huge numbers; such pictures and boxes are refused
// (the renderer would blit from far outside any surface), while one just off the canvas edge still
// shows its visible part.
TEST_F(Images, AbsurdRectanglesAreRefused) {
  const std::string path = folder / "dot.bmp";
  WritePictureBmp(path, 8, 8, [](int, int) { return kRed; });
  const int image = LoadImageFile(path.c_str());
  ASSERT_GT(image, 0);
  // The float next to -2^31 on the side of zero, so it still fits an int by itself, while
  // subtracting from it can leave the int range.
  const float far = -2147483520.0f;  // a character lifted 536,870,911 steps of 4 pixels
  DrawImageRotatedF(100.0f, far, 2.0, 0, image, 1, 1);
  DrawImageRotatedF(far, far, 2.0, 0, image, 1, 0);
  // Every ordered comparison with NaN is false, so a range check has to be phrased so that NaN
  // counts as outside.
  DrawImageRotatedF(std::nanf(""), 100.0f, 1.0, 0, image, 1, 0);
  DrawImageRotated(100, 100, 1e30, 0, image, 1, 0);
  // The smallest int, written as a subtraction because 2147483648 is not an int literal.
  DrawImageRotated(-2147483647 - 1, 100, 1.0, 0.5, image, 1, 1);
  DrawImageAt(2147483647, 2147483647, image, 0);
  // Both corners are valid ints, but the width between them is 2^32 - 1, which overflows int
  // arithmetic.
  DrawBox(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, kGreen, 1);
  DrawBox(10, 10, 2147483647, 20, kGreen, 0);
  ExpectPixels({{100, 100, 0}, {0, 0, 0}, {320, 240, 0}, {639, 15, 0}});
  DrawImageRotated(-2, 50, 1.0, 0, image, 1, 0);
  // The 8-pixel picture centred on x = -2 covers x -6 to 1, so only columns 0 and 1 are on the
  // canvas.
  ExpectPixels({{0, 50, kRed}, {1, 50, kRed}, {2, 50, 0}});
}

// A frame whose drawing repeats the last frame's is not drawn again: the canvas must hold what every frame asks for,
// after a repeat, with a pixel read in the middle of a repeated frame, and for a frame drawn over the last picture.
TEST_F(Images, EveryFrameShowsWhatItDrewAlsoWhenFramesRepeat) {
  const std::string path = folder / "white.bmp";
  WritePictureBmp(path, 4, 4, [](int, int) { return kWhite; });
  const int image = LoadImageFile(path.c_str());
  ASSERT_GT(image, 0);
  struct FrameCase {
    const char* name;
    bool cleared;
    uint32_t box;      // over (100, 100)-(120, 120)
    int bright;        // of the picture at (200, 200)
    bool readBetween;  // a pixel is read between the box and the picture
    uint32_t pictureSeen;
  };
  // The order matters, since each case is judged against the frame before it: a repeat, a changed
  // box, a return to earlier content, changed brightness alone, a read in mid-frame, and a frame
  // without a clear. The dimmed white is 255 * 128 / 255 = 128, or 0x80 per channel.
  const FrameCase frames[] = {
      {"first", true, kRed, 255, false, kWhite},
      {"repeated", true, kRed, 255, false, kWhite},
      {"another box", true, kBlue, 255, false, kWhite},
      {"the first again", true, kRed, 255, false, kWhite},
      {"dimmed picture", true, kRed, 128, false, 0x808080},
      {"dimmed again, read in the middle", true, kRed, 128, true, 0x808080},
      {"drawn over uncleared", false, kBlue, 255, false, kWhite},
  };
  for (const FrameCase& frame : frames) {
    if (frame.cleared) {
      ASSERT_EQ(ClearScreen(), 0);
    }
    SetDrawBrightness(frame.bright, frame.bright, frame.bright);
    // Brightness applies to pictures only: in the dimmed frames the box is still expected in its
    // full colour.
    DrawBox(100, 100, 120, 120, frame.box, 1);
    if (frame.readBetween) {
      // The box must already be readable here, before the picture is drawn and before the frame is
      // presented.
      EXPECT_EQ(ReadPixel(110, 110), frame.box) << frame.name;
    }
    DrawImageAt(200, 200, image, 0);
    // Left out of the uncleared frame, so that its red at (305, 305) can only come from the frame
    // before.
    if (frame.cleared) DrawBox(300, 300, 310, 310, kRed, 1);
    PresentFrame();
    // Read after PresentFrame: presenting must leave the canvas as it was drawn.
    EXPECT_EQ(ReadPixel(110, 110), frame.box) << frame.name;
    EXPECT_EQ(ReadPixel(201, 201), frame.pictureSeen) << frame.name;
    // The uncleared frame leaves the last frame's second box standing.
    EXPECT_EQ(ReadPixel(305, 305), kRed) << frame.name;
  }
}

}  // namespace kittest
