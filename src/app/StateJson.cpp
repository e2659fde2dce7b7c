// Turns the game state into JSON with the field names the game uses, for traces and state dumps.
#include "app/StateJson.h"

#include "editor/EditorHistory.h"
#include "editor/EditorSolve.h"
#include "editor/EditorZoom.h"
#include "editor/OpenedStage.h"
#include "share/MakersClear.h"

using nlohmann::json;

namespace {

// Builds one JSON object per call from the global game state and the editor's status functions,
// changing neither. GameStateJson is the root: it gathers the nested arrays first, then names each
// field, and takes the editor's part from EditorJson, which in turn takes the cell counts from
// CellsJson. Actors are converted by macro-made functions that work in both directions, so
// ActorFromJson can read back what ActorJson wrote.
template <typename T, size_t N>
json Array(const T (&values)[N]) {
  json out = json::array();
  for (const T& v : values) out.push_back(v);
  return out;
}

// The array is positional, with directions clockwise from left and then buttons 1 to 5, so a
// reader depends on this order.
json KeyConfigJson(const KeyConfig& c) {
  return json::array({c.left, c.up, c.right, c.down, c.button1, c.button2, c.button3, c.button4, c.button5});
}

// The editor's history, its search for a clear and a maker's clear being checked, beside the game state proper.
constexpr int kOrdinaryBlock = 1;

// How many cells of the stage in hand hold the goal, an ordinary block, the heroine's start and her partner.
json CellsJson() {
  const StageRecord& r = game.stages[0];
  int goal = 0, floor = 0, start = 0, partner = 0;
  for (int c = 0; c < kStageColumns; ++c) {
    for (int row = 0; row < kStageRows; ++row) {
      // Each comparison adds 0 or 1. Blocks and characters lie in separate layers, so one cell can
      // raise a count from each layer.
      goal += r.block[c][row].code == kBlockGoal;
      floor += r.block[c][row].code == kOrdinaryBlock;
      start += r.chara[c][row].code == kKindHeroine;
      partner += r.chara[c][row].code == kKindPartner;
    }
  }
  return json{{"goal", goal}, {"floor", floor}, {"start", start}, {"partner", partner}};
}

json EditorJson() {
  // Indexed by the numeric value of SolveState, so the names must stay in the enum's order; a
  // state added there without a name here would read past the end.
  static const char* const kSolveNames[] = {"idle", "searching", "clearable", "no-way", "stopped", "unavailable"};
  const SolveStatus& solve = EditorSolveStatus();
  return json{{"undo", UndoableEditSteps()},        {"redo", RedoableEditSteps()},
              {"historyBytes", EditHistoryBytes()}, {"solve", kSolveNames[static_cast<int>(solve.state)]},
              {"solveSeconds", solve.seconds},      {"solveSearchedFrames", solve.searchedFrames},
              {"solveRunFrames", solve.runFrames},  {"checkingClear", MakersClearChecking()},
              {"zoomed", EditorZoomed()},           {"cells", CellsJson()}};
}

}  // namespace

// Actors go to JSON and back field by field, under the names the game uses.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Actor, charge, lives, kind, x, y, speed, vy, anim, dir, box, onGround, landTimer,
                                   active, missPop, floating, carrying)

json ActorJson(const Actor& a) { return a; }

// Reading goes by key, so the extra "slot" that GameStateJson adds to an actor is ignored and such
// an entry can be read back too.
Actor ActorFromJson(const json& j) { return j.get<Actor>(); }

json GameStateJson(int frame) {
  const GameState& g = game;
  json buttons = json::array();
  for (const auto& row : g.buttons) buttons.push_back(Array(row));
  json configs = json::array();
  for (const KeyConfig& c : g.keyConfigs) configs.push_back(KeyConfigJson(c));
  json actors = json::array();
  for (int i = 0; i < kActorCount; ++i) {
    // Inactive slots are left out, so an entry's place in the array is not its slot. With only
    // slots 0 and 3 active the array has two entries, and the second carries "slot" 3.
    if (!g.actors[i].active) continue;
    json a = ActorJson(g.actors[i]);
    a["slot"] = i;
    actors.push_back(std::move(a));
  }
  const ConversationPos& cp = g.conversationPos;
  // A braced list whose items are all pairs starting with a string becomes an object, which is why
  // positional values such as the cursors are wrapped in json::array. The heroine is written
  // whatever her active flag says, unlike the actors.
  return json{
      {"frame", frame},
      {"func_state", g.func_state},
      {"sceneTimer", g.sceneTimer},
      {"stageNumber", g.stageNumber},
      {"difficulty", g.difficulty},
      {"scroll", Array(g.scroll)},
      {"titleCursor", g.titleCursor},
      {"quitTarget", g.quitTarget},
      {"pauseChoice", g.pauseChoice},
      {"checkpointReached", g.checkpointReached},
      {"stageCleared", g.stageCleared},
      {"focusLostInTry", g.focusLostInTry},
      {"progress", Array(g.progress)},
      {"conversationPos", json::array({cp.scene, cp.line, cp.wait, cp.released})},
      {"conversationReturn", g.conversationReturn},
      {"configMenuCursor", g.configMenuCursor},
      {"configDevice", g.configDevice},
      {"configItem", g.configItem},
      {"settingsCursor", g.settingsCursor},
      {"gameSpeed", GameSpeedPercent()},
      {"noMisses", g.noMisses},
      {"slotCursor", json::array({g.slotCursor.column, g.slotCursor.row})},
      {"playChoice", g.playChoice},
      {"openedChoice", g.openedChoice},
      {"openedSlot", g.openedSlot},
      {"openedClear", OpenedStageClearState()},
      {"paletteCursor", json::array({g.paletteCursor.column, g.paletteCursor.row})},
      {"editCursor", json::array({g.editCursor.column, g.editCursor.row})},
      {"editor", EditorJson()},
      {"averageFrameMs", g.averageFrameMs},
      {"buttons", buttons},
      {"keyConfigs", configs},
      {"heroine", ActorJson(g.heroine)},
      {"actors", actors},
  };
}
