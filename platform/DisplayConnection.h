// DisplayConnection: a program's windows live on one connection to the window system. When
// that connection goes away from outside (the X client killed, the server gone), Xlib would
// end the process at once from inside whatever call noticed it, with the audio thread still
// running; instead the loss is recorded and the main loop ends, so the program shuts down
// cleanly without touching its windows again.
#pragma once

struct SDL_Window;

// Watches the connection that the window belongs to; windows on other video drivers are
// ignored.
void WatchDisplayConnection(SDL_Window* window);
bool DisplayConnectionLost();
