// The message box that the Direct3D back ends show before a fatal device error. Tests
// install their own so that nothing waits for a click.
#pragma once

#include <string>

using DeviceMessageBoxFunction = void (*)(const std::string& caption, const std::string& text);

void ShowDeviceMessageBox(const std::string& caption, const std::string& text);
// Null restores the system message box.
void SetDeviceMessageBox(DeviceMessageBoxFunction function);
