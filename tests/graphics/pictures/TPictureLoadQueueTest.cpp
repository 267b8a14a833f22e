// The picture load queue and its threads: priorities, states 0 to 5, pictures found in the
// sprite cache, suspension, cancellation and orphans, blocked threads and EnsureLoaded, and a
// stress run of random releases, deletions, cancellations and moves to the front (run it
// under ThreadSanitizer too, see tools/test-tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "graphics/TSpriteCache.h"
#include "graphics/pictures/ProfilerSections.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/pictures/TPicturePreloader.h"
#include "tests/graphics/pictures/FakePictureRenderer.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {
// Picture i is a square of side 10 + i in one colour; textures made from other pixels count
// as bad, so a block reused too early shows.
class CheckingRenderer : public FakePictureRenderer {
public:
    bool CreateSpriteTexture(std::shared_ptr<TSpriteHandle>& handle, const uint8_t* pixels, int32_t width,
                             int32_t height, int32_t bytesPerPixel, int32_t stride, bool untrimmed) override {
        const int32_t i = width - 10;
        for (int32_t p = 0; p < width * height; ++p)
            if (pixels[p * 4] != uint8_t(i * 7) || pixels[p * 4 + 1] != uint8_t(255 - i)) {
                ++badPixels;
                break;
            }
        return FakePictureRenderer::CreateSpriteTexture(handle, pixels, width, height, bytesPerPixel, stride,
                                                        untrimmed);
    }
    int32_t badPixels = 0;
};

std::vector<uint8_t> Square(int32_t i) {
    const int32_t side = 10 + i;
    std::vector<uint8_t> rgba;
    for (int32_t p = 0; p < side * side; ++p) rgba.insert(rgba.end(), {uint8_t(i * 7), uint8_t(255 - i), 9, 255});
    return rgba;
}

class PictureLoadQueueTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::string(TestFolder());
        for (int32_t i = 0; i < kFiles; ++i)
            ASSERT_TRUE(WritePngFile(Path(i), Square(i), 10 + i, 10 + i, false));
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override { SetPictureLoadQueue(&queue); }
    void TearDown() override { TPictureIO::ForgetFailedPictures(); }

    static std::string Path(int32_t i) { return *folder + "/p" + std::to_string(i) + ".png"; }
    static std::unique_ptr<TPictureIO> Picture(int32_t i) {
        auto picture = std::make_unique<TPictureIO>();
        picture->SetPath(TUtf8String(Utf8ToWxString(Path(i))));
        return picture;
    }
    // Polls until the condition holds, at most two seconds.
    template <typename Condition>
    static bool Eventually(Condition condition) {
        for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }

    static constexpr int32_t kFiles = 120;
    static std::string* folder;
    CheckingRenderer renderer;
    TSpriteCache cache;
    TPictureLoadQueue queue;
};
std::string* PictureLoadQueueTest::folder = nullptr;
} // namespace

// Without threads: the test takes the thread's part.
TEST_F(PictureLoadQueueTest, PriorityChoosesTheNextPicture) {
    auto a = Picture(1), b = Picture(2), c = Picture(3), d = Picture(4);
    queue.AddMany({b.get(), c.get()});
    queue.Add(a.get());
    queue.Add(d.get());
    EXPECT_EQ(queue.TakeNext(), nullptr); // suspended
    queue.Resume();
    EXPECT_EQ(b->GetPreloadPriority(), 999);
    EXPECT_EQ(a->GetPreloadPriority(), -1);
    queue.MoveToFront(c.get());
    EXPECT_EQ(c->GetPreloadPriority(), -2);
    // c at the front with -2, then the smallest priority scanning from the front: a (-1) before
    // d (-1), then b.
    std::vector<TPictureIO*> taken;
    while (TPictureIO* next = queue.TakeNext()) {
        EXPECT_EQ(next->GetPreloadState(), 2);
        taken.push_back(next);
        queue.AddDone(next);
        EXPECT_EQ(next->GetPreloadState(), 3);
    }
    EXPECT_EQ(taken, (std::vector<TPictureIO*>{c.get(), a.get(), d.get(), b.get()}));
    queue.CollectReady();
    EXPECT_EQ(queue.GetReadyCount(), 4u);
    EXPECT_EQ(a->GetPreloadState(), 4);
}

TEST_F(PictureLoadQueueTest, OneThreadCarriesPicturesThroughEveryState) {
    queue.StartThreads(1, TPictureLoadQueue::kBlockSize);
    ASSERT_EQ(queue.GetThreads().size(), 1u);
    auto picture = Picture(5);
    queue.Add(picture.get());
    EXPECT_EQ(picture->GetPreloadState(), 1);
    queue.Resume();
    ASSERT_TRUE(Eventually([&] { return picture->GetPreloadState() == 3; }));
    queue.CollectReady();
    EXPECT_EQ(picture->GetPreloadState(), 4);
    EXPECT_TRUE(queue.CreateNextReady());
    EXPECT_FALSE(queue.CreateNextReady());
    EXPECT_FALSE(queue.UploadNext());
    EXPECT_EQ(picture->GetPreloadState(), 5);
    ASSERT_NE(picture->GetSpriteHandle(), nullptr);
    EXPECT_EQ(renderer.spriteTextures, 1);
    EXPECT_EQ(renderer.badPixels, 0);
    EXPECT_EQ(picture->GetPixels(), nullptr);
    picture->ReleaseTexture();
    EXPECT_EQ(picture->GetPreloadState(), 0);
}

TEST_F(PictureLoadQueueTest, ThreadIndicesRunDownward) {
    queue.StartThreads(3, TPictureLoadQueue::kBlockSize);
    ASSERT_EQ(queue.GetThreads().size(), 3u);
    EXPECT_EQ(queue.GetThreads()[0]->GetIndex(), 2);
    EXPECT_EQ(queue.GetThreads()[2]->GetIndex(), 0);
}

TEST_F(PictureLoadQueueTest, CachedTexturesAreNeverQueued) {
    auto loaded = Picture(6);
    ASSERT_TRUE(loaded->LoadFromFile(loaded->GetPath(), 0));
    auto single = Picture(6), batch = Picture(6);
    single->SetPath(loaded->GetPathRef());
    batch->SetPath(loaded->GetPathRef());
    queue.Add(single.get());
    queue.AddMany({batch.get()});
    EXPECT_EQ(queue.GetPendingCount(), 0u);
    EXPECT_EQ(single->GetPreloadState(), 0);
    EXPECT_EQ(single->GetSpriteHandle(), loaded->GetSpriteHandle());
    EXPECT_EQ(batch->GetSpriteHandle(), loaded->GetSpriteHandle());
    EXPECT_EQ(renderer.spriteTextures, 1);
}

TEST_F(PictureLoadQueueTest, EnsureLoadedTakesQueuedPicturesOutWhileSuspended) {
    queue.StartThreads(1, TPictureLoadQueue::kBlockSize);
    auto picture = Picture(7);
    queue.Add(picture.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(picture->GetPreloadState(), 1);
    EXPECT_TRUE(picture->EnsureLoaded(0));
    EXPECT_EQ(picture->GetPreloadState(), 0);
    EXPECT_EQ(queue.GetPendingCount(), 0u);
    EXPECT_EQ(renderer.badPixels, 0);
}

// Queued pictures are dropped, the one being read becomes an orphan deleted by the next
// collection after its read, and the caller deletes the rest.
TEST_F(PictureLoadQueueTest, CancelManyOrphansPicturesBeingRead) {
    queue.Resume();
    auto* queued = Picture(8).release();
    auto* reading = Picture(9).release();
    auto* read = Picture(10).release();
    auto* idle = Picture(11).release();
    queue.Add(reading);
    queue.Add(read);
    ASSERT_EQ(queue.TakeNext(), reading);
    ASSERT_EQ(queue.TakeNext(), read);
    queue.AddDone(read);
    queue.Add(queued);

    std::vector<TPictureIO*> none = {idle};
    queue.CancelMany(none);
    EXPECT_EQ(none.size(), 1u);

    std::vector<TPictureIO*> owned = {queued, reading, read, idle};
    queue.CancelMany(owned);
    EXPECT_EQ(owned, (std::vector<TPictureIO*>{queued, read, idle}));
    EXPECT_EQ(queued->GetPreloadState(), 5);
    EXPECT_EQ(queue.GetPendingCount(), 0u);
    EXPECT_EQ(queue.GetOrphanCount(), 1u);
    for (TPictureIO* picture : owned) delete picture;

    queue.AddDone(reading); // the thread finishes its read
    queue.CollectReady();
    EXPECT_EQ(queue.GetOrphanCount(), 0u);
    EXPECT_EQ(queue.GetReadyCount(), 0u);
}

// 64 KiB hold one 110 x 110 picture (48400 bytes) but not two: the thread waits until the
// first has its texture; EnsureLoaded on the second creates the first out of turn.
TEST_F(PictureLoadQueueTest, FullBlockBlocksTheThreadUntilTexturesExist) {
    queue.StartThreads(1, TPictureLoadQueue::kBlockSize);
    auto first = Picture(100), second = Picture(101), third = Picture(102);
    queue.Add(first.get());
    queue.Add(second.get());
    queue.Resume();
    ASSERT_TRUE(Eventually([&] { return queue.GetThreads()[0]->IsBlocked(); }));
    EXPECT_EQ(first->GetPreloadState(), 3);
    EXPECT_EQ(second->GetPreloadState(), 2);
    EXPECT_TRUE(queue.UploadNext()); // collects the first and makes its texture
    EXPECT_EQ(first->GetPreloadState(), 5);
    ASSERT_TRUE(Eventually([&] { return second->GetPreloadState() == 3; }));
    EXPECT_FALSE(queue.GetThreads()[0]->IsBlocked());

    queue.Add(third.get());
    ASSERT_TRUE(Eventually([&] { return queue.GetThreads()[0]->IsBlocked(); }));
    EXPECT_TRUE(third->EnsureLoaded(0));
    EXPECT_NE(second->GetSpriteHandle(), nullptr);
    EXPECT_EQ(second->GetPreloadState(), 5);
    EXPECT_EQ(renderer.spriteTextures, 3);
    EXPECT_EQ(renderer.badPixels, 0);
}

// Records the sections of every slot; it outlives the threads of every test.
class RecordingProfiler : public TProfilerSections {
public:
    struct Section {
        int32_t category;
        std::string name;
    };
    void BeginSection(int32_t category, const std::string& name, int32_t slot) override {
        std::lock_guard lock(mutex);
        open[slot].push_back({category, name});
        seen[slot].push_back(std::to_string(category) + " " + name);
    }
    void EndSection(int32_t category, int32_t slot) override {
        std::lock_guard lock(mutex);
        if (open[slot].empty() || open[slot].back().category != category)
            ++mismatched;
        else
            open[slot].pop_back();
    }
    // Forgets earlier runs, so that a repeated test waits for its own threads' sections.
    void Forget() {
        std::lock_guard lock(mutex);
        open.clear();
        seen.clear();
        mismatched = 0;
    }
    bool Saw(int32_t slot, const std::string& entry) {
        std::lock_guard lock(mutex);
        return std::find(seen[slot].begin(), seen[slot].end(), entry) != seen[slot].end();
    }
    std::mutex mutex;
    std::map<int32_t, std::vector<Section>> open;
    std::map<int32_t, std::vector<std::string>> seen;
    int32_t mismatched = 0;
};

RecordingProfiler& Profiler() {
    static RecordingProfiler profiler;
    return profiler;
}

// The thread times its idling, reading and blocked waits in its own slot; the main thread
// times waiting for a picture and the textures it makes out of turn.
TEST_F(PictureLoadQueueTest, ThreadsAndWaitsOpenProfilerSections) {
    Profiler().Forget();
    SetProfilerSections(&Profiler());
    queue.StartThreads(1, TPictureLoadQueue::kBlockSize);
    auto first = Picture(100), second = Picture(101);
    queue.Add(first.get());
    queue.Add(second.get());
    ASSERT_TRUE(Eventually([&] { return Profiler().Saw(0, "6 Wait"); })); // suspended: idle
    queue.Resume();
    ASSERT_TRUE(Eventually([&] { return Profiler().Saw(0, "4 Blocked"); }));
    EXPECT_TRUE(second->EnsureLoaded(0));
    auto direct = Picture(3);
    EXPECT_TRUE(direct->EnsureLoaded(0));
    auto later = Picture(4);
    queue.Add(later.get());
    ASSERT_TRUE(Eventually([&] { return later->GetPreloadState() == 3; }));
    EXPECT_TRUE(queue.UploadNext(7));
    SetProfilerSections(nullptr);

    // A queued picture holds its path in engine form, as an open stores it.
    auto opened = [](int32_t i) {
        std::string path = Path(i);
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    };
    EXPECT_TRUE(Profiler().Saw(0, "3 Reading: " + opened(100)));
    EXPECT_TRUE(Profiler().Saw(0, "1 " + opened(100)));
    EXPECT_TRUE(Profiler().Saw(kProfilerOwnSlot, "1 wait for thread:" + opened(101)));
    EXPECT_TRUE(Profiler().Saw(kProfilerOwnSlot, "1 create " + opened(100)));
    EXPECT_TRUE(Profiler().Saw(kProfilerOwnSlot, "1 create " + opened(101)));
    EXPECT_TRUE(Profiler().Saw(kProfilerOwnSlot, "1 " + Path(3)));
    EXPECT_TRUE(Profiler().Saw(kProfilerOwnSlot, "1 create from preloader 7 " + opened(4)));
    std::lock_guard lock(Profiler().mutex);
    EXPECT_EQ(Profiler().mismatched, 0);
    EXPECT_TRUE(Profiler().open[kProfilerOwnSlot].empty());
}

// A picture larger than the block waits for an empty block, which then grows.
TEST_F(PictureLoadQueueTest, PictureLargerThanTheBlockGrowsIt) {
    queue.StartThreads(1, 1024);
    auto small = Picture(0), large = Picture(60);
    queue.Add(small.get());
    queue.Add(large.get());
    queue.Resume();
    EXPECT_TRUE(large->EnsureLoaded(0));
    EXPECT_TRUE(small->EnsureLoaded(0));
    EXPECT_EQ(large->GetWidth(), 70);
    EXPECT_EQ(renderer.badPixels, 0);
}

TEST_F(PictureLoadQueueTest, ReleasingWhileReadWaitsForTheThread) {
    queue.StartThreads(2, TPictureLoadQueue::kBlockSize);
    queue.Resume();
    for (int32_t round = 0; round < 20; ++round) {
        auto picture = Picture(round);
        queue.Add(picture.get());
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 5)));
        picture.reset();
    }
    queue.CollectReady();
    EXPECT_EQ(queue.GetReadyCount(), 0u);
}

// Random work from the main thread against three threads: every picture ends with one
// texture made from its own pixels, nothing freed while read, nothing leaked.
TEST_F(PictureLoadQueueTest, StressOfRandomReleasesCancelsAndMoves) {
    queue.StartThreads(3, TPictureLoadQueue::kBlockSize);
    queue.Resume();
    std::mt19937 random(17);
    std::vector<std::unique_ptr<TPictureIO>> pictures;
    for (int32_t step = 0; step < 600; ++step) {
        switch (random() % 8) {
        case 0:
        case 1:
            pictures.push_back(Picture(int32_t(random() % kFiles)));
            queue.Add(pictures.back().get());
            break;
        case 2: {
            std::vector<TPictureIO*> batch;
            for (int i = 0; i < 4; ++i) {
                pictures.push_back(Picture(int32_t(random() % kFiles)));
                batch.push_back(pictures.back().get());
            }
            queue.AddMany(batch);
            break;
        }
        case 3:
            if (!pictures.empty()) queue.MoveToFront(pictures[random() % pictures.size()].get());
            break;
        case 4:
            if (!pictures.empty()) pictures[random() % pictures.size()]->ReleaseTexture();
            break;
        case 5:
            if (!pictures.empty()) pictures.erase(pictures.begin() + int64_t(random() % pictures.size()));
            break;
        case 6: {
            // An owner gives up its last few pictures.
            std::vector<TPictureIO*> owned;
            while (!pictures.empty() && owned.size() < 3) {
                owned.push_back(pictures.back().release());
                pictures.pop_back();
            }
            queue.CancelMany(owned);
            for (TPictureIO* picture : owned) delete picture;
            break;
        }
        default:
            queue.CollectReady();
            while (queue.CreateNextReady()) {
            }
        }
        if (step % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto& picture : pictures) picture->EnsureLoaded(0);
    EXPECT_EQ(renderer.badPixels, 0);
    for (auto& picture : pictures) {
        const int32_t state = picture->GetPreloadState();
        EXPECT_TRUE(state == 0 || state == 5) << state;
    }
    pictures.clear();
    ASSERT_TRUE(Eventually([&] {
        queue.CollectReady();
        return queue.GetOrphanCount() == 0;
    }));
}
