// What the Windows test of the Direct3D back ends needs around the devices: its own Win32
// windows, the captured log, the recorded message boxes and a small check counter.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/windows/SDLWindowWin32.h"

// A visible popup window whose client area has the size; destroyed with the object.
class TestWindow {
public:
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    SDL_Window* Window() { return &window; }

private:
    SDL_Window window;
};

// The log goes to this file as well; Since(mark) is what was logged after the mark.
class LogCapture {
public:
    explicit LogCapture(const std::string& path);
    ~LogCapture();
    size_t Mark();
    std::string Since(size_t mark);

private:
    FILE* file = nullptr;
};

// The last message box the back ends showed.
struct ShownMessageBox {
    std::string caption;
    std::string text;
    int count = 0;
};
ShownMessageBox& LastMessageBox();
void RecordMessageBox(const std::string& caption, const std::string& text);

// Prints PASS or FAIL with the name and counts failures.
bool Check(bool condition, const std::string& name, const std::string& detail = std::string());
int FailureCount();
