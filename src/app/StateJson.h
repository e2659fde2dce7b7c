// The game state as one JSON object, for the runner's --trace and --dump-state.
#pragma once

#include <nlohmann/json.hpp>

#include "state/GameState.h"

nlohmann::json ActorJson(const Actor& actor);
// frame is the kit's frame number of the state being written.
nlohmann::json GameStateJson(int frame);
