// The replay file: comment lines that name the run, the runner's input lines (COUNT INPUTS...), and a check
// line of the play state every 60 frames. A replay is therefore also an input script for --input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Format 2 adds FOCUSLOST to the input lines; format 3 the header lines of what a try brings from the one before (the
// pause choice, the character slots) and of the assist. A replay is written in the oldest format that holds it.
constexpr int kReplayFormatVersion = 3;
constexpr int kFirstFocusFormat = 2;
constexpr int kFirstLeftoversFormat = 3;
constexpr int kFirstAssistFormat = 3;
constexpr int kCheckEvery = 60;
// Far longer than any try; a bigger file is refused before it is read.
constexpr long long kMostReplayBytes = 64LL * 1024 * 1024;
constexpr int kMostReplayFrames = 60 * 60 * 60 * 10;

// A short hash of the play state at the end of one frame of the file.
struct PlayCheck {
  int frame = 0;
  uint32_t scene = 0, heroine = 0, actors = 0;
  int scrollX = 0, scrollY = 0, lives = 0;
  bool operator==(const PlayCheck&) const = default;
};

// One frame's input as the replay holds it: the two players' logical buttons laid out as the default pad
// configuration's bits, and the two keys the game reads by themselves.
struct FrameInput {
  uint16_t pads[2] = {0, 0};
  bool space = false;
  bool escape = false;
  bool focusLost = false;  // the window lost the focus in this frame
  bool operator==(const FrameInput&) const = default;
};

// What the heroine brings into a try from the one before (a stage start places her and stills her, but leaves her
// facing, her pose, her landing and the rest as they were), so that a try kept on its own plays as it did.
struct CarriedHeroine {
  bool known = false;  // false: a heroine as a new game has her
  double x = 0, y = 0;
  int dir = 0, anim = 0, charge = 0, landTimer = 0;
  bool onGround = false, missPop = false, carrying = false;
  bool operator==(const CarriedHeroine&) const = default;
};

// What a character slot brings into a try from the one before: a stage start empties the 200 slots but leaves
// these fields as they were, and the play checks see every slot. A header names only the slots with any of them set.
struct SlotLeftover {
  int slot = 0;
  int dir = 0, landTimer = 0;
  bool onGround = false, floating = false, carrying = false;
  bool operator==(const SlotLeftover&) const = default;
};

// Boot: the whole run from the program's first frame. Try: one try of a stage, set up on the file's frame 1.
enum class ReplayStart { Boot, Try };

// Where a try ended: "clear", "miss", "game-over", "give-up", "quit"; "none" for a run without an ended try.
struct ReplayHeader {
  int version = kReplayFormatVersion;
  std::string game;
  ReplayStart start = ReplayStart::Try;
  int stage = 0;        // a try: 1-15, or 0 for the editor's own stage; a run: the runner's --stage, or 0
  bool editor = false;  // a run started with --editor
  int difficulty = 1;
  int lives = 0;
  bool checkpoint = false;
  CarriedHeroine heroine;
  // The pause menu's choice as the try before left it: it decides nothing until the pause menu opens on its first
  // choice, but the play checks see it.
  int pauseChoice = 0;
  std::vector<SlotLeftover> slots;  // in slot order
  std::string stageHash;            // SHA-256 of the stage records played
  int32_t progress[3] = {0, 0, 0};
  int speed = 100;        // the assist's game speed in percent, 50-100 in steps of 10
  bool noMisses = false;  // the assist's "no misses"
  int frames = 0;
  int playFrames = 0;  // the try's time: frames of play (not pause, intro or screens)
  std::string outcome = "none";
  int outcomeFrame = 0;
  std::vector<unsigned char> cells;  // the editor's own stage: its record, byte for byte
};

std::string FormatReplay(const ReplayHeader& header, const std::vector<FrameInput>& frames,
                         const std::vector<PlayCheck>& checks);

enum class ReplayRead { kOk, kNewer, kDamaged };
// Reads and checks the header and the check lines (the input lines are only counted; the kit's script reader
// reads them). Anything out of place is refused with a message naming the line.
ReplayRead ReadReplay(const std::string& text, ReplayHeader& header, std::vector<PlayCheck>& checks,
                      std::string& error);

// The "# cells: " lines of the editor's stage record, as a replay file holds them.
std::string FormatCellLines(const std::vector<unsigned char>& cells);
// The check line's text after "# check ", and back; false for a line that is not one.
std::string FormatCheck(const PlayCheck& check);
bool ParseCheck(const std::string& text, PlayCheck& check);
// What differs between the expected and the replayed check, in words ("the heroine, the scroll").
std::string CheckDifference(const PlayCheck& want, const PlayCheck& got);
