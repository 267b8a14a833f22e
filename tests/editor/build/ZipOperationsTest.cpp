// The exporters' zips, written with libzip and read back by Python's zipfile: a template copied
// with replacements, exclusions, transforms and renaming in their order of precedence, the
// build's files under a prefix, times, comments and attributes kept; failures to write a zip
// reported; and the extractor that writes nothing outside its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/ZipOperations.h"
#include "platform/PostedEvents.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/editor/build/ZipTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ZipOperations : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTextFile(folder.Os("out/Main.qel"), "main");
        WriteTextFile(folder.Os("out/data/a.bin"), "data");
        WriteTextFile(folder.Os("replacement.txt"), "R");
        WriteTextFile(folder.Os("extra.txt"), "E");
        MakeZip(folder.Os("template.zip"),
                {R"({"name": "res/", "mode": 16877})",
                 R"({"name": "res/a.txt", "text": "a", "comment": "c-a", "time": [2021, 3, 4, 5, 6, 8]})",
                 R"({"name": "bin/start.sh", "text": "run", "mode": 33261})",
                 R"({"name": "both.txt", "text": "template", "comment": "c-both", "mode": 33188})",
                 R"({"name": "drop/start.txt", "text": "gone"})",
                 R"({"name": "Old/keep.bin", "text": "k", "mode": 33152, "comment": "c-keep"})",
                 R"({"name": "Old/replaced.txt", "text": "template"})",
                 R"({"name": "dos.txt", "text": "d", "system": 0, "attributes": 32})"});
        SetCurrentBuild(nullptr, &target);
    }
    void TearDown() override { SetCurrentBuild(nullptr, nullptr); }

    TemplateZipCopy Copy(const std::string& output, const wxString& prefix) {
        TemplateZipCopy copy;
        copy.templatePath = folder.Engine("template.zip");
        copy.prefix = prefix;
        copy.outputPath = folder.Engine(output);
        copy.buildFiles = {u"Main.qel", u"data\\a.bin"};
        copy.replacements = {{"both.txt", folder.Os("replacement.txt")},
                             {"Old/replaced.txt", folder.Os("replacement.txt")}};
        copy.transforms = {{u"start", [](std::string& out, const char* bytes, size_t size, const ExporterSettings&) {
                                out = "T:" + std::string(bytes, size);
                            }}};
        copy.exclusions = {u"both", u"drop/"};
        copy.extraFiles = {{"extra\\x.txt", folder.Os("extra.txt")}};
        copy.rename = {"Old/", "New/"};
        return copy;
    }

    TempFolder folder;
    RecordingTarget target;
};

TEST_F(ZipOperations, TheTemplateIsCopiedWithReplacementsBeforeExclusionsBeforeTransforms) {
    ASSERT_TRUE(CopyTemplateZip(Copy("out/Game.zip", u"/")));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Game.zip"));
    // The folder entry is dropped; template entries first, then the extra file, then the build's.
    const std::vector<std::string> names = {"res/a.txt",        "bin/start.sh", "both.txt",
                                            "New/keep.bin",     "Old/replaced.txt", "dos.txt",
                                            "extra/x.txt",      "Main.qel",         "data/a.bin"};
    ASSERT_EQ(ZipEntryNames(entries), names);

    const ZipEntry& plain = *FindZipEntry(entries, "res/a.txt");
    EXPECT_EQ(plain.content, "a");
    EXPECT_EQ(plain.comment, "c-a");
    EXPECT_EQ(plain.time, "2021-03-04 05:06:08");
    EXPECT_EQ(plain.system, 3);
    EXPECT_EQ(plain.mode, 0100644u);
    EXPECT_EQ(plain.method, 8);

    // Transformed entries are stored; the attributes stay.
    const ZipEntry& script = *FindZipEntry(entries, "bin/start.sh");
    EXPECT_EQ(script.content, "T:run");
    EXPECT_EQ(script.method, 0);
    EXPECT_EQ(script.mode, 0100755u);

    // Replaced, not excluded: the file's content, the template's comment and attribute word under
    // MS-DOS, no copied time; a replacement keeps its name when the rename would match it.
    const ZipEntry& replaced = *FindZipEntry(entries, "both.txt");
    EXPECT_EQ(replaced.content, "R");
    EXPECT_EQ(replaced.comment, "c-both");
    EXPECT_EQ(replaced.system, 0);
    EXPECT_EQ(replaced.mode, 0100644u);
    EXPECT_NE(replaced.time, "2020-01-02 03:04:06");
    EXPECT_EQ(replaced.method, 8);
    EXPECT_EQ(FindZipEntry(entries, "Old/replaced.txt")->content, "R");

    // Excluded before transformed; renamed with comment and mode kept.
    EXPECT_EQ(FindZipEntry(entries, "drop/start.txt"), nullptr);
    const ZipEntry& renamed = *FindZipEntry(entries, "New/keep.bin");
    EXPECT_EQ(renamed.content, "k");
    EXPECT_EQ(renamed.comment, "c-keep");
    EXPECT_EQ(renamed.mode, 0100600u);
    const ZipEntry& dos = *FindZipEntry(entries, "dos.txt");
    EXPECT_EQ(dos.system, 0);
    EXPECT_EQ(dos.lowAttributes, 0x20u);

    EXPECT_EQ(FindZipEntry(entries, "extra/x.txt")->content, "E");
    EXPECT_EQ(FindZipEntry(entries, "Main.qel")->content, "main");
    EXPECT_EQ(FindZipEntry(entries, "data/a.bin")->content, "data");
    EXPECT_EQ(FindZipEntry(entries, "Main.qel")->method, 8);
}

TEST_F(ZipOperations, TheBuildFilesGoUnderThePrefixAndTheStoreFlagStoresThem) {
    struct Case {
        const char16_t* prefix;
        bool store;
        const char* main;
        const char* data;
    } cases[] = {
        {u"/", false, "Main.qel", "data/a.bin"},
        {u"assets", true, "assets/Main.qel", "assets/data/a.bin"},
        // A prefix ending in a separator gives single slashes.
        {u"Quelvarine Player.app/Contents/Resources/", false, "Quelvarine Player.app/Contents/Resources/Main.qel",
         "Quelvarine Player.app/Contents/Resources/data/a.bin"},
    };
    for (const Case& c : cases) {
        TemplateZipCopy copy = Copy("out/Game.zip", c.prefix);
        copy.store = c.store;
        ASSERT_TRUE(CopyTemplateZip(copy));
        const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Game.zip"));
        for (const char* name : {c.main, c.data, "extra/x.txt"}) {
            const ZipEntry* entry = FindZipEntry(entries, name);
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->method, c.store ? 0 : 8) << name;
        }
        // The template's own entries keep the default compression.
        EXPECT_EQ(FindZipEntry(entries, "res/a.txt")->method, 8);
    }

    ASSERT_TRUE(AddFilesToZip(u"assets", folder.Engine("out/Files.zip"), {u"Main.qel", u"data\\a.bin"}, true));
    const std::vector<ZipEntry> files = ListZip(folder.Os("out/Files.zip"));
    ASSERT_EQ(ZipEntryNames(files), (std::vector<std::string>{"assets/Main.qel", "assets/data/a.bin"}));
    EXPECT_EQ(files[1].content, "data");
    EXPECT_EQ(files[1].method, 0);
}

// An entry the copy leaves as it is keeps the package's compressed bytes (compressed once, when
// the package was made, at a level of its own), after they were found to read whole: one whose
// bytes fail their checksum is left out with a log line, not copied as it came.
TEST_F(ZipOperations, EntriesLeftAsTheyAreKeepThePackagesCompressedBytes) {
    const std::string make = "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    z.writestr(zipfile.ZipInfo('fast.bin'), b'abcdefgh' * 4000, zipfile.ZIP_DEFLATED, 1)\n"
                             "    z.writestr(zipfile.ZipInfo('kept.txt'), b'stored as it is', zipfile.ZIP_STORED)\n"
                             "    z.writestr(zipfile.ZipInfo('broken.txt'), b'a damaged entry', zipfile.ZIP_STORED)\n"
                             "data = bytearray(open(sys.argv[1], 'rb').read())\n"
                             "data[data.find(b'a damaged entry')] ^= 0x20\n"
                             "open(sys.argv[1], 'wb').write(bytes(data))\n";
    WriteTextFile(folder.Os("make.py"), make);
    ASSERT_EQ(RunShell("python3 '" + folder.Os("make.py") + "' '" + folder.Os("fast.zip") + "'"), 0);
    TemplateZipCopy copy;
    copy.templatePath = folder.Engine("fast.zip");
    copy.outputPath = folder.Engine("out/Game.zip");
    LogFileCapture log;
    // The damaged entry is left out, and the copy fails: the game would lack it.
    EXPECT_FALSE(CopyTemplateZip(copy));
    // zipinfo's compressed size of an entry, as its "-l" listing gives it.
    const auto compressed = [&](const std::string& zip, const std::string& name) {
        std::string listing;
        RunShell("zipinfo -l '" + zip + "' '" + name + "'", &listing);
        std::istringstream words(listing);
        std::string word;
        for (int i = 0; i < 6 && words >> word;) ++i;
        return word;
    };
    EXPECT_EQ(compressed(folder.Os("out/Game.zip"), "fast.bin"), compressed(folder.Os("fast.zip"), "fast.bin"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Game.zip"));
    EXPECT_EQ(ZipEntryNames(entries), (std::vector<std::string>{"fast.bin", "kept.txt"}));
    EXPECT_EQ(FindZipEntry(entries, "fast.bin")->content.size(), 32000u);
    EXPECT_EQ(FindZipEntry(entries, "fast.bin")->method, 8);
    EXPECT_EQ(FindZipEntry(entries, "kept.txt")->method, 0);
    EXPECT_TRUE(log.Contains("error adding file: broken.txt")) << log.Text();
    EXPECT_TRUE(log.Contains("fast.zip cannot be read: some of its entries are broken")) << log.Text();
    EXPECT_EQ(RunShell("unzip -tq '" + folder.Os("out/Game.zip") + "'"), 0);
}

// A zip without one of the game's files is no game: the copy fails and says which files are
// missing, each of them, while the progress still runs to its end.
TEST_F(ZipOperations, TheWriteReportsAHundredStepsAndAMissingFileFailsIt) {
    TemplateZipCopy copy = Copy("out/Game.zip", u"/");
    copy.buildFiles.push_back(u"gone.qel");
    copy.extraFiles.push_back({"lost.txt", folder.Os("lost.txt")});
    LogFileCapture log;
    EXPECT_FALSE(CopyTemplateZip(copy));
    target.Deliver();
    for (const char* missing : {"out/gone.qel", "lost.txt"}) {
        const std::string said = "Cannot add " + folder.Os(missing) + " to the zip: there is no such file";
        EXPECT_TRUE(log.Contains(said)) << log.Text();
        const std::vector<std::wstring> statuses = target.Statuses();
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), std::wstring(said.begin(), said.end())), statuses.end());
    }
    EXPECT_EQ(FindZipEntry(ListZip(folder.Os("out/Game.zip")), "gone.qel"), nullptr);
    EXPECT_FALSE(AddFilesToZip(u"assets", folder.Engine("out/Files.zip"), {u"Main.qel", u"gone.qel"}, false));
    ASSERT_EQ(target.Count(kBuildStepCount), 1);
    int32_t lastStep = -1;
    for (const BuildProgressEvent& event : target.events) {
        if (event.kind == kBuildStepCount) {
            EXPECT_EQ(event.stepCount, 100);
        }
        if (event.kind == kBuildStep) lastStep = event.step;
    }
    EXPECT_EQ(lastStep, 100);
}

TEST_F(ZipOperations, AZipThatCannotBeWrittenOrATemplateThatCannotBeReadIsAFailure) {
    // The folder of the output does not exist: libzip fails when it writes the archive.
    EXPECT_FALSE(CopyTemplateZip(Copy("missing/Game.zip", u"/")));
    EXPECT_FALSE(AddFilesToZip(u"assets", folder.Engine("missing/Files.zip"), {u"Main.qel"}, false));
    // Every build file missing: libzip closes the empty archive without writing a file.
    EXPECT_FALSE(AddFilesToZip(u"assets", folder.Engine("out/Empty.zip"), {u"gone.qel"}, false));
    EXPECT_FALSE(fs::exists(folder.Os("out/Empty.zip")));
    target.Deliver();
    int32_t failures = 0;
    for (const std::wstring& status : target.Statuses())
        failures += status.rfind(L"Cannot write the zip ", 0) == 0 || status.rfind(L"Cannot create the zip ", 0) == 0;
    EXPECT_EQ(failures, 3);

    // A template that does not open: the build's files are still written, and the copy fails.
    target.events.clear();
    TemplateZipCopy copy = Copy("out/Game.zip", u"/");
    copy.templatePath = folder.Engine("no-template.zip");
    EXPECT_FALSE(CopyTemplateZip(copy));
    target.Deliver();
    EXPECT_EQ(ZipEntryNames(ListZip(folder.Os("out/Game.zip"))),
              (std::vector<std::string>{"extra/x.txt", "Main.qel", "data/a.bin"}));
    ASSERT_FALSE(target.Statuses().empty());
    EXPECT_EQ(target.Statuses()[0].rfind(L"The player package", 0), 0u);
}

TEST_F(ZipOperations, ExtractingWritesOnlyBelowTheTargetAndCreatesNeitherFoldersNorLinks) {
    fs::create_directories(folder.Os("target/sub"));
    fs::create_directories(folder.Os("target/a"));
    fs::create_directories(folder.Os("abs"));
    // Links the target already holds, as a stranger's project may bring them.
    fs::create_directory_symlink(folder.Os("abs"), folder.Os("target/out"));
    fs::create_symlink(folder.Os("abs/made"), folder.Os("target/nowhere"));
    const std::string absolute = folder.Os("abs/x");
    MakeZip(folder.Os("hostile.zip"),
            {R"({"name": "ok.txt", "text": "ok"})", R"({"name": "sub/in.txt", "text": "in"})",
             R"({"name": "missing/in.txt", "text": "no folder"})", R"({"name": "../x", "text": "up"})",
             "{\"name\": " + JsonText(absolute) + ", \"text\": \"absolute\"}",
             R"({"name": "C:\\x", "text": "drive"})", R"({"name": "a\\..\\..\\x", "text": "backslashes"})",
             R"({"name": "sub\\b.txt", "text": "backslash"})",
             R"({"name": "link", "text": "/etc/passwd", "mode": 41471})",
             R"({"name": "out/through.txt", "text": "through a link"})",
             R"({"name": "nowhere", "text": "through a link to nothing"})"});
    LogFileCapture log;
    ASSERT_TRUE(ExtractZip(folder.Engine("hostile.zip"), folder.Engine("target/")));
    EXPECT_EQ(ReadBytes(folder.Os("target/ok.txt")), "ok");
    EXPECT_EQ(ReadBytes(folder.Os("target/sub/in.txt")), "in");
    EXPECT_FALSE(fs::exists(folder.Os("target/missing")));
    EXPECT_FALSE(fs::exists(folder.Os("x")));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(folder.Os("target/sub/b.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Os("target/link"))));
    EXPECT_TRUE(fs::is_empty(folder.Os("abs")));
    // The target holds exactly what was safe to write.
    std::vector<std::string> written;
    for (const auto& item : fs::recursive_directory_iterator(folder.Os("target")))
        if (!item.is_directory() && !item.is_symlink()) written.push_back(fs::relative(item.path(), folder.Os("target")).string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"ok.txt", "sub/in.txt"}));
    for (const std::string& refused : {std::string("../x"), absolute, std::string("C:\\x"),
                                       std::string("a\\..\\..\\x"), std::string("sub\\b.txt")})
        EXPECT_TRUE(log.Contains("The zip entry " + refused + " of ")) << refused << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("The zip entry link of ")) << log.Text();
    for (const char* through : {"out/through.txt", "nowhere"})
        EXPECT_TRUE(log.Contains(std::string("The zip entry ") + through + " of ")) << through << "\n" << log.Text();

    EXPECT_FALSE(ExtractZip(folder.Engine("no.zip"), folder.Engine("target/")));
}

// An update over files already there: an entry whose bytes fail their checksum leaves the file
// it would replace as it was, and a link inside the target that stands at an entry's name is
// replaced by the entry's file, not written through.
TEST_F(ZipOperations, ExtractingOverFilesKeepsWhatABrokenEntryWouldReplace) {
    fs::create_directories(folder.Os("target"));
    WriteBytes(folder.Os("target/script.lua"), "old script");
    WriteBytes(folder.Os("target/real.txt"), "real");
    fs::create_symlink(folder.Os("target/real.txt"), folder.Os("target/alias.txt"));
    const std::string zip = folder.Os("update.zip");
    const std::string make = "import zipfile, sys\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
                             "    z.writestr('script.lua', b'new script')\n"
                             "    z.writestr('alias.txt', b'alias')\n"
                             "data = bytearray(open(sys.argv[1], 'rb').read())\n"
                             "data[data.find(b'new script')] ^= 0x20\n"
                             "open(sys.argv[1], 'wb').write(bytes(data))\n";
    WriteBytes(folder.Os("make.py"), make);
    ASSERT_EQ(std::system(("python3 " + folder.Os("make.py") + " " + zip).c_str()), 0);
    LogFileCapture log;
    ASSERT_TRUE(ExtractZip(folder.Engine("update.zip"), folder.Engine("target/")));
    EXPECT_EQ(ReadBytes(folder.Os("target/script.lua")), "old script");
    EXPECT_TRUE(log.Contains("The zip entry script.lua could not be written to")) << log.Text();
    EXPECT_FALSE(fs::is_symlink(folder.Os("target/alias.txt")));
    EXPECT_EQ(ReadBytes(folder.Os("target/alias.txt")), "alias");
    EXPECT_EQ(ReadBytes(folder.Os("target/real.txt")), "real");
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder.Os("target")))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alias.txt", "real.txt", "script.lua"}));
}

} // namespace
