// FinishProjectSave: the step that ends every save of the project from a main window: on
// success the saved file becomes the window's project file, the title is refreshed as not
// modified and the session file is written next to it; a failure is shown ("#MsgSaveFailed")
// and leaves path, title and session file as they were. Then the caller's completion runs.
#pragma once

#include <functional>

#include "platform/wxString.h"

class TMainFrame;

void FinishProjectSave(TMainFrame& window, const wxString& savedPath, const std::function<void(bool)>& done,
                       bool succeeded);
