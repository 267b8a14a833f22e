// Child processes: captured output without loss however long, missing programs, the
// command-line splitter, and the small system services.
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "platform/SystemServices.h"
#include "platform/ThreadServices.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(ChildProcessTest, CapturesStandardOutputAndErrorInWritingOrder) {
    std::string output = "kept:";
    ASSERT_EQ(RunProcessCaptureOutput({u"sh", u"-c", u"echo one; echo two >&2; echo three"}, output), 0);
    EXPECT_EQ(output, "kept:one\ntwo\nthree\n");
}

// Far more than a pipe holds: the child must not stall and nothing may be lost or repeated.
TEST(ChildProcessTest, CapturesTenMegabytesWithoutLoss) {
    std::string expected;
    for (int i = 1; i <= 1500000; ++i)
        expected += std::to_string(i) + '\n';
    ASSERT_GT(expected.size(), 10u << 20);
    std::string output;
    ASSERT_EQ(RunProcessCaptureOutput({u"seq", u"1", u"1500000"}, output), 0);
    EXPECT_EQ(output.size(), expected.size());
    EXPECT_TRUE(output == expected);

    output.clear();
    ASSERT_EQ(RunProcessCaptureOutput(u"sh -c \"yes | head -c 10485760\"", output), 0);
    ASSERT_EQ(output.size(), 10485760u);
    EXPECT_EQ(output.find_first_not_of("y\n"), std::string::npos);
}

// Work in a copy of this process: its result comes back as the status, its crash or hang ends
// only the copy, and what it changes stays in the copy.
TEST(ChildProcessTest, WorkInAChildReturnsItsResultAndEndsOnlyTheChildWhenItCrashesOrHangs) {
    int touched = 0;
    EXPECT_EQ(RunInChildProcess([&] { touched = 1; return 42; }, 10), 42);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(RunInChildProcess([]() -> int { std::abort(); }, 10), 128 + SIGABRT);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunInChildProcess([]() -> int { for (;;) pause(); }, 1), kChildTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// The status tells a failing tool from a working one; added variables reach the child without
// passing through its arguments, and replace an inherited one of the same name.
TEST(ChildProcessTest, RunProgramGivesTheExitStatusAndAddsVariables) {
    struct Case {
        const char16_t* script;
        int32_t status;
    } cases[] = {{u"exit 0", 0}, {u"exit 1", 1}, {u"exit 255", 255}, {u"kill -TERM $$", 128 + 15}};
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunProgram({u"sh", u"-c", c.script}, {}, output), c.status) << wxString(c.script).ToUtf8();
    }
    setenv("QEL_TEST_SECRET", "inherited", 1);
    std::string output;
    EXPECT_EQ(RunProgram({u"sh", u"-c", u"echo \"$QEL_TEST_SECRET $QEL_TEST_OTHER\"; env | grep -c QEL_TEST_SECRET"},
                         {{"QEL_TEST_SECRET", "pa ss\"word"}, {"QEL_TEST_OTHER", "x"}}, output),
              0);
    EXPECT_EQ(output, "pa ss\"word x\n1\n");
    unsetenv("QEL_TEST_SECRET");
    output.clear();
    EXPECT_EQ(RunProgram({u"/nonexistent/qel-no-such-tool"}, {}, output), -1);
}

TEST(ChildProcessTest, StandardInputIsAtItsEnd) {
    std::string output;
    ASSERT_EQ(RunProcessCaptureOutput(std::vector<wxString>{u"cat"}, output), 0);
    EXPECT_EQ(output, "");
}

TEST(ChildProcessTest, MissingProgramFails) {
    LogFileCapture log;
    std::string output = "untouched";
    EXPECT_EQ(RunProcessCaptureOutput(std::vector<wxString>{u"/nonexistent/qel-no-such-tool", u"x"}, output),
              -1);
    EXPECT_EQ(output, "untouched");
    EXPECT_TRUE(log.Contains("CreateProcess"));
    EXPECT_NE(RunProcess(u"qel-no-such-tool-anywhere"), 0);
    EXPECT_NE(RunProcess(std::vector<wxString>{}), 0);
}

TEST(ChildProcessTest, DetachedProcessStarts) {
    TempFolder folder;
    const std::string marker = folder.Os("started");
    ASSERT_EQ(RunProcess({u"touch", Utf8ToWxString(marker)}), 0);
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
        SleepMilliseconds(10);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// Words are split without a shell: quotes group, nothing is expanded or substituted.
TEST(ChildProcessTest, SplitsCommandLinesWithoutAShell) {
    struct Case {
        const char16_t* line;
        std::vector<wxString> words;
    };
    const Case cases[] = {
        {u"tool a  b", {u"tool", u"a", u"b"}},
        {u"\"C:\\Program Files\\x.exe\" \"two words\"", {u"C:\\Program Files\\x.exe", u"two words"}},
        {u"say \\\"hi\\\"", {u"say", u"\"hi\""}},
        // A path ending in a backslash, and a quote after an escaped backslash.
        {u"-sc \"Forest\\\\\" x", {u"-sc", u"Forest\\", u"x"}},
        {u"\"a\\\\\\\"b\"", {u"a\\\"b"}},
        {u"a \"\" b", {u"a", u"", u"b"}},
        {u"echo $(rm -rf x); `id` | cat", {u"echo", u"$(rm", u"-rf", u"x);", u"`id`", u"|", u"cat"}},
        {u"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << WxStringToUtf8(c.line);

    std::string output;
    ASSERT_EQ(RunProcessCaptureOutput(u"echo $HOME;id", output), 0);
    EXPECT_EQ(output, "$HOME;id\n");
}

TEST(SystemServicesTest, UserNameComesFromTheEnvironment) {
    const std::optional<std::string> user =
        std::getenv("USER") ? std::optional(std::getenv("USER")) : std::nullopt;
    const std::optional<std::string> logname =
        std::getenv("LOGNAME") ? std::optional(std::getenv("LOGNAME")) : std::nullopt;
    setenv("USER", "M\xC3\xBCller", 1);
    EXPECT_EQ(GetEnvironmentUserName(), u"M\u00fcller");
    unsetenv("USER");
    unsetenv("LOGNAME");
    EXPECT_EQ(GetEnvironmentUserName(), u"");
    if (user) setenv("USER", user->c_str(), 1);
    if (logname) setenv("LOGNAME", logname->c_str(), 1);
}

// The target reaches the opener as one argument, whatever shell syntax it holds.
TEST(SystemServicesTest, OpensDocumentsWithXdgOpen) {
    TempFolder folder;
    const std::string result = folder.Os("arguments");
    WriteBytes(folder.Os("xdg-open"), "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + result +
                                          ".part\"\nmv \"" + result + ".part\" \"" + result + "\"\n");
    std::filesystem::permissions(folder.Os("xdg-open"), std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.Os() + ":" + savedPath).c_str(), 1);
    EXPECT_TRUE(OpenWithShell(u"https://example.org/a b?x=1;rm -rf $(id) `id` 'q'"));
    setenv("PATH", savedPath.c_str(), 1);
    for (int i = 0; i < 500 && !std::filesystem::exists(result); ++i)
        SleepMilliseconds(10);
    EXPECT_EQ(ReadBytes(result), "1|https://example.org/a b?x=1;rm -rf $(id) `id` 'q'|");
}

TEST(SystemServicesTest, TicksAdvance) {
    const uint64_t start = GetTicks();
    SleepMilliseconds(20);
    EXPECT_GE(GetTicks() - start, 15u);
}

} // namespace
