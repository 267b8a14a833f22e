// The message log of the Windows build: one time-stamped line per call to standard output
// and the log file. It has no debugger link and no SDL clock; lines are formatted by the
// same formatter as on Linux.
#include "platform/MessageLog.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/WideFormat.h"

namespace {

constexpr int kLineUnits = 10024;

std::atomic<int32_t> g_logLevel{LOG_DEBUG};
std::mutex g_logMutex;
FILE* g_logFile = nullptr;

} // namespace

void SetLogLevel(int32_t level) {
    g_logLevel = level;
}

int32_t GetLogLevel() {
    return g_logLevel;
}

void LogPrintfV(int32_t /*level*/, const char16_t* format, FormatArgs args) {
    SYSTEMTIME time;
    GetLocalTime(&time);
    std::vector<char16_t> line(kLineUnits);
    FormatToBuffer(line.data(), kLineUnits, u"%d:%02d:%02d.%03d: ", int(time.wHour), int(time.wMinute),
                   int(time.wSecond), int(time.wMilliseconds));
    const int prefix = WideStrLen(line.data());
    FormatToBufferV(line.data() + prefix, kLineUnits - prefix, format, args);
    std::vector<char> utf8(size_t(kLineUnits) * 3 + 1);
    const int bytes = EncodeUtf8(line.data(), WideStrLen(line.data()), utf8.data(), int(utf8.size()));
    if (bytes <= 0) return;
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (FILE* stream : {stdout, g_logFile}) {
        if (!stream) continue;
        std::fwrite(utf8.data(), 1, size_t(bytes), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
}

void SetLogFile(FILE* file) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logFile = file;
}
