// The lift of a stage cell: how far its contents stand above the cell, 0-7 steps of 4 pixels.
#pragma once

constexpr int kMaxLift = 7;
constexpr int kLiftStepPixels = 4;

// Stage files come from other players too and may hold any number as a lift; play and drawing take
// such a lift as the nearest end of 0-7, so no position is pushed far outside the stage.
constexpr int ClampLift(int lift) { return lift < 0 ? 0 : lift > kMaxLift ? kMaxLift : lift; }
