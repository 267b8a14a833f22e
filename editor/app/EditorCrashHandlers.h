// Last-resort handlers of the editor: they tell the user, then let the process end.
#pragma once

void InstallEditorCrashHandlers();
