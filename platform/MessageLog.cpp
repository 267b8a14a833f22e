// The message log: builds each line in one shared buffer under LogLock and writes it to
// standard output, the debugger link and the message log file.
#include "platform/MessageLog.h"
#include "platform/MessageLogFile.h"
#include "platform/TDeferredLogLines.h"

#include <SDL2/SDL_timer.h>
#include <atomic>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "platform/TDebuggerLink.h"
#include "platform/TMutex.h"
#include "platform/WideFormat.h"

namespace {
constexpr int kLogBufferUnits = 100024;
constexpr int kDebugOutputUnits = 10024;

// The UTF-8 form needs at most three bytes per unit (a surrogate pair: four for two).
struct LineBuffer {
    char16_t wide[kLogBufferUnits];
    char utf8[kLogBufferUnits * 3 + 1];
};

std::atomic<int32_t> g_logLevel{LOG_DEBUG};
// Guarded by LogLock; plain pointers so that static destructors may still log.
LineBuffer* g_buffer = nullptr;
FILE* g_file = nullptr;

// Both locks exist before main runs and are never destroyed.
[[maybe_unused]] TMutex& g_logLockAtStart = LogLock();
[[maybe_unused]] TMutex& g_linkLockAtStart = DebuggerLinkLock();

// The time of day of one reading of the wall clock, to the millisecond. Taken under LogLock,
// so that lines written one after the other carry times in that order.
struct TimeOfDay {
    std::tm local{};
    int milliseconds = 0;
};

TimeOfDay ReadTimeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    TimeOfDay time;
    localtime_r(&now.tv_sec, &time.local);
    time.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

// Control characters of outside text (a file's bytes quoted in a message) would act on a
// terminal that shows the log: all but the tab and the line ends show as U+FFFD.
void ReplaceControlCharacters(char16_t* text) {
    for (; *text; ++text) {
        const char16_t unit = *text;
        if ((unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r') ||
            (unit >= 0x7F && unit <= 0x9F))
            *text = u'\uFFFD';
    }
}

// Builds prefix and message in the shared buffer (at most capacity - 1 units) and its UTF-8
// form; returns the UTF-8 byte count. Call under LogLock.
size_t BuildLine(int capacity, const char16_t* format, FormatArgs args) {
    if (!g_buffer) g_buffer = new LineBuffer;
    char16_t* line = g_buffer->wide;
    const TimeOfDay time = ReadTimeOfDay();
    FormatToBuffer(line, capacity, u"%d:%02d:%02d.%03d: ", time.local.tm_hour, time.local.tm_min,
                   time.local.tm_sec, time.milliseconds);
    const int prefix = WideStrLen(line);
    FormatToBufferV(line + prefix, capacity - prefix, format, args);
    ReplaceControlCharacters(line + prefix);
    const int bytes =
        EncodeUtf8(line, WideStrLen(line), g_buffer->utf8, static_cast<int>(sizeof g_buffer->utf8));
    return bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

void WriteLogLine(FILE* stream, size_t size) {
    std::fwrite(g_buffer->utf8, 1, size, stream);
    std::fputc('\n', stream);
}

void WriteToLogFile(size_t size) {
    if (!g_file) return;
    WriteLogLine(g_file, size);
    std::fflush(g_file);
}
} // namespace

namespace {

struct DeferredLogLine {
    int32_t level;
    bool debugOutput; // written as LogPrintfDebugOutput writes, never to the link
    wxString text;
};
thread_local int t_deferDepth = 0;
thread_local std::vector<DeferredLogLine> t_deferredLines;

// True when the line was kept for later.
bool DeferLine(int32_t level, bool debugOutput, const char16_t* format, FormatArgs args) {
    if (t_deferDepth == 0) return false;
    if (t_deferredLines.size() < TDeferredLogLines::kMaxDeferredLogLines) {
        wxString text;
        FormatWideString(text, format, args);
        t_deferredLines.push_back({level, debugOutput, std::move(text)});
    }
    return true;
}

} // namespace

TDeferredLogLines::TDeferredLogLines() {
    ++t_deferDepth;
}

TDeferredLogLines::~TDeferredLogLines() {
    if (--t_deferDepth > 0) return;
    std::vector<DeferredLogLine> lines;
    lines.swap(t_deferredLines);
    for (const DeferredLogLine& line : lines) {
        if (line.debugOutput)
            LogPrintfDebugOutput(line.level, u"%s", line.text);
        else
            LogPrintf(line.level, u"%s", line.text);
    }
}

TMutex& LogLock() {
    static TMutex* const lock = new TMutex;
    return *lock;
}

TMutex& DebuggerLinkLock() {
    static TMutex* const lock = new TMutex;
    return *lock;
}

void SetLogLevel(int32_t level) {
    g_logLevel.store(level, std::memory_order_relaxed);
}

int32_t GetLogLevel() {
    return g_logLevel.load(std::memory_order_relaxed);
}

void LogPrintfV(int32_t level, const char16_t* format, FormatArgs args) {
    if (DeferLine(level, false, format, args)) return;
    {
        TMutexLock lock(LogLock());
        const size_t size = BuildLine(kLogBufferUnits, format, args);
        WriteLogLine(stdout, size);
        TMutexLock linkLock(DebuggerLinkLock());
        if (TDebuggerLink* link = TDebuggerLink::Get())
            link->Send(TDebuggerLink::Code("LOGM"), std::string_view(g_buffer->utf8, size));
        WriteToLogFile(size);
    }
    // Errors of the link were held back while its locks were taken.
    TDebuggerLink::ReportDeferredErrors();
}

void LogPrintfUtf8(int32_t level, const wxString& format, const char* text) {
    LogPrintf(level, format.c_str(), Utf8CStringToWxString(text ? text : ""));
}

void LogPrintfDebugOutputV(int32_t level, const char16_t* format, FormatArgs args) {
    if (DeferLine(level, true, format, args)) return;
    TMutexLock lock(LogLock());
    const size_t size = BuildLine(kDebugOutputUnits, format, args);
    WriteLogLine(stdout, size);
    // Debugger output: the line, then its line feed as a second write.
    std::fwrite(g_buffer->utf8, 1, size, stderr);
    std::fputc('\n', stderr);
    WriteToLogFile(size);
}

void SetLogFile(FILE* file) {
    TMutexLock lock(LogLock());
    g_file = file;
}

bool ReadLogFile(std::vector<std::string>& lines) {
    TMutexLock lock(LogLock());
    if (!g_file) return false;
    std::fflush(g_file);
    const long end = std::ftell(g_file);
    if (end < 0 || std::fseek(g_file, 0, SEEK_SET) != 0) return false;
    std::string text(size_t(end), '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), g_file);
    // A file opened for writing only reads nothing; the writer goes on where it was.
    const bool readable = !std::ferror(g_file);
    std::clearerr(g_file);
    std::fseek(g_file, end, SEEK_SET);
    if (!readable || read != text.size()) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        lines.emplace_back(text, start, stop - start);
        start = stop + 1;
    }
    return true;
}

bool ReadLogFileFrom(int64_t& position, std::string& text) {
    TMutexLock lock(LogLock());
    if (!g_file) return false;
    std::fflush(g_file);
    const long end = std::ftell(g_file);
    if (end < 0) return false;
    // The log was cleared or replaced since the last read: start again.
    if (position > end) position = 0;
    if (position == end) return true;
    if (std::fseek(g_file, long(position), SEEK_SET) != 0) return false;
    std::string bytes(size_t(end - position), '\0');
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), g_file);
    const bool readable = !std::ferror(g_file);
    std::clearerr(g_file);
    std::fseek(g_file, end, SEEK_SET);
    if (!readable) return false;
    bytes.resize(read);
    // A character cut by the end waits for the next read.
    size_t whole = bytes.size();
    size_t back = 0;
    while (back < 4 && back < whole && (uint8_t(bytes[whole - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < whole) {
        const auto lead = uint8_t(bytes[whole - 1 - back]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1) whole -= back + 1;
    }
    text.append(bytes, 0, whole);
    position += int64_t(whole);
    return true;
}

bool ClearLogFile() {
    TMutexLock lock(LogLock());
    if (!g_file) return false;
    // Through the writer's own handle, so that it goes on at the start and leaves no hole.
    std::fflush(g_file);
    if (ftruncate(fileno(g_file), 0) != 0) return false;
    return std::fseek(g_file, 0, SEEK_SET) == 0;
}

void FreeLogBuffer() {
    TMutexLock lock(LogLock());
    delete g_buffer;
    g_buffer = nullptr;
}

void DebugAssert(bool condition, const char* expression, const char* file, int line) {
    if (condition || GetLogLevel() < LOG_DEBUG) return;
    LogPrintf(LOG_DEBUG, u"assert failed: %s in %s:%d", Utf8CStringToWxString(expression ? expression : ""),
              Utf8CStringToWxString(file ? file : ""), line);
}

namespace {
constexpr size_t kStopwatchTextBytes = 56; // 55 bytes and the terminating zero

uint32_t Ticks32() {
    return static_cast<uint32_t>(SDL_GetTicks64());
}
} // namespace

void StopwatchStart(uint32_t& tick) {
    tick = Ticks32();
}

// A text longer than 55 bytes is cut to its first 55 bytes.
uint32_t StopwatchLogIfElapsed(uint32_t& tick, const char* format, int argument) {
    const uint32_t now = Ticks32();
    const uint32_t elapsed = now - tick;
    if (now != tick) {
        char text[kStopwatchTextBytes];
        std::snprintf(text, sizeof text, format, argument, elapsed);
        LogPrintf(LOG_DEBUG, u"%s", Utf8CStringToWxString(text));
    }
    tick = now;
    return elapsed;
}

uint32_t StopwatchLog(uint32_t& tick, const char* format) {
    const uint32_t now = Ticks32();
    const uint32_t elapsed = now - tick;
    char text[kStopwatchTextBytes];
    std::snprintf(text, sizeof text, format, elapsed);
    LogPrintf(LOG_DEBUG, u"%s", Utf8CStringToWxString(text));
    tick = now;
    return elapsed;
}
