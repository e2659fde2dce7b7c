// Stage start: resets the heroine's try state and builds every character from the stage's cells.
#pragma once

// Called by the stage set-up scene after scroll was set to 0.
void StartStage();
