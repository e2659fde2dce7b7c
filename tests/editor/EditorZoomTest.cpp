// The enlarged placement view of a small page: when it is on, and what a finger's tap, slide and long press do there.
#include "editor/EditorZoom.h"

#include <gtest/gtest.h>

#include <string>

#include "app/SceneTable.h"
#include "editor/EditorSlots.h"
#include "editor/Palette.h"
#include "input/Input.h"
#include "input/KeyConfig.h"
#include "platform/devices/Devices.h"
#include "platform/system/Page.h"
#include "platform/video/Window.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "support/TestSupport.h"

namespace {

// A phone's fit: 390 CSS pixels for the picture's 640. A cell of the usual view is 14.6 CSS pixels there, and an
// enlarged one ceil(26.5 / 0.609375) = 44 pixels of the picture.
constexpr double kPhone = 390.0 / 640;
constexpr int kCell = 44;

class EditorZoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    SetDefaultKeyConfig();
    FillBlockTypes();
    FillPaletteTables();
    StartFreshStage();
    game.paletteCursor = GridCursor{1, 0};  // the ordinary block
    game.func_state = kSceneEditPlace;
    ResetEditorZoom();
    SetPagePictureScale(kPhone);
  }
  void TearDown() override { SetPagePictureScale(0); }

  // Runs placement frames on the script (a finger's lines) until it has run out, and a frame after.
  static void Play(const std::string& script, int frames) {
    std::string error;
    ASSERT_TRUE(LoadInputScriptText(script, error)) << error;
    StartInputScriptAfter(CurrentFrame());
    for (int f = 0; f < frames; ++f) {
      PumpMessages();
      ReadFrameInput();
      RunScene();
    }
  }

  static std::string Point(int x, int y) { return "MOUSE:" + std::to_string(x) + "," + std::to_string(y); }
  static int Block(int column, int row) { return game.stages[0].block[column][row].code; }

  HeadlessKit kit_;
};

TEST_F(EditorZoom, OnlyAPictureTooSmallForAFingertipIsEnlarged) {
  struct Case {
    double scale;
    int scene;
    bool zoomed;
  };
  const Case cases[] = {
      {kPhone, kSceneEditPlace, true}, {kPhone, kSceneEditLift, true},      {kPhone, kSceneEditSelect, false},
      {1.2, kSceneEditPlace, false},   {26.5 / 24, kSceneEditPlace, false}, {0, kSceneEditPlace, false},
  };
  for (const Case& c : cases) {
    SetPagePictureScale(c.scale);
    game.func_state = c.scene;
    EXPECT_EQ(EditorZoomed(), c.zoomed) << "scale " << c.scale << ", scene " << c.scene;
    if (c.zoomed) {
      EXPECT_GE(kCellSize * CurrentEditorView().scale * c.scale, kFingerCssPixels);
    }
  }
}

TEST_F(EditorZoom, ATapPlacesOnTheEnlargedCellUnderTheFinger) {
  Play("1 " + Point(3 * kCell + 5, 2 * kCell + 40) + " TAP\n1\n", 3);
  EXPECT_EQ(Block(3, 2), 1);
  EXPECT_EQ(Block(5, 5), -1) << "the usual view's cell under the finger";
  EXPECT_EQ(game.func_state, kSceneEditPlace) << "a tap keeps the editor in placement";
}

// A finger that slides scrolls the stage under it and places nothing; the next tap lands on the scrolled cells.
TEST_F(EditorZoom, ASlideScrollsAndPlacesNothing) {
  Play("1 " + Point(300, 200) + " TAP\n1 " + Point(250, 200) + " TAP\n1 " + Point(200, 210) + " TAP\n1\n" + "1 " +
           Point(10, 10) + " TAP\n1\n",
       7);
  EXPECT_EQ(CurrentEditorView().left, 100);
  EXPECT_EQ(CurrentEditorView().top, 0) << "the view cannot scroll above the stage";
  int placed = 0;
  for (int c = 0; c < kStageColumns; ++c) {
    for (int r = 0; r < kStageRows; ++r) placed += Block(c, r) == 1;
  }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(Block((10 + 100) / kCell, 0), 1);
}

TEST_F(EditorZoom, ALongPressClearsItsCellAndPlacesNothing) {
  struct Case {
    int frames;  // held
    int code;    // the cell's code after the finger let go
  };
  const Case cases[] = {{kLongPressFrames + 5, -1}, {kLongPressFrames - 5, 1}};
  for (const Case& c : cases) {
    game.stages[0].block[5][5].code = 2;  // a block the player wants gone
    game.editCursor = GridCursor{0, 0};
    Play(std::to_string(c.frames) + " " + Point(5 * kCell + 20, 5 * kCell + 20) + " TAP\n1\n", c.frames + 2);
    EXPECT_EQ(Block(5, 5), c.code) << "held " << c.frames << " frames";
  }
}

}  // namespace
