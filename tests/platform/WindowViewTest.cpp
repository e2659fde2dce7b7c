// The real window on SDL's dummy video driver: the picture's whole-number scale, fullscreen keys, Return kept from the
// game while Alt is held, the remembered window size, focus loss and F12 screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/FixtureFiles.h"
#include "platform/Devices.h"
#include "platform/Graphics.h"
#include "platform/Sound.h"
#include "platform/WindowedKit.h"

namespace kittest {
namespace {

constexpr int kReturnCode = 28;  // the game's code of the Return key

class WindowView : public WindowedKit {
 protected:
  // The factor the window's picture is drawn at, as the renderer has it for the window itself.
  static float PictureScale() {
    SDL_Renderer* renderer = SDL_GetRenderer(GameWindow());
    SDL_Texture* canvas = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    float x = 0, y = 0;
    SDL_RenderGetScale(renderer, &x, &y);
    EXPECT_EQ(x, y);
    SDL_SetRenderTarget(renderer, canvas);
    return x;
  }

  static bool ReturnReachesTheGame() {
    unsigned char keys[256];
    ReadKeyboard(keys);
    return keys[kReturnCode] != 0;
  }
};

TEST_F(WindowView, PictureIsScaledByTheLargestWholeFactorThatFits) {
  const struct {
    int width, height;
    float scale;
  } cases[] = {{640, 480, 1}, {1280, 960, 2}, {1900, 1000, 2}, {1279, 1400, 1}, {1920, 1440, 3}, {3000, 961, 2}};
  for (const auto& c : cases) {
    SDL_SetWindowSize(GameWindow(), c.width, c.height);
    Frame();
    EXPECT_EQ(PictureScale(), c.scale) << c.width << " x " << c.height;
    EXPECT_EQ(GetKitSettings().windowWidth, c.width);
    EXPECT_EQ(GetKitSettings().windowHeight, c.height);
  }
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

// A minimised or hidden window is silent; the game still counts its music as playing meanwhile.
TEST_F(WindowView, SoundPausesWhileTheWindowIsMinimisedOrHidden) {
  WriteBytes("loop.wav", fixture::SilentWav(10));
  const int music = LoadSoundFile("loop.wav", 1);
  ASSERT_GT(music, 0);
  PlaySoundHandle(music, kPlayLoop);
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
