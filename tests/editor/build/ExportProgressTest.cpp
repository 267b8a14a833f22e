// The export's progress callback: fractions become events out of 100 for the build's receiver,
// nothing is posted without one, and a receiver that goes away while a worker posts is never
// posted to afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "editor/build/BuildProgress.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/build/ExportProgress.h"
#include "platform/EventHandler.h"
#include "platform/PostedEvents.h"

namespace {

class ProgressReceiver : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        if (event->type != BuildProgressEvent::kEventType) return false;
        const auto& progress = static_cast<const BuildProgressEvent&>(*event);
        received.push_back({progress.kind, progress.progressValue, progress.progressTotal});
        return true;
    }
    struct Received {
        int32_t kind, value, total;
        bool operator==(const Received&) const = default;
    };
    std::vector<Received> received;
};

class ExportProgress : public ::testing::Test {
protected:
    void TearDown() override {
        SetCurrentBuild(nullptr, nullptr);
        ProcessPostedEvents();
    }
};

TEST_F(ExportProgress, FractionsBecomeHundredthsForTheReceiver) {
    ProgressReceiver receiver;
    SetCurrentBuild(nullptr, &receiver);
    for (double fraction : {0.0, 0.5, 1.0})
        ZipPackingProgress(fraction);
    ReportExportProgress(&receiver, 0.257);
    ProcessPostedEvents();
    const std::vector<ProgressReceiver::Received> want = {
        {kBuildProgress, 0, 100}, {kBuildProgress, 50, 100}, {kBuildProgress, 100, 100}, {kBuildProgress, 25, 100}};
    EXPECT_EQ(receiver.received, want);
}

TEST_F(ExportProgress, NothingIsPostedWithoutAReceiver) {
    ProgressReceiver bystander;
    SetCurrentBuild(nullptr, &bystander);
    ReleaseBuildProgressTarget(&bystander);
    ZipPackingProgress(0.5);
    EXPECT_EQ(ProcessPostedEvents(), 0u);
    EXPECT_TRUE(bystander.received.empty());
}

TEST_F(ExportProgress, AnotherHandlerLeavingKeepsTheReceiver) {
    ProgressReceiver receiver, other;
    SetCurrentBuild(nullptr, &receiver);
    ReleaseBuildProgressTarget(&other);
    ZipPackingProgress(0.5);
    ProcessPostedEvents();
    EXPECT_EQ(receiver.received.size(), 1u);
}

// The main thread destroys the receiver while a worker posts; a post that raced the release
// would reach freed memory (caught by the sanitizers) or be delivered after the end.
TEST_F(ExportProgress, AReceiverDestroyedWhileAWorkerPostsIsNeverReached) {
    for (int round = 0; round < 1000; ++round) {
        auto receiver = std::make_unique<ProgressReceiver>();
        SetCurrentBuild(nullptr, receiver.get());
        std::atomic<bool> started{false};
        std::thread worker([&] {
            for (int i = 0; i <= 20; ++i) {
                ZipPackingProgress(i / 20.0);
                started = true;
            }
        });
        while (!started)
            std::this_thread::yield();
        ReleaseBuildProgressTarget(receiver.get());
        receiver.reset();
        worker.join();
        ProcessPostedEvents();
    }
}

} // namespace
