// The sound file cache and the effect-slot registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/bus/PlayerModeFlag.h"
#include "audio/bus/SoundFileCache.h"
#include "files/TMemoryFile.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks how long shared entries live in two process-wide registries. Files are counted by use and
// stay cached when idle until their total size pushes out the oldest, while effect slots outlast
// their release by a short time. Player mode changes both: without it a file's write time
// separates entries and a released slot goes at once. The fixture's destructor therefore resets
// the cache, the flag and the clock for the next test.
constexpr int64_t kMiB = 1024 * 1024;

class RegistriesTest : public ::testing::Test {
protected:
    ~RegistriesTest() override {
        soundengine::SoundFileCache::Instance().Clear();
        soundengine::SetPlayerModeFlag(false);
        // The slot test installs a clock that refers to one of its local variables, so it must not
        // stay installed after that test.
        soundengine::SetEffectSlotClock(nullptr);
    }
    // A file of the size; its engine path as UTF-8.
    std::string File(const std::string& name, int64_t size) {
        std::ofstream(folder.Os(name), std::ios::binary) << std::string(static_cast<size_t>(size), 'x');
        return folder.Engine(name).ToUtf8();
    }
    // Acquires and releases each file in turn, leaving them idle.
    void Idle(const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            cache.Release(cache.Acquire(path));
    }

    TempFolder folder;
    soundengine::SoundFileCache& cache = soundengine::SoundFileCache::Instance();
};

TEST_F(RegistriesTest, OnePathIsOneEntry) {
    soundengine::SetPlayerModeFlag(true);
    const std::string path = File("a.wav", 100);
    TMemoryFile* first = cache.Acquire(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.Acquire(path), first);
    EXPECT_EQ(cache.UseCount(first), 2);
    // Two acquisitions need two releases. At zero the entry stays cached, which is why first can
    // still be asked for its count.
    cache.Release(first);
    cache.Release(first);
    EXPECT_EQ(cache.UseCount(first), 0);
    EXPECT_EQ(cache.EntryCount(), 1u);
    EXPECT_EQ(cache.Acquire(File("empty.wav", 0)), nullptr);
    EXPECT_EQ(cache.Acquire(folder.Engine("missing.wav").ToUtf8()), nullptr);
}

TEST_F(RegistriesTest, IdleFilesAreEvictedOldestFirst) {
    soundengine::SetPlayerModeFlag(true);
    const std::vector<std::string> small = {File("1", kMiB), File("2", kMiB), File("3", kMiB), File("4", kMiB)};
    Idle(small);
    ASSERT_EQ(cache.EntryCount(), 4u);
    // 6 MiB idle: only the oldest goes.
    Idle({File("two", 2 * kMiB)});
    // Dropping "1" from the five files leaves 2, 3, 4 and two, 5 MiB together.
    EXPECT_EQ(cache.EntryCount(), 4u);
    TMemoryFile* held = cache.Acquire(small[1]);
    EXPECT_EQ(cache.UseCount(held), 1); // still cached
    cache.Release(held);
    // Leftover idle files would change both the total and the order of eviction below.
    cache.Clear();

    // 12 MiB idle: files go until at most 10 MiB stay; an entry in use is never evicted.
    TMemoryFile* busy = cache.Acquire(File("busy", kMiB));
    Idle(small);
    Idle({File("eight", 8 * kMiB)});
    // Evicting 1 and 2 brings the idle total from 12 to 10 MiB. The busy file is the oldest, yet
    // it neither goes nor counts towards the limit.
    EXPECT_EQ(cache.EntryCount(), 4u); // busy, 3, 4, eight
    EXPECT_EQ(cache.UseCount(busy), 1);
    cache.Release(busy);
}

TEST_F(RegistriesTest, TheEditorKeysFilesByTheirTime) {
    const std::string path = File("edit.wav", 10);
    TMemoryFile* first = cache.Acquire(path);
    // The time is moved explicitly because a quick rewrite could keep the same timestamp. The
    // bytes stay equal, so the time alone makes the second entry.
    std::filesystem::last_write_time(folder.Os("edit.wav"),
                                     std::filesystem::last_write_time(folder.Os("edit.wav")) + std::chrono::seconds(5));
    TMemoryFile* second = cache.Acquire(path);
    EXPECT_NE(first, second);
    cache.Release(first);
    cache.Release(second);
}

TEST_F(RegistriesTest, SlotsAreReusedWithinTwoSeconds) {
    soundengine::SetPlayerModeFlag(true);
    uint64_t now = 1000;
    // The clock reads now by reference, so adding to it passes time without sleeping.
    soundengine::SetEffectSlotClock([&now] { return now; });
    soundengine::AudioEffect effect;
    effect.objectId = 42;
    const int32_t slot = AcquireEffectSlot(effect);
    EXPECT_GT(slot, 0);
    ReleaseEffectSlot(effect);
    // The limit is inclusive: a slot idle for exactly 2000 survives, and one idle for 2001 is
    // collected.
    now += 2000;
    soundengine::CollectEffectSlots();
    EXPECT_EQ(soundengine::EffectSlotCount(), 1);
    EXPECT_EQ(AcquireEffectSlot(effect), slot); // revived, not recreated
    // This release starts a new waiting period at 3000, so the collection at 5001 is the first to
    // drop the slot.
    ReleaseEffectSlot(effect);
    now += 2001;
    soundengine::CollectEffectSlots();
    EXPECT_EQ(soundengine::EffectSlotCount(), 0);

    soundengine::SetPlayerModeFlag(false);
    AcquireEffectSlot(effect);
    ReleaseEffectSlot(effect);
    EXPECT_EQ(soundengine::EffectSlotCount(), 0); // the editor drops it at once
}

} // namespace
