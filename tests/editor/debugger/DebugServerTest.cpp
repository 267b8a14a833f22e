// The editor's end of the debugger link: the breakpoints file, the message framing with its
// cut messages, the player's log lines, the project files served to a player,
// and a whole session with the player's own link in this process: the status lines, the
// breakpoints and STRT after INIT, the profiles it sends, a file read, and a stop that is sent on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "editor/debugger/DebugMessageQueue.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/FrameRanking.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/RemoteFileService.h"
#include "platform/DebugMessageFrame.h"
#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "platform/TDebuggerLink.h"
#include "platform/wxFile.h"
#include "tests/editor/debugger/DebugServerTestSupport.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/MemoryCeiling.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr uint32_t DebugServerCode(const char (&letters)[5]) {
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
    EXPECT_EQ(ParseBreakpointFile("15;6;(30,4);12;40;;-5;abc;").size(), 1u) << "a negative count stops it";
    const EditorBreakpointTable afterBadName = ParseBreakpointFile("14;-1;(30,4);12;;;15;6;(30,5);12;40;;");
    ASSERT_EQ(afterBadName.size(), 1u) << "a record whose name has a negative count is passed over";
    EXPECT_EQ(afterBadName[0].name, "(30,5)");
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

// A message is taken once it is whole, however long its rest takes to come; a header that
// announces more than any message may hold is told apart.
TEST(DebugFraming, WholeMessagesAreTakenAndACutOneIsKeptUntilItsRestComes) {
    DebugMessageBuffer buffer;
    buffer.Append(FrameDebugMessage(DebugServerCode("LOGM"), "hello") +
                  FrameDebugMessage(DebugServerCode("STRT"), ""));
    uint32_t code = 0;
    std::string payload;
    ASSERT_TRUE(buffer.Take(code, payload));
    EXPECT_EQ(code, DebugServerCode("LOGM"));
    EXPECT_EQ(payload, "hello");
    ASSERT_TRUE(buffer.Take(code, payload));
    EXPECT_EQ(code, DebugServerCode("STRT"));
    EXPECT_EQ(payload, "");
    EXPECT_FALSE(buffer.Take(code, payload));

    // A cut header and a cut payload both stay, for any number of takes.
    const std::string frame = FrameDebugMessage(DebugServerCode("LSTA"), std::string(100, 'x'));
    for (const size_t cut : {6, 28}) {
        buffer.Append(frame.substr(0, cut));
        for (int take = 0; take < 150; ++take)
            ASSERT_FALSE(buffer.Take(code, payload));
        EXPECT_EQ(buffer.Pending(), cut);
        buffer.Append(frame.substr(cut) + FrameDebugMessage(DebugServerCode("LCON"), ""));
        ASSERT_TRUE(buffer.Take(code, payload));
        EXPECT_EQ(payload, std::string(100, 'x'));
        ASSERT_TRUE(buffer.Take(code, payload));
        EXPECT_EQ(code, DebugServerCode("LCON"));
        EXPECT_EQ(buffer.Pending(), 0u);
    }

    std::string huge = FrameDebugMessage(DebugServerCode("LOGM"), "");
    EXPECT_FALSE(buffer.NextIsTooLarge());
    huge.replace(4, 4, std::string("\x01\x00\x00\x08", 4)); // 128 MiB + 1
    buffer.Append(huge.substr(0, 7));
    EXPECT_FALSE(buffer.NextIsTooLarge());
    buffer.Append(huge.substr(7));
    EXPECT_TRUE(buffer.NextIsTooLarge());
}

// A message of hundreds of kilobytes is received into its own payload; however its bytes are
// cut, it comes whole and in its place, and the messages after it follow.
TEST(DebugFraming, ALargeMessageComesWholeInItsPlaceThroughAnyCuts) {
    std::string large(200 << 10, '\0');
    for (size_t n = 0; n < large.size(); ++n)
        large[n] = char('a' + n % 23);
    const std::string stream = FrameDebugMessage(DebugServerCode("LOGM"), "before") +
                               FrameDebugMessage(DebugServerCode("LSTA"), large) +
                               FrameDebugMessage(DebugServerCode("LCON"), "") +
                               FrameDebugMessage(DebugServerCode("LOGM"), "after");
    const size_t largeEnd = 14 + 8 + large.size();
    const std::vector<std::vector<size_t>> cutLists = {
        {}, {5}, {14 + 3}, {14 + 8}, {14 + 100, 14 + 70000}, {largeEnd - 1}, {largeEnd}, {largeEnd + 4}};
    for (const std::vector<size_t>& cuts : cutLists) {
        SCOPED_TRACE(cuts.empty() ? 0 : cuts[0]);
        DebugMessageBuffer buffer;
        std::vector<std::pair<uint32_t, std::string>> taken;
        size_t given = 0, consumed = 0;
        std::vector<size_t> ends = cuts;
        ends.push_back(stream.size());
        for (const size_t end : ends) {
            buffer.Append(std::string_view(stream).substr(given, end - given));
            given = end;
            uint32_t code = 0;
            for (std::string payload; buffer.Take(code, payload);) {
                taken.emplace_back(code, payload);
                consumed += kDebugHeaderBytes + payload.size();
            }
            EXPECT_EQ(buffer.Pending(), given - consumed);
        }
        ASSERT_EQ(taken.size(), 4u);
        EXPECT_EQ(taken[0], std::make_pair(DebugServerCode("LOGM"), std::string("before")));
        EXPECT_EQ(taken[1].first, DebugServerCode("LSTA"));
        EXPECT_TRUE(taken[1].second == large) << "the large payload differs";
        EXPECT_EQ(taken[2], std::make_pair(DebugServerCode("LCON"), std::string()));
        EXPECT_EQ(taken[3], std::make_pair(DebugServerCode("LOGM"), std::string("after")));
        EXPECT_EQ(buffer.Pending(), 0u);
    }

    // A read that fills less of its room than it was given counts only what it wrote; a
    // cleared buffer forgets a large message half received.
    DebugMessageBuffer buffer;
    const std::string frame = FrameDebugMessage(DebugServerCode("LSTA"), large);
    buffer.Append(std::string_view(frame).substr(0, 1000));
    std::span<char> room = buffer.Space(64 << 10);
    ASSERT_GE(room.size(), 10u);
    std::copy_n(frame.data() + 1000, 10, room.data());
    buffer.Commit(10);
    EXPECT_EQ(buffer.Pending(), 1010u);
    buffer.Clear();
    EXPECT_EQ(buffer.Pending(), 0u);
    buffer.Append(FrameDebugMessage(DebugServerCode("LCON"), "x"));
    uint32_t code = 0;
    std::string payload;
    ASSERT_TRUE(buffer.Take(code, payload));
    EXPECT_EQ(code, DebugServerCode("LCON"));
    EXPECT_EQ(payload, "x");
}

// The ranking of many frames with many equal times is that of a stable sort, longest first,
// whichever order its ranks are asked for in and however the frames come between the asks; a
// time that is not a number ranks last, in arrival order.
TEST(FrameRanking, RanksAsAStableSortLongestFirst) {
    FrameRanking ranking;
    std::vector<double> times;
    std::vector<size_t> expected;
    const auto check = [&](const std::vector<size_t>& asks) {
        expected.resize(times.size());
        for (size_t n = 0; n < expected.size(); ++n)
            expected[n] = n;
        const auto key = [&](size_t frame) { return std::isnan(times[frame]) ? -INFINITY : times[frame]; };
        std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) { return key(a) > key(b); });
        ASSERT_EQ(ranking.size(), expected.size());
        for (const size_t rank : asks)
            ASSERT_EQ(ranking[rank], expected[rank]) << "rank " << rank << " of " << expected.size();
        EXPECT_TRUE(ranking == expected);
    };
    for (size_t frame = 0; frame < 3000; ++frame) {
        const double ms = frame % 97 == 0 ? NAN : frame % 89 == 0 ? INFINITY : double(frame * 7919 % 23) / 2;
        times.push_back(ms);
        ranking.Insert(frame, ms);
        if (frame % 500 == 499) check({0, 1, 2, frame, frame - 1, 7, 8, 7, 6, frame / 2, frame / 2 + 1});
    }
    EXPECT_TRUE(std::isnan(times[expected.back()]));
    ranking.clear();
    EXPECT_TRUE(ranking == std::vector<size_t>{});
    ranking.Insert(0, 1.0);
    ranking.Insert(1, 2.0);
    EXPECT_TRUE(ranking == (std::vector<size_t>{1, 0}));
}

// The queue between the server's thread and the main thread keeps the arrival order of small
// messages, kept as frames, and whole ones, across appended queues; taking empties it.
TEST(DebugMessageQueue, MessagesComeOutInTheOrderTheyWentIn) {
    DebugMessageQueue first, second;
    first.Add(DebugServerCode("LOGM"), "a");
    first.Add(DebugMessage{DebugServerCode("LSTA"), std::string(100, 's')});
    first.Reserve(64);
    first.Add(DebugServerCode("LBRK"), "");
    second.Add(DebugMessage{DebugServerCode("PFLU"), "whole"});
    second.Add(DebugMessage{DebugServerCode("LSRC"), "one after another"});
    second.Add(DebugServerCode("LOGM"), std::string("b\0c", 3));
    first.Append(std::move(second));
    EXPECT_TRUE(second.empty());
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {DebugServerCode("LOGM"), "a"},
        {DebugServerCode("LSTA"), std::string(100, 's')},
        {DebugServerCode("LBRK"), ""},
        {DebugServerCode("PFLU"), "whole"},
        {DebugServerCode("LSRC"), "one after another"},
        {DebugServerCode("LOGM"), std::string("b\0c", 3)}};
    std::vector<std::pair<uint32_t, std::string>> visited;
    first.Visit([&](uint32_t code, std::string_view payload) { visited.emplace_back(code, payload); });
    EXPECT_EQ(visited, expected);
    std::vector<std::pair<uint32_t, std::string>> taken;
    for (DebugMessage& message : first.Take())
        taken.emplace_back(message.code, std::move(message.payload));
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(first.Take().empty());
}

TEST(DebugLog, EveryLineBreakEndsALineAndTheRestIsOneMore) {
    std::vector<std::string> lines;
    AppendDebugLogLines("a\nb", lines);
    AppendDebugLogLines("c\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", ""}));
}

// A player that sends without end: 256 MiB of log lines or frame reports, a mebibyte each, keep
// the editor within 64 MiB; the newest stays, and what went is counted.
TEST(DebugLog, TheLogAndTheProfilesKeepTheirNewestWithinABoundWhateverThePlayerSends) {
    const struct {
        const char* what;
        std::function<void(std::string)> add;
        std::function<uint64_t()> dropped;
        std::function<const std::string&()> newest;
    } cases[] = {
        {"log", [](std::string payload) { AddDebugLogMessage(std::move(payload)); },
         [] { return DroppedDebugLogLines(); }, []() -> const std::string& { return DebugLogLines().back(); }},
        {"profiles", [](std::string payload) { Profiles().AddFrame(std::move(payload)); },
         [] { return Profiles().dropped; }, []() -> const std::string& { return Profiles().frames.back().payload; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DebugLogLines().clear();
        DroppedDebugLogLines() = 0;
        Profiles().ClearFrames();
        EXPECT_TRUE(RunsWithinMemory(size_t(64) << 20, [&] {
            for (int i = 0; i < 256; ++i) {
                std::string payload = "1.0;" + std::to_string(i) + ";";
                payload.resize(size_t(1) << 20, 'x');
                c.add(std::move(payload));
            }
            if (c.newest().rfind("1.0;255;", 0) != 0 || c.dropped() < 200) _exit(1);
        }));
    }
    // Short lines by the line count: the oldest quarter goes when one more comes.
    DebugLogLines().clear();
    DroppedDebugLogLines() = 0;
    for (size_t i = 0; i <= kMaxDebugLogLines; ++i)
        AddDebugLogMessage(std::to_string(i));
    EXPECT_EQ(DroppedDebugLogLines(), kMaxDebugLogLines / 4 + 1);
    EXPECT_EQ(DebugLogLines().size(), kMaxDebugLogLines / 4 * 3);
    EXPECT_EQ(DebugLogLines().front(), std::to_string(kMaxDebugLogLines / 4 + 1));
    EXPECT_EQ(DebugLogLines().back(), std::to_string(kMaxDebugLogLines));
    DebugLogLines().clear();
    DroppedDebugLogLines() = 0;
    // Frames keep their numbers and their ranking among those kept.
    Profiles().ClearFrames();
    for (size_t i = 0; i <= ProfileStore::kMaxFrames; ++i)
        Profiles().AddFrame(i == ProfileStore::kMaxFrames ? "7.0;" : "1.0;");
    EXPECT_EQ(Profiles().dropped, ProfileStore::kMaxFrames / 4 + 1);
    EXPECT_EQ(Profiles().labels.back(), "Frame " + std::to_string(ProfileStore::kMaxFrames + 1) + " 7.0ms");
    ASSERT_EQ(Profiles().sortedIndex.size(), Profiles().frames.size());
    EXPECT_EQ(Profiles().sortedIndex[0], Profiles().frames.size() - 1);
    Profiles().ClearFrames();
}

TEST(RemoteFiles, TheProjectsFilesAreServedAndNothingOutsideIt) {
    TempFolder folder;
    std::ofstream(folder.Os("Game.qed")) << "project";
    std::ofstream(folder.Os("scene.txt")) << "0123456789";
    std::ofstream(folder.Os("secret.txt")) << "outside";
    std::filesystem::create_directories(folder.Os("game"));
    RemoteFileService files;
    files.SetProjectFile(folder.Os("game/../Game.qed"));
    // A path is a string field; its count rules over a missing closing ";".
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), "scene.txt"), "");
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), "99;scene.txt"), "1");
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), "5;scene.txt;"), "");
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), PathField("<qel>x")), "");
    EXPECT_EQ(files.Answer(DebugServerCode("OPEN"), PathField("<qel>")), "0;7;project");
    EXPECT_EQ(files.Answer(DebugServerCode("OPEN"), PathField("\\scene.txt")), "1;10;0123456789");
    EXPECT_EQ(files.Answer(DebugServerCode("READ"), "1;3;4;"), "3456");
    EXPECT_EQ(files.Answer(DebugServerCode("READ"), "1;8;-5;"), "");
    EXPECT_EQ(files.Answer(DebugServerCode("READ"), "7;0;4;"), "");
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), PathField("scene.txt")), "1");
    EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), PathField("none.txt")), "");
    EXPECT_EQ(files.Answer(DebugServerCode("CLOS"), "0;"), std::nullopt);
    EXPECT_EQ(files.OpenCount(), 1u);
    // The freed slot is taken again.
    EXPECT_EQ(files.Answer(DebugServerCode("OPEN"), PathField("scene.txt")).value().substr(0, 5), "0;10;");
    files.Answer(DebugServerCode("CLOS"), "0;");
    files.Answer(DebugServerCode("CLOS"), "0;");
    EXPECT_EQ(files.Answer(DebugServerCode("READ"), "0;0;4;"), "");
    // Up and out, or a drive, is no file of the project.
    files.SetProjectFile(folder.Os("game/Game.qed"));
    for (const char* path : {"../secret.txt", "..\\secret.txt", "a/../../secret.txt", "c:secret.txt"}) {
        EXPECT_EQ(files.Answer(DebugServerCode("OPEN"), PathField(path)), "") << path;
        EXPECT_EQ(files.Answer(DebugServerCode("EXIS"), PathField(path)), "") << path;
    }
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

// A file below 100 MiB (104857600 bytes, not 100 MB) travels whole with the open answer; from
// that size on the player reads it piece by piece.
TEST(RemoteFiles, FilesBelow100MiBComeWithTheOpenAnswer) {
    TempFolder folder;
    std::ofstream(folder.Os("Game.qed")) << "project";
    // Sparse files: the sizes cost no disk.
    for (const uintmax_t size : {104857599u, 104857600u}) {
        const std::string path = folder.Os(std::to_string(size) + ".bin");
        std::ofstream{path};
        std::filesystem::resize_file(path, size);
    }
    RemoteFileService files;
    files.SetProjectFile(folder.Os("Game.qed"));
    const std::string whole = files.Answer(DebugServerCode("OPEN"), PathField("104857599.bin")).value();
    EXPECT_EQ(whole.size(), 12u + 104857599u);
    EXPECT_EQ(whole.substr(0, 12), "0;104857599;");
    const std::string header = files.Answer(DebugServerCode("OPEN"), PathField("104857600.bin")).value();
    EXPECT_EQ(header.size(), 12u) << "the header alone";
    EXPECT_EQ(header.substr(0, 12), "1;104857600;");
}

// The player's link lives in the editor's process here, and so shares its log: an info line
// the server writes for each message would go back to the server over that link, an echo
// without end, and a line it began while the player held the link's lock for a file request
// would wait on that lock while the request waits on the server. A real editor never has a
// player's link of its own, so the session runs with those lines off.
class QuietServerLog {
public:
    QuietServerLog() : level(GetLogLevel()) { SetLogLevel(LOG_WARNING); }
    ~QuietServerLog() { SetLogLevel(level); }

private:
    int32_t level;
};

TEST(DebugSession, APlayerGetsTheBreakpointsItsFilesAndIsSentOnWhenItStops) {
    const QuietServerLog quiet;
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

    // A frame of the player before; the new one's start empties the frames.
    Profiles().AddFrame("99.0;0;0;");
    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", server.Port()));
    TDebuggerLink* link = TDebuggerLink::Get();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(WaitFor([&] { return server.IsConnected(); }));
    link->Send(DebugServerCode("INIT"), "");
    link->Send(DebugServerCode("LOGM"), "started\n");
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
    EXPECT_EQ(answers[0].code, DebugServerCode("LSET"));
    EXPECT_EQ(answers[0].payload, "(30,4);12");
    EXPECT_EQ(answers[1].payload, "(30,4);40");
    EXPECT_EQ(answers[2].code, DebugServerCode("STRT"));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status[0].rfind("Client from 127.0.0.1:", 0), 0u) << status[0];
    EXPECT_EQ(DebugLogLines(), (std::vector<std::string>{"started", ""}));

    // Frame profiles are kept in arrival order and ranked; the Lua profile replaces the last.
    // They come with every frame: the editor's log does not take them in at the info level.
    std::vector<std::string> logged;
    {
        const LogRecorder log(LOG_INFO);
        link->Send(DebugServerCode("PFFR"), "10.0;0;0;");
        link->Send(DebugServerCode("PFFR"), "30.0;0;0;");
        link->Send(DebugServerCode("PFFR"), "20.0;0;0;");
        link->Send(DebugServerCode("PFLU"), "1;2.0;1.0;4;main;0;");
        link->Send(DebugServerCode("LOGM"), "later\n");
        ASSERT_TRUE(WaitFor([&] {
            pump();
            return !Profiles().luaProfileText.empty() && DebugLogLines().size() > 2;
        }));
        logged = log.Lines();
    }
    for (const std::string& line : logged)
        EXPECT_TRUE(line.find("PFFR") == std::string::npos && line.find("PFLU") == std::string::npos) << line;
    EXPECT_NE(std::find(logged.begin(), logged.end(), "LOGM later"), logged.end()) << "other messages stay logged";
    EXPECT_EQ(Profiles().labels, (std::vector<std::string>{"Frame 1 10.0ms", "Frame 2 30.0ms", "Frame 3 20.0ms"}));
    EXPECT_EQ(Profiles().sortedIndex, (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(Profiles().luaProfileText, "1;2.0;1.0;4;main;0;");

    // Both ends are in this process: while the recorder was on, the server's thread logged each
    // message and the link sent each log line on, so the log echoed itself. A line sent now comes
    // back once that has stopped; a player waiting on a network file holds the link's lock, which
    // an echo still under way would wait for.
    link->Send(DebugServerCode("LOGM"), "quiet\n");
    ASSERT_TRUE(WaitFor([&] {
        pump();
        const std::vector<std::string>& lines = DebugLogLines();
        return std::find(lines.begin(), lines.end(), "quiet") != lines.end();
    }));

    // The game file as the player's own network files ask for it, and a stop.
    SetNetworkFilesSwitch(true);
    {
        wxFile file;
        ASSERT_TRUE(file.Open(u"<qel>", u"rb"));
        char bytes[16] = {};
        EXPECT_EQ(file.Read(bytes, sizeof bytes), 7u);
        EXPECT_EQ(std::string(bytes, 7), "project");
    }
    EXPECT_TRUE(FileExists(u"Game.qed"));
    EXPECT_FALSE(FileExists(u"Missing.qed"));
    SetNetworkFilesSwitch(false);
    link->Send(DebugServerCode("LBRK"), "");
    answers.clear();
    ASSERT_TRUE(WaitFor([&] {
        pump();
        uint32_t code = 0;
        std::string payload;
        while (link->Receive(code, payload))
            answers.push_back({code, payload});
        return !answers.empty();
    }));
    EXPECT_EQ(answers[0].code, DebugServerCode("LCON"));

    TDebuggerLink::Disconnect();
    ASSERT_TRUE(WaitFor([&] {
        pump();
        return status.back() == "Debug session ended";
    }));
    server.Stop();
    EditorBreakpoints().clear();
    Profiles() = ProfileStore();
}

TEST(DebugSession, TheStatusLineTellsSessionsInTheOrderTheyCameAndWent) {
    const QuietServerLog quiet;
    DebugServer server;
    ASSERT_TRUE(server.Start(0));
    // A player that comes back once and then goes, all before the editor's next turn.
    for (int session = 0; session < 2; ++session) {
        ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", server.Port()));
        ASSERT_TRUE(WaitFor([&] { return server.IsConnected(); }));
        TDebuggerLink::Disconnect();
        ASSERT_TRUE(WaitFor([&] { return !server.IsConnected(); }));
    }
    std::vector<std::string> status;
    PumpDebugSession(server, [&](const std::string& text) { status.push_back(text); });
    ASSERT_EQ(status.size(), 4u);
    EXPECT_EQ(status[0].rfind("Client from 127.0.0.1:", 0), 0u) << status[0];
    EXPECT_EQ(status[1], "Debug session ended");
    EXPECT_EQ(status[2].rfind("Client from 127.0.0.1:", 0), 0u) << status[2];
    EXPECT_EQ(status[3], "Debug session ended");
    server.Stop();
}

// A main loop that waits for input hears of every hand-over: a player that comes, a message,
// and the end of the session.
std::atomic<int> g_wakes{0};

TEST(DebugSession, EveryHandOverWakesTheWaitingMainLoop) {
    const QuietServerLog quiet;
    DebugServer server;
    g_wakes = 0;
    server.SetWaker([] { ++g_wakes; });
    ASSERT_TRUE(server.Start(0));
    RawPlayer player(server.Port());
    ASSERT_TRUE(WaitFor([&] { return g_wakes == 1; })) << "the session's start";
    ASSERT_TRUE(player.Send("LOGM", "hello"));
    ASSERT_TRUE(WaitFor([&] { return g_wakes == 2; })) << "a message";
    player.Close();
    ASSERT_TRUE(WaitFor([&] { return g_wakes == 3; })) << "the session's end";
    std::vector<std::string> status;
    PumpDebugSession(server, [&](const std::string& text) { status.push_back(text); });
    EXPECT_EQ(status.size(), 2u);
    EXPECT_EQ(DebugLogLines().back(), "hello");
    server.Stop();
}

} // namespace
