// The editor's debugger server against a stranger in the player's place: a raw loopback socket
// that asks for more than a file has, follows symbolic links out of the project, opens files
// without end, announces huge messages, floods, crawls or says nothing at all. The server must
// answer what is sound, drop what is not, and stay there for the next player.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"
#include "platform/TIniFile.h"
#include "tests/editor/debugger/DebugServerTestSupport.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/MemoryCeiling.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class HostilePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        // One log line per message would fill the test's output.
        level = GetLogLevel();
        SetLogLevel(LOG_ERROR);
        fs::create_directories(project.Os("game"));
        std::ofstream(project.Os("game/Game.qed")) << "project";
        std::ofstream(project.Os("game/scene.txt")) << "0123456789";
        std::ofstream(outside.Os("secret.txt")) << "outside";
        ASSERT_TRUE(server.Start(0));
        server.SetProjectFile(project.Os("game/Game.qed"));
    }
    void TearDown() override {
        server.Stop();
        SetLogLevel(level);
    }

    // One request and its answer's payload; "no answer" when none came.
    static std::string Ask(RawPlayer& peer, const char* code, const std::string& payload) {
        if (!peer.Send(code, payload)) return "no answer";
        const std::optional<DebuggerMessage> answer = peer.Read();
        return answer && answer->code == code ? answer->payload : "no answer";
    }
    // The server still answers a newcomer.
    bool ServesANewPlayer() {
        if (!WaitFor([&] { return !server.IsConnected(); })) return false;
        RawPlayer next(server.Port());
        return Ask(next, "EXIS", PathField("scene.txt")) == "1";
    }

    TempFolder project, outside;
    DebugServer server;
    int32_t level = 0;
};

TEST_F(HostilePlayer, AReadGetsAtMostWhatTheFileHasLeft) {
    RawPlayer peer(server.Port());
    ASSERT_EQ(Ask(peer, "OPEN", PathField("<qel>")), "0;7;project");
    EXPECT_EQ(Ask(peer, "READ", "0;0;99999999999999;"), "project");
    EXPECT_EQ(Ask(peer, "READ", "0;3;99999999999999;"), "ject");
    EXPECT_EQ(Ask(peer, "READ", "0;-5;10;"), "");
    EXPECT_EQ(Ask(peer, "READ", "0;-9223372036854775808;10;"), "");
    EXPECT_EQ(Ask(peer, "READ", "0;99999999999999;10;"), "");
    // A file above the chunk size comes in chunks.
    std::ofstream(project.Os("game/big.bin")) << std::string(9 << 20, 'b');
    ASSERT_EQ(Ask(peer, "OPEN", PathField("big.bin")), "1;9437184;" + std::string(9 << 20, 'b'));
    EXPECT_EQ(Ask(peer, "READ", "1;0;9437184;").size(), size_t(8 << 20));
    EXPECT_EQ(Ask(peer, "READ", "1;8388608;9437184;").size(), size_t(1 << 20));
    EXPECT_EQ(Ask(peer, "EXIS", PathField("scene.txt")), "1");
}

TEST_F(HostilePlayer, SymbolicLinksAreFollowedOnlyWhereTheyStayInsideTheProject) {
    fs::create_symlink(outside.Os("secret.txt"), project.Os("game/passwd-link"));
    fs::create_directory_symlink(outside.Os(), project.Os("game/link-out"));
    fs::create_symlink(project.Os("game/scene.txt"), project.Os("game/inner-link"));
    fs::create_directory_symlink(project.Os("game"), project.Os("game/loop"));
    const struct {
        const char* path;
        const char* exists;
    } cases[] = {
        {"passwd-link", ""}, {"link-out/secret.txt", ""}, {"inner-link", "1"},
        {"loop/scene.txt", "1"}, {"link-out", ""}, {"", ""},
    };
    RawPlayer peer(server.Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Ask(peer, "EXIS", PathField(c.path)), c.exists);
        const std::string opened = Ask(peer, "OPEN", PathField(c.path));
        if (*c.exists)
            EXPECT_EQ(opened.substr(opened.find(';')), ";10;0123456789");
        else
            EXPECT_EQ(opened, "");
    }
    // A project reached through a link of its own serves its files.
    fs::create_directory_symlink(project.Os("game"), outside.Os("project-link"));
    server.SetProjectFile(outside.Os("project-link/Game.qed"));
    EXPECT_EQ(Ask(peer, "EXIS", PathField("scene.txt")), "1");
    EXPECT_EQ(Ask(peer, "EXIS", PathField("secret.txt")), "");
    EXPECT_EQ(Ask(peer, "OPEN", PathField("<qel>")).substr(1), ";7;project");
}

// Each open slot holds a descriptor of the editor's: with a thousand of them its own save
// had none left.
TEST_F(HostilePlayer, OpensPastTheLimitAreNotFoundAndTheEditorStillSaves) {
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    size_t open = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++open;
    rlimit limit = saved;
    limit.rlim_cur = open + 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    int answered = 0;
    {
        RawPlayer peer(server.Port());
        std::string requests;
        for (int i = 0; i < 1100; ++i)
            requests += TestDebugConnection::Frame("OPEN", PathField("scene.txt"));
        ASSERT_TRUE(peer.SendBytes(requests));
        for (int i = 0; i < 1100; ++i) {
            const std::optional<DebuggerMessage> answer = peer.Read();
            ASSERT_TRUE(answer);
            answered += answer->payload.empty() ? 0 : 1;
        }
        EXPECT_EQ(server.OpenFileCount(), 32u);
        TIniFile settings(project.Engine("qeleditor.ini"));
        settings.Write(u"General/Saved", u"yes");
        EXPECT_TRUE(settings.Save());
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(answered, 32);
    EXPECT_EQ(TIniFile(project.Engine("qeleditor.ini")).GetEntries().size(), 1u);
    // The player left: its files are closed.
    EXPECT_TRUE(WaitFor([&] { return server.OpenFileCount() == 0; }));
}

TEST_F(HostilePlayer, AnAnnouncedLengthAboveTheLimitDropsThePeer) {
    RawPlayer peer(server.Port());
    std::string header = TestDebugConnection::Frame("LOGM", "");
    header.replace(4, 4, "\xff\xff\xff\x7f");
    peer.SendBytes(header);
    peer.SendBytes(std::string(1 << 20, 'x'));
    EXPECT_TRUE(peer.WaitForClose(5000));
    EXPECT_TRUE(ServesANewPlayer());
}

// Large messages faster than the main thread takes them: the server stops reading at its cap
// until they are taken, so that what it holds stays within a ceiling that six of them would
// pass, and every message still arrives, in order.
TEST(HostilePlayerMemory, LargeMessagesWaitForTheMainThreadWithinAMemoryCeiling) {
    const int32_t level = GetLogLevel();
    SetLogLevel(LOG_ERROR);
    constexpr size_t kMessage = size_t(48) << 20;
    constexpr int kCount = 6;
    int ports[2];
    ASSERT_EQ(pipe(ports), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ports[0]);
        if (!RunsWithinMemory(kMaxHeldDebugBytes + 3 * kMessage + (16u << 20), [&] {
                DebugServer server;
                if (!server.Start(0)) _exit(1);
                const int port = server.Port();
                if (write(ports[1], &port, sizeof port) != sizeof port) _exit(1);
                // A main thread busy elsewhere at first, then one that takes a turn's worth.
                SleepForTest(1500);
                size_t taken = 0;
                for (int turn = 0; turn < 600 && taken < kCount; ++turn) {
                    for (const DebugMessage& message : server.TakeMessages())
                        if (message.payload.size() != kMessage || message.payload[0] != char('a' + taken++)) _exit(2);
                    SleepForTest(20);
                }
                server.Stop();
                _exit(taken == kCount ? 0 : 3);
            }))
            _exit(4);
        _exit(0);
    }
    close(ports[1]);
    int port = 0;
    ASSERT_EQ(read(ports[0], &port, sizeof port), ssize_t(sizeof port));
    close(ports[0]);
    {
        RawPlayer peer(port);
        for (int i = 0; i < kCount; ++i) ASSERT_TRUE(peer.Send("LOGM", std::string(kMessage, char('a' + i)))) << i;
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    SetLogLevel(level);
}

// The log shows a message's head and its size, not its body.
TEST_F(HostilePlayer, TheLogShowsAMessagesHeadNotItsBody) {
    LogRecorder log(LOG_INFO);
    RawPlayer peer(server.Port());
    ASSERT_TRUE(peer.Send("LOGM", std::string(200, 'h') + std::string(100000, 'b')));
    ASSERT_TRUE(peer.Send("LOGM", "short"));
    ASSERT_TRUE(WaitFor([&] { return !log.Matching("LOGM short").empty(); }));
    EXPECT_EQ(log.Matching("LOGM " + std::string(200, 'h') + "... (100200 bytes)").size(), 1u);
    EXPECT_TRUE(log.Matching("hb").empty());
}

// A burst of messages is taken whole each turn: one message per turn took half an hour here.
TEST_F(HostilePlayer, AFloodOfEmptyMessagesIsTakenAndTheNextRequestAnswered) {
    RawPlayer peer(server.Port());
    std::string flood;
    for (int i = 0; i < 200000; ++i)
        flood += TestDebugConnection::Frame("NOOP", "");
    ASSERT_TRUE(peer.SendBytes(flood));
    ASSERT_TRUE(peer.Send("EXIS", PathField("scene.txt")));
    const std::optional<DebuggerMessage> answer = peer.Read(120000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, "1");
    EXPECT_EQ(server.TakeMessages().size(), 200000u);
}

// A request that crawls in is kept whole, however long the pauses; one cut off for good costs
// the link once the peer time-out has passed.
TEST_F(HostilePlayer, ASlowRequestIsAnsweredAndOneCutOffForGoodDropsThePeer) {
    RawPlayer peer(server.Port());
    const std::string request = TestDebugConnection::Frame("EXIS", PathField("scene.txt"));
    // Each pause is longer than the hundred polls after which the server used to drop what
    // it had, which left the stream out of step.
    ASSERT_TRUE(peer.SendBytes(request.substr(0, 10)));
    SleepForTest(300);
    ASSERT_TRUE(peer.SendBytes(request.substr(10, 2)));
    SleepForTest(300);
    ASSERT_TRUE(peer.SendBytes(request.substr(12)));
    const std::optional<DebuggerMessage> answer = peer.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, "1");

    server.SetPeerTimeout(std::chrono::milliseconds(300));
    ASSERT_TRUE(peer.SendBytes(request.substr(0, 10)));
    EXPECT_TRUE(peer.WaitForClose(5000));
    EXPECT_TRUE(ServesANewPlayer());
}

// A silent peer keeps the link while nobody else wants it (a player stopped at a breakpoint
// says nothing for as long as its author looks); one that never spoke, or that keeps a waiting
// player out, goes after the peer time-out.
TEST_F(HostilePlayer, AnIdlePeerDoesNotKeepTheNextPlayerOut) {
    server.SetPeerTimeout(std::chrono::milliseconds(300));
    {
        RawPlayer mute(server.Port());
        EXPECT_TRUE(mute.WaitForClose(5000));
    }
    RawPlayer stopped(server.Port());
    ASSERT_TRUE(stopped.Send("LOGM", "stopped"));
    SleepForTest(900);
    EXPECT_EQ(Ask(stopped, "EXIS", PathField("scene.txt")), "1");
    SleepForTest(900);
    EXPECT_TRUE(server.IsConnected());

    // The real player's link, waiting for its STRT behind the silent one.
    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", server.Port()));
    TDebuggerLink* link = TDebuggerLink::Get();
    ASSERT_NE(link, nullptr);
    link->Send(TDebuggerLink::Code("INIT"), "");
    EXPECT_TRUE(WaitFor([&] {
        PumpDebugSession(server, {});
        uint32_t code = 0;
        std::string payload;
        return link->Receive(code, payload) && code == TDebuggerLink::Code("STRT");
    }));
    EXPECT_TRUE(stopped.WaitForClose(5000));
    TDebuggerLink::Disconnect();
}

} // namespace
