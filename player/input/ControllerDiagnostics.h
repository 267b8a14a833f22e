// ControllerDiagnostics: the player's "-cdiag" mode, which writes what it finds of the
// attached joysticks and game controllers into "controllerdiag.log" in the current folder.
#pragma once

// Needs SDL's joystick, game controller and haptic parts started. Ends with no message log
// file set and the log's buffer freed.
void RunControllerDiagnostics();
