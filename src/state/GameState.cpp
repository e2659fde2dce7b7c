// The one GameState of the run.
#include "state/GameState.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<GameState>);

GameState game;

void ResetGameState() { std::memset(&game, 0, sizeof game); }
