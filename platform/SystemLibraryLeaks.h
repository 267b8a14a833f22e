// What the leak checker of a sanitized program must know of the system's libraries: the GL
// driver, EGL, X11, SDL and the session bus keep allocations for the life of the process. SDL
// unloads the driver at its end, after which what the driver still held is reported as leaked
// by an unknown module, which no suppression can name.
#pragma once

// Keeps the loaded driver and window-system libraries to the end of the process, once a GL
// context has loaded them; does nothing in a build without the leak checker.
void KeepSystemLibrariesLoaded();

// The leak checker's suppressions of those libraries, for a program's
// __lsan_default_suppressions.
const char* SystemLibraryLeakSuppressions();
