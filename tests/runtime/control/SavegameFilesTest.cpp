/*
 * Runs the functions that name, list and tidy save files, with real files in temporary folders for
 * everything that touches the disk. Slot numbers become file names and paths, the names found in a
 * folder become slot lists in rising order, and leftovers of saves are removed by their name and
 * age. Each test that needs a folder makes its own, so no test sees another's files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "runtime/control/SavegameFiles.h"
#include "tests/platform/TempFolder.h"

TEST(SavegameFiles, NamesAndPaths) {
    EXPECT_EQ(SavegameFileName(false, 3), u"savegame03.dat");
    EXPECT_EQ(SavegameFileName(true, 12), u"bookmark12.dat");
    EXPECT_EQ(SavegamePath(u"C:\\saves", false, 0), u"C:\\saves\\savegame00.dat");
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(SavegamePath(u"C:\\saves\\", true, 7), u"C:\\saves\\bookmark07.dat");
}

TEST(SavegameFiles, ListingReadsOnlySlotFiles) {
    TempFolder folder;
    // Slot 7 counts without its leading zero, while a sign, a number too large for int32_t and a
    // capital S rule a name out.
    for (const char* name : {"savegame00.dat", "savegame7.dat", "savegame12.dat", "bookmark03.dat", "savegameXX.dat",
                             "savegame05.dat.tmp", "bookmark_quick.dat", "savegame.dat", "savegame-1.dat",
                             "savegame99999999999.dat", "Savegame04.dat"})
        std::ofstream(folder.Os(name)) << "x";
    // The name fits slot 8, but a directory is no savegame.
    std::filesystem::create_directory(folder.Os("savegame08.dat"));
    std::vector<int32_t> slots;
    EXPECT_TRUE(ListSavegameSlots(folder.Engine(), slots));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 7, 12}));
    EXPECT_TRUE(ListBookmarkSlots(folder.Engine(), slots));
    EXPECT_EQ(slots, std::vector<int32_t>{3});

    TempFolder empty;
    // The list still holds the bookmark 3 here, so it must be emptied even when nothing is found.
    EXPECT_FALSE(ListSavegameSlots(empty.Engine(), slots));
    EXPECT_TRUE(slots.empty());
    EXPECT_FALSE(ListSavegameSlots(empty.Engine() + u"\\missing", slots));
}

// A player killed while it saved left the save's ".part" file: the next start removes it, and
// nothing else of the folder. A ".part" that is still being written is young, and stays.
TEST(SavegameFiles, PartsOfSavesThatDidNotEndAreRemoved) {
    TempFolder folder;
    const char* stale[] = {"savegame03.dat.part", "bookmark1.dat.part", "bookmark_quick.dat.part"};
    const char* kept[] = {"savegame03.dat",    "notes.dat.part",      "savegamex.dat.part",
                          "savegame.dat.part", "savegame03.dat.part2", "Savegame05.dat.part"};
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* name : stale) {
        std::ofstream(folder.Os(name)) << "cut";
        std::filesystem::last_write_time(folder.Os(name), old);
    }
    for (const char* name : kept) {
        std::ofstream(folder.Os(name)) << "x";
        std::filesystem::last_write_time(folder.Os(name), old);
    }
    // Written just now, so its age alone keeps it: the name would fit.
    std::ofstream(folder.Os("savegame04.dat.part")) << "being written";
    RemoveStaleSavegameParts(folder.Engine());
    for (const char* name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder.Os(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.Os(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(folder.Os("savegame04.dat.part")));
    RemoveStaleSavegameParts(folder.Engine("missing"));
}
