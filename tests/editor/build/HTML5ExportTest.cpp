// The web site: the player package unpacked into the output folder and the page's file list,
// read back by node from the page's own script; names with quotes, backslashes and markup.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/build/HTML5PlaformExporter.h"
#include "tests/editor/build/ExporterTestFixture.h"
#include "tests/editor/build/ZipTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The placeholder of 29 characters begins with the marker.
const std::string kPage = "<html><body><script>const files = [\"config.ini\"/*-------------*/];\n"
                          "document.title = files.length;</script></body></html>";

class HTML5Export : public PlatformExporters {
protected:
    void SetUp() override {
        PlatformExporters::SetUp();
        MakeZip(platformFolder + "/qelplayer_html5.zip",
                {"{\"name\": \"index.html\", \"text\": " + JsonText(kPage) + "}",
                 R"({"name": "player.js", "text": "run"})", R"({"name": "data/", "mode": 16877})",
                 R"({"name": "data/player.data", "text": "data"})", R"({"name": "../escape.txt", "text": "x"})"});
    }

    // The names the page's script holds, one a line, as node runs it.
    std::string FilesSeenByNode() {
        const std::string script =
            "const page = require('fs').readFileSync(process.argv[1], 'utf8');"
            "const code = page.slice(page.indexOf('<script>') + 8, page.indexOf('</script>'));"
            "const files = new Function('document', code + ';return files;')({});"
            "process.stdout.write(files.map(f => f + '\\n').join(''));";
        std::string output;
        EXPECT_EQ(RunShell("node -e \"" + script + "\" '" + folder.Os("out/index.html") + "'", &output), 0) << output;
        return output;
    }
};

TEST_F(HTML5Export, ThePageListsTheGamesFilesAsItsScriptReadsThem) {
    fs::create_directories(folder.Os("out/data"));
    WriteTextFile(folder.Os("out/data/Say \"hi\" \\ </script>.qs"), "odd");
    context.writtenFiles = {u"Scene000.qs", u"data\\Say \"hi\" \\ </script>.qs", u"Main.qel", u"config.ini"};
    ASSERT_TRUE(HTML5PlaformExporter().Export(context));
    EXPECT_TRUE(Said("Extracting zip"));
    EXPECT_EQ(FilesSeenByNode(), "Scene000.qs\ndata\\Say \"hi\" \\ </script>.qs\nMain.qel\nconfig.ini\n");
    // Every byte around the placeholder is kept, and the page ends in CR LF.
    const std::string page = ReadBytes(folder.Os("out/index.html"));
    const std::string list = HTML5FileList(context.writtenFiles);
    EXPECT_EQ(page, kPage.substr(0, kPage.find("\"config")) + list + kPage.substr(kPage.find("];")) + "\r\n");
    EXPECT_EQ(ReadBytes(folder.Os("out/player.js")), "run");
    EXPECT_EQ(ReadBytes(folder.Os("out/data/player.data")), "data");
    EXPECT_FALSE(fs::exists(folder.Os("escape.txt")));
    EXPECT_EQ(ReadBytes(folder.Os("out/Main.qel")), "main");

    // A second export over the same folder starts again from the package's page.
    ASSERT_TRUE(HTML5PlaformExporter().Export(context));
    EXPECT_EQ(ReadBytes(folder.Os("out/index.html")), page);
}

TEST_F(HTML5Export, APageWithoutThePlaceForTheListStaysAsThePackageHasIt) {
    MakeZip(platformFolder + "/qelplayer_html5.zip", {R"({"name": "index.html", "text": "<html>no list</html>"})"});
    EXPECT_FALSE(HTML5PlaformExporter().Export(context));
    EXPECT_TRUE(Said("index.html has no place for the game's files"));
    EXPECT_EQ(ReadBytes(folder.Os("out/index.html")), "<html>no list</html>");

    fs::remove(platformFolder + "/qelplayer_html5.zip");
    EXPECT_FALSE(HTML5PlaformExporter().Export(context));
    EXPECT_TRUE(Said("qelplayer_html5.zip is missing"));
}

} // namespace
