// The editor's command line: short names only, the first positional argument, options
// without a value, and the platform the command-line build chooses.
#include <gtest/gtest.h>

#include <vector>

#include "editor/app/CommandLineBuild.h"
#include "editor/app/EditorOptions.h"
#include "editor/build/PlatformExporter.h"

namespace {

EditorOptions EditorOptionsParse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "qeleditor");
    return ParseEditorOptions(int(arguments.size()), arguments.data());
}

TEST(EditorOptions, ShortNamesPositionalsAndValues) {
    EditorOptions o =
        EditorOptionsParse({"Demo.qed", "Other.qed", "-b", "-p", "QelFiles", "-t", "out/Demo.qel"});
    EXPECT_EQ(o.inputFile.ToUtf8(), "Demo.qed");
    EXPECT_TRUE(o.build);
    EXPECT_EQ(o.platform.ToUtf8(), "QelFiles");
    EXPECT_EQ(o.target.ToUtf8(), "out/Demo.qel");
    EXPECT_FALSE(o.version);

    // Long names are not matched, and a trailing option without its value counts as absent.
    o = EditorOptionsParse({"-build", "-version", "Demo.qed", "-p"});
    EXPECT_FALSE(o.build);
    EXPECT_FALSE(o.version);
    EXPECT_TRUE(o.platform.empty());
    EXPECT_EQ(o.inputFile.ToUtf8(), "Demo.qed");

    o = EditorOptionsParse({"-v"});
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.inputFile.empty());

    for (const char* device : {"gl", "dx9", "dx11", "none"}) {
        o = EditorOptionsParse({"-dev", device});
        EXPECT_TRUE(o.deviceGiven);
        EXPECT_EQ(o.device.ToUtf8(), device);
        EXPECT_TRUE(o.inputFile.empty());
    }
    EXPECT_FALSE(EditorOptionsParse({"-dev"}).deviceGiven);
}

TEST(CommandLineBuild, PlatformByNameIgnoringCase) {
    struct Case {
        std::vector<const char*> arguments;
        int32_t platform;
    } cases[] = {
        {{"Demo.qed", "-b", "-p", "QelFiles"}, kPlatformQelFiles},
        {{"Demo.qed", "-b", "-p", "html5"}, kPlatformHTML5},
        {{"Demo.qed", "-b", "-p", "ANDROID PROJECT"}, kPlatformAndroidProject},
        // No platform builds for Windows, as the table's end row does.
        {{"Demo.qed", "-b"}, kPlatformWindows},
        {{"Demo.qed", "-b", "-p"}, kPlatformWindows},
        {{"Demo.qed", "-b", "-p", "Amiga"}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineBuildPlatform(EditorOptionsParse(c.arguments)), c.platform)
            << c.arguments.back();
}

} // namespace
