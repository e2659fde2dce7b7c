// The game-wide state: every record the scenes share, plain data that lives for the whole run.
#pragma once

#include <cstdint>

#include "state/Constants.h"

// Logical inputs of one player, the index into a row of buttons.
enum ButtonId { Left = 0, Right, Down, Up, Button1, Button2, Button3, Button4, Button5 };

// One key configuration: pad bit numbers for a pad, key codes for a keyboard. 36 bytes on disk.
struct KeyConfig {
  int32_t left, up, right, down;
  int32_t button1, button2, button3, button4, button5;
};
static_assert(sizeof(KeyConfig) == 36);

// One cell of one layer of a stage screen. 12 bytes on disk.
struct StageCell {
  int32_t code;
  int32_t param;
  int32_t lift;
};

// One screen of a stage: three layers of 20 x 15 cells, stored column by column, and a trailer.
struct StageRecord {
  StageCell hosei[kStageColumns][kStageRows];
  StageCell block[kStageColumns][kStageRows];
  StageCell chara[kStageColumns][kStageRows];
  int32_t trailer;
};
static_assert(sizeof(StageRecord) == 10804);

// Properties of one block code; only image and the hit rectangle are read by play.
struct BlockType {
  int image;
  int width, height;
  uint8_t flag;
  int part;
  int hitLeft, hitRight, hitTop, hitBottom;
  int arrowDir;
};

// The heroine and every other character on a stage.
struct Actor {
  int charge;
  int lives;
  int kind;
  double x, y;
  double speed;
  double vy;
  int anim;
  int dir;
  int box[4];  // left, right, top, bottom offsets from (x, y)
  bool onGround;
  int landTimer;
  bool active;
  bool missPop;
  bool floating;
  bool carrying;
};

// One line of a conversation scene; texts are the CP932 bytes of the script file.
struct ConversationLine {
  int32_t speakingSlot;
  int32_t reserved;
  int32_t leftId, leftCell, leftMirror;
  int32_t middleId, middleCell, middleMirror;
  int32_t rightId, rightCell, rightMirror;
  int32_t wait;
  int32_t advance;
  char text1[kScriptTextBytes];
  char text2[kScriptTextBytes];
  char text3[kScriptTextBytes];
};

// The running conversation: scene, line within it, frame countdown, decide gate.
struct ConversationPos {
  int scene;
  int line;
  int wait;
  int released;
};

// A cursor on a grid: column (or palette entry) and row.
struct GridCursor {
  int column;
  int row;
};

// One entry of the editor palette.
struct PaletteEntry {
  int32_t icon;
  int32_t icon2;
  int32_t iconDx, iconDy;
  int32_t placeKind;
  uint8_t paramFlag;
  int32_t code;
  int32_t subcode;
  uint8_t unique;
  char label[50];  // UTF-8
};

struct GameState {
  // Scene flow and the game in progress.
  int func_state;
  int sceneTimer;
  int stageNumber;
  int difficulty;
  int titleCursor;
  int quitTarget;
  int pauseChoice;
  bool checkpointReached;
  bool stageCleared;
  bool focusLostInTry;   // the window lost the focus during this try; play pauses as soon as it resumes
  int lastTryFrames;     // the time of the try that ended last, in frames of play
  bool lastTryNewBest;   // that try was a clear faster than the stored best
  int lastTryTarget;     // the target of that try's stage in frames of play, 0 without one (or for an assisted clear)
  int lastTryMedal;      // the medal that try's clear earned against the target (a Medal)
  bool lastTryNewMedal;  // that medal is better than the stored best's
  int ghost;             // the ghost to race: a GhostChoice
  // Assist: the game's frames run at gameSpeed percent of 60 a second (50-100; 0 before boot counts as 100), and with
  // noMisses a miss costs no life.
  int gameSpeed;
  bool noMisses;
  int scroll[2];  // x, y; only x moves
  ConversationPos conversationPos;
  int conversationReturn;
  int32_t progress[kProgressEntries];

  // Frame pacer.
  int framePhase;
  int phaseStartMs;
  int frameDeltaMs[kFramesPerBlock];
  int lastFrameMs;
  double averageFrameMs;

  // Input.
  int32_t KeyPressCount[kKeyCount];
  int32_t PadPressCount[kPlayers][kPadBits];
  int32_t TouchPressCount[kButtonCount];    // a browser page's touch controls, player 1's fields
  int32_t TouchActionCount[kTouchActions];  // the page's own editor buttons (TouchAction), which no key holds
  int lastInputDevice;                      // what player 1 pressed last (InputDevice): the help lines name its buttons
  int32_t buttons[kPlayers][kButtonCount];
  KeyConfig keyConfigs[kKeyConfigCount];

  // Key-configuration screens.
  int configMenuCursor;
  int configDevice;
  int configItem;
  KeyConfig workConfig;
  char keyNameLines[kButtonCount][kKeyNameBytes];  // UTF-8 labels
  int settingsCursor;                              // the settings screen's line

  // Stages and the editor.
  StageRecord stages[kStageRecordCount];
  StageRecord stageBuffer;
  int stageScreenCount[kStageNumbers];
  int stageScreens[kStageNumbers][kMaxScreens];
  BlockType blockTypes[kBlockTypeCount];
  PaletteEntry palette[kPaletteRows][kPaletteColumns];
  double paletteLayout[2][kPaletteColumns];
  bool editSlotExists[kEditSlots + 1];
  GridCursor slotCursor;
  int playChoice;
  int openedChoice;  // the opened stage's screen: play, keep, or keep and play
  int openedSlot;    // the slot the opened stage would be kept in, 1-20
  GridCursor paletteCursor;
  GridCursor editCursor;
  bool goalPresent;
  bool startPresent;
  bool editSaveFailed;  // the last save of the slot did not reach the disk; the editor says so

  // Actors.
  Actor heroine;
  Actor actors[kActorCount];

  // Conversation.
  ConversationLine conversationScript[kScriptScenes][kScriptLines];
  char conversationText[3][128];

  // Assets: kit handles (-1 when a file failed to load, 0 where nothing was loaded).
  int blockImages[kBlockImageSlots];
  int spriteCells[kSpriteRows][kSpriteCellsPerRow];
  int beamCells[kBeamCellCount];
  int sounds[kSoundCount];
  unsigned int colours[kColourCount];
  char speakerNames[kSpeakerCount][kSpeakerNameBytes];  // UTF-8
  int fonts[kFontSlots];
};

// The one instance. Zero at program start.
extern GameState game;

// The game's speed in percent: gameSpeed, or 100 for a value outside 50-100 (a game state before boot).
int GameSpeedPercent();
// Puts every field back to zero, as at program start (tests use it between cases).
void ResetGameState();
