// The real window on SDL's dummy video driver: the picture's whole-number scale, fullscreen keys, Return kept from the
// game while Alt is held, the remembered window size, focus loss and F12 screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "assets/FixtureFiles.h"
#include "platform/WindowedKit.h"
#include "platform/audio/Sound.h"
#include "platform/devices/Devices.h"
#include "platform/video/Graphics.h"

namespace kittest {
namespace {

constexpr int kReturnCode = 28;  // the game's code of the Return key

class WindowView : public WindowedKit {
 protected:
  // Where the picture lies in the window's pixels after a frame that fills the canvas: the box around every pixel that
  // is not black (the window on the dummy driver is drawn in software, into the window's own surface).
  static SDL_Rect ShownPicture() {
    Frame();
    EXPECT_EQ(ClearScreen(), 0);
    DrawBox(0, 0, 640, 480, ColourFromRgb(200, 100, 50), 1);
    PresentFrame();
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(GameWindow()), SDL_PIXELFORMAT_RGB888, 0);
    if (!shown) return SDL_Rect{};
    int left = shown->w, top = shown->h, right = -1, bottom = -1;
    for (int y = 0; y < shown->h; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch);
      for (int x = 0; x < shown->w; ++x) {
        if ((row[x] & 0xFFFFFF) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    SDL_FreeSurface(shown);
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  }

  static Uint32 ReadWindowPixel(int x, int y) {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(GameWindow()), SDL_PIXELFORMAT_RGB888, 0);
    if (!shown) return 0;
    const Uint32 pixel =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch)[x] & 0xFFFFFF;
    SDL_FreeSurface(shown);
    return pixel;
  }

  static bool ReturnReachesTheGame() {
    unsigned char keys[256];
    ReadKeyboard(keys);
    return keys[kReturnCode] != 0;
  }
};

TEST_F(WindowView, PictureIsScaledByTheLargestWholeFactorThatFitsAndCentred) {
  const struct {
    int width, height, scale;
  } cases[] = {{640, 480, 1}, {1280, 960, 2}, {1900, 1000, 2}, {1279, 1400, 1}, {1920, 1440, 3}, {3000, 961, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SDL_SetWindowSize(GameWindow(), c.width, c.height);
    const SDL_Rect shown = ShownPicture();
    EXPECT_EQ(shown.w, 640 * c.scale);
    EXPECT_EQ(shown.h, 480 * c.scale);
    EXPECT_EQ(shown.x, (c.width - 640 * c.scale) / 2);
    EXPECT_EQ(shown.y, (c.height - 480 * c.scale) / 2);
    EXPECT_EQ(GetKitSettings().windowWidth, c.width);
    EXPECT_EQ(GetKitSettings().windowHeight, c.height);
  }
}

// A minimised or hidden window shows nothing new: the window keeps its last picture until it is back.
TEST_F(WindowView, NothingIsShownWhileTheWindowIsMinimised) {
  SDL_SetWindowSize(GameWindow(), 640, 480);
  ShownPicture();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  EXPECT_EQ(ClearScreen(), 0);
  DrawBox(0, 0, 640, 480, ColourFromRgb(0, 0, 255), 1);
  PresentFrame();
  const Uint32 shown = ReadWindowPixel(10, 10);
  EXPECT_EQ(shown, 0xC86432u) << "the picture from before";
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ShownPicture();
  EXPECT_EQ(ReadWindowPixel(10, 10), 0xC86432u);
  Frame();
  ASSERT_EQ(ClearScreen(), 0);
  DrawBox(0, 0, 640, 480, ColourFromRgb(0, 0, 255), 1);
  PresentFrame();
  EXPECT_EQ(ReadWindowPixel(10, 10), 0x0000FFu) << "shown again once restored";
}

// Alt+Enter and F11 switch fullscreen on and off; the windowed size survives a time in fullscreen.
TEST_F(WindowView, FullscreenKeysToggleAndTheWindowedSizeIsKept) {
  SDL_SetWindowSize(GameWindow(), 1300, 1000);
  Frame();
  const struct {
    SDL_Scancode key;
    Uint16 modifiers;
    bool fullscreen;
  } presses[] = {
      {SDL_SCANCODE_RETURN, KMOD_LALT, true},    {SDL_SCANCODE_RETURN, KMOD_NONE, true},
      {SDL_SCANCODE_F11, KMOD_NONE, false},      {SDL_SCANCODE_F11, KMOD_NONE, true},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, false}, {SDL_SCANCODE_F10, KMOD_NONE, false},
  };
  for (const auto& press : presses) {
    PushKey(press.key, press.modifiers);
    PushKey(press.key, press.modifiers, false);
    Frame();
    EXPECT_EQ(GetKitSettings().fullscreen, press.fullscreen) << SDL_GetScancodeName(press.key);
    EXPECT_EQ(GetKitSettings().windowWidth, 1300);
    EXPECT_EQ(GetKitSettings().windowHeight, 1000);
  }
}

// Alt+Enter must not confirm anything: the Return that came with Alt stays away until it is let go.
TEST_F(WindowView, ReturnWithAltNeverReachesTheGame) {
  PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
  Frame();
  EXPECT_FALSE(ReturnReachesTheGame());
  PushKey(SDL_SCANCODE_RETURN, KMOD_NONE, false);
  Frame();
  PushKey(SDL_SCANCODE_RETURN, KMOD_NONE);
  Frame();
  EXPECT_TRUE(ReturnReachesTheGame()) << "a plain Return after letting go";
}

TEST_F(WindowView, FocusLossIsSeenInItsFrameOnly) {
  Frame();
  EXPECT_FALSE(FocusLostThisFrame());
  LoseWindowFocus();
  Frame();
  EXPECT_TRUE(FocusLostThisFrame());
  Frame();
  EXPECT_FALSE(FocusLostThisFrame());
}

// A focus loss comes from the window or from the input script's FOCUSLOST (on its line's first frame); a replay being
// watched holds the focus, so only its own losses count, and quiet frames see none of the window's.
TEST_F(WindowView, FocusLossesComeFromTheWindowOrTheScript) {
  std::string error;
  ASSERT_TRUE(LoadInputScriptText("1\n1 FOCUSLOST\n3 focuslost\n9\n", error)) << error;
  StartInputScriptAfter(CurrentFrame());
  const struct {
    bool windowLoses, holdsFocus, seen;
  } frames[] = {{false, false, false}, {false, false, true},  {false, false, true}, {false, false, false},
                {true, false, true},   {false, false, false}, {true, true, false},  {false, true, false}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("script frame " + std::to_string(i + 1));
    if (frames[i].holdsFocus) LetInputScriptHoldFocus();
    if (frames[i].windowLoses) LoseWindowFocus();
    Frame();
    EXPECT_EQ(FocusLostThisFrame(), frames[i].seen);
  }
  StopInputScript();
  LoseWindowFocus();
  Frame();
  EXPECT_TRUE(FocusLostThisFrame());
  BeginQuietFrames();
  StepQuietFrame();
  EXPECT_FALSE(FocusLostThisFrame()) << "a quiet frame";
  EndQuietFrames();
}

// A minimised or hidden window is silent; the game still counts its music as playing meanwhile.
TEST_F(WindowView, SoundPausesWhileTheWindowIsMinimisedOrHidden) {
  WriteBytes("loop.wav", fixture::SilentWav(10));
  const int music = LoadSoundFile("loop.wav", 1);
  ASSERT_GT(music, 0);
  PlaySoundHandle(music, kPlayLoop);
  ASSERT_TRUE(FramesUntilMixing());
  const struct {
    SDL_WindowEventID event;
    bool paused;
  } steps[] = {{SDL_WINDOWEVENT_MINIMIZED, true},
               {SDL_WINDOWEVENT_RESTORED, false},
               {SDL_WINDOWEVENT_HIDDEN, true},
               {SDL_WINDOWEVENT_SHOWN, false}};
  for (const auto& step : steps) {
    PushWindowEvent(step.event);
    Frame();
    EXPECT_EQ(Mix_Paused(-1) > 0, step.paused) << step.event;
    EXPECT_EQ(IsSoundPlaying(music), 1) << step.event;
  }
}

// The master volume scales the mixer's 0-128 over every channel; mute silences it whatever the volume.
TEST_F(WindowView, MasterVolumeAndMuteSetTheMixer) {
  const struct {
    int volume;
    bool mute;
    int mixer;
  } cases[] = {{100, false, 128}, {50, false, 64}, {0, false, 0}, {100, true, 0}, {1, false, 1}};
  for (const auto& c : cases) {
    StopKit();
    KitSettings sound = settings;
    sound.volume = c.volume;
    sound.mute = c.mute;
    SetKitSettings(sound);
    ASSERT_EQ(StartKit(), 0) << SDL_GetError();
    EXPECT_EQ(Mix_MasterVolume(-1), c.mixer) << c.volume << (c.mute ? " muted" : "");
  }
}

// F12 saves the 640 x 480 canvas, whatever the window's size: the same pixels as the runner's screenshot of that frame.
TEST_F(WindowView, ScreenshotKeyWritesTheGamesPictureOfThatFrame) {
  SDL_SetWindowSize(GameWindow(), 1900, 1000);
  KitSettings withShot = GetKitSettings();
  withShot.screenshots = {{3, (std::filesystem::current_path() / "runner.png").string()}};
  SetKitSettings(withShot);
  for (int frame = 1; frame <= 3; ++frame) {
    if (frame == 3) PushKey(SDL_SCANCODE_F12, KMOD_NONE);
    Frame();
    ASSERT_EQ(ClearScreen(), 0);
    DrawBox(0, 0, 640, 480, ColourFromRgb(10, 20, 30 * frame), 1);
    DrawBox(600, 440, 640, 480, ColourFromRgb(255, 0, 0), 1);
    PresentFrame();
  }
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator("screenshots")) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_EQ(shots[0].filename().string().rfind("kaede-", 0), 0u) << shots[0];

  SDL_Surface* f12 = IMG_Load(shots[0].c_str());
  SDL_Surface* runner = IMG_Load("runner.png");
  ASSERT_NE(f12, nullptr);
  ASSERT_NE(runner, nullptr);
  SDL_Surface* a = SDL_ConvertSurfaceFormat(f12, SDL_PIXELFORMAT_RGB888, 0);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(runner, SDL_PIXELFORMAT_RGB888, 0);
  EXPECT_EQ(a->w, 640);
  EXPECT_EQ(a->h, 480);
  const Uint32* pixels = static_cast<const Uint32*>(a->pixels);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0A145Au) << "frame 3's colour";
  EXPECT_EQ(pixels[479 * a->pitch / 4 + 639] & 0xFFFFFF, 0xFF0000u);
  ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
  for (int y = 0; y < a->h; ++y) {
    const Uint32* rowA = pixels + y * a->pitch / 4;
    const Uint32* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
    for (int x = 0; x < a->w; ++x) ASSERT_EQ(rowA[x] & 0xFFFFFF, rowB[x] & 0xFFFFFF) << x << ", " << y;
  }
  for (SDL_Surface* s : {f12, runner, a, b}) SDL_FreeSurface(s);
}

}  // namespace
}  // namespace kittest
