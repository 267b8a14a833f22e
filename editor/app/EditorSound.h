// EditorSound: the editor's sound system, through which the frame sounds of the animations it
// plays and the path controls' previews sound (on the audio device SDL opened; silent without
// one). Started after SDL, stopped before it; the mixers follow the open project.
#pragma once

void StartEditorSound();
void StopEditorSound();
// Once per main-loop turn: finished voices go, fades go on.
void UpdateEditorSound();
// The open project was replaced: its mixers are read again.
void EditorSoundProjectReplaced();
