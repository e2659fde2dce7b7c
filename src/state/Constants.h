// Named numbers of the game: scene values, table sizes, sound slots, screen size, and the codes the
// stage files and the rules share.
#pragma once

// Scene values of func_state; the main loop dispatches on them.
constexpr int kSceneBoot = 0;
constexpr int kSceneTitle = 1;
constexpr int kSceneGameStart = 2;
constexpr int kSceneConfigMenu = 30;
constexpr int kSceneConfigDevice = 31;
constexpr int kSceneConfigAssign = 32;
constexpr int kSceneEditorEntry = 50;
constexpr int kSceneRecords = 60;
constexpr int kSceneSettings = 61;
constexpr int kSceneSlotList = 51;
constexpr int kSceneEditSelect = 52;
constexpr int kSceneEditPlace = 53;
constexpr int kSceneEditLift = 54;
constexpr int kSceneMakeOrPlay = 55;
// A shared stage opened from a code or a link: its preview and what to do with it (a scene of the game's own).
constexpr int kSceneOpenedStage = 70;
constexpr int kSceneConversation = 80;
constexpr int kSceneStageIntro = 90;
constexpr int kSceneGameOver = 91;
constexpr int kScenePause = 92;
constexpr int kSceneMiss = 97;
constexpr int kSceneStageSetup = 98;
constexpr int kSceneStageClear = 99;
constexpr int kScenePlay = 100;

constexpr int kScreenWidth = 640;
// The sky behind play, the title and the editor.
constexpr int kSkyRed = 110, kSkyGreen = 220, kSkyBlue = 255;
constexpr int kScreenHeight = 480;

// Sound slots.
constexpr int kSoundJump = 0;
constexpr int kSoundPoka = 1;
constexpr int kSoundStage = 2;
constexpr int kSoundConversation = 3;
constexpr int kSoundTitle = 4;
constexpr int kSoundCount = 5;

// Colour slots.
constexpr int kWhite = 0;
constexpr int kBlack = 1;
constexpr int kRed = 2;
constexpr int kGreen = 3;
constexpr int kBlue = 4;
constexpr int kYellow = 5;
constexpr int kCyan = 6;
constexpr int kMagenta = 7;
constexpr int kGrey = 8;
constexpr int kColourCount = 9;

// Inks of our own texts over the sky (hints, records, the editor's history and solver lines): the white and
// grey of the game's menus can hardly be read there, these stand out at more than 3 : 1.
constexpr unsigned int kInkOnSky = 0x182858;        // dark blue
constexpr unsigned int kFaintInkOnSky = 0x3C466E;   // greyish blue, for what is not chosen or not there
constexpr unsigned int kChosenInkOnSky = 0x961E14;  // dark red, for the chosen entry

// Font slots (3 and 4 are never created).
constexpr int kFont32 = 0;
constexpr int kFont24 = 1;
constexpr int kFont40 = 2;
constexpr int kFont16 = 5;
constexpr int kFontSlots = 6;

// Key codes read directly by the scenes.
constexpr int kKeyEscape = 1;
constexpr int kKeyReturn = 28;
constexpr int kKeySpace = 57;
// The editor's shortcuts: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, Ctrl+V, S and W.
constexpr int kKeyLeftCtrl = 29, kKeyRightCtrl = 157;
constexpr int kKeyLeftShift = 42, kKeyRightShift = 54;
constexpr int kKeyZ = 44, kKeyY = 21, kKeyV = 47, kKeyS = 31, kKeyW = 17;

// Table sizes.
constexpr int kKeyCount = 256;
constexpr int kPadBits = 16;
constexpr int kPlayers = 2;
constexpr int kButtonCount = 9;
constexpr int kTouchActions = 5;  // the page's buttons that no key configuration holds (input/Input.h)
constexpr int kKeyConfigCount = 4;
constexpr int kBlockImageSlots = 26;
constexpr int kSpriteRows = 60;
constexpr int kSpriteCellsPerRow = 20;
constexpr int kBeamCellCount = 5;
constexpr int kSpeakerCount = 17;
constexpr int kSpeakerNameBytes = 128;
constexpr int kStageColumns = 20;
constexpr int kStageRows = 15;
constexpr int kCellSize = 32;
constexpr int kStageRecordCount = 50;
constexpr int kStageNumbers = 20;
constexpr int kMaxScreens = 5;
constexpr int kBlockTypeCount = 100;
constexpr int kActorCount = 200;
constexpr int kEditSlots = 20;
constexpr int kPaletteRows = 7;
constexpr int kPaletteColumns = 10;
constexpr int kScriptScenes = 100;
constexpr int kScriptLines = 50;
constexpr int kScriptTextBytes = 100;
constexpr int kProgressEntries = 50;
constexpr int kKeyNameBytes = 64;
constexpr int kFramesPerBlock = 60;

// Story: clearing the last story stage on NORMAL goes on with stage 1 on HARD.
constexpr int kLastStoryStage = 4;
// Stage numbers 1 to this one have screens in the stage files; higher numbers keep record 0.
constexpr int kLastStageWithRecords = 15;
// Values of difficulty.
constexpr int kDifficultyNormal = 1;
constexpr int kDifficultyHard = 2;

// Actor kinds; a character cell's code is the kind of the actor it starts, and the kind is also the
// sprite row the character is drawn from.
constexpr int kKindHeroine = 0;  // on the character layer: the heroine's start cell
constexpr int kKindMole = 1;
constexpr int kKindBomb = 2;
constexpr int kKindWalker = 3;  // its cell's param is the first direction: 0 up, 1 down, 2 right, 3 left
constexpr int kKindWatcher = 4;
constexpr int kKindRiser = 5;
constexpr int kKindPartner = 6;
constexpr int kKindGoalCharacter = 7;

// Values of an actor's dir.
constexpr int kFacingLeft = 0;
constexpr int kFacingRight = 1;

// Block codes.
constexpr int kBlockGoal = 0;
constexpr int kBlockSolidLast = 2;  // codes 0-2 are landing surfaces
constexpr int kArrowUp = 5;
constexpr int kArrowDown = 6;
constexpr int kArrowRight = 7;
constexpr int kArrowLeft = 8;

// Sprite rows of the partner carried in each stage: this base plus the stage number.
constexpr int kPartnerSheetBase = 30;

// The four key configurations, in the order of keyConfigs and of the device screen; the screen's fifth
// line goes back.
constexpr int kConfigPad1 = 0;
constexpr int kConfigKeyboard1 = 1;
constexpr int kConfigPad2 = 2;
constexpr int kConfigKeyboard2 = 3;
constexpr int kConfigDeviceBack = 4;
