// The HTTP transfers against a stand-in server on this computer: GET, multipart POST and JSON
// requests with what the server saw, the failures (a body shorter than announced, a refused
// connection, an unknown certificate authority, an error status of a file download), Abort
// without completion, destruction in the middle of a request, and the download component and
// dialog with the digest check of a downloaded file.
#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/online/transfers/DownloadComponent.h"
#include "editor/online/transfers/DownloadDialog.h"
#include "gui/widgets/Button.h"
#include "tests/editor/online/HttpStandIn.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/platform/MemoryCeiling.h"

namespace {

// Base fixture for the tests here. Each test gets a fresh object, so the routes, the folder and
// the loop count start anew. The constructor registers the routes and then starts the server, and
// a test picks the behaviour it needs by path alone.
class Transfers : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list: folder must stay
    // declared before plain, which takes its path here.
    Transfers() : plain(false, folder.Os()) {
        plain.server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello world", "text/plain");
        });
        // Checks the form field on the server's side: a request without ID=plugin-7 gets status
        // 400, which a file download reports as a failure, so a successful download also proves
        // that the field arrived.
        plain.server->Post("/archive", [](const httplib::Request& request, httplib::Response& response) {
            if (!request.has_file("ID") || request.get_file_value("ID").content != "plugin-7") {
                response.status = 400;
                return;
            }
            response.set_content("archive of plugin-7", "application/zip");
        });
        plain.server->Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        plain.server->Get("/short", [](const httplib::Request&, httplib::Response& response) {
            HttpStandIn::CutShort(response, 100, "text/plain");
        });
        plain.server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            plain.Hold();
            response.set_content("late", "text/plain");
        });
        // What the JSON request looked like.
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            // A missing header shows as "-", so it can be told from one that was sent empty.
            const auto header = [&](const char* name) {
                return request.has_header(name) ? request.get_header_value(name) : std::string("-");
            };
            // The body comes last, so a "|" inside it can't shift the fields before it.
            response.set_content(request.method + "|" + header("Accept") + "|" + header("Content-Type") + "|" +
                                     header("Charset") + "|" + header("X-Extra") + "|" + header("User-Agent") +
                                     "|" + request.body,
                                 "application/json");
        };
        plain.server->Post("/echo", echo);
        plain.server->Get("/echo", echo);
        // Bodies without end, as fast as the connection takes them.
        plain.server->Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            // A chunked answer announces no length, so the client can't refuse it up front and has
            // to count what arrives. The provider never signals an end; it stops when the write
            // fails because the client has closed the connection.
            response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 16, '[');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        plain.server->Post("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 16, '[');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Counts every request that reaches the path, the first one included. The counter is
        // atomic because handlers run on the server's threads while the test reads it on its own.
        plain.server->Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
            ++loops;
            response.set_redirect("/loop");
        });
        plain.server->Post("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 401;
            response.set_content("{\"error\":{\"message\":\"bad key\"}}", "application/json");
        });
        // Listening starts after the last route is registered, so no request can meet a
        // half-filled table.
        plain.Listen();
    }

    LoopbackGuard guard;
    TempFolder folder;
    HttpStandIn plain;
    std::atomic<int> loops{0};
};

TEST_F(Transfers, AGetIntoMemoryAndAMultipartPostIntoAFileDeliverTheBodies) {
    WebTransfer transfer;
    // Before any request both numbers are -1, which keeps "nothing known yet" apart from a real
    // count of 0 bytes.
    const WebTransfer::Progress before = transfer.GetProgress();
    EXPECT_EQ(before.downloadTotal, -1.0);
    EXPECT_EQ(before.downloadNow, -1.0);
    ASSERT_TRUE(transfer.DownloadToMemory(plain.Url("/hello"), {}));
    ASSERT_TRUE(PollUntilDone(transfer));
    EXPECT_FALSE(transfer.IsFailed());
    EXPECT_EQ(transfer.GetData(), "hello world");

    WebTransfer file;
    ASSERT_TRUE(file.DownloadToFile(plain.Url("/archive"), folder.Engine("a.zip"), {{"ID", "plugin-7"}}));
    ASSERT_TRUE(PollUntilDone(file));
    EXPECT_FALSE(file.IsFailed());
    EXPECT_EQ(ReadBytes(folder.Os("a.zip")), "archive of plugin-7");
    // "archive of plugin-7" is 19 bytes long, and the count stays readable after the transfer is
    // done.
    EXPECT_EQ(file.GetProgress().downloadNow, 19.0);
}

TEST_F(Transfers, AJsonRequestSendsItsHeadersAndBodyOnlyWhenThereIsOne) {
    // The body alone selects the method: with text it is a POST that carries a Content-Type, while
    // an empty one gives a GET whose Content-Type shows as "-". Accept, Charset, the extra header
    // and the user agent go out in both cases.
    const struct {
        const char* body;
        const char* seen;
    } cases[] = {
        {"{\"a\":1}", "POST|application/json|application/json|UTF-8|yes|Quelvarine Editor|{\"a\":1}"},
        {"", "GET|application/json|-|UTF-8|yes|Quelvarine Editor|"},
    };
    // One object serves all three requests of this test, each started after the one before it is
    // done, so nothing of an earlier result may leak into the next.
    WebTransfer transfer;
    for (const auto& c : cases) {
        // The start value tells a completion that never ran ("none") from one that ran with an
        // empty body.
        std::string delivered = "none";
        ASSERT_TRUE(transfer.PostJson(plain.Url("/echo"), c.body, {"X-Extra: yes"},
                                      [&](const std::string& body) { delivered = body; }));
        ASSERT_TRUE(PollUntilDone(transfer));
        EXPECT_FALSE(transfer.IsFailed());
        EXPECT_EQ(delivered, c.seen) << "body " << c.body;
    }
    std::string error;
    transfer.PostJson(plain.Url("/error"), "{}", {}, [&](const std::string& body) { error = body; });
    ASSERT_TRUE(PollUntilDone(transfer));
    EXPECT_EQ(error, "{\"error\":{\"message\":\"bad key\"}}") << "an error answer reaches the caller";
}

TEST_F(Transfers, BrokenTransfersFail) {
    HttpStandIn secure(true, folder.Os());
    secure.server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret hello", "text/plain");
    });
    secure.Listen();
    const std::string refused = "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/x";
    using Failure = WebTransfer::Failure;
    // Failure::None marks the one case that must succeed. The two /missing rows belong together: a
    // 404 fails a download into a file, so that an error page is not taken for the file, but into
    // memory the page is delivered as the result.
    const struct {
        const char* what;
        std::string url;
        bool toFile;
        Failure failure;
    } cases[] = {
        {"a body shorter than announced, in memory", plain.Url("/short"), false, Failure::Other},
        {"a body shorter than announced, into a file", plain.Url("/short"), true, Failure::Other},
        {"a refused connection", refused, false, Failure::Other},
        {"a refused connection, into a file", refused, true, Failure::Other},
        {"an unknown certificate authority", secure.Url("/hello"), false, Failure::Certificate},
        {"an error status into a file", plain.Url("/missing"), true, Failure::Other},
        {"an error page into memory is the result", plain.Url("/missing"), false, Failure::None},
        {"a redirect to itself", plain.Url("/loop"), false, Failure::Other},
        {"a body without end, in memory", plain.Url("/endless"), false, Failure::TooLarge},
    };
    for (const auto& c : cases) {
        // A new transfer for each case, so that a failure kind can't be left over from the case
        // before.
        WebTransfer transfer;
        if (c.toFile)
            ASSERT_TRUE(transfer.DownloadToFile(c.url, folder.Engine("out.bin"), {}));
        else
            ASSERT_TRUE(transfer.DownloadToMemory(c.url, {}));
        ASSERT_TRUE(PollUntilDone(transfer)) << c.what;
        EXPECT_EQ(transfer.IsFailed(), c.failure != Failure::None) << c.what;
        EXPECT_EQ(transfer.GetFailure(), c.failure) << c.what;
    }
    // The first request counts too: with ten redirects followed, the server sees 11 requests.
    EXPECT_EQ(loops, kMaxHttpRedirects + 1) << "the loop is followed ten times, no more";
    // Has to come after the table, whose certificate case needs this authority to be still
    // unknown. The request below differs from that case only in this setting.
    SetHttpAuthorityFile(secure.certificate);
    WebTransfer trusted;
    trusted.DownloadToMemory(secure.Url("/hello"), {});
    ASSERT_TRUE(PollUntilDone(trusted));
    EXPECT_FALSE(trusted.IsFailed()) << "the same server with its authority trusted";
    EXPECT_EQ(trusted.GetData(), "secret hello");

    WebTransfer json;
    std::string delivered = "none";
    json.PostJson(refused, "{}", {}, [&](const std::string& body) { delivered = body; });
    ASSERT_TRUE(PollUntilDone(json));
    EXPECT_TRUE(json.IsFailed());
    EXPECT_EQ(delivered, "") << "a failed JSON request still completes, with nothing";
    // The target's folder does not exist, so the start itself is refused with false, and there is
    // nothing to poll for.
    EXPECT_FALSE(json.DownloadToFile(plain.Url("/hello"), folder.Engine("no/such/folder/x"), {}));
}

// A body without end is cut at the memory limit: a download and a JSON request each stay
// within a ceiling that holding what came would pass several times.
TEST_F(Transfers, EndlessBodiesStayWithinAMemoryCeiling) {
    for (const bool json : {false, true}) {
        // The ceiling is four times the limit for a body in memory, which leaves room for buffers
        // and the rest of the process.
        EXPECT_TRUE(RunsWithinMemory(WebTransfer::kMaxMemoryBodyBytes * 4, [&] {
            WebTransfer transfer;
            bool completed = false;
            if (json)
                transfer.PostJson(plain.Url("/endless"), "{}", {}, [&](const std::string&) { completed = true; });
            else
                transfer.DownloadToMemory(plain.Url("/endless"), {});
            // Failures leave through _exit, which ends the process at once with status 1, without
            // destructors or exit handlers.
            if (!PollUntilDone(transfer) || transfer.GetFailure() != WebTransfer::Failure::TooLarge) _exit(1);
            // A JSON request cut at the limit must still call its completion, as a refused one
            // does.
            if (json && !completed) _exit(1);
        })) << (json ? "a JSON request" : "a download");
    }
}

TEST_F(Transfers, AbortCallsNoCompletionAndDestructionJoinsTheWorker) {
    WebTransfer transfer;
    bool called = false;
    // The empty body makes this a GET, which is the method the /slow route is registered for.
    transfer.PostJson(plain.Url("/slow"), "", {}, [&](const std::string&) { called = true; });
    SDL_Delay(50);
    transfer.Abort();
    // Abort takes effect at once: the transfer counts as done and failed without another Poll.
    EXPECT_TRUE(transfer.IsDone());
    EXPECT_TRUE(transfer.IsFailed());
    plain.Release();
    // Polls on for about 200 ms (40 times 5 ms) after the server was let go, so that a late answer
    // has its chance to call the completion wrongly.
    for (int i = 0; i < 40; ++i) {
        transfer.Poll();
        SDL_Delay(5);
    }
    EXPECT_FALSE(called);

    for (int i = 0; i < 3; ++i) {
        auto running = std::make_unique<WebTransfer>();
        running->PostJson(plain.Url("/slow"), "{}", {}, [&](const std::string&) { called = true; });
        SDL_Delay(20);
        running.reset(); // the worker ends with it; the sanitizer sees any later use
        SDL_Delay(20);
    }
    EXPECT_FALSE(called);
}

// Adds the drawing surface and a root container to the server fixture. The base constructor runs
// first, so the server is already listening when a widget starts its download.
class DownloadWidgets : public Transfers {
protected:
    DownloadWidgets() {
        InstallBlockFonts();
        root.SetRect({0, 0, 800, 600});
    }
    // Draws the root until the dialog reported its result.
    bool DrawUntilClosed(const int32_t& result) {
        // Callers set result to -1 before showing the dialog; the dialog's callback replaces it
        // with 0 or 1. It is taken by reference because that happens during the draws made here,
        // and drawing is what moves the download on.
        return WaitFor([&] { return result != -1; }, [&] { root.Draw(); });
    }

    RecordingGraphics graphics;
    BaseContainer root;
};

TEST_F(DownloadWidgets, TheComponentHandsOverTheBodyOrNothingOnce) {
    // A body cut short is handed over as an empty string, not as the part that came, while the 404
    // page counts as a body because the download goes into memory.
    const struct {
        const char* path;
        const char* delivered;
    } cases[] = {{"/hello", "hello world"}, {"/short", ""}, {"/missing", "no such page"}};
    for (const auto& c : cases) {
        DownloadComponent component;
        // A list rather than a string, so that a second delivery would show up as a second entry.
        std::vector<std::string> delivered;
        component.completion = [&](const std::string& body) { delivered.push_back(body); };
        EXPECT_EQ(component.GetPreferredSize(), std::make_pair(0.0f, 0.0f));
        component.Start(plain.Url(c.path));
        WaitFor([&] { return !delivered.empty(); }, [&] { component.Draw(); });
        // Draws on after the delivery, since a finished component must not hand over its body
        // again.
        for (int i = 0; i < 3; ++i) component.Draw();
        EXPECT_EQ(delivered, std::vector<std::string>{c.delivered}) << c.path;
    }
}

TEST_F(DownloadWidgets, TheComponentHandsOverABodyThatTheIdleTurnFinished) {
    DownloadComponent component;
    std::vector<std::string> delivered;
    component.completion = [&](const std::string& body) { delivered.push_back(body); };
    component.Start(plain.Url("/hello"));
    // The editor's idle turn polls every live transfer, the component's own too: a second of
    // idle turns finishes a request to this computer long before the next draw.
    for (int turn = 0; turn < 100; ++turn) {
        WebTransfer::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Polling finishes the transfer but delivers nothing: the completion waits for the component's
    // own Draw. The first draw below must notice that the transfer is already done, and the second
    // must not repeat the delivery.
    EXPECT_TRUE(delivered.empty());
    component.Draw();
    component.Draw();
    EXPECT_EQ(delivered, std::vector<std::string>{"hello world"});
}

TEST_F(DownloadWidgets, TheDialogChecksTheDigestAndDeletesAFileThatDiffers) {
    // SHA-1 of "archive of plugin-7", as sha1sum gives it.
    const std::string digest = "7c00cfec4f82c20fdd558fda003df3bccd2faf4e";
    // The same digest in other letters. The comparison is exact, so this one counts as different:
    // result 0 and the file deleted.
    const std::string upper = "7C00CFEC4F82C20FDD558FDA003DF3BCCD2FAF4E";
    const struct {
        const char* what;
        std::string sha1;
        int32_t result;
        bool kept;
    } cases[] = {
        {"no digest expected", "", 1, true},
        {"the right digest", digest, 1, true},
        {"the digest in capitals", upper, 0, false},
        {"another file's digest", "da39a3ee5e6b4b0d3255bfef95601890afd80709", 0, false},
    };
    for (const auto& c : cases) {
        const std::string path = WxStringToUtf8(folder.Engine("p.zip"));
        auto* dialog = new DownloadDialog("Downloading");
        // The field must be set before the download starts, because /archive answers 400 without
        // it.
        dialog->AddFormField("ID", "plugin-7");
        int32_t result = -1;
        dialog->ShowModal(&root, [&](int32_t r) { result = r; });
        dialog->StartFileDownload(plain.Url("/archive"), path, c.sha1);
        ASSERT_TRUE(DrawUntilClosed(result)) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        // All cases share one path. The file kept by the second case is still there when the third
        // begins, so its absence afterwards shows a real deletion.
        EXPECT_EQ(std::filesystem::exists(folder.Os("p.zip")), c.kept) << c.what;
        // Gives the root some turns after the dialog has reported, before the next case shows
        // another one on it.
        for (int i = 0; i < 20; ++i) root.Draw();
    }
}

TEST_F(DownloadWidgets, StopClosesTheDialogWithFalse) {
    auto* dialog = new DownloadDialog("Downloading");
    int32_t result = -1;
    std::string delivered = "none";
    dialog->completion = [&](const std::string& body) { delivered = body; };
    dialog->ShowModal(&root, [&](int32_t r) { result = r; });
    dialog->StartMemoryDownload(plain.Url("/slow"));
    root.Draw();
    Button* stop = nullptr;
    for (Component* child : dialog->GetContent()->GetChildren())
        if (auto* button = dynamic_cast<Button*>(child)) stop = button;
    ASSERT_NE(stop, nullptr);
    // Calls the button's callbacks directly, so the test doesn't depend on where the layout puts
    // the button.
    for (auto& click : stop->clickCallbacks) click();
    ASSERT_TRUE(DrawUntilClosed(result));
    EXPECT_EQ(result, 0);
    // Stopping reports only through the result: the completion is not called, not even with an
    // empty body as after a failure.
    EXPECT_EQ(delivered, "none");
}

} // namespace
