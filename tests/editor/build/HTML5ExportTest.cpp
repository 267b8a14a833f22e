// The web site: the player package unpacked into the output folder and the page's file list,
// read back by node from the page's own script; names with quotes, backslashes and markup; the
// site with its folders served to headless Chromium.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "editor/build/HTML5PlaformExporter.h"
#include "editor/objects/LanguageTexts.h"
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
                 R"({"name": "data/player.data", "text": "data"})"});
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
    EXPECT_EQ(ReadBytes(folder.Os("out/Main.qel")), "main");

    // A second export over the same folder starts again from the package's page.
    ASSERT_TRUE(HTML5PlaformExporter().Export(context));
    EXPECT_EQ(ReadBytes(folder.Os("out/index.html")), page);
}

// The package's files in folders reach the browser: the site is served on this computer and
// the page, loaded by headless Chromium, runs the player script from its folder, which reads a
// file of a deeper one. An entry that cannot be written fails the export.
TEST_F(HTML5Export, APackageWithFoldersIsUnpackedWholeAndRunsInABrowser) {
    const std::string page = "<html><head><script>const files = [\"config.ini\"/*-------------*/];</script>"
                             "<script src=\"js/player.js\"></script></head><body><p id=\"seen\">none</p>"
                             "</body></html>";
    MakeZip(platformFolder + "/qelplayer_html5.zip",
            {"{\"name\": \"index.html\", \"text\": " + JsonText(page) + "}",
             R"({"name": "js/player.js", "text": "fetch('data/deep/level.txt').then(r => r.text()).then(t => { document.getElementById('seen').textContent = t + ' ' + files.join(','); });"})",
             R"({"name": "data/deep/level.txt", "text": "level one"})"});
    ASSERT_TRUE(HTML5PlaformExporter().Export(context));
    EXPECT_EQ(ReadBytes(folder.Os("out/js/player.js")).substr(0, 5), "fetch");

    std::string chromium;
    if (RunShell("command -v chromium", &chromium) != 0) GTEST_SKIP() << "chromium is not installed";
    // A server on a port the system picks, which it writes where the test reads it.
    const std::string server = "import http.server, functools, sys\n"
                               "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                               "httpd = http.server.HTTPServer(('127.0.0.1', 0), handler)\n"
                               "open(sys.argv[2], 'w').write(str(httpd.server_address[1]))\n"
                               "httpd.timeout = 20\n"
                               "for _ in range(40): httpd.handle_request()\n";
    WriteBytes(folder.Os("serve.py"), server);
    ASSERT_EQ(RunShell("(timeout 60 python3 '" + folder.Os("serve.py") + "' '" + folder.Os("out") + "' '" +
                       folder.Os("port.tmp") + "' > /dev/null 2>&1 &) ; for i in $(seq 100); do "
                       "[ -s '" + folder.Os("port.tmp") + "' ] && break; sleep 0.1; done; mv '" +
                       folder.Os("port.tmp") + "' '" + folder.Os("port") + "'"),
              0);
    const std::string url = "http://127.0.0.1:" + ReadBytes(folder.Os("port")) + "/index.html";
    const std::string root = geteuid() == 0 ? " --no-sandbox" : "";
    std::string dom;
    ASSERT_EQ(RunShell("timeout 60 chromium --headless --disable-gpu --disable-quic --no-first-run "
                       "--disable-background-networking --disable-component-update --disable-sync" + root +
                       " --user-data-dir='" + folder.Os("browser") + "' --virtual-time-budget=5000 --dump-dom '" +
                       url + "' 2>/dev/null", &dom),
              0)
        << dom;
    EXPECT_NE(dom.find("<p id=\"seen\">level one Scene000.qs,Main.qel,config.ini</p>"), std::string::npos) << dom;

    // An entry named out of the folder is not written, and the site does not count as made.
    MakeZip(platformFolder + "/qelplayer_html5.zip",
            {"{\"name\": \"index.html\", \"text\": " + JsonText(page) + "}",
             R"({"name": "../escape.txt", "text": "x"})"});
    EXPECT_FALSE(HTML5PlaformExporter().Export(context));
    EXPECT_FALSE(fs::exists(folder.Os("escape.txt")));
    EXPECT_TRUE(Said(GetLanguageTextWith("#ExportPackageNotUnpacked%s", platformFolder + "/qelplayer_html5.zip")));
}

// The site is served as it is: the build's report, which names this machine's folders, is
// written beside the project, not into the site.
TEST_F(HTML5Export, TheReportGoesBesideTheProjectNotIntoTheSite) {
    context.reportFile.Close();
    fs::remove(folder.Os("out/report.txt"));
    std::string reason;
    ASSERT_TRUE(context.OpenReport(folder.Engine("out/report.txt"), reason)) << reason;
    context.sourceFolder = folder.Engine("project") + u"\\";
    fs::create_directories(folder.Os("project"));
    context.WriteReportLine(u"Container '/home/author/game/out/Main.qel'");
    ASSERT_TRUE(HTML5PlaformExporter().Export(context));
    context.CloseReport();
    EXPECT_FALSE(fs::exists(folder.Os("out/report.txt")));
    EXPECT_NE(ReadBytes(folder.Os("project/report-html5.txt")).find("/home/author"), std::string::npos);
    EXPECT_TRUE(Said(GetLanguageTextWith("#ExportReportMoved%s", folder.Os("project/report-html5.txt"))));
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
