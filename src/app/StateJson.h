// The game state as one JSON object, for the runner's --trace and --dump-state, and an actor read back.
#pragma once

#include <nlohmann/json.hpp>

#include "state/GameState.h"

nlohmann::json ActorJson(const Actor& actor);
// The actor that ActorJson wrote; throws nlohmann::json::exception on a missing or mistyped field.
Actor ActorFromJson(const nlohmann::json& j);
// frame is the kit's frame number of the state being written.
nlohmann::json GameStateJson(int frame);
