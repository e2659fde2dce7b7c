// The one GameState of the run.
#include "state/GameState.h"

#include <cstring>
#include <type_traits>

#include "state/Settings.h"

// ResetGameState overwrites the whole object with memset, so adding a member such as std::string
// must fail to compile.
static_assert(std::is_trivially_copyable_v<GameState>);

GameState game;

void ResetGameState() { std::memset(&game, 0, sizeof game); }

int GameSpeedPercent() { return game.gameSpeed >= kSlowestSpeed && game.gameSpeed <= 100 ? game.gameSpeed : 100; }
