// The Orvex Network natives against a local HTTP server, on machine code and interpreted: the
// body reaches a script function as a string, a file download calls back once its file is
// written, an error page is delivered like any body, and pending requests release their
// functions when the scripts go.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "player/script/ScriptDownloads.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/LocalHttpServer.h"
#include "tests/player/script/OrvexPlayerFixture.h"

namespace {

using OrvexNetwork = OrvexPlayerFixture;

void OrvexNetworkPollUntilDone() {
    for (int i = 0; i < 3000 && GetPendingDownloadCount() > 0; ++i) {
        PollDownloads();
        if (GetPendingDownloadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(GetPendingDownloadCount(), 0u);
}

TEST_P(OrvexNetwork, DownloadsCallTheirScriptFunctions) {
    LocalHttpServer server;
    TempFolder folder;
    const std::string file = folder.Os("page.txt");
    const int64_t live = LiveScriptObjects();
    ASSERT_TRUE(Compile("static string body; static string missing; static int files;"
                        "static int Start() {"
                        "  Network.DownloadMemory(\"" + server.Url("/hello") + "\", (string s) { T.body = s; });"
                        "  Network.DownloadMemory(\"" + server.Url("/missing") + "\", (string s) { T.missing = s; });"
                        "  Network.DownloadFile(\"" + server.Url("/hello") + "\", \"" + file +
                        "\", () { T.files = T.files + 1; });"
                        "  return 0; }"
                        "static int Check() { return (body == \"hello world\" ? 1 : 0) + (missing == \"no such page\" ? 2 : 0)"
                        "  + files * 4; }"));
    Call("Start");
    EXPECT_EQ(GetPendingDownloadCount(), 3u);
    OrvexNetworkPollUntilDone();
    EXPECT_EQ(Call("Check"), 7);
    std::ifstream written(file);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), "hello world");
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(OrvexNetwork, PendingDownloadsReleaseTheirFunctionsWhenTheScriptsGo) {
    LocalHttpServer server;
    const int64_t live = LiveScriptObjects();
    ASSERT_TRUE(Compile("static int calls;"
                        "static int Start() { Network.DownloadMemory(\"" + server.Url("/big") +
                        "\", (string s) { T.calls = T.calls + 1; }); return 0; }"
                        "static int Calls() { return calls; }"));
    Call("Start");
    ReleaseOrvexPlayerNatives();
    EXPECT_EQ(GetPendingDownloadCount(), 0u);
    PollDownloads();
    EXPECT_EQ(Call("Calls"), 0);
    EXPECT_EQ(LiveScriptObjects(), live);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexNetwork, testing::Values(false, true), OrvexModeName);

} // namespace
