// The frame profiler: the main thread's section tree, the workers' list, the report's form and
// order, and the report sent to the editor at the frame's end.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "devtools/TFrameProfiler.h"
#include "platform/TDebuggerLink.h"

namespace {

// The report's fields between the semicolons.
std::vector<std::string> Fields(const std::string& report) {
    std::vector<std::string> fields;
    std::stringstream in(report);
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(field);
    return fields;
}

void Busy(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(TFrameProfiler, AnEmptyFrameReportsNothing) {
    TFrameProfiler profiler;
    EXPECT_EQ(profiler.TakeFrameReport(), "0.000000;0;0;");
}

TEST(TFrameProfiler, MainSectionsNestSortLongestFirstAndStartFromTheFrame) {
    TFrameProfiler profiler;
    profiler.BeginSection(1, "short", -1);
    profiler.EndSection(1, -1);
    profiler.BeginSection(2, "long", -1);
    // Margins of tens of milliseconds: a loaded machine may stall an empty section a few.
    Busy(30);
    profiler.BeginSection(3, "inner a", -1);
    profiler.EndSection(3, -1);
    profiler.BeginSection(4, "inner b", -1);
    Busy(20);
    profiler.EndSection(4, -1);
    profiler.EndSection(2, -1);
    profiler.EndSection(2, -1); // nothing open: nothing happens
    // Another thread cannot reach the main tree.
    std::thread([&] { profiler.BeginSection(9, "stray", -1); }).join();

    const std::vector<std::string> f = Fields(profiler.TakeFrameReport());
    // total; 2 roots, each {category, duration, start, name length, name, children}: long with
    // its 2 children, then short; 0 workers.
    ASSERT_EQ(f.size(), 27u) << ::testing::PrintToString(f);
    const double total = std::stod(f[0]);
    EXPECT_EQ(f[1], "2");
    EXPECT_EQ(f[2], "2"); // long's category
    const double longDuration = std::stod(f[3]);
    EXPECT_GE(longDuration, 50.0);
    EXPECT_EQ(f[5], "4");
    EXPECT_EQ(f[6], "long");
    EXPECT_EQ(f[7], "2"); // children, longest first
    EXPECT_EQ(f[11], "7");
    EXPECT_EQ(f[12], "inner b");
    const double innerStart = std::stod(f[10]);
    EXPECT_GE(innerStart, 30.0); // from the frame's start, not from its parent's
    EXPECT_EQ(f[13], "0");
    EXPECT_EQ(f[18], "inner a");
    EXPECT_EQ(f[20], "1");
    EXPECT_EQ(f[24], "short");
    EXPECT_EQ(f[25], "0");
    EXPECT_EQ(f[26], "0"); // workers
    EXPECT_NEAR(total, longDuration + std::stod(f[21]), 1e-3);
    // The next frame starts empty.
    EXPECT_EQ(profiler.TakeFrameReport(), "0.000000;0;0;");
}

TEST(TFrameProfiler, WorkerSectionsOfOverlappingSlotsKeepTheirOwnDurations) {
    TFrameProfiler profiler;
    profiler.EndSection(6, 5); // a slot without sections
    // Slot 1's wait begins and ends inside slot 0's reading.
    std::atomic<int> step{0};
    const auto waitFor = [&step](int value) {
        while (step < value)
            std::this_thread::yield();
    };
    std::thread first([&] {
        profiler.BeginSection(3, "Reading: a.png", 0);
        step = 1;
        waitFor(2);
        Busy(6);
        profiler.EndSection(3, 0);
    });
    std::thread second([&] {
        waitFor(1);
        profiler.BeginSection(6, "Wait", 1);
        profiler.EndSection(6, 1);
        step = 2;
    });
    first.join();
    second.join();
    const std::vector<std::string> f = Fields(profiler.TakeFrameReport());
    ASSERT_EQ(f.size(), 15u) << ::testing::PrintToString(f);
    EXPECT_EQ(f[2], "2");
    // In the order begun: slot 0's reading, then slot 1's wait, which ended inside it.
    EXPECT_EQ(f[3], "3");
    EXPECT_EQ(f[4], "0");
    EXPECT_EQ(f[8], "Reading: a.png");
    EXPECT_EQ(f[9], "6");
    EXPECT_EQ(f[10], "1");
    EXPECT_EQ(f[14], "Wait");
    const double reading = std::stod(f[5]), wait = std::stod(f[11]);
    EXPECT_GE(reading, 6.0);
    EXPECT_LT(wait, reading);
    EXPECT_GE(std::stod(f[12]), std::stod(f[6])); // the wait began after the reading
}

TEST(TFrameProfiler, TheFrameEndSendsItsReportToTheEditor) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    listen(server, 1);
    ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", ntohs(address.sin_port)));
    const int editor = accept(server, nullptr, nullptr);

    TFrameProfiler profiler;
    profiler.EndFrame();
    TDebuggerLink::Disconnect();
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = read(editor, buffer, sizeof buffer)) > 0;)
        received.append(buffer, size_t(n));
    close(editor);
    close(server);
    const std::string payload = "0.000000;0;0;";
    EXPECT_EQ(received, std::string("PFFR") + char(payload.size()) + std::string(3, '\0') + payload);
}

} // namespace

namespace {

// Sections the engine left open end with the frame, timed to its end, and are not carried into
// the next frame.
TEST(TFrameProfiler, SectionsLeftOpenEndWithTheFrame) {
    TFrameProfiler profiler;
    profiler.BeginSection(1, "outer", -1);
    profiler.BeginSection(2, "inner", -1);
    Busy(5);
    const std::vector<std::string> fields = Fields(profiler.TakeFrameReport());
    // total; 1 root; category, duration, start, counted name; 1 child; ...
    ASSERT_GE(fields.size(), 12u);
    EXPECT_GE(std::stod(fields[0]), 4.0);
    EXPECT_EQ(fields[6], "outer");
    EXPECT_GE(std::stod(fields[9]), 4.0); // the inner section's duration
    EXPECT_EQ(fields[12], "inner");
    profiler.EndSection(2, -1); // ends nothing: the frame took it
    EXPECT_EQ(profiler.TakeFrameReport(), "0.000000;0;0;");
}

} // namespace
