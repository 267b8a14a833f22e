// Windows, log capture, message boxes and checks of the Direct3D back-end test.
#include "tests/graphics/graphicslib/TestSupport.h"

#include <cstdio>

#include "platform/MessageLog.h"

namespace {

// Supports the test program with a bare popup window, a log file that can be read back in slices,
// a record of the last message box and a pass/fail printer. A test takes a Mark, runs the code
// under test and passes the mark to Since to get only what was logged in between. Check counts
// failures here for FailureCount to report.
int failures = 0;

LRESULT CALLBACK TestWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* TestWindowClass() {
    // The static initializer registers the class once, however many windows are created.
    static const wchar_t* name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TestWindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QelD3DTestWindow";
        RegisterClassW(&windowClass);
        return L"QelD3DTestWindow";
    }();
    return name;
}

} // namespace

TestWindow::TestWindow(int width, int height) {
    window.hwnd = CreateWindowExW(0, TestWindowClass(), L"qel-d3d-test", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (window.hwnd) DestroyWindow(window.hwnd);
}

// Binary mode keeps file positions equal to byte counts, which Since relies on when it subtracts
// marks.
LogCapture::LogCapture(const std::string& path) : file(std::fopen(path.c_str(), "w+b")) {
    SetLogFile(file);
}

LogCapture::~LogCapture() {
    // Detach the log before closing, so that it is not left with a closed file.
    SetLogFile(nullptr);
    if (file) std::fclose(file);
}

size_t LogCapture::Mark() {
    if (!file) return 0;
    // Flushing brings buffered log text into the file before its end is measured.
    std::fflush(file);
    std::fseek(file, 0, SEEK_END);
    return size_t(std::ftell(file));
}

std::string LogCapture::Since(size_t mark) {
    const size_t end = Mark();
    std::string text(end > mark ? end - mark : 0, '\0');
    if (!text.empty()) {
        std::fseek(file, long(mark), SEEK_SET);
        // Shrinks the text to the bytes actually read, so a short read leaves no trailing zeros.
        text.resize(std::fread(text.data(), 1, text.size(), file));
        // Back to the end, so the next log output does not overwrite earlier text.
        std::fseek(file, 0, SEEK_END);
    }
    return text;
}

ShownMessageBox& LastMessageBox() {
    static ShownMessageBox shown;
    return shown;
}

void RecordMessageBox(const std::string& caption, const std::string& text) {
    LastMessageBox().caption = caption;
    LastMessageBox().text = text;
    ++LastMessageBox().count;
}

bool Check(bool condition, const std::string& name, const std::string& detail) {
    // The detail explains a failure; a pass needs none.
    const bool explain = !condition && !detail.empty();
    std::printf("%s %s%s%s\n", condition ? "PASS" : "FAIL", name.c_str(), explain ? ": " : "",
                explain ? detail.c_str() : "");
    std::fflush(stdout);
    if (!condition) ++failures;
    return condition;
}

int FailureCount() {
    return failures;
}
