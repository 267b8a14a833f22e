// The system message box, replaceable by tests.
#include "graphics/graphicslib/DeviceMessageBox.h"

#include <windows.h>

namespace {

// Routes device error messages through one process-wide function pointer, which starts at the
// system box and is never null, because setting null puts the system box back.
void SystemMessageBox(const std::string& caption, const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

DeviceMessageBoxFunction g_messageBox = SystemMessageBox;

} // namespace

void ShowDeviceMessageBox(const std::string& caption, const std::string& text) {
    g_messageBox(caption, text);
}

void SetDeviceMessageBox(DeviceMessageBoxFunction function) {
    g_messageBox = function ? function : SystemMessageBox;
}
