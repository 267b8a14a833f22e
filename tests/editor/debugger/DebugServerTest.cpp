// The editor's end of the debugger link: the breakpoints file, the message framing with its
// rule for a stalled message, the player's log lines, the project files served to a player,
// and a whole session with the player's own link in this process: the status lines, the
// breakpoints and STRT after INIT, a file read, and a stop that is sent on.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/RemoteFileService.h"
#include "platform/DebugMessageFrame.h"
#include "platform/TDebuggerLink.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr uint32_t Code(const char (&letters)[5]) {
    return TDebuggerLink::Code(letters);
}

TEST(BreakpointFile, RecordsAreLengthPrefixedAndReadBackAsWritten) {
    const EditorBreakpointTable table{{"(30,4)", {12, 40}}, {"Intro", {}}, {"(8,2)", {3, 3}}};
    const std::string text = FormatBreakpointFile(table);
    EXPECT_EQ(text.substr(0, 19), "15;6;(30,4);12;40;;");
    const EditorBreakpointTable read = ParseBreakpointFile(text + "\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "(30,4)");
    EXPECT_EQ(read[0].lines, (std::vector<int32_t>{12, 40}));
    EXPECT_TRUE(read[1].lines.empty());
    // Duplicate lines are kept; a source seen twice is one source.
    EXPECT_EQ(read[2].lines, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(ParseBreakpointFile("11;6;(30,4);1;;11;6;(30,4);2;;")[0].lines, (std::vector<int32_t>{1, 2}));
    // A count past the end or no count at all stops the reading.
    EXPECT_EQ(ParseBreakpointFile("15;6;(30,4);12;40;;99;abc").size(), 1u);
    EXPECT_TRUE(ParseBreakpointFile("x;").empty());
    EXPECT_TRUE(ParseBreakpointFile("").empty());

    TempFolder folder;
    EditorBreakpoints() = table;
    ASSERT_TRUE(SaveEditorBreakpoints(folder.Engine("Game.qed")));
    EditorBreakpoints().clear();
    LoadEditorBreakpoints(folder.Engine("Game.qed"));
    EXPECT_EQ(EditorBreakpoints().size(), 3u);
    LoadEditorBreakpoints(folder.Engine("Other.qed"));
    EXPECT_TRUE(EditorBreakpoints().empty());
}

TEST(DebugFraming, WholeMessagesAreTakenAndAStalledPayloadIsDroppedAfterAHundredPolls) {
    DebugReceiveBuffer buffer;
    buffer.Append(FrameDebugMessage(Code("LOGM"), "hello") + FrameDebugMessage(Code("STRT"), ""));
    DebugMessage message;
    ASSERT_TRUE(buffer.Take(message));
    EXPECT_EQ(message.code, Code("LOGM"));
    EXPECT_EQ(message.payload, "hello");
    ASSERT_TRUE(buffer.Take(message));
    EXPECT_EQ(message.code, Code("STRT"));
    EXPECT_FALSE(buffer.Take(message));

    // 20 bytes of a 100-byte payload: kept for 99 polls, gone at the 100th.
    const std::string frame = FrameDebugMessage(Code("LSTA"), std::string(100, 'x'));
    buffer.Append(frame.substr(0, 28));
    for (int poll = 1; poll < 100; ++poll)
        ASSERT_FALSE(buffer.Take(message));
    EXPECT_EQ(buffer.Size(), 28u);
    EXPECT_FALSE(buffer.Take(message));
    EXPECT_EQ(buffer.Size(), 0u);
    // A cut header is never dropped.
    buffer.Append(frame.substr(0, 6));
    for (int poll = 0; poll < 150; ++poll)
        EXPECT_FALSE(buffer.Take(message));
    buffer.Append(frame.substr(6));
    EXPECT_TRUE(buffer.Take(message));
    EXPECT_EQ(message.payload.size(), 100u);
}

TEST(DebugLog, EveryLineBreakEndsALineAndTheRestIsOneMore) {
    std::vector<std::string> lines;
    AppendDebugLogLines("a\nb", lines);
    AppendDebugLogLines("c\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(RemoteFiles, TheProjectsFilesAreServedAndNothingOutsideIt) {
    TempFolder folder;
    std::ofstream(folder.Os("Game.qed")) << "project";
    std::ofstream(folder.Os("scene.txt")) << "0123456789";
    std::ofstream(folder.Os("secret.txt")) << "outside";
    std::filesystem::create_directories(folder.Os("game"));
    RemoteFileService files;
    files.SetProjectFile(folder.Os("game/../Game.qed"));
    EXPECT_EQ(files.Answer(Code("OPEN"), "<qel>"), "0;7;project");
    EXPECT_EQ(files.Answer(Code("OPEN"), "\\scene.txt"), "1;10;0123456789");
    EXPECT_EQ(files.Answer(Code("READ"), "1;3;4;"), "3456");
    EXPECT_EQ(files.Answer(Code("READ"), "1;8;-5;"), "");
    EXPECT_EQ(files.Answer(Code("READ"), "7;0;4;"), "");
    EXPECT_EQ(files.Answer(Code("EXIS"), "scene.txt"), "1");
    EXPECT_EQ(files.Answer(Code("EXIS"), "none.txt"), "");
    EXPECT_EQ(files.Answer(Code("CLOS"), "0;"), std::nullopt);
    EXPECT_EQ(files.OpenCount(), 1u);
    // The freed slot is taken again.
    EXPECT_EQ(files.Answer(Code("OPEN"), "scene.txt").value().substr(0, 5), "0;10;");
    files.Answer(Code("CLOS"), "0;");
    files.Answer(Code("CLOS"), "0;");
    EXPECT_EQ(files.Answer(Code("READ"), "0;0;4;"), "");
    // Up and out, or a drive, is no file of the project.
    files.SetProjectFile(folder.Os("game/Game.qed"));
    for (const char* path : {"../secret.txt", "..\\secret.txt", "a/../../secret.txt", "c:secret.txt"}) {
        EXPECT_EQ(files.Answer(Code("OPEN"), path), "") << path;
        EXPECT_EQ(files.Answer(Code("EXIS"), path), "") << path;
    }
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

template <typename Condition> bool WaitFor(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

TEST(DebugSession, APlayerGetsTheBreakpointsItsFilesAndIsSentOnWhenItStops) {
    TempFolder folder;
    std::ofstream(folder.Os("Game.qed")) << "project";
    DebugServer server;
    ASSERT_TRUE(server.Start(0));
    server.SetProjectFile(folder.Os("Game.qed"));
    EditorBreakpoints() = {{"(30,4)", {12, 40}}};
    std::vector<std::string> status;
    const auto pump = [&] {
        PumpDebugSession(server, [&](const std::string& text) { status.push_back(text); });
    };

    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", server.Port()));
    TDebuggerLink* link = TDebuggerLink::Get();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(WaitFor([&] { return server.IsConnected(); }));
    link->Send(Code("INIT"), "");
    link->Send(Code("LOGM"), "started\n");
    std::vector<DebugMessage> answers;
    ASSERT_TRUE(WaitFor([&] {
        pump();
        uint32_t code = 0;
        std::string payload;
        while (link->Receive(code, payload))
            answers.push_back({code, payload});
        return answers.size() >= 3 && !DebugLogLines().empty();
    }));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].code, Code("LSET"));
    EXPECT_EQ(answers[0].payload, "(30,4);12");
    EXPECT_EQ(answers[1].payload, "(30,4);40");
    EXPECT_EQ(answers[2].code, Code("STRT"));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status[0].rfind("Client from 127.0.0.1:", 0), 0u) << status[0];
    // In this process the player's log goes over its link too: the server's own lines follow.
    ASSERT_GE(DebugLogLines().size(), 2u);
    EXPECT_EQ(DebugLogLines()[0], "started");
    EXPECT_EQ(DebugLogLines()[1], "");

    // The game file and a stop.
    link->Send(Code("OPEN"), "<qel>");
    link->Send(Code("LBRK"), "");
    answers.clear();
    ASSERT_TRUE(WaitFor([&] {
        pump();
        uint32_t code = 0;
        std::string payload;
        while (link->Receive(code, payload))
            answers.push_back({code, payload});
        return answers.size() >= 2;
    }));
    EXPECT_EQ(answers[0].code, Code("OPEN"));
    EXPECT_EQ(answers[0].payload, "0;7;project");
    EXPECT_EQ(answers[1].code, Code("LCON"));

    TDebuggerLink::Disconnect();
    ASSERT_TRUE(WaitFor([&] {
        pump();
        return status.back() == "Debug session ended";
    }));
    server.Stop();
    EditorBreakpoints().clear();
}

} // namespace
