// The sprite cache with a fake clock and a fake renderer: ageing, eviction by size on
// every twentieth call, removal, sizes and the statistics text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/TSpriteCache.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Drives a sprite cache by hand: time moves when a test assigns fakeNow, and what the cache gives
// up is read from a host that merely notes it. Tests put handles in through Picture, move the
// clock, call Collect and compare the released names in order. The clock function takes no
// argument and reads this shared variable, so the fixture sets it back to 1000 before each test.
// Times are in milliseconds, sizes in bytes.
uint64_t fakeNow = 0;
uint64_t FakeClock() {
    return fakeNow;
}

// Frees nothing and keeps the names in call order, so a test can check both which handles went and
// in what sequence.
class RecordingHost : public TSpriteTextureHost {
public:
    void ReleaseSpriteTextures(TSpriteHandle& handle) override { released.push_back(handle.name); }
    void UpdateTexturePages() override { ++pageUpdates; }
    std::vector<std::string> released;
    int pageUpdates = 0;
};

class SpriteCacheTest : public ::testing::Test {
protected:
    // host is declared above cache and therefore destroyed after it, as the cache is given its
    // address.
    SpriteCacheTest() : cache(FakeClock) {
        fakeNow = 1000;
        cache.SetTextureHost(&host);
    }

    // A picture's handle: cached, then held by one picture, which lets go of it at once
    // unless kept.
    std::shared_ptr<TSpriteHandle> Picture(const std::string& name, int32_t megabytes, bool keep = false) {
        // The reference is taken before Add and, unless keep is set, dropped after it, so the
        // unused time starts at the current fakeNow. The returned pointer does not count as a use.
        auto handle = std::make_shared<TSpriteHandle>();
        handle->memorySize = megabytes << 20;
        handle->AddRef();
        cache.Add(name, handle);
        if (!keep) handle->Release();
        return handle;
    }

    // Makes one call fewer than the interval, so the caller's next Collect is the one that checks
    // sizes. The count runs on from the previous check.
    void CollectUntilTheSizeCheck() {
        for (int i = 0; i < TSpriteCache::kSizeCheckInterval - 1; ++i)
            EXPECT_FALSE(cache.Collect());
    }

    RecordingHost host;
    TSpriteCache cache;
};

} // namespace

TEST_F(SpriteCacheTest, UnusedHandlesAgeOutAfterThirtySeconds) {
    Picture("old", 1);
    fakeNow = 2000;
    Picture("young", 1);
    const auto reused = Picture("reused", 1);
    reused->AddRef(); // a picture takes it up again
    // "old" has been unused since 1000, so its age is exactly 30000 here and it stays; one
    // millisecond more releases it. "young" dates from 2000 and follows at 32001.
    fakeNow = 1000 + 30000;
    cache.Collect();
    EXPECT_TRUE(host.released.empty());
    fakeNow = 1000 + 30001;
    cache.Collect();
    EXPECT_EQ(host.released, std::vector<std::string>{"old"});
    EXPECT_EQ(cache.Find("old"), nullptr);
    fakeNow = 2000 + 30001;
    cache.Collect();
    EXPECT_EQ(host.released, (std::vector<std::string>{"old", "young"}));
    EXPECT_EQ(cache.Find("reused"), reused);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(SpriteCacheTest, TimesBeyondTheThirtyTwoBitRangeStillAge) {
    fakeNow = (uint64_t(1) << 32) + 5; // past 49.7 days of run time
    Picture("late", 1);
    fakeNow += 30001;
    cache.Collect();
    EXPECT_EQ(host.released, std::vector<std::string>{"late"});
}

// The clock stands still, so age plays no part. Dropping p0 to p2 takes 45 MB to 40, 35 and then
// 30.
TEST_F(SpriteCacheTest, SizeEvictionOnlyOnTheTwentiethCall) {
    for (int i = 0; i < 9; ++i)
        Picture("p" + std::to_string(i), 5); // 45 MB unused, above the 40 MB maximum
    CollectUntilTheSizeCheck();
    EXPECT_TRUE(host.released.empty());
    EXPECT_TRUE(cache.Collect());
    // Oldest first, until at most 30 MB remain unused.
    EXPECT_EQ(host.released, (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(cache.GetUnusedBytes(), 30 << 20);
    EXPECT_EQ(cache.GetTotalSize(), 30 << 20);

    // 25 MB unused stays.
    host.released.clear();
    cache.Remove("p3");
    // p4 to p8 remain, five times 5 MB, so the next size check finds nothing to evict and returns
    // false.
    CollectUntilTheSizeCheck();
    EXPECT_FALSE(cache.Collect());
}

TEST_F(SpriteCacheTest, RemoveReleasesTexturesOnlyOfUnusedHandles) {
    const auto used = Picture("used", 1, true);
    Picture("unused", 1);
    EXPECT_TRUE(cache.Remove("used"));
    EXPECT_TRUE(cache.Remove("unused"));
    EXPECT_FALSE(cache.Remove("unknown"));
    EXPECT_EQ(host.released, std::vector<std::string>{"unused"});
    // The one use is the picture's own: the cache adds none for holding a handle.
    EXPECT_EQ(used->useCount, 1);
    EXPECT_EQ(cache.GetTotalSize(), 0);
    fakeNow += 60000;
    cache.Collect();
    EXPECT_EQ(host.released.size(), 1u); // nothing left on the release list
}

TEST_F(SpriteCacheTest, AddKeepsTheFirstHandleAndClearTouchesPagesOnlyWhenFilled) {
    cache.Clear();
    EXPECT_EQ(host.pageUpdates, 0);
    const auto first = Picture("same", 1, true);
    const auto second = Picture("same", 2, true);
    EXPECT_EQ(cache.Find(u"same"), first);
    EXPECT_EQ(second->useCount, 1);
    // The second handle would have made this 2 or 3 MB; a name already present is left as it is.
    EXPECT_EQ(cache.GetTotalSize(), 1 << 20);
    cache.Clear();
    EXPECT_EQ(host.pageUpdates, 1);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(SpriteCacheTest, CacheSizeIsClampedWithWarnings) {
    struct Case {
        int32_t megabytes;
        int64_t maximum, target;
        const char* warning;
    };
    // The target is nine tenths of the clamped maximum, as 20 gives 18. 10000 MB is more bytes
    // than 32 bits can hold, so the clamp has to come before the conversion to bytes.
    const Case cases[] = {
        {19, 20, 18, "Invalid cache size. Cache size set to minimum size of 20 MB."},
        {501, 500, 450, "Invalid cache size. Cache size set to maximum size of 500 MB."},
        {100, 100, 90, nullptr},
        {5, 20, 18, "Invalid cache size. Cache size set to minimum size of 20 MB."},
        {10000, 500, 450, "Invalid cache size. Cache size set to maximum size of 500 MB."},
        {20, 20, 18, nullptr},
        {500, 500, 450, nullptr},
    };
    for (const Case& c : cases) {
        LogRecorder log(LOG_WARNING);
        cache.SetCacheSize(c.megabytes);
        EXPECT_EQ(cache.GetMaximumSize(), c.maximum << 20);
        EXPECT_EQ(cache.GetTargetSize(), c.target << 20);
        EXPECT_EQ(log.Lines().size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(log.Matching(c.warning).size(), 1u);
        }
    }
}

TEST_F(SpriteCacheTest, StatisticsText) {
    Picture("backdrop.png", 3);
    const auto held = Picture("hero.png", 2, true);
    std::vector<wxString> lines;
    cache.GetStatistics(lines);
    std::vector<std::string> text;
    for (const wxString& line : lines)
        text.push_back(line.ToUtf8());
    // Free is the 40 MB maximum less the unused part, 40960 - 3072 = 37888 KB; the 2048 KB in use
    // are not subtracted.
    EXPECT_EQ(text, (std::vector<std::string>{
                        "Total number of sprites in cache: 2",
                        "",
                        "Sprites which are not used anymore but still in cache:",
                        "Unused: 3072 KB, Free: 37888 KB, Used: 2048 KB",
                        "backdrop.png (3072 KB)",
                        "",
                        "Sprites which are currently used:",
                        "hero.png (2048 KB)",
                    }));
    EXPECT_EQ(cache.GetUsedBytes(), 2 << 20);
}
