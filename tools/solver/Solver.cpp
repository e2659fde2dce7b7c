// Stage solver: searches button inputs that clear a story stage on the game's own motion rules and
// writes them as a runner input script (the conversation before stage 1 and the intro included).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateJson.h"
#include "play/Characters.h"
#include "play/Motion.h"
#include "play/Rules.h"
#include "play/StageStart.h"
#include "stages/StageFiles.h"
#include "state/GameState.h"
#include "story/Conversation.h"
#include "story/Script.h"

namespace {

struct Options {
  std::string gameDir;
  std::string out;
  int stage = 1;
  int difficulty = kDifficultyNormal;
  int beam = 400;
  int step = 8;
  int maxFrames = 7200;
  int margin = 0;     // pixels of room kept from enemies and demanded inside a partner's reach
  std::string from;   // a trace line (or state dump) to go on from instead of the stage's start
  std::string path;   // where to write the heroine's planned positions, one per play frame
  std::string cells;  // stage 0: the file of the editor's record to search on
};

// One macro action: the held inputs for a few frames.
struct Action {
  bool left, right, rise;
};
constexpr std::array<Action, 6> kActions = {{{false, false, false},
                                             {false, false, true},
                                             {true, false, false},
                                             {true, false, true},
                                             {false, true, false},
                                             {false, true, true}}};

constexpr int kMaxRisers = 8;
constexpr double kFieldCell = 4.0;

// Everything of a try that the inputs change; the other characters do not depend on them and follow
// tracks recorded once.
struct Node {
  Actor heroine;
  int scroll;
  uint32_t picked;  // partners taken, by their index in partnerSlots
  std::array<Actor, kMaxRisers> risers;
  int frame;
  int step;    // this node's place among the search's steps
  int parent;  // the step it came from
  int action;
  double score;
};

// How a node kept by the search was reached: the step before it and the action taken.
struct Step {
  int parent;
  int action;
};

struct Track {
  double x, y;
  bool active;
};

struct Solver {
  Options options;
  int actorCount = 0;
  std::vector<int> partnerSlots;  // kinds 6 and 7
  std::vector<int> riserSlots;    // kind 5, moved with the buttons
  std::vector<int> riserOf;       // [slot]: its place in riserSlots, or -1
  // The characters as the contacts see them: their start, with a tracked character's place of the frame in hand.
  std::array<Actor, kActorCount> probes{};
  int reach = 0;  // farther apart than this on either axis, the heroine and a character cannot touch
  std::vector<std::vector<Track>> tracks;  // [frame][slot], positions after that play frame
  std::array<Actor, kActorCount> startActors{};
  Actor startHeroine{};
  int startScroll = 0;
  // Distance fields over the world (cells of kFieldCell pixels): to a partner, and to the goal landing.
  int fieldLeft = 0, fieldWidth = 0, fieldHeight = 0;
  std::vector<int> toPartner, toGoal;
  int partnerToGoal = 0;
  // Landing lines per field column: she cannot sink through a live block's top, only land on it.
  std::vector<std::vector<double>> landingTops;
  std::vector<HitRect> goals;

  bool CrossesTop(int column, double fromY, double toY) const {
    for (double top : landingTops[column]) {
      if (fromY < top && top <= toY) return true;
    }
    return false;
  }

  int FieldIndex(double x, double y) const {
    const int cx = static_cast<int>(std::floor((x - fieldLeft) / kFieldCell));
    const int cy = static_cast<int>(std::floor(y / kFieldCell));
    if (cx < 0 || cx >= fieldWidth || cy < 0 || cy >= fieldHeight) return -1;
    return cy * fieldWidth + cx;
  }

  // Whether a heroine standing at (x, y) would touch one of the still harmful characters, with a margin.
  bool Blocked(double x, double y, int margin) const {
    if (y > kFallOutLine || y < kCeiling) return true;
    for (int slot = 0; slot < actorCount; ++slot) {
      const Actor& a = startActors[slot];
      if (!a.active) continue;
      const bool still = a.speed == 0 && a.vy == 0 && a.kind != kKindWalker && a.kind != kKindRiser;
      if (!still || ContactWith(a) != Contact::Miss) continue;
      if (std::fabs(a.x - x) <= 20 + margin && a.y >= y - 50 - margin && a.y <= y + 10 + margin) return true;
    }
    return false;
  }

  std::vector<int> Field(const std::vector<int>& targets) const {
    std::vector<int> dist(static_cast<size_t>(fieldWidth) * fieldHeight, -1);
    std::vector<char> open(dist.size(), 0);
    for (int cy = 0; cy < fieldHeight; ++cy) {
      for (int cx = 0; cx < fieldWidth; ++cx) {
        const double x = fieldLeft + (cx + 0.5) * kFieldCell;
        const double y = (cy + 0.5) * kFieldCell;
        open[cy * fieldWidth + cx] = Blocked(x, y, 4) ? 0 : 1;
      }
    }
    std::deque<int> queue;
    for (int t : targets) {
      if (t >= 0 && dist[t] < 0) {
        dist[t] = 0;
        queue.push_back(t);
      }
    }
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      const int cx = at % fieldWidth, cy = at / fieldWidth;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = cx + dx, ny = cy + dy;
          if (nx < 0 || nx >= fieldWidth || ny < 0 || ny >= fieldHeight) continue;
          const int next = ny * fieldWidth + nx;
          if (dist[next] >= 0 || !open[next]) continue;
          // The search runs from the target backwards: the move is next -> at.
          if (cy > ny && CrossesTop(cx, (ny + 0.5) * kFieldCell, (cy + 0.5) * kFieldCell)) continue;
          dist[next] = dist[at] + 1;
          queue.push_back(next);
        }
      }
    }
    return dist;
  }

  void BuildFields() {
    const int screens = StageScreenCount();
    fieldLeft = -(screens - 1) * kScreenWidth;
    fieldWidth = static_cast<int>(screens * kScreenWidth / kFieldCell);
    fieldHeight = static_cast<int>((kFallOutLine + 8) / kFieldCell);
    std::vector<int> partnerCells, goalCells;
    landingTops.assign(fieldWidth, {});
    ForEachStageCell([&](const StageRecord& record, int column, int row, int screen) {
      const StageCell& block = record.block[column][row];
      if (block.code < kBlockGoal || block.code > kBlockSolidLast || !IsCellLive(record.hosei[column][row].code)) {
        return;
      }
      const HitRect rect = BlockHitRect(block.code, column, row, screen, block.lift);
      for (int cx = 0; cx < fieldWidth; ++cx) {
        const double x = fieldLeft + (cx + 0.5) * kFieldCell;
        if (x + 10 >= rect.left && x - 10 <= rect.right) landingTops[cx].push_back(rect.top);
      }
    });
    for (int slot : partnerSlots) {
      const Actor& p = startActors[slot];
      for (double y = p.y - 10; y <= p.y + 50; y += kFieldCell) {
        for (double x = p.x - 20; x <= p.x + 20; x += kFieldCell) partnerCells.push_back(FieldIndex(x, y));
      }
    }
    ForEachStageCell([&](const StageRecord& record, int column, int row, int screen) {
      const StageCell& block = record.block[column][row];
      if (block.code != kBlockGoal || !IsCellLive(record.hosei[column][row].code)) return;
      const HitRect rect = BlockHitRect(block.code, column, row, screen, block.lift);
      goals.push_back(rect);
      for (double x = rect.left - 8; x <= rect.right + 8; x += kFieldCell) {
        for (double y = rect.top - 6; y <= rect.top; y += 2) goalCells.push_back(FieldIndex(x, y));
      }
    });
    toPartner = Field(partnerCells);
    toGoal = Field(goalCells);
    partnerToGoal = 1 << 20;
    for (int slot : partnerSlots) {
      const int at = FieldIndex(startActors[slot].x, startActors[slot].y + 16);
      if (at >= 0 && toGoal[at] >= 0) partnerToGoal = std::min(partnerToGoal, toGoal[at]);
    }
  }

  double Score(const Node& node) const {
    const bool carrying = node.heroine.carrying;
    const std::vector<int>& field = carrying ? toGoal : toPartner;
    const int at = FieldIndex(node.heroine.x, node.heroine.y);
    const int unreachable = 1 << 18;
    const int d = (at >= 0 && field[at] >= 0) ? field[at] : unreachable;
    return d + (carrying ? 0 : partnerToGoal) - 0.001 * node.frame;
  }

  // The stage as the stage set-up scene leaves it after a fresh game start.
  bool SetUpStage() {
    game.heroine = Actor{};
    game.heroine.lives = kStartingLives;
    game.stageNumber = options.stage;
    game.difficulty = options.difficulty;
    game.checkpointReached = false;
    game.stageCleared = false;
    LoadStoryStages();
    // Stage 0 is the editor's own, record 0, which the story's stage files do not hold.
    if (options.stage == 0) {
      std::ifstream in(options.cells, std::ios::binary);
      in.read(reinterpret_cast<char*>(&game.stages[0]), sizeof game.stages[0]);
      if (!in) return false;
    }
    game.scroll[0] = 0;
    game.scroll[1] = 0;
    StartStage();
    TakeActors();
    return true;
  }

  // Goes on from a live moment of a try: the heroine, the scroll and every character as a trace line
  // shows them (characters missing from the line are gone).
  void ResumeFrom(const nlohmann::json& state) {
    game.heroine = ActorFromJson(state.at("heroine"));
    for (Actor& actor : game.actors) actor.active = false;
    for (const nlohmann::json& a : state.at("actors")) {
      const int slot = a.at("slot").get<int>();
      if (slot >= 0 && slot < kActorCount) game.actors[slot] = ActorFromJson(a);
    }
    game.scroll[0] = state.at("scroll").at(0).get<int>();
    game.checkpointReached = state.at("checkpointReached").get<bool>();
    partnerSlots.clear();
    riserSlots.clear();
    TakeActors();
  }

  // The characters as they stand now become the start of the search.
  void TakeActors() {
    startHeroine = game.heroine;
    startScroll = game.scroll[0];
    actorCount = 0;
    for (int slot = 0; slot < kActorCount; ++slot) {
      if (game.actors[slot].active) actorCount = slot + 1;
    }
    std::copy(std::begin(game.actors), std::end(game.actors), startActors.begin());
    for (int slot = 0; slot < actorCount; ++slot) {
      const int kind = game.actors[slot].kind;
      if (kind == kKindPartner || kind == kKindGoalCharacter) partnerSlots.push_back(slot);
      if (kind == kKindRiser && game.actors[slot].active) riserSlots.push_back(slot);
    }
    probes = startActors;
    reach = 0;
    const auto widest = [](const Actor& a) {
      return std::max({std::abs(a.box[0]), std::abs(a.box[1]), std::abs(a.box[2]), std::abs(a.box[3])});
    };
    for (int slot = 0; slot < actorCount; ++slot) reach = std::max(reach, widest(startActors[slot]));
    reach += widest(startHeroine) + 10;  // the margin is below 10
    riserOf.assign(actorCount, -1);
    for (size_t i = 0; i < riserSlots.size(); ++i) riserOf[riserSlots[i]] = static_cast<int>(i);
  }

  // The other characters ignore the buttons (kind 5 aside, which the search moves itself).
  void RecordTracks() {
    std::fill(std::begin(game.buttons[0]), std::end(game.buttons[0]), 0);
    tracks.assign(options.maxFrames + 2, std::vector<Track>(actorCount));
    for (int frame = 1; frame <= options.maxFrames + 1; ++frame) {
      UpdateCharacters();
      for (int slot = 0; slot < actorCount; ++slot) {
        const Actor& a = game.actors[slot];
        tracks[frame][slot] = {a.x, a.y, a.active};
      }
    }
    std::copy(startActors.begin(), startActors.end(), std::begin(game.actors));
  }

  static void SetButtons(const Action& action) {
    game.buttons[0][Left] = action.left ? 2 : 0;
    game.buttons[0][Right] = action.right ? 2 : 0;
    game.buttons[0][Button1] = action.rise ? 2 : 0;
    game.buttons[0][Button2] = 0;
    game.buttons[0][Button4] = 0;
  }

  enum class Outcome { Going, Missed, Cleared };

  // The heroine's hit box grown (or shrunk) on every side, so that a solution still holds when a
  // person's timing is a frame or two off.
  static Actor WithMargin(const Actor& heroine, int margin) {
    Actor grown = heroine;
    grown.box[0] -= margin;
    grown.box[1] += margin;
    grown.box[2] -= margin;
    grown.box[3] += margin;
    return grown;
  }

  // One play frame of the node, in the order of the play frame: controls, motion, characters, contacts,
  // fall-out, clear.
  Outcome StepFrame(Node& node, const Action& action) {
    SetButtons(action);
    game.heroine = node.heroine;
    game.scroll[0] = node.scroll;
    game.stageCleared = false;
    ControlHeroine();
    MoveActor(game.heroine);
    node.frame += 1;
    for (size_t i = 0; i < riserSlots.size(); ++i) {
      Actor& riser = game.actors[riserSlots[i]];
      riser = node.risers[i];
      if (!riser.active) continue;
      MoveActor(riser);
      AfterMove(riser);
      node.risers[i] = riser;
    }
    const std::vector<Track>& now = tracks[node.frame];
    // The margin only makes a pick-up harder and a miss easier; the hit box does not change within the frame.
    const Actor shrunk = WithMargin(game.heroine, -options.margin);
    const Actor grown = WithMargin(game.heroine, options.margin);
    for (int slot = 0; slot < actorCount; ++slot) {
      Actor& followed = probes[slot];
      if (riserOf[slot] < 0) {
        followed.x = now[slot].x;
        followed.y = now[slot].y;
        followed.active = now[slot].active;
      }
      const Actor& probe = riserOf[slot] < 0 ? followed : node.risers[riserOf[slot]];
      // Most characters are far off: no box reaches that far.
      if (std::fabs(probe.x - game.heroine.x) > reach || std::fabs(probe.y - game.heroine.y) > reach) continue;
      // The game's own contact rule.
      const Contact contact = ContactWith(probe);
      if (contact == Contact::PickUp) {
        const auto partner = std::find(partnerSlots.begin(), partnerSlots.end(), slot);
        const uint32_t bit = 1u << (partner - partnerSlots.begin());
        if ((node.picked & bit) == 0 && Touches(shrunk, probe)) {
          node.picked |= bit;
          game.heroine.carrying = true;
        }
      } else if (contact == Contact::Miss && Touches(grown, probe)) {
        return Outcome::Missed;
      }
    }
    node.heroine = game.heroine;
    node.scroll = game.scroll[0];
    if (FellOut(game.heroine)) return Outcome::Missed;
    if (!game.stageCleared) return Outcome::Going;
    // A landing on the very edge of the goal is too fine for a person to repeat.
    for (const HitRect& goal : goals) {
      const double x = game.heroine.x;
      if (x >= goal.left - 10 + options.margin && x <= goal.right + 10 - options.margin) return Outcome::Cleared;
    }
    return Outcome::Missed;
  }

  static uint64_t Key(const Node& n) {
    const auto q = [](double v, double unit) { return static_cast<int64_t>(std::floor(v / unit)); };
    uint64_t key = static_cast<uint64_t>(q(n.heroine.x, 2.0) & 0xFFFF);
    key = key * 4096 + static_cast<uint64_t>(q(n.heroine.y, 2.0) & 0xFFF);
    key = key * 256 + static_cast<uint64_t>(q(n.heroine.vy, 0.25) & 0xFF);
    key = key * 64 + static_cast<uint64_t>(q(n.heroine.speed, 0.5) & 0x3F);
    key = key * 2 + static_cast<uint64_t>(n.heroine.dir & 1);
    key = key * 2 + (n.heroine.carrying ? 1 : 0);
    key = key * 16 + (n.picked & 0xF);
    for (size_t i = 0; i < kMaxRisers; ++i) key = key * 31 + static_cast<uint64_t>(q(n.risers[i].y, 8.0) & 0xFF);
    return key;
  }

  Node StartNode() const {
    Node node{};
    node.heroine = startHeroine;
    node.scroll = startScroll;
    for (size_t i = 0; i < riserSlots.size(); ++i) node.risers[i] = startActors[riserSlots[i]];
    node.step = 0;
    node.parent = -1;
    node.action = -1;
    return node;
  }

  // Beam search over macro actions; returns the per-frame actions of a clear, or nothing. Only the layer in hand is
  // kept whole: every earlier node is remembered by its parent and its action alone, which is all a clear needs to
  // be unwound (whole nodes of every layer took hundreds of megabytes on the long stages).
  std::vector<int> Search() {
    std::vector<Step> steps = {{-1, -1}};
    std::vector<Node> layer = {StartNode()};
    const int layers = options.maxFrames / options.step;
    std::vector<Node> children;
    std::vector<int> order;
    for (int depth = 0; depth < layers && !layer.empty(); ++depth) {
      children.clear();
      std::unordered_set<uint64_t> seen;
      for (const Node& node : layer) {
        for (int a = 0; a < static_cast<int>(kActions.size()); ++a) {
          // Going on from a pause, the first moment holds no direction: a direction pressed while the
          // pause menu is up would move its cursor instead.
          if (depth == 0 && !options.from.empty() && (kActions[a].left || kActions[a].right)) continue;
          Node child = node;
          child.parent = node.step;
          child.action = a;
          Outcome outcome = Outcome::Going;
          int used = 0;
          while (used < options.step && outcome == Outcome::Going) {
            outcome = StepFrame(child, kActions[a]);
            ++used;
          }
          if (outcome == Outcome::Missed) continue;
          if (outcome == Outcome::Cleared) {
            steps.push_back({child.parent, child.action});
            return Unwind(steps, static_cast<int>(steps.size()) - 1, used);
          }
          if (!seen.insert(Key(child)).second) continue;
          child.score = Score(child);
          children.push_back(child);
        }
      }
      order.resize(children.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      // Equal scores keep the order they were found in, so the page's build (another standard library) keeps the
      // same beam and finds the same run.
      std::stable_sort(order.begin(), order.end(),
                       [&children](int l, int r) { return children[l].score < children[r].score; });
      if (static_cast<int>(order.size()) > options.beam) order.resize(options.beam);
      layer.clear();
      for (int i : order) {
        Node& kept = children[i];
        kept.step = static_cast<int>(steps.size());
        steps.push_back({kept.parent, kept.action});
        layer.push_back(kept);
      }
      if (depth % 25 == 0 && !layer.empty()) {
        const Node& best = layer.front();
        std::fprintf(stderr, "frame %d: %zu nodes, best at (%.0f, %.0f) carrying %d score %.0f\n", best.frame,
                     layer.size(), best.heroine.x, best.heroine.y, best.heroine.carrying ? 1 : 0, best.score);
      }
    }
    return {};
  }

  // The heroine's position after each frame of a plan, replayed from the search's start.
  std::vector<std::pair<double, double>> PathOf(const std::vector<int>& frames) {
    Node node = StartNode();
    std::vector<std::pair<double, double>> points;
    for (int a : frames) {
      if (StepFrame(node, kActions[a]) == Outcome::Missed) break;
      points.emplace_back(node.heroine.x, node.heroine.y);
    }
    return points;
  }

  std::vector<int> Unwind(const std::vector<Step>& steps, int last, int lastFrames) const {
    std::vector<int> frames;
    int frameCount = lastFrames;
    for (int at = last; steps[at].parent >= 0; at = steps[at].parent) {
      for (int f = 0; f < frameCount; ++f) frames.push_back(steps[at].action);
      frameCount = options.step;
    }
    std::reverse(frames.begin(), frames.end());
    return frames;
  }
};

// Frames from the boot frame to the first play frame, with the presses that get through the opening
// conversation of stage 1; each entry holds the rise/decide key or not.
std::vector<bool> LeadIn(int stage) {
  std::vector<bool> lead = {false, false};  // frame 1 boots, frame 2 starts the game
  if (stage == 1) {
    game.conversationPos = {0, 0, game.conversationScript[0][0].wait, 0};
    game.conversationReturn = kSceneStageIntro;
    game.func_state = kSceneConversation;
    int counter = 0;
    bool press = true;
    while (game.func_state == kSceneConversation && lead.size() < 100000) {
      counter = press ? counter + 1 : 0;
      game.buttons[0][Button1] = counter;
      game.buttons[0][Button2] = 0;
      lead.push_back(press);
      if (SettleConversationLine()) StepConversation();
      press = !press;
    }
  }
  for (int i = 0; i < kIntroFrames + 1; ++i) lead.push_back(false);  // intro, then the stage set-up
  return lead;
}

void WriteScript(const Options& o, const std::vector<bool>& lead, const std::vector<int>& frames) {
  std::ofstream out(o.out, std::ios::trunc);
  out << "# Stage " << o.stage << (o.difficulty == kDifficultyNormal ? " NORMAL" : " HARD")
      << ": a clear found by kaede_solver. ";
  if (o.from.empty()) {
    out << "Boot, " << (o.stage == 1 ? "the opening conversation, " : "") << "the intro and the set-up first, then ";
  } else {
    out << "Going on from " << o.from << ": ";
  }
  out << frames.size() << " play frames.\n";
  std::vector<std::string> names;
  for (bool press : lead) names.push_back(press ? "C" : "");
  for (int a : frames) {
    const Action& action = kActions[a];
    std::string keys;
    if (action.left) keys += "LEFT ";
    if (action.right) keys += "RIGHT ";
    if (action.rise) keys += "C ";
    if (!keys.empty()) keys.pop_back();
    names.push_back(keys);
  }
  // Runs never cross the first play frame, which a comment marks for players that follow the script.
  for (size_t i = 0; i < names.size();) {
    if (i == lead.size()) out << "# play\n";
    size_t j = i;
    while (j < names.size() && names[j] == names[i] && (j == i || j != lead.size())) ++j;
    out << (j - i) << (names[i].empty() ? "" : " ") << names[i] << "\n";
    i = j;
  }
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--game")
      o.gameDir = value;
    else if (key == "--out")
      o.out = value;
    else if (key == "--stage")
      o.stage = std::atoi(value.c_str());
    else if (key == "--difficulty")
      o.difficulty = std::atoi(value.c_str());
    else if (key == "--beam")
      o.beam = std::atoi(value.c_str());
    else if (key == "--step")
      o.step = std::atoi(value.c_str());
    else if (key == "--max-frames")
      o.maxFrames = std::atoi(value.c_str());
    else if (key == "--margin")
      o.margin = std::atoi(value.c_str());
    else if (key == "--from")
      o.from = value;
    else if (key == "--path")
      o.path = value;
    else if (key == "--cells")
      o.cells = value;
    else
      return false;
  }
  const bool ownStage = o.stage == 0 && !o.cells.empty();
  return !o.gameDir.empty() && !o.out.empty() && (ownStage || (o.stage >= 1 && o.stage <= 15)) && o.difficulty >= 1 &&
         o.difficulty <= 2 && o.beam > 0 && o.step > 0 && o.maxFrames > 0 && o.margin >= 0 && o.margin < 10;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc < 2 || (argc - 1) % 2 != 0 || !ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: kaede_solver --game DIR --stage N --difficulty D --out SCRIPT "
                 "[--cells RECORD (with --stage 0)] [--beam W] [--step FRAMES] [--max-frames N] [--margin PIXELS] "
                 "[--from STATE.json] [--path OUT.json]\n");
    return 2;
  }
  options.out = std::filesystem::absolute(options.out).string();
  nlohmann::json from;
  if (!options.from.empty()) {
    std::ifstream in(options.from);
    from = nlohmann::json::parse(in, nullptr, false);
    if (!from.is_object()) {
      std::fprintf(stderr, "cannot read a state from %s\n", options.from.c_str());
      return 2;
    }
  }
  if (!options.path.empty()) options.path = std::filesystem::absolute(options.path).string();
  if (!options.cells.empty()) options.cells = std::filesystem::absolute(options.cells).string();
  if (chdir(options.gameDir.c_str()) != 0) {
    std::fprintf(stderr, "cannot change to %s\n", options.gameDir.c_str());
    return 2;
  }
  // The search runs the rules alone: no window, sound or font is opened (the page runs it in a worker, which has
  // none), and files are read through the kit's file calls, which need no start.
  ResetGameState();
  FillStageTables();
  FillBlockTypes();
  LoadConversationScript();
  const std::vector<bool> lead = options.from.empty() ? LeadIn(options.stage) : std::vector<bool>{};

  auto solver = std::make_unique<Solver>();
  solver->options = options;
  if (!solver->SetUpStage()) {
    std::fprintf(stderr, "cannot read a stage record from %s\n", options.cells.c_str());
    return 2;
  }
  if (!options.from.empty()) {
    try {
      solver->ResumeFrom(from);
    } catch (const nlohmann::json::exception& e) {
      std::fprintf(stderr, "%s is not a play state: %s\n", options.from.c_str(), e.what());
      return 2;
    }
  }
  solver->RecordTracks();
  solver->BuildFields();
  if (solver->goals.empty()) {
    std::fprintf(stderr, "stage %d difficulty %d: no goal block to land on\n", options.stage, options.difficulty);
    return 1;
  }
  const std::vector<int> frames = solver->Search();
  if (!frames.empty() && !options.path.empty()) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& [x, y] : solver->PathOf(frames)) points.push_back({x, y});
    std::ofstream(options.path, std::ios::trunc) << points.dump() << "\n";
  }
  if (frames.empty()) {
    std::fprintf(stderr, "stage %d difficulty %d: no clear found within %d frames\n", options.stage, options.difficulty,
                 options.maxFrames);
    return 1;
  }
  WriteScript(options, lead, frames);
  std::printf("stage %d difficulty %d: cleared in %zu play frames -> %s\n", options.stage, options.difficulty,
              frames.size(), options.out.c_str());
  return 0;
}
