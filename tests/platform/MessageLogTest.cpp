// The message log: line format, the cut of long lines, the outputs a line reaches and
// whole lines under concurrent writers.
#include "platform/MessageLog.h"

#include <SDL2/SDL_timer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <map>

#include "platform/wxThread.h"
#include "tests/platform/LogCapture.h"

namespace {

// Every test writes with a log file set and standard output captured.
class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogLevel(LOG_DEBUG);
        logFile_ = std::tmpfile();
        SetLogFile(logFile_);
        stdout_ = std::make_unique<StreamCapture>(stdout);
    }
    void TearDown() override {
        stdout_.reset();
        SetLogFile(nullptr);
        std::fclose(logFile_);
        SetLogLevel(LOG_DEBUG);
    }
    std::string Stdout() { return stdout_->Finish(); }
    std::string LogFileText() { return StreamCapture::ReadAll(logFile_); }
    static std::string Message(const std::string& line) { return line.substr(TimePrefixLength(line)); }

    FILE* logFile_ = nullptr;
    std::unique_ptr<StreamCapture> stdout_;
};

// Milliseconds since local midnight: of the wall clock now, and of a line's time prefix.
int64_t WallClockMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL + now.tv_nsec / 1000000;
}
int64_t StampMs(const std::string& line) {
    int hour = 0, minute = 0, second = 0, ms = 0;
    if (std::sscanf(line.c_str(), "%d:%d:%d.%d", &hour, &minute, &second, &ms) != 4) return -1;
    return ((hour * 60 + minute) * 60 + second) * 1000LL + ms;
}

TEST_F(MessageLogTest, LineIsTimePrefixAndMessageOnStdoutAndFile) {
    LogPrintf(LOG_ERROR, u"Ready");
    const std::string out = Stdout();
    EXPECT_EQ(out, LogFileText());
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    ASSERT_GT(TimePrefixLength(line), 0u) << line;
    EXPECT_EQ(Message(line), "Ready");
}

// The whole prefix is one reading of the wall clock: over two second boundaries each line's
// time lies between the clock's readings around it, and no line is stamped before the one
// written ahead of it (a day's end aside).
TEST_F(MessageLogTest, LinesWrittenInOrderCarryTheWallClocksTimesInOrder) {
    std::vector<std::pair<int64_t, int64_t>> around;
    const int64_t start = WallClockMs();
    while (around.size() < 5000 && WallClockMs() - start < 2100) {
        const int64_t before = WallClockMs();
        LogPrintf(LOG_INFO, u"line %d", int32_t(around.size()));
        around.emplace_back(before, WallClockMs());
        SDL_Delay(1);
    }
    const std::vector<std::string> lines = SplitLines(LogFileText());
    ASSERT_EQ(lines.size(), around.size());
    int64_t previous = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int64_t stamp = StampMs(lines[i]);
        const auto [before, after] = around[i];
        if (after < before || stamp < previous - 3600000) { // midnight passed
            previous = stamp;
            continue;
        }
        EXPECT_GE(stamp, before) << lines[i];
        EXPECT_LE(stamp, after) << lines[i];
        EXPECT_GE(stamp, previous) << lines[i];
        previous = stamp;
    }
}

TEST_F(MessageLogTest, MessageOf200000UnitsIsCutTo100023UnitLine) {
    LogPrintf(LOG_ERROR, u"%s", wxString(200000, u'x'));
    for (const std::string& text : {Stdout(), LogFileText()}) {
        ASSERT_EQ(text.size(), 100024u);
        EXPECT_EQ(text.back(), '\n');
        const std::vector<std::string> lines = SplitLines(text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(Message(lines[0]), std::string(100023 - TimePrefixLength(lines[0]), 'x'));
    }
}

TEST_F(MessageLogTest, FilteringByLevelIsTheCallers) {
    SetLogLevel(LOG_ERROR);
    LogPrintf(LOG_DEBUG, u"direct debug");
    QEL_LOG(LOG_DEBUG, u"macro debug");
    QEL_LOG(LOG_ERROR, u"macro error");
    const std::vector<std::string> lines = SplitLines(Stdout());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Message(lines[0]), "direct debug");
    EXPECT_EQ(Message(lines[1]), "macro error");
}

TEST_F(MessageLogTest, LogsAgainAfterFreeLogBuffer) {
    LogPrintf(LOG_INFO, u"first %d", 1);
    FreeLogBuffer();
    LogPrintf(LOG_INFO, u"second %d", 2);
    FreeLogBuffer();
    const std::vector<std::string> lines = SplitLines(LogFileText());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Message(lines[0]), "first 1");
    EXPECT_EQ(Message(lines[1]), "second 2");
}

TEST_F(MessageLogTest, NullLogFileStopsFileOutputOnly) {
    LogPrintf(LOG_ERROR, u"to both");
    SetLogFile(nullptr);
    LogPrintf(LOG_ERROR, u"stdout only");
    EXPECT_EQ(SplitLines(LogFileText()).size(), 1u);
    const std::vector<std::string> lines = SplitLines(Stdout());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Message(lines[1]), "stdout only");
}

TEST_F(MessageLogTest, Utf8TextBecomesTheSingleArgument) {
    LogPrintfUtf8(LOG_WARNING, u"name: %s",
                  "Gr\xC3\xBC\xC3\x9F"
                  "e %d");
    LogPrintf(LOG_WARNING, u"%s", wxString(u"\U0001F600 ok"));
    const std::vector<std::string> lines = SplitLines(LogFileText());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Message(lines[0]), "name: Gr\xC3\xBC\xC3\x9F"
                                 "e %d");
    EXPECT_EQ(Message(lines[1]), "\xF0\x9F\x98\x80 ok");
}

// A file's bytes quoted in a message cannot drive the terminal: escape, delete and the C1
// controls show as U+FFFD; tabs and line ends stay.
TEST_F(MessageLogTest, ControlCharactersOfMessagesShowAsReplacementCharacters) {
    LogPrintf(LOG_ERROR, u"%s", wxString(u"a\x1b[2Jb\tc\x7f\u009b\x01\r\nd"));
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string text = LogFileText();
    EXPECT_EQ(Stdout(), text);
    EXPECT_EQ(Message(text),
              "a" + replacement + "[2Jb\tc" + replacement + replacement + replacement + "\r\nd\n");
}

TEST_F(MessageLogTest, DebugAssertWritesOnlyFalseConditionsAtDebugLevel) {
    struct Case {
        bool condition;
        int32_t level;
        bool written;
    };
    for (const Case& c : {Case{true, 3, false}, Case{false, 2, false}, Case{false, 3, true}}) {
        SetLogLevel(c.level);
        DebugAssert(c.condition, "count > 0", "TTable.cpp", 42);
    }
    const std::vector<std::string> lines = SplitLines(LogFileText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Message(lines[0]), "assert failed: count > 0 in TTable.cpp:42");
}

TEST_F(MessageLogTest, DebugOutputGoesToStdoutStderrAndFileCutAt10023Units) {
    StreamCapture stderrCapture(stderr);
    LogPrintfDebugOutput(LOG_ERROR, u"%s", wxString(20000, u'y'));
    const std::string err = stderrCapture.Finish();
    const std::string out = Stdout();
    ASSERT_EQ(out.size(), 10024u);
    EXPECT_EQ(out, err);
    EXPECT_EQ(out, LogFileText());
    EXPECT_EQ(out.substr(out.size() - 3), "yy\n");
}

TEST_F(MessageLogTest, StopwatchWritesElapsedMillisecondsAsText) {
    uint32_t tick = 0;
    StopwatchStart(tick);
    const uint32_t start = tick;
    SDL_Delay(5);
    const uint32_t elapsed = StopwatchLog(tick, "%%s took %u ms");
    EXPECT_GE(elapsed, 5u);
    EXPECT_GE(tick - start, elapsed); // restarted at the current count

    // A text is cut to 55 bytes; a tick count that has not moved writes nothing.
    tick -= 7;
    EXPECT_GE(
        StopwatchLogIfElapsed(tick, "%d:%u:0123456789012345678901234567890123456789012345678901234567890", 3),
        7u);
    int silent = 0;
    for (int i = 0; i < 5; ++i) {
        StopwatchStart(tick);
        if (StopwatchLogIfElapsed(tick, "moved %d %u", i) == 0) ++silent;
    }

    const std::vector<std::string> lines = SplitLines(LogFileText());
    ASSERT_EQ(lines.size(), 2u + (5 - silent));
    EXPECT_EQ(Message(lines[0]), "%s took " + std::to_string(elapsed) + " ms");
    const std::string cut = Message(lines[1]);
    EXPECT_EQ(cut.size(), 55u);
    EXPECT_EQ(cut.substr(0, 2), "3:");
}

// Each writer numbers its lines; padding of varying length makes many lines longer than
// the stream buffers, so a line that is not written whole shows up as a broken record.
class LogWriter : public wxThread {
public:
    static constexpr int kLines = 400;
    explicit LogWriter(int id) : id_(id) {}
    void Entry() override {
        for (int n = 0; n < kLines; ++n)
            LogPrintf(LOG_INFO, u"writer %d line %d %s", id_, n,
                      wxString(Padding(id_, n), char16_t(u'a' + id_)));
    }
    static size_t Padding(int id, int n) { return static_cast<size_t>((id * 7 + n * 13) % 40) * 60; }

private:
    int id_;
};

// Each writer's lines in their order, whole, and their times never going back (a day's end
// aside): the time is read under the lock that orders the lines.
void ExpectWholeLinesInOrder(const std::string& text, int writers) {
    std::map<int, int> next;
    int count = 0;
    int64_t previous = -1;
    for (const std::string& line : SplitLines(text)) {
        const size_t prefix = TimePrefixLength(line);
        ASSERT_GT(prefix, 0u) << line.substr(0, 80);
        const int64_t stamp = StampMs(line);
        if (stamp >= previous - 3600000) {
            EXPECT_GE(stamp, previous) << line.substr(0, 40);
        }
        previous = stamp;
        int id = -1, n = -1, used = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + prefix, "writer %d line %d %n", &id, &n, &used), 2);
        ASSERT_TRUE(id >= 0 && id < writers);
        EXPECT_EQ(n, next[id]) << "writer " << id;
        next[id] = n + 1;
        EXPECT_EQ(line.substr(prefix + used), std::string(LogWriter::Padding(id, n), char('a' + id)));
        ++count;
    }
    EXPECT_EQ(count, writers * LogWriter::kLines);
}

TEST_F(MessageLogTest, EightThreadsWriteWholeLines) {
    constexpr int kWriters = 8;
    std::vector<std::unique_ptr<LogWriter>> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.push_back(std::make_unique<LogWriter>(i));
    for (auto& w : writers)
        ASSERT_NE(w->Run(), nullptr);
    for (auto& w : writers)
        w->Wait();
    const std::string file = LogFileText();
    const std::string out = Stdout();
    ExpectWholeLinesInOrder(file, kWriters);
    ExpectWholeLinesInOrder(out, kWriters);
    EXPECT_EQ(out, file);
}

} // namespace
