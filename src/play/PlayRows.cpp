// The play-flow scene rows: game start, stage intro, set-up, play, pause, miss, game over, stage clear.
#include "play/PlayRows.h"

#include "assets/Music.h"
#include "input/Input.h"
#include "input/MenuTap.h"
#include "play/AssistMark.h"
#include "play/Characters.h"
#include "play/Motion.h"
#include "play/Render.h"
#include "play/Rules.h"
#include "play/Screens.h"
#include "play/StageStart.h"
#include "stages/Progress.h"
#include "stages/StageFiles.h"

namespace {

bool SpaceHeld() { return GetKeyCount(kKeySpace) != 0; }

// A conversation starts on line 0 of its scene with that line's wait; a scene outside the script waits 0.
void StartConversation(int scene) {
  const bool known = scene >= 0 && scene < kScriptScenes;
  game.conversationPos = ConversationPos{scene, 0, known ? game.conversationScript[scene][0].wait : 0, 0};
  game.conversationReturn = kSceneStageIntro;
}

// Progress entries only rise, and only for the story stages before the last one.
void RecordClear() {
  if (game.difficulty < 0 || game.difficulty >= kProgressEntries) return;
  int32_t& cleared = game.progress[game.difficulty];
  if (cleared < game.stageNumber && game.stageNumber < kLastStoryStage) cleared = game.stageNumber;
}

// A game started from the editor is a test play of the stage in record 0. Its clear screen ends where
// giving up would, on the slot screen: the story stages were never loaded, so there is no next stage.
bool IsTestPlay() { return game.quitTarget == kSceneSlotList; }

// The clear screen has ended: the conversation of the cleared stage, then the next stage's intro; after a
// test play, back to the editor with nothing recorded.
void FinishStageClear() {
  game.stageCleared = false;
  if (IsTestPlay()) {
    game.checkpointReached = false;
    game.func_state = game.quitTarget;
    return;
  }
  game.func_state = kSceneConversation;
  StartConversation(game.stageNumber);
  RecordClear();
  game.stageNumber += 1;
  if (game.stageNumber > kLastStoryStage) {
    game.stageNumber = 1;
    game.difficulty = kDifficultyHard;
  }
  SaveProgress();
  game.checkpointReached = false;
  game.sceneTimer = kIntroFrames;
}

// The pause menu's two choices side by side on its red band. A tap works through the buttons (Left flips the choice,
// decide decides), so that a try's replay, which keeps the buttons, plays it back.
void FollowPauseTaps() {
  constexpr TapLine kChoices[] = {{100, 215, 320, 265}, {320, 215, 540, 265}};
  const int tapped = TappedLine(kChoices, 2);
  if (tapped < 0) return;
  PressForThisFrame(tapped == game.pauseChoice ? Button1 : Left);
}

}  // namespace

void StartStoryGame() {
  ForgetEarlierFocusLoss();
  game.checkpointReached = false;
  game.quitTarget = kSceneTitle;
  game.func_state = kSceneGameStart;
  LoadStoryStages();
}

// Entered from the title and from the editor's test play. A new game forgets the last one's checkpoint
// and any clear that was paused on its landing frame and never played out.
void RunGameStartRow() {
  game.checkpointReached = false;
  game.stageCleared = false;
  NoteFocusLoss();
  game.sceneTimer = kIntroFrames;
  game.heroine.lives = kStartingLives;
  StartConversation(0);
  if (game.stageNumber == 1) {
    game.func_state = kSceneConversation;
    return;
  }
  game.func_state = kSceneStageIntro;
  for (int slot = 0; slot < kSoundCount; ++slot) StopMusic(slot);
}

void RunStageIntroRow() {
  NoteFocusLoss();
  game.sceneTimer -= 1;
  if (game.sceneTimer <= 0) game.func_state = kSceneStageSetup;
  DrawStageIntro();
  game.heroine.carrying = false;
}

void RunStageSetupRow() {
  game.scroll[0] = 0;
  game.scroll[1] = 0;
  NoteFocusLoss();
  StartStage();
  game.func_state = kScenePlay;
}

void RunPlayRow() {
  PlayFrame();
  DrawAssistMark();
}

// Nothing moves while paused; giving up leads to the title or the editor's slot list, and forgets a
// clear that the pause took the place of.
void RunPauseRow() {
  FollowPauseTaps();
  DrawPlayScene();
  DrawPauseMenu();
  DrawAssistMark();
  if (NewlyPressed(Left) || NewlyPressed(Right)) game.pauseChoice = 1 - game.pauseChoice;
  if (!NewlyPressed(Button1)) return;
  if (game.pauseChoice == 0) {
    ForgetEarlierFocusLoss();
    game.func_state = kScenePlay;
  } else {
    StopMusic(kSoundStage);
    game.stageCleared = false;
    game.func_state = game.quitTarget;
  }
}

void RunMissRow() {
  NoteFocusLoss();
  StopMusic(kSoundStage);
  MissFall(game.heroine);
  DrawMissScene();
  game.sceneTimer -= 1;
  if (!SpaceHeld() && game.sceneTimer > 0) return;
  // With the assist's "no misses" she only goes back to the stage's start or its checkpoint.
  if (!game.noMisses) game.heroine.lives -= 1;
  if (game.heroine.lives < 0) {
    game.func_state = kSceneGameOver;
    game.sceneTimer = kGameOverFrames;
  } else {
    // The stage restarts and its characters are rebuilt.
    game.func_state = kSceneStageIntro;
    game.sceneTimer = kIntroFrames;
  }
}

// The key is honoured only after the screen has been up for its frames.
void RunGameOverRow() {
  DrawGameOver();
  game.sceneTimer -= 1;
  if (game.sceneTimer <= 0 && (SpaceHeld() || game.buttons[0][Button1] >= 1)) game.func_state = kSceneTitle;
}

// Characters standing on the ground stay still; airborne ones go on moving. The watcher does not turn.
void RunStageClearRow() {
  StopMusic(kSoundStage);
  CelebrationHop(game.heroine);
  for (Actor& actor : game.actors) {
    if (!actor.active || actor.onGround) continue;
    MoveActor(actor);
    AfterMove(actor);
  }
  DrawClearScene();
  game.sceneTimer -= 1;
  if (SpaceHeld() || game.sceneTimer <= 0) FinishStageClear();
}
