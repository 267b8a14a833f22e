// PlayerTexts: the running texts drawn into the player's frame, over the scene and below the
// dialog box: speakers' lines where the engine or a script placed them in the scrolled scene,
// object texts beside their owner's picture, where the owner is drawn, while it is shown.
#pragma once

class TGameControl;

void DrawRunningTexts(TGameControl& control);
