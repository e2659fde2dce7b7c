// Turns the game state into JSON with the field names the game uses, for traces and state dumps.
#include "app/StateJson.h"

using nlohmann::json;

namespace {

template <typename T, size_t N>
json Array(const T (&values)[N]) {
  json out = json::array();
  for (const T& v : values) out.push_back(v);
  return out;
}

json KeyConfigJson(const KeyConfig& c) {
  return json::array({c.left, c.up, c.right, c.down, c.button1, c.button2, c.button3, c.button4, c.button5});
}

}  // namespace

json ActorJson(const Actor& a) {
  return json{{"charge", a.charge},       {"lives", a.lives},         {"kind", a.kind},
              {"x", a.x},                 {"y", a.y},                 {"speed", a.speed},
              {"vy", a.vy},               {"anim", a.anim},           {"dir", a.dir},
              {"box", Array(a.box)},      {"onGround", a.onGround},   {"landTimer", a.landTimer},
              {"active", a.active},       {"missPop", a.missPop},     {"floating", a.floating},
              {"carrying", a.carrying}};
}

Actor ActorFromJson(const json& j) {
  Actor a{};
  a.charge = j.at("charge");
  a.lives = j.at("lives");
  a.kind = j.at("kind");
  a.x = j.at("x");
  a.y = j.at("y");
  a.speed = j.at("speed");
  a.vy = j.at("vy");
  a.anim = j.at("anim");
  a.dir = j.at("dir");
  for (int i = 0; i < 4; ++i) a.box[i] = j.at("box").at(i);
  a.onGround = j.at("onGround");
  a.landTimer = j.at("landTimer");
  a.active = j.at("active");
  a.missPop = j.at("missPop");
  a.floating = j.at("floating");
  a.carrying = j.at("carrying");
  return a;
}

json GameStateJson(int frame) {
  const GameState& g = game;
  json buttons = json::array();
  for (const auto& row : g.buttons) buttons.push_back(Array(row));
  json configs = json::array();
  for (const KeyConfig& c : g.keyConfigs) configs.push_back(KeyConfigJson(c));
  json actors = json::array();
  for (int i = 0; i < kActorCount; ++i) {
    if (!g.actors[i].active) continue;
    json a = ActorJson(g.actors[i]);
    a["slot"] = i;
    actors.push_back(std::move(a));
  }
  const ConversationPos& cp = g.conversationPos;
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
      {"progress", Array(g.progress)},
      {"conversationPos", json::array({cp.scene, cp.line, cp.wait, cp.released})},
      {"conversationReturn", g.conversationReturn},
      {"configMenuCursor", g.configMenuCursor},
      {"configDevice", g.configDevice},
      {"configItem", g.configItem},
      {"slotCursor", json::array({g.slotCursor.column, g.slotCursor.row})},
      {"playChoice", g.playChoice},
      {"paletteCursor", json::array({g.paletteCursor.column, g.paletteCursor.row})},
      {"editCursor", json::array({g.editCursor.column, g.editCursor.row})},
      {"averageFrameMs", g.averageFrameMs},
      {"buttons", buttons},
      {"keyConfigs", configs},
      {"heroine", ActorJson(g.heroine)},
      {"actors", actors},
  };
}
