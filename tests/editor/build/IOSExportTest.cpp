// The iOS zip: the Xcode project with the game's files entered, read back by a small parser of
// the project file's format, and the prebuilt bundle moved under "Payload/".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>

#include "editor/build/ExporterSettings.h"
#include "editor/build/IOSPlaformExporter.h"
#include "editor/build/PatchXcodeProject.h"
#include "tests/editor/build/ExporterTestFixture.h"
#include "tests/editor/build/ZipTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kProjectFile = std::string(kXcodeProjectFolder) + ".xcodeproj/project.pbxproj";

const char kTemplateProject[] = R"(// !$*UTF8*$!
{
	archiveVersion = 1;
	objects = {
/* Begin PBXBuildFile section */
		F483A4E3238C4CBA00543C42 /* player.data in Resources */ = {isa = PBXBuildFile; fileRef = F483A4E1238C4CBA00543C42 /* player.data */; };
/* End PBXBuildFile section */
/* Begin PBXFileReference section */
		F483A4E1238C4CBA00543C42 /* player.data */ = {isa = PBXFileReference; lastKnownFileType = file; path = "player.data"; sourceTree = "<group>"; };
/* End PBXFileReference section */
		F483A4E5238C4CBA00543C42 = {isa = PBXGroup; children = (
				F483A4E1238C4CBA00543C42 /* player.data */,
			); sourceTree = "<group>"; };
		F483A4E6238C4CBA00543C42 = {isa = PBXResourcesBuildPhase; files = (
				F483A4E3238C4CBA00543C42 /* player.data in Resources */,
			); };
	};
	rootObject = F483A4E5238C4CBA00543C42;
}
)";

// A value of the project file's format: a string, a dictionary or a list.
struct Value {
    std::string text;
    std::map<std::string, Value> dictionary;
    std::vector<Value> list;
};

// Reads the format: { key = value; ... }, ( value, ... ), "quoted \" strings", bare words, and
// comments; a syntax error fails the test.
class ProjectParser {
public:
    explicit ProjectParser(const std::string& text) : text(text) {}

    Value Document() {
        Value value = Parse();
        Skip();
        EXPECT_EQ(at, text.size()) << "text after the document";
        return value;
    }

private:
    void Skip() {
        for (;;) {
            while (at < text.size() && std::isspace(uint8_t(text[at])))
                ++at;
            if (text.compare(at, 2, "//") == 0) at = text.find('\n', at);
            else if (text.compare(at, 2, "/*") == 0) at = text.find("*/", at) + 2;
            else return;
            if (at == std::string::npos || at < 2) at = text.size();
        }
    }
    bool Take(char c) {
        Skip();
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    }
    Value Parse() {
        Value value;
        if (Take('{')) {
            while (!Take('}')) {
                const std::string key = Parse().text;
                EXPECT_TRUE(Take('=')) << "no = after " << key;
                value.dictionary[key] = Parse();
                EXPECT_TRUE(Take(';')) << "no ; after " << key;
                if (at >= text.size()) return value;
            }
        } else if (Take('(')) {
            while (!Take(')')) {
                value.list.push_back(Parse());
                if (!Take(',')) EXPECT_TRUE(Take(')')) << "list not closed";
                else continue;
                break;
            }
        } else if (Take('"')) {
            while (at < text.size() && text[at] != '"') {
                if (text[at] == '\\') ++at;
                value.text += text[at++];
            }
            EXPECT_TRUE(Take('"')) << "string not closed";
        } else {
            const size_t start = at;
            while (at < text.size() && (std::isalnum(uint8_t(text[at])) || std::strchr("_$/.-", text[at])))
                ++at;
            EXPECT_GT(at, start) << "no value at " << text.substr(start, 40);
            value.text = text.substr(start, at - start);
        }
        return value;
    }

    const std::string& text;
    size_t at = 0;
};

std::string Id(int32_t counter) {
    char id[40];
    std::snprintf(id, sizeof id, "F483A4E4239C4CBA005%04x", unsigned(counter));
    return id;
}

class IOSExport : public PlatformExporters {
protected:
    void SetUp() override {
        PlatformExporters::SetUp();
        MakeZip(platformFolder + "/qelplayer_ios.zip",
                {"{\"name\": \"" + kProjectFile + "\", \"text\": " + JsonText(kTemplateProject) + "}",
                 "{\"name\": \"" + std::string(kXcodeProjectFolder) + "/player.data\", \"text\": \"data\"}",
                 R"({"name": "Quelvarine Player.app/Info.plist", "text": "plist"})",
                 R"({"name": "Quelvarine Player.app/qelplayer", "text": "program", "mode": 33261})"});
        fs::create_directories(folder.Os("out/data"));
        WriteTextFile(folder.Os("out/data/My \"Game\" 1.qel"), "odd");
        context.writtenFiles = {u"Scene000.qs", u"data\\My \"Game\" 1.qel", u"Main.qel", u"config.ini"};
        context.exporterSettings = {{"gamename", "Harbour"}};
    }
};

TEST_F(IOSExport, TheProjectFileListsTheGamesFilesAndKeepsItsStructure) {
    const int32_t before = std::stoi(NewXcodeObjectId().ToUtf8().substr(19), nullptr, 16);
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    EXPECT_TRUE(Said("Creating zip"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_iOS.zip"));
    const std::string project = std::string(kXcodeProjectFolder) + "/";
    EXPECT_EQ(ZipEntryNames(entries),
              (std::vector<std::string>{kProjectFile, project + "player.data", "Payload/Harbour.app/Info.plist",
                                        "Payload/Harbour.app/qelplayer", project + "Scene000.qs",
                                        project + "data/My \"Game\" 1.qel", project + "Main.qel",
                                        project + "config.ini"}));
    EXPECT_EQ(FindZipEntry(entries, "Payload/Harbour.app/qelplayer")->mode, 0100755u);

    const std::string text = FindZipEntry(entries, kProjectFile)->content;
    const Value document = ProjectParser(text).Document();
    ASSERT_FALSE(::testing::Test::HasFailure()) << text;
    const auto& objects = document.dictionary.at("objects").dictionary;
    // Three game files (config.ini is not one), ids made in pairs: build file, then file reference.
    struct Expected {
        const char* name;
        const char* path;
    } const files[] = {{"Scene000.qs", "Scene000.qs"}, {"My \"Game\" 1.qel", "data/My \"Game\" 1.qel"},
                       {"Main.qel", "Main.qel"}};
    std::vector<std::string> built, referenced;
    for (size_t k = 0; k < std::size(files); ++k) {
        const std::string buildId = Id(before + 1 + 2 * int32_t(k)), referenceId = Id(before + 2 + 2 * int32_t(k));
        ASSERT_TRUE(objects.count(buildId)) << buildId << "\n" << text;
        const Value& buildFile = objects.at(buildId);
        EXPECT_EQ(buildFile.dictionary.at("isa").text, "PBXBuildFile");
        EXPECT_EQ(buildFile.dictionary.at("fileRef").text, referenceId);
        ASSERT_TRUE(objects.count(referenceId)) << referenceId;
        const Value& reference = objects.at(referenceId);
        EXPECT_EQ(reference.dictionary.at("isa").text, "PBXFileReference");
        EXPECT_EQ(reference.dictionary.at("name").text, files[k].name);
        EXPECT_EQ(reference.dictionary.at("path").text, project + files[k].path);
        EXPECT_EQ(reference.dictionary.at("sourceTree").text, "<group>");
        built.push_back(buildId);
        referenced.push_back(referenceId);
    }
    built.push_back("F483A4E3238C4CBA00543C42");
    referenced.push_back("F483A4E1238C4CBA00543C42");
    const auto texts = [](const Value& list) {
        std::vector<std::string> out;
        for (const Value& item : list.list)
            out.push_back(item.text);
        return out;
    };
    EXPECT_EQ(texts(objects.at("F483A4E6238C4CBA00543C42").dictionary.at("files")), built);
    EXPECT_EQ(texts(objects.at("F483A4E5238C4CBA00543C42").dictionary.at("children")), referenced);
    EXPECT_EQ(text.find("config.ini"), std::string::npos);

    // The counter goes on over exports.
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    const std::string again = FindZipEntry(ListZip(folder.Os("out/Main_iOS.zip")), kProjectFile)->content;
    EXPECT_NE(again.find(Id(before + 7) + " = {isa = PBXBuildFile; fileRef = " + Id(before + 8) + "; };"),
              std::string::npos)
        << again;
}

TEST_F(IOSExport, IdentifiersMarkersAndBundleNamesHoldTheirForms) {
    const std::string id = NewXcodeObjectId().ToUtf8();
    EXPECT_EQ(id.size(), 23u);
    EXPECT_EQ(id.substr(0, 19), "F483A4E4239C4CBA005");
    // A project without markers comes back as it was, with a final line feed; markers at
    // position 0 and beyond the second of each kind are left alone.
    std::string output;
    for (const std::string plain : {"a\nb", "a\nb\n"}) {
        PatchXcodeProject(output, plain.data(), plain.size(), ExporterSettings());
        EXPECT_EQ(output, "a\nb\n");
    }
    const std::string odd = "F483A4E3238C4CBA00543C42 at 0\n\tF483A4E3238C4CBA00543C42\n\tF483A4E3238C4CBA00543C42\n"
                            "\tF483A4E3238C4CBA00543C42 third\n";
    context.writtenFiles = {u"Main.qel"};
    PatchXcodeProject(output, odd.data(), odd.size(), ExporterSettings());
    const std::vector<std::string> lines = {"F483A4E3238C4CBA00543C42 at 0"};
    EXPECT_EQ(output.substr(0, output.find('\n')), lines[0]);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 6) << output;
    EXPECT_NE(output.find("\tF483A4E3238C4CBA00543C42 third\n"), std::string::npos);

    // A game name cannot lead the bundle out of "Payload/".
    context.exporterSettings = {{"gamename", "../../evil"}};
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    for (const std::string& name : ZipEntryNames(ListZip(folder.Os("out/Main_iOS.zip"))))
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_NE(FindZipEntry(ListZip(folder.Os("out/Main_iOS.zip")), "Payload/evil.app/Info.plist"), nullptr);
}

} // namespace
