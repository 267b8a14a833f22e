// MainFrameServices: what the first main window lends the rest of the editor: the root over
// which plug-in messages and the animation frame editor's picture, sequence and studio dialogs
// open (asked for at each opening, since the window replaces its root when it sets itself up
// and when its colours change), the workspaces' animation page and the translator's jumps.
#pragma once

class TMainFrame;

void InstallMainFrameServices(TMainFrame* frame);
// Before the window goes.
void UninstallMainFrameServices();
