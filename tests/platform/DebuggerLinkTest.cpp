// The debugger link against a loopback peer: framing, buffered receive, reconnect, the
// log's "LOGM" messages, and socket errors that must not be logged under the link's locks.
#include "platform/TDebuggerLink.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/MessageLog.h"
#include "platform/ProgramEnd.h"
#include "platform/TMutex.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/LogRecorder.h"

namespace {

constexpr uint32_t kLogm = TDebuggerLink::Code("LOGM");
constexpr uint32_t kOpen = TDebuggerLink::Code("OPEN");

std::string DebuggerLinkFrame(const char* code, const std::string& payload) {
    const uint32_t n = static_cast<uint32_t>(payload.size());
    std::string frame(code, 4);
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<char>(n >> shift));
    return frame + payload;
}

// A listening loopback socket standing in for the editor, and the link connected to it.
class DebuggerLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener_, 4), 0);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", port_));
        peer_ = accept(listener_, nullptr, nullptr);
        ASSERT_GE(peer_, 0);
        link_ = TDebuggerLink::Get();
        ASSERT_NE(link_, nullptr);
    }
    void TearDown() override {
        TDebuggerLink::Disconnect();
        if (peer_ >= 0) close(peer_);
        if (listener_ >= 0) close(listener_);
    }

    void PeerWrite(const std::string& bytes) {
        ASSERT_EQ(write(peer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Exactly size bytes from the link, or fewer when none come within a second.
    std::string PeerRead(size_t size) {
        std::string bytes;
        char chunk[65536];
        while (bytes.size() < size) {
            pollfd p{peer_, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) break;
            const ssize_t n = read(peer_, chunk, std::min(sizeof chunk, size - bytes.size()));
            if (n <= 0) break;
            bytes.append(chunk, static_cast<size_t>(n));
        }
        return bytes;
    }
    bool PeerHasData(int waitMs) {
        pollfd p{peer_, POLLIN, 0};
        return poll(&p, 1, waitMs) > 0;
    }
    // The next message's code, polling until one is complete or a second has passed; 0 when none.
    uint32_t ReceiveWithin(std::string& out) {
        for (int i = 0; i < 1000; ++i) {
            uint32_t code = 0;
            if (link_->Receive(code, out)) return code;
            usleep(1000);
        }
        return 0;
    }
    // Receive once: the code, or 0 when no message is complete.
    uint32_t ReceiveNow(std::string& out) {
        uint32_t code = 0;
        return link_->Receive(code, out) ? code : 0;
    }
    // Calls Receive, which finds nothing, until the link has connected to the listener again.
    bool ReceiveUntilReconnected() {
        std::string out;
        for (int i = 0; i < 1000; ++i) {
            if (ReceiveNow(out) != 0) return false;
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 1) > 0) return true;
        }
        return false;
    }
    // Closes the peer's end with a reset, so the link's next send fails.
    void ResetPeer() {
        const linger hard{1, 0};
        setsockopt(peer_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        close(peer_);
        peer_ = -1;
        usleep(20000);
    }

    int listener_ = -1;
    int peer_ = -1;
    int port_ = 0;
    TDebuggerLink* link_ = nullptr;
};

TEST_F(DebuggerLinkTest, SendWritesCodeLittleEndianLengthAndPayload) {
    for (size_t size : {size_t(0), size_t(5), size_t(8192), size_t(20001)}) {
        std::string payload(size, '\0');
        for (size_t i = 0; i < size; ++i)
            payload[i] = static_cast<char>(i * 31 + 7);
        link_->Send(kOpen, payload);
        EXPECT_EQ(PeerRead(8 + size), DebuggerLinkFrame("OPEN", payload)) << size;
    }
    EXPECT_EQ(TDebuggerLink::Code("OPEN"), 0x4F50454Eu);
}

TEST_F(DebuggerLinkTest, LogLineTravelsAsLogmWithoutLineFeed) {
    StreamCapture out(stdout);
    LogPrintf(LOG_ERROR, u"Gr\u00fc\u00dfe %d", 5);
    const std::string line = SplitLines(out.Finish()).at(0);
    EXPECT_EQ(PeerRead(8 + line.size()), DebuggerLinkFrame("LOGM", line));
    EXPECT_NE(line.find("Gr\xC3\xBC\xC3\x9F"
                        "e 5"),
              std::string::npos);
}

TEST_F(DebuggerLinkTest, DebugOutputAndDisconnectedLinkSendNothing) {
    StreamCapture out(stdout), err(stderr);
    LogPrintfDebugOutput(LOG_ERROR, u"not for the editor");
    EXPECT_FALSE(PeerHasData(50));

    TDebuggerLink::Disconnect();
    EXPECT_EQ(TDebuggerLink::Get(), nullptr);
    LogPrintf(LOG_ERROR, u"no link");
    link_->Send(kOpen, "stale pointer");
    std::string answer = "keep";
    EXPECT_EQ(ReceiveNow(answer), 0u);
    EXPECT_EQ(answer, "keep");
    EXPECT_EQ(PeerRead(1), ""); // the connection was closed without a byte
    EXPECT_EQ(SplitLines(out.Finish()).size(), 2u);
}

TEST_F(DebuggerLinkTest, ReceiveBuffersPartialMessagesAndKeepsArrivalOrder) {
    const std::string first = DebuggerLinkFrame("READ", "0123456789");
    const std::string second = DebuggerLinkFrame("EXIS", "1");
    const std::string third = DebuggerLinkFrame("OPEN", "3;10;");
    std::string out = "untouched";

    PeerWrite(first.substr(0, 5)); // part of the header
    usleep(10000);
    EXPECT_EQ(ReceiveNow(out), 0u);
    PeerWrite(first.substr(5, 6)); // the rest of the header and part of the payload
    usleep(10000);
    EXPECT_EQ(ReceiveNow(out), 0u);
    EXPECT_EQ(out, "untouched");

    PeerWrite(first.substr(11) + second + third.substr(0, 9)); // several messages in one read
    EXPECT_EQ(ReceiveWithin(out), TDebuggerLink::Code("READ"));
    EXPECT_EQ(out, "0123456789");
    EXPECT_EQ(ReceiveNow(out), TDebuggerLink::Code("EXIS"));
    EXPECT_EQ(out, "1");
    EXPECT_EQ(ReceiveNow(out), 0u);
    PeerWrite(third.substr(9));
    EXPECT_EQ(ReceiveWithin(out), kOpen);
    EXPECT_EQ(out, "3;10;");
}

// A zero length after a message with a payload gives an empty payload, not the old one; codes
// travel unsigned, so one with its high bit set (even all ones) is a message, not "none".
TEST_F(DebuggerLinkTest, EmptyPayloadAndHighCodesComeBackAsSent) {
    PeerWrite(DebuggerLinkFrame("OPEN", "3;10;") + DebuggerLinkFrame("OPEN", "") +
              DebuggerLinkFrame("\xff\xff\xff\xff", "") + DebuggerLinkFrame("\x80PEN", "x"));
    std::string out;
    EXPECT_EQ(ReceiveWithin(out), kOpen);
    EXPECT_EQ(out, "3;10;");
    EXPECT_EQ(ReceiveNow(out), kOpen);
    EXPECT_EQ(out, "");
    EXPECT_EQ(ReceiveNow(out), 0xFFFFFFFFu);
    EXPECT_EQ(ReceiveNow(out), 0x8050454Eu);
    EXPECT_EQ(out, "x");
    EXPECT_EQ(ReceiveNow(out), 0u);
}

// Seven bytes are no message and stay buffered until the eighth arrives.
TEST_F(DebuggerLinkTest, SevenBytesStayBuffered) {
    const std::string frame = DebuggerLinkFrame("STRT", "");
    PeerWrite(frame.substr(0, 7));
    usleep(10000);
    std::string out;
    EXPECT_EQ(ReceiveNow(out), 0u);
    PeerWrite(frame.substr(7));
    EXPECT_EQ(ReceiveWithin(out), TDebuggerLink::Code("STRT"));
}

// A closed connection and a length no answer can have both count as a failed read: the link
// reconnects to the same host and port and works on the new connection.
TEST_F(DebuggerLinkTest, FailedReadReconnects) {
    for (const bool peerCloses : {true, false}) {
        if (peerCloses)
            close(peer_);
        else
            PeerWrite(std::string("READ\xff\xff\xff\xff", 8));
        EXPECT_TRUE(ReceiveUntilReconnected());
        if (!peerCloses) close(peer_);
        peer_ = accept(listener_, nullptr, nullptr);
        ASSERT_GE(peer_, 0);
        link_->Send(kOpen, "again");
        EXPECT_EQ(PeerRead(13), DebuggerLinkFrame("OPEN", "again")) << "peer closes: " << peerCloses;
    }
}

// The program goes on to its normal shutdown: exiting from inside the read would run the static
// destructors under the other threads. The loss is reported once, however often it is read.
TEST_F(DebuggerLinkTest, LostLinkThatCannotReconnectAsksTheProgramToEndWithCodeOne) {
    LogRecorder log(LOG_INFO);
    close(listener_);
    listener_ = -1;
    close(peer_);
    peer_ = -1;
    std::string out;
    uint32_t code = 0;
    EXPECT_FALSE(link_->Receive(code, out));
    EXPECT_EQ(TDebuggerLink::Get(), nullptr);
    EXPECT_FALSE(link_->Receive(code, out));
    int status = -1;
    ASSERT_TRUE(TakeProgramEndRequest(status));
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(TakeProgramEndRequest(status));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("TDebuggerLink: connection lost: connection closed by the peer", 0), 0u)
        << lines[0];
}

// Runs body on its own thread; a deadlock ends the whole test program with a failure.
template <class Body> void WithinSeconds(int seconds, Body body) {
    std::promise<void> done;
    std::thread thread([&] {
        body();
        done.set_value();
    });
    if (done.get_future().wait_for(std::chrono::seconds(seconds)) == std::future_status::timeout) {
        std::fprintf(stderr, "deadlock: the body did not finish within %d s\n", seconds);
        std::_Exit(1);
    }
    thread.join();
}

size_t CountSocketErrors(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : SplitLines(text))
        if (line.find("TDebuggerLink: socket error: ") != std::string::npos) ++count;
    return count;
}

// A network request holds DebuggerLinkLock while it sends; a log writer holds LogLock and
// waits for DebuggerLinkLock. Logging the send failure on the spot would take LogLock
// after DebuggerLinkLock and deadlock with the writer.
TEST_F(DebuggerLinkTest, SendFailureUnderDebuggerLinkLockIsLoggedAfterTheLocks) {
    StreamCapture out(stdout);
    ResetPeer();
    WithinSeconds(10, [&] {
        DebuggerLinkLock().Lock();
        std::thread writer([] { LogPrintf(LOG_ERROR, u"writer waits for the link lock"); });
        while (LogLock().TryLock() == 0) // until the writer holds LogLock
            LogLock().Unlock();
        link_->Send(kOpen, "request");
        DebuggerLinkLock().Unlock();
        writer.join();
        LogPrintf(LOG_ERROR, u"after");
    });
    const std::string text = out.Finish();
    EXPECT_EQ(CountSocketErrors(text), 1u) << text;
    EXPECT_NE(text.find("writer waits for the link lock"), std::string::npos);
}

TEST_F(DebuggerLinkTest, FailingLogmSendIsReportedOnceWithoutRecursion) {
    StreamCapture out(stdout);
    ResetPeer();
    WithinSeconds(10, [] {
        for (int i = 0; i < 5; ++i)
            LogPrintf(LOG_ERROR, u"line %d", i);
    });
    const std::string text = out.Finish();
    EXPECT_EQ(CountSocketErrors(text), 1u) << text;
    EXPECT_EQ(SplitLines(text).size(), 6u) << text;
}

} // namespace
