// The editor's entry: crash handlers, the editor log, the command line and the start-up that
// is built so far.
#pragma once

int EditorEntry(int argc, const char* const* argv);
int EditorMain(int argc, const char* const* argv);
