// Hashing the play state and the stages, and setting up a replayed try.
#include "replay/PlayState.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "input/KeyConfig.h"
#include "platform/files/Sha256.h"
#include "play/PlayRows.h"
#include "play/Rules.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"

namespace {

// FNV-1a over the bytes of each value: cheap enough for every 60th frame, and the same on every machine
// that lays out ints and doubles alike (all the game builds for).
struct Fnv {
  uint32_t hash = 2166136261u;
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash = (hash ^ b) * 16777619u;
  }
};

// Field by field, so that padding bytes never enter the hash.
void AddActor(Fnv& f, const Actor& a) {
  f.Add(a.charge);
  f.Add(a.lives);
  f.Add(a.kind);
  f.Add(a.x);
  f.Add(a.y);
  f.Add(a.speed);
  f.Add(a.vy);
  f.Add(a.anim);
  f.Add(a.dir);
  for (int side : a.box) f.Add(side);
  f.Add(a.onGround);
  f.Add(a.landTimer);
  f.Add(a.active);
  f.Add(a.missPop);
  f.Add(a.floating);
  f.Add(a.carrying);
}

}  // namespace

// Until the set-up frame builds the stage, the heroine, the characters, the view and the pause menu's choice are what
// the last try or stage left behind: a kept try starts without them, and they decide nothing, since the set-up builds
// the first three afresh and the pause menu opens on its first choice. So they count only from the set-up on.
PlayCheck CurrentPlayCheck(int frame) {
  PlayCheck check;
  check.frame = frame;
  const bool leftovers = game.func_state == kSceneStageIntro || game.func_state == kSceneStageSetup;
  Fnv scene;
  for (int value :
       {game.func_state, game.sceneTimer, game.stageNumber, game.difficulty, leftovers ? 0 : game.pauseChoice,
        game.quitTarget, static_cast<int>(game.checkpointReached), static_cast<int>(game.stageCleared)}) {
    scene.Add(value);
  }
  check.scene = scene.hash;
  Fnv heroine;
  if (!leftovers) AddActor(heroine, game.heroine);
  check.heroine = heroine.hash;
  Fnv actors;
  if (!leftovers) {
    for (const Actor& actor : game.actors) AddActor(actors, actor);
  }
  check.actors = actors.hash;
  check.scrollX = leftovers ? 0 : game.scroll[0];
  check.scrollY = leftovers ? 0 : game.scroll[1];
  check.lives = game.heroine.lives;
  return check;
}

std::string CurrentStageHash() {
  std::vector<unsigned char> bytes;
  for (int screen = 0; screen < StageScreenCount(); ++screen) {
    const StageRecord* record = StageScreen(screen);
    if (record == nullptr) continue;
    const auto* from = reinterpret_cast<const unsigned char*>(record);
    bytes.insert(bytes.end(), from, from + sizeof(StageRecord));
  }
  return Sha256Hex(bytes.data(), bytes.size());
}

std::string StoryStagesHash() {
  auto kept = std::make_unique<StageRecord[]>(kStageRecordCount);
  std::memcpy(kept.get(), game.stages, sizeof game.stages);
  LoadStoryStages();
  const std::string hash = Sha256Hex(game.stages, sizeof game.stages);
  std::memcpy(game.stages, kept.get(), sizeof game.stages);
  return hash;
}

CarriedHeroine CarriedFrom(const Actor& heroine) {
  CarriedHeroine c;
  c.known = true;
  c.x = heroine.x;
  c.y = heroine.y;
  c.dir = heroine.dir;
  c.anim = heroine.anim;
  c.charge = heroine.charge;
  c.landTimer = heroine.landTimer;
  c.onGround = heroine.onGround;
  c.missPop = heroine.missPop;
  c.carrying = heroine.carrying;
  return c;
}

void PutCarried(const CarriedHeroine& c, Actor& heroine) {
  heroine.x = c.x;
  heroine.y = c.y;
  heroine.dir = c.dir;
  heroine.anim = c.anim;
  heroine.charge = c.charge;
  heroine.landTimer = c.landTimer;
  heroine.onGround = c.onGround;
  heroine.missPop = c.missPop;
  heroine.carrying = c.carrying;
}

std::vector<SlotLeftover> SlotLeftovers() {
  std::vector<SlotLeftover> slots;
  for (int i = 0; i < kActorCount; ++i) {
    const Actor& a = game.actors[i];
    const SlotLeftover s{i, a.dir, a.landTimer, a.onGround, a.floating, a.carrying};
    if (!(s == SlotLeftover{i})) slots.push_back(s);
  }
  return slots;
}

void PutSlotLeftovers(const std::vector<SlotLeftover>& slots) {
  for (Actor& a : game.actors) {
    a.dir = 0;
    a.landTimer = 0;
    a.onGround = a.floating = a.carrying = false;
  }
  for (const SlotLeftover& s : slots) {
    Actor& a = game.actors[s.slot];
    a.dir = s.dir;
    a.landTimer = s.landTimer;
    a.onGround = s.onGround;
    a.floating = s.floating;
    a.carrying = s.carrying;
  }
}

bool SetUpReplayTry(const ReplayHeader& header, std::string& error) {
  if (header.stage == 0) {
    std::memcpy(&game.stages[0], header.cells.data(), sizeof(StageRecord));
  } else {
    LoadStoryStages();
  }
  return SetUpTryOnRecords(header, error);
}

bool SetUpTryOnRecords(const ReplayHeader& header, std::string& error) {
  game.stageNumber = header.stage;
  game.difficulty = header.difficulty;
  game.quitTarget = header.stage == 0 ? kSceneSlotList : kSceneTitle;
  if (CurrentStageHash() != header.stageHash) {
    error = "this replay was played on other stage records than this game's (stage-sha256 differs)";
    return false;
  }
  // The replay's pad bits mean the default keys' buttons, whatever keys this player has chosen.
  SetDefaultKeyConfig();
  game.heroine.lives = header.lives;
  if (header.heroine.known) PutCarried(header.heroine, game.heroine);
  game.pauseChoice = header.pauseChoice;
  PutSlotLeftovers(header.slots);
  game.checkpointReached = header.checkpoint;
  game.stageCleared = false;
  // The replay's frame 1 holds FOCUSLOST when the focus was lost on the way into the recorded try.
  ForgetEarlierFocusLoss();
  game.sceneTimer = kIntroFrames;
  game.func_state = kSceneStageIntro;
  return true;
}

bool SetUpReplay(const ReplayHeader& header, std::string& error) {
  // Played as it was recorded: the speed only paces the frames, "no misses" changes what a miss costs.
  game.gameSpeed = header.speed;
  game.noMisses = header.noMisses;
  if (header.start == ReplayStart::Try) return SetUpReplayTry(header, error);
  if (StoryStagesHash() != header.stageHash) {
    error = "this replay was played on other stage files than this game's (stage-sha256 differs)";
    return false;
  }
  SetDefaultKeyConfig();
  for (int i = 0; i < 3; ++i) game.progress[i] = header.progress[i];
  if (header.stage > 0) {
    game.stageNumber = header.stage;
    game.difficulty = header.difficulty;
    StartStoryGame();
  } else if (header.editor) {
    game.func_state = kSceneEditorEntry;
  }
  return true;
}
