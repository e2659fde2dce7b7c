// The heroine's controls and the motion step every actor takes: sideways move, view, blocks, vertical.
#pragma once

#include "stages/StageFiles.h"
#include "state/GameState.h"

// Horizontal speeds of the heroine (pixels per frame).
constexpr double kWalkSpeed = 2.0;
constexpr double kSlowSpeed = 1.0;
constexpr double kBrake = 0.1;           // per frame, no direction and Button2 held
constexpr double kGlideSlowdown = 0.01;  // per frame, no direction, in the air
// Vertical control of the heroine and the rise-button character.
constexpr double kTakeOff = 0.1;
constexpr double kRiseAcceleration = 0.05;
constexpr double kSinkAcceleration = 0.05;
constexpr double kRiseLimit = -2.0;
constexpr double kSinkLimit = 2.0;
// Every actor's vertical velocity stays within these.
constexpr double kVelocityMin = -4.0;
constexpr double kVelocityMax = 4.0;
// The view follows the heroine past these screen x values; her screen x stays within the bounds.
constexpr int kViewFollowLeft = 200;
constexpr double kViewFollowRight = 440.0;
constexpr double kScreenBoundLeft = 16.0;
constexpr double kScreenBoundRight = 624.0;
// The heroine's feet never rise above this y.
constexpr double kCeiling = 60.0;
// anim runs 1 ... kAnimCycle.
constexpr int kAnimCycle = 24;

// Steps anim on by one: after kAnimCycle comes 1.
void AdvanceAnim(Actor& actor);

// Player 1's buttons turned into the heroine's speed and facing; called by the play frame before her
// motion step.
void ControlHeroine();

// One motion step of any actor: the heroine, a character in play, or an airborne one on the clear screen.
void MoveActor(Actor& actor);

// Whether the actor's hit box overlaps the hit rectangle of block code on that cell (edges included).
bool TouchesCell(const Actor& actor, int code, int lift, int column, int row, int screen);
