// The editor's image lists: the delivered "xml/images.xml", files that are no image-list file,
// and elements without their required attributes, which end the load with the lists read so
// far still registered.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/objects/ImageLists.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(ImageLists, TheDeliveredListsAreRegisteredByNameAndVariant) {
    ASSERT_TRUE(LoadImageLists(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/images.xml"), "icons/"));
    ImageList* list = GetImageList(u"windowbuttons", u"normal");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->names, (std::vector<std::string>{"minimize", "maximize", "close"}));
    EXPECT_EQ(list->files.front(), "icons/workspaces/r_minimize.svg");
    // Without a graphics device every picture keeps its place as an empty entry.
    EXPECT_EQ(list->pictures.size(), 3u);
    EXPECT_EQ(GetImageList(u"windowbuttons", u"hovered"), nullptr);
    EXPECT_EQ(GetImageList(u"missing", u"normal"), nullptr);
    FreeImageLists();
    EXPECT_EQ(GetImageList(u"windowbuttons", u"normal"), nullptr);
}

TEST(ImageLists, FilesThatAreNoImageListFileAndMissingAttributesFail) {
    TempFolder folder;
    struct Case {
        const char* name;
        const char* text;
        bool loads;
        const char16_t* registered;
    } cases[] = {
        {"broken.xml", "<images><imagelist", false, nullptr},
        {"language.xml", "<language name=\"x\"><g><t name=\"a\" text=\"b\"/></g></language>", false, nullptr},
        {"nowhich.xml",
         "<images><imagelist name=\"a\" which=\"n\" width=\"1\" height=\"1\"><i name=\"x\" file=\"x.png\"/>"
         "</imagelist><imagelist name=\"b\" width=\"1\" height=\"1\"><i name=\"y\" "
         "file=\"y.png\"/></imagelist>"
         "</images>",
         false, u"a"},
        {"nofile.xml",
         "<images><imagelist name=\"c\" which=\"n\" width=\"1\" height=\"1\"><i "
         "name=\"x\"/></imagelist></images>",
         false, u"c"},
        {"bitmaps.xml", "<images><bitmaps imagepath=\"p\"><group><image/></group></bitmaps></images>", false,
         nullptr},
        // Children without elements, and other children of the root, are passed over.
        {"skipped.xml",
         "<images><imagelist name=\"e\"/><other><x/></other><bitmaps imagepath=\"p\"><g><image file=\"f\"/>"
         "<pattern filenameprefix=\"q\"/></g></bitmaps></images>",
         true, nullptr},
    };
    for (const Case& c : cases) {
        std::ofstream(folder.Os(c.name)) << c.text;
        EXPECT_EQ(LoadImageLists(folder.Engine(c.name), ""), c.loads) << c.name;
        if (c.registered) { EXPECT_NE(GetImageList(c.registered, u"n"), nullptr) << c.name; }
        EXPECT_EQ(GetImageList(u"e", u""), nullptr) << c.name;
        FreeImageLists();
    }
    // A file that no one here wrote, with another root.
    EXPECT_FALSE(LoadImageLists(u"/etc/fonts/fonts.conf", ""));
}

} // namespace
