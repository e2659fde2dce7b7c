// Small stages built in memory for the play tests, and the same stages written as files for game runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/GameState.h"

// Resets the game, fills the constant tables and empties every screen of the stage (all cells -1,
// ordinary markers); stageNumber and difficulty are set.
void StartFixtureStage(int stageNumber, int difficulty = 1);
// The record of screen p of the current stage.
StageRecord& FixtureScreen(int screen = 0);

void PutBlock(int column, int row, int code, int lift = 0, int hosei = -1, int screen = 0);
void PutCharacter(int column, int row, int code, int param = 0, int screen = 0);
// A row of ordinary blocks from column first to last.
void PutFloor(int row, int first = 0, int last = kStageColumns - 1, int screen = 0);

// The heroine as stage start leaves her, standing with her feet at (x, y).
Actor& PlaceHeroine(double x, double y);
// An active character of a kind centred on (x, y), still.
Actor& PlaceActor(int slot, int kind, double x, double y);

// Player 1's counter of a logical button (0 released, 1 newly pressed, 2 or more held).
void SetButton(ButtonId button, int counter);
void ReleaseAllButtons();

// The world x of a cell's left edge and the y of its top edge.
double CellLeft(int column, int screen = 0);
double CellTop(int row);

// Writes a record as a stage file (the fixtures hold no 0x0A byte, so the file is the plain image).
void WriteStageFile(const std::string& path, const StageRecord& record);

// The scenes of a runner trace in the order they were entered, each listed once per visit.
std::vector<int> ScenesVisited(const std::vector<nlohmann::json>& trace);
// The index of the first trace line at or after from whose scene is the one asked for, or -1.
int FirstFrameIn(const std::vector<nlohmann::json>& trace, int scene, size_t from = 0);
