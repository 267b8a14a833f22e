// The timeline's centre copied and pasted through the system clipboard on a private X server:
// what Ctrl+C puts there another program (xclip) reads, and what xclip offers Ctrl+V pastes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "editor/actions/TimelineCtrl.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Spinner.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/gui/widgets/EditTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

// SDL answers another program's request while its events are pumped.
int PumpWhile(std::future<int>& running) {
    // The limit of 20 seconds keeps a hung program from holding up the test. The result is what
    // the program's run returned, or -1 when the time ran out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline)
        SDL_PumpEvents();
    // Readiness is asked once more because get() would block if the loop ended at the deadline.
    return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? running.get() : -1;
}

// A file that does not exist yet gives an empty string and no error. The loop that waits for
// xclip's message relies on this.
std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(TimelineClipboardOnX11, XclipReadsTheCopiedCentreAndOffersThePastedOne) {
    TestXServer server;
    std::string error;
    // A machine that cannot start the private server skips the test and does not fail it.
    if (!server.Start(error)) GTEST_SKIP() << error;
    // The driver has to be chosen before the video subsystem starts, as SDL reads the variable
    // during initialisation.
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    InstallBlockFonts();
    TempFolder folder;
    Container parent("parent");
    auto* timeline = new TimelineCtrl(nullptr);
    Adopt(parent, timeline);
    std::vector<std::string> centres;
    timeline->Bind(kEventCenterChanged, [&](Event* event) {
        centres.push_back(wxString(event->text).ToUtf8());
        return false;
    });
    timeline->SetCenter(3, 4);
    Spinner& centerX = *timeline->GetCenterXSpinner();
    ASSERT_TRUE(SendKey(centerX, kKeyA + 2, kControl));
    const std::string copied = folder.Os("copied.txt");
    // std::system blocks until xclip has its answer, and that answer comes from this process. It
    // therefore runs on its own thread while this one pumps events; on a single thread both would
    // wait until the timeout.
    std::future<int> reading = std::async(std::launch::async, [&] {
        // The timeout also bounds the future's destructor, which waits for the thread that
        // std::async started.
        return std::system(("timeout 20 xclip -o -selection clipboard > " + copied).c_str());
    });
    ASSERT_EQ(PumpWhile(reading), 0);
    EXPECT_EQ(ReadFile(copied), "3,4");

    const std::string offered = folder.Os("offered.txt");
    const std::string messages = folder.Os("messages.txt");
    // The refused text comes first, so the accepted one has to work after a failed paste, and the
    // final values belong to "12,-7".
    for (const char* text : {"abc", "12,-7"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // xclip opens the file.
        std::ofstream(offered, std::ios::trunc) << text;
        // With -quiet xclip stays in the foreground and reports that it is waiting, and with
        // -loops 1 it exits after serving one request. The end of the command thus marks the paste
        // as served.
        std::future<int> offering = std::async(std::launch::async, [&] {
            return std::system(("timeout 20 xclip -quiet -loops 1 -selection clipboard < " + offered + " 2> " +
                                messages)
                                   .c_str());
        });
        // SDL learns that it lost the selection while its events are pumped.
        for (int i = 0; i < 2000 && ReadFile(messages).find("Waiting") == std::string::npos; ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Another 20 rounds of 5 ms, about 0.1 s, leave time for the loss to arrive after xclip's
        // message. While SDL still counts itself as the owner, it would paste its own copied text.
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        timeline->SetCenter(3, 4);
        SendKey(centerX, kKeyA + 21, kControl);
        // The result is not checked here, since the values and the recorded centres below decide.
        // Waiting keeps the next round from rewriting the file while xclip runs.
        PumpWhile(offering);
    }
    EXPECT_EQ(centerX.GetValue(), 12);
    EXPECT_EQ(timeline->GetCenterYSpinner()->GetValue(), -7);
    // back() on an empty vector is undefined, so the test stops here if no event came.
    ASSERT_FALSE(centres.empty());
    EXPECT_EQ(centres.back(), "12,-7");
    for (const std::string& centre : centres)
        EXPECT_EQ(centre.find("abc"), std::string::npos);
    // The timeline is detached first, then deleted, and the video subsystem closes last, while no
    // control is left that could use it.
    parent.GetChildren().clear();
    delete timeline;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    KeepDriversLoaded();
}

} // namespace
