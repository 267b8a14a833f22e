#include <gtest/gtest.h>

#include <fstream>

#include "runtime/control/SavegameFiles.h"
#include "tests/platform/TempFolder.h"

TEST(SavegameFiles, NamesAndPaths) {
    EXPECT_EQ(SavegameFileName(false, 3), u"savegame03.dat");
    EXPECT_EQ(SavegameFileName(true, 12), u"bookmark12.dat");
    EXPECT_EQ(SavegamePath(u"C:\\saves", false, 0), u"C:\\saves\\savegame00.dat");
    EXPECT_EQ(SavegamePath(u"C:\\saves\\", true, 7), u"C:\\saves\\bookmark07.dat");
}

TEST(SavegameFiles, ListingReadsOnlySlotFiles) {
    TempFolder folder;
    for (const char* name : {"savegame00.dat", "savegame7.dat", "savegame12.dat", "bookmark03.dat", "savegameXX.dat",
                             "savegame05.dat.tmp", "bookmark_quick.dat", "savegame.dat", "savegame-1.dat",
                             "savegame99999999999.dat", "Savegame04.dat"})
        std::ofstream(folder.Os(name)) << "x";
    std::filesystem::create_directory(folder.Os("savegame08.dat"));
    std::vector<int32_t> slots;
    EXPECT_TRUE(ListSavegameSlots(folder.Engine(), slots));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 7, 12}));
    EXPECT_TRUE(ListBookmarkSlots(folder.Engine(), slots));
    EXPECT_EQ(slots, std::vector<int32_t>{3});

    TempFolder empty;
    EXPECT_FALSE(ListSavegameSlots(empty.Engine(), slots));
    EXPECT_TRUE(slots.empty());
    EXPECT_FALSE(ListSavegameSlots(empty.Engine() + u"\\missing", slots));
}
