// The rules of a try: contacts, the play frame, the miss fall and the celebration hop.
#pragma once

#include "state/GameState.h"

constexpr int kStartingLives = 10;
constexpr int kIntroFrames = 60;
constexpr int kMissFrames = 240;
constexpr int kClearFrames = 240;
constexpr int kGameOverFrames = 60;
// The heroine's feet below this line end the try.
constexpr double kFallOutLine = 535.0;
constexpr double kMissPop = -6.0;
constexpr double kMissGravity = 0.4;
constexpr double kHop = -5.5;
constexpr double kHopGravity = 0.35;
constexpr int kHopPause = 5;

// Whether the two hit boxes overlap, edges included.
bool Touches(const Actor& heroine, const Actor& actor);

// What touching a character does to a try: nothing (inactive characters and watchers), a pick-up
// (partners and the goal character) or a miss (everything else).
enum class Contact { None, PickUp, Miss };
Contact ContactWith(const Actor& actor);

// Whether the heroine's feet are below the line that ends the try.
bool FellOut(const Actor& heroine);

// Scene 100, once per frame: controls and motion, characters, contacts, fall-out, drawing, clear, pause.
void PlayFrame();
// Called each frame by the scenes on the way into play (the game start, intro, set-up, miss) and by play itself, so
// that a focus lost while play cannot see it still pauses play when it resumes.
void NoteFocusLoss();
// Every way into a try (a game start, the editor's test play, play resumed from the pause menu, a replay set up) calls
// this on the frame it decides: a loss noted before that frame belonged to what came before and is forgotten; one in
// that very frame still pauses the try's first play frame.
void ForgetEarlierFocusLoss();

// The heroine on the miss screen: a pop upwards, then she falls through everything.
void MissFall(Actor& heroine);

// The heroine on the clear screen: she hops in place on the blocks, with the jump sound at each take-off.
void CelebrationHop(Actor& heroine);
