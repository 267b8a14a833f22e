// The build thread loads its own copy of the project file; a file that does not load stops the
// build with a status naming it, and nothing is written into the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/build/BuildProgressEvent.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/QelPlatformExporter.h"
#include "editor/dialogs/BuildThread.h"
#include "platform/EventHandler.h"
#include "platform/PostedEvents.h"
#include "tests/platform/TempFolder.h"

namespace {

struct Recorder : EventHandler {
    bool HandleEvent(Event* event) override {
        events.push_back(*static_cast<BuildProgressEvent*>(event));
        return true;
    }
    std::vector<BuildProgressEvent> events;
};

TEST(BuildThread, AProjectThatDoesNotLoadBuildsNothing) {
    TempFolder folder;
    std::ofstream(folder.Os("truncated.qed")) << "<?xml version=\"1.0\"?><Quelvarine><eScenes><Scene";
    std::filesystem::create_directories(folder.Os("out"));
    for (const std::string project : {"missing.qed", "truncated.qed"}) {
        Recorder recorder;
        BuildThread thread(&recorder, folder.Engine(project), folder.Engine("out/Main.qel"),
                           std::make_unique<QelPlatformExporter>(), wxPoint(-1, -1), false, false,
                           std::make_unique<ExporterSettings>());
        ASSERT_TRUE(thread.Run());
        thread.Wait();
        ProcessPostedEvents();
        EXPECT_FALSE(thread.Succeeded());
        ASSERT_EQ(recorder.events.size(), 2u) << project;
        EXPECT_EQ(recorder.events[0].kind, kBuildStatus);
        EXPECT_NE(recorder.events[0].statusText.ToUtf8().find(project), std::string::npos)
            << recorder.events[0].statusText.ToUtf8();
        EXPECT_EQ(recorder.events[1].kind, kBuildDone);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Os("out"))) << project;
    }
}

} // namespace
