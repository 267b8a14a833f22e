// Script downloads against a local HTTP server: memory and file downloads side by side,
// error pages, redirects, refused connections, unverifiable secure peers, unopenable files,
// callbacks that start downloads of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "player/script/ScriptDownloads.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/LocalHttpServer.h"
#include "tests/player/script/LocalTlsServer.h"

namespace {

// The test owns the record and the callback only refers to it, so what was seen can still be read
// after the downloads have destroyed the callback. A record must therefore be declared before the
// download starts and live until polling ends.
struct Record {
    int calls = 0;
    bool released = false;
    bool sawData = false;
    std::string data;
};

class RecordingCallback : public TDownloadCallback {
public:
    explicit RecordingCallback(Record& r, std::function<void()> then = nullptr) : record(r), then(std::move(then)) {}
    // Set by destruction alone, so a test can tell a callback that was let go without being called
    // (calls is 0, released is true).
    ~RecordingCallback() override { record.released = true; }
    void Call(const std::string* data) override {
        ++record.calls;
        record.sawData = data != nullptr;
        // A null pointer leaves the old text in place, while an empty string replaces it. Tests
        // that preset "stale" rely on this difference.
        if (data) record.data = *data;
        // Runs last, when the record is already filled in, because it may start further downloads.
        if (then) then();
    }
    Record& record;
    std::function<void()> then;
};

std::unique_ptr<TDownloadCallback> Recording(Record& record, std::function<void()> then = nullptr) {
    return std::make_unique<RecordingCallback>(record, std::move(then));
}

// Frames until nothing is pending, at most three seconds.
void ScriptDownloadsPollUntilDone() {
    for (int i = 0; i < 3000 && GetPendingDownloadCount() > 0; ++i) {
        PollDownloads();
        // The count is read again so that no sleep follows the poll that finished the last
        // download.
        if (GetPendingDownloadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this helper; the calling test runs on to its own expectations.
    ASSERT_EQ(GetPendingDownloadCount(), 0u);
}

class ScriptDownloadsTest : public testing::Test {
protected:
    LocalHttpServer server;
};

TEST_F(ScriptDownloadsTest, DownloadsOfOneFrameCompleteEachWithItsOwnCallback) {
    struct Case {
        const char* path;
        const char* body;
    };
    // "/missing" shows that an error page's body is delivered like any other, and "/moved" must
    // end with the body of "/hello", so the redirect has been followed.
    const Case cases[] = {{"/hello", "hello world"}, {"/missing", "no such page"}, {"/moved", "hello world"},
                          {"/agent", "Quelvarine"}};
    Record records[4];
    for (int i = 0; i < 4; ++i) DownloadMemory(server.Url(cases[i].path), Recording(records[i]));
    EXPECT_EQ(GetPendingDownloadCount(), 4u);
    for (const Record& r : records) EXPECT_EQ(r.calls, 0); // never within the starting call
    ScriptDownloadsPollUntilDone();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(records[i].calls, 1);
        EXPECT_TRUE(records[i].sawData);
        EXPECT_EQ(records[i].data, cases[i].body);
        EXPECT_TRUE(records[i].released);
    }
    // One more poll after everything has finished must not call a callback a second time.
    PollDownloads();
    for (const Record& r : records) EXPECT_EQ(r.calls, 1);
}

TEST_F(ScriptDownloadsTest, FileDownloadsStoreTheBodyAndCallBackWithoutData) {
    TempFolder folder;
    Record record;
    // Engine form: the download opens it through the platform's path conversion.
    DownloadFile(server.Url("/big"), folder.Engine("big.bin"), Recording(record));
    ScriptDownloadsPollUntilDone();
    EXPECT_EQ(record.calls, 1);
    EXPECT_FALSE(record.sawData);
    // The size is asserted first because the next check indexes the last of the 200000 bytes.
    const std::string content = ReadBytes(folder.Os("big.bin"));
    ASSERT_EQ(content.size(), 200000u);
    // 199999 % 251 is 203. Without the cast a signed char would hold -53 and the comparison would
    // fail.
    EXPECT_EQ(uint8_t(content[199999]), 199999 % 251);

    // A file that cannot be opened: no transfer and no call, the callback let go at once.
    Record none;
    DownloadFile(server.Url("/hello"), folder.Engine("no/such/folder/x"), Recording(none));
    EXPECT_EQ(GetPendingDownloadCount(), 0u);
    EXPECT_TRUE(none.released);
    EXPECT_EQ(none.calls, 0);
}

TEST_F(ScriptDownloadsTest, RefusedConnectionsCompleteWithEmptyData) {
    // The probe server is destroyed when the lambda returns, which leaves a port number that was
    // just in use but has no listener.
    const int closedPort = [] {
        LocalHttpServer probe;
        return probe.GetPort();
    }();
    Record record;
    // The preset text proves that the callback received an empty string: with null data, or
    // without a call, "stale" would remain.
    record.data = "stale";
    DownloadMemory("http://127.0.0.1:" + std::to_string(closedPort) + "/", Recording(record));
    ScriptDownloadsPollUntilDone();
    EXPECT_EQ(record.calls, 1);
    EXPECT_TRUE(record.sawData);
    EXPECT_EQ(record.data, "");
}

TEST_F(ScriptDownloadsTest, UnverifiedSecurePeersDeliverNothing) {
    LocalTlsServer tls;
    ASSERT_TRUE(tls.IsRunning());
    Record record;
    record.data = "stale";
    DownloadMemory(tls.Url(), Recording(record));
    ScriptDownloadsPollUntilDone();
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.data, ""); // the server's status page never arrives
}

TEST_F(ScriptDownloadsTest, ACallbackMayStartTheNextDownload) {
    // Both records are captured or referred to by callbacks that run during polling, so they are
    // declared ahead of the first download.
    Record second;
    Record first;
    // The second download starts inside a running poll. It counts as pending again, so the polling
    // helper carries on until it has finished too.
    DownloadMemory(server.Url("/hello"), Recording(first, [&] {
                       DownloadMemory(server.Url("/missing"), Recording(second));
                   }));
    ScriptDownloadsPollUntilDone();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.data, "no such page");
    EXPECT_EQ(server.GetRequestCount(), 2);
}

} // namespace
