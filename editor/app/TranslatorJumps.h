// TranslatorJumps: what the translator page's two jumps open in the running editor: the
// action dialog on the speaking action with its part selected, and the text in its workspace.
#pragma once

class TMainFrame;

void InstallTranslatorJumps(TMainFrame* frame);
// Before the main window goes.
void UninstallTranslatorJumps();
