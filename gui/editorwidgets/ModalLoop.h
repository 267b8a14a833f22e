// The modal loop of dialogs that answer before they return (the file choosers): it takes the
// window system's input into the root and draws until the dialog is done.
#pragma once

#include <functional>
#include <string>

class BaseContainer;

enum ModalLoopResult { kModalFailed = 0, kModalDone = 1, kModalQuit = 2 };

// Runs until done() is true (kModalDone), the window system asks to quit (kModalQuit) or
// input cannot be read (kModalFailed, with the reason in error).
ModalLoopResult RunModalLoop(BaseContainer& root, const std::function<bool()>& done, std::string& error);
// The host's frame: draws the root and shows it; without one the loop does not draw.
void SetModalFrame(std::function<void(BaseContainer&)> frame);
