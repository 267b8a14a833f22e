// The iOS zip: the Xcode project with the game's files entered, read back by a small parser of
// the project file's format, and the prebuilt bundle moved under "Payload/" with the game's
// icons, which Pillow reads back, named in its Info.plist, which plistlib reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/build/BuildPackedGame.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/IOSPlaformExporter.h"
#include "editor/build/PatchXcodeProject.h"
#include "editor/objects/LanguageTexts.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/editor/build/ExporterTestFixture.h"
#include "tests/editor/build/ZipTestSupport.h"
#include "tests/platform/CommandOutput.h"

namespace {

namespace fs = std::filesystem;

// The project file's place inside the zip. MakeTemplate writes the entry under this name and the
// tests look it up by the same one, so the two cannot drift apart.
const std::string kProjectFile = std::string(kXcodeProjectFolder) + ".xcodeproj/project.pbxproj";

// The smallest project that holds what the exporter works on. The ids ending in E3 and E1 each
// start one line in a section and one line in a list. New entries are expected next to those
// lines, so the ids must stay as they are and each list entry must keep a line of its own.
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
    // There is no tag for the kind: a string or bare word fills the text, braces the dictionary,
    // parentheses the list, and the other two stay empty. A test that asks the wrong kind with
    // at() gets an exception.
    std::string text;
    std::map<std::string, Value> dictionary;
    std::vector<Value> list;
};

// Reads the format: { key = value; ... }, ( value, ... ), "quoted \" strings", bare words, and
// comments; a syntax error fails the test.
class ProjectParser {
public:
    // Only a reference is kept, so the string must outlive the parser. A temporary string that
    // ends before Document() is called would leave it dangling.
    explicit ProjectParser(const std::string& text) : text(text) {}

    // Parses one value, then passes trailing blanks and comments. Anything left after that is an
    // error, which catches a brace closed too early, for example by a wrongly patched line.
    Value Document() {
        Value value = Parse();
        Skip();
        EXPECT_EQ(at, text.size()) << "text after the document";
        return value;
    }

private:
    // Passes blanks and comments in turn until neither is found, because a comment may be followed
    // by blanks and another comment.
    void Skip() {
        for (;;) {
            while (at < text.size() && std::isspace(uint8_t(text[at])))
                ++at;
            // The line feed itself is left for the next round, where it counts as a blank.
            if (text.compare(at, 2, "//") == 0) at = text.find('\n', at);
            else if (text.compare(at, 2, "/*") == 0) at = text.find("*/", at) + 2;
            else return;
            // An unclosed comment ends the text. For a line comment find gives npos. For a block
            // comment npos + 2 wraps round to 1, which no closed comment can give, hence the test
            // for less than 2.
            if (at == std::string::npos || at < 2) at = text.size();
        }
    }
    // Skips before it looks, so after a failed Take the position is already on the next real
    // character. Parse relies on this when it falls through to a bare word.
    bool Take(char c) {
        Skip();
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    }
    // Recursive descent: the first character chooses the kind, and keys, values and list items go
    // through this same method, so a key may be quoted or bare.
    Value Parse() {
        Value value;
        if (Take('{')) {
            while (!Take('}')) {
                const std::string key = Parse().text;
                EXPECT_TRUE(Take('=')) << "no = after " << key;
                // A key that occurs twice keeps its last value, so the dictionary alone does not
                // show duplicates.
                value.dictionary[key] = Parse();
                EXPECT_TRUE(Take(';')) << "no ; after " << key;
                // At the end of the text Take('}') can never succeed, so without this return an
                // unclosed dictionary would loop for ever.
                if (at >= text.size()) return value;
            }
        } else if (Take('(')) {
            while (!Take(')')) {
                // After a comma the loop looks for the closing parenthesis again, so "( a, b, )"
                // gives two items and no empty third one. Without a comma the list has to close at
                // once, and the break ends it.
                value.list.push_back(Parse());
                if (!Take(',')) EXPECT_TRUE(Take(')')) << "list not closed";
                else continue;
                break;
            }
        } else if (Take('"')) {
            while (at < text.size() && text[at] != '"') {
                // The backslash is dropped and the next character taken as it is, so \" does not
                // end the string: My \"Game\" 1.qel is read as My "Game" 1.qel.
                if (text[at] == '\\') ++at;
                value.text += text[at++];
            }
            // The loop stops on the quote itself, so Take finds it without skipping. Blanks inside
            // the string were copied, not skipped.
            EXPECT_TRUE(Take('"')) << "string not closed";
        } else {
            // No Skip is needed here, since the three failed Takes above have done it.
            const size_t start = at;
            // Characters outside this set need quotes in the file: <group> would fail as a bare
            // word. The slash belongs to a word, so a comment after an id must be set off by a
            // blank.
            while (at < text.size() && (std::isalnum(uint8_t(text[at])) || std::strchr("_$/.-", text[at])))
                ++at;
            EXPECT_GT(at, start) << "no value at " << text.substr(start, 40);
            value.text = text.substr(start, at - start);
        }
        return value;
    }

    // Refers to the caller's string; see the constructor.
    const std::string& text;
    // Offset of the next unread character, moved on by all the methods and never back, except that
    // Skip sets it to the end after an unclosed comment.
    size_t at = 0;
};

// Builds the id the exporter is expected to make for a counter value: 19 fixed characters and at
// least four small hex digits. Id(26) ends in "005001a".
std::string Id(int32_t counter) {
    char id[40];
    std::snprintf(id, sizeof id, "F483A4E4239C4CBA005%04x", unsigned(counter));
    return id;
}

// A template bundle's Info.plist with entries of each kind and icons of the player's own.
const char kInfoPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>CFBundleExecutable</key>\n\t<string>qelplayer</string>\n"
    "\t<key>CFBundleIcons</key>\n\t<dict>\n\t\t<key>CFBundlePrimaryIcon</key>\n\t\t<dict>\n"
    "\t\t\t<key>CFBundleIconFiles</key>\n\t\t\t<array><string>PlayerIcon</string></array>\n\t\t</dict>\n\t</dict>\n"
    "\t<!-- the player's orientations -->\n"
    "\t<key>UISupportedInterfaceOrientations</key>\n"
    "\t<array>\n\t\t<string>UIInterfaceOrientationLandscapeLeft</string>\n\t</array>\n"
    "\t<key>UIRequiresFullScreen</key>\n\t<true/>\n"
    "\t<key>CFBundleDisplayName</key>\n\t<string>Tom &amp; Jerry's</string>\n"
    "\t<key>LSMinimumSystemVersion</key>\n\t<integer>9</integer>\n"
    "</dict>\n</plist>\n";

// The icons an iOS bundle carries, with their edge lengths in pixels.
const std::pair<const char*, int32_t> kBundleIcons[] = {
    {"AppIcon29x29.png", 29}, {"AppIcon29x29@2x.png", 58},  {"AppIcon40x40.png", 40}, {"AppIcon40x40@2x.png", 80},
    {"AppIcon50x50.png", 50}, {"AppIcon50x50@2x.png", 100}, {"AppIcon72x72.png", 72}, {"AppIcon72x72@2x.png", 144},
    {"AppIcon76x76.png", 76}, {"AppIcon76x76@2x.png", 152}};

// Runs the Python helper beside the tests and returns what it prints. The arguments are pasted in
// as they are, so callers put their own quotes round paths.
std::string BundleTool(const std::string& arguments) {
    return CommandOutput(std::string(QEL_SYSTEM_PYTHON) + " '" + QEL_BUILD_TEST_DIR + "/bundle_tool.py' " + arguments);
}

// The property list's values by their paths, as plistlib reads them.
std::map<std::string, std::string> ReadPlist(const TempFolder& folder, const std::string& bytes) {
    // The tool reads files, not strings, so the bytes go through a scratch file that each call
    // overwrites.
    WriteBytes(folder.Os("read.plist"), bytes);
    std::map<std::string, std::string> values;
    std::istringstream lines(BundleTool("plist '" + folder.Os("read.plist") + "'"));
    // Each line is a path, a tab and the value. The cut is at the first tab, so a value may hold
    // more of them; lines without a tab are passed over.
    for (std::string line; std::getline(lines, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
    return values;
}

// The values whose path starts with the prefix, in their order.
std::vector<std::string> ValuesUnder(const std::map<std::string, std::string>& values, const std::string& prefix) {
    // The order is the map's, by path as text. The prefix is compared as plain text too:
    // "CFBundleIcons" also takes in "CFBundleIcons~ipad", while one that ends in a slash stays
    // within its own list.
    std::vector<std::string> found;
    for (const auto& [path, value] : values)
        if (path.rfind(prefix, 0) == 0) found.push_back(value);
    return found;
}

// Every icon of the bundle folder in the zip is a PNG of its size, of the game icon's colour
// (netpbm's picture: red 40 to 46, green 120, blue 200).
void ExpectBundleIcons(const TempFolder& folder, const std::vector<ZipEntry>& entries, const std::string& bundle) {
    // Works in two passes over the same table: first every icon is written out and its path
    // collected, then one run of the tool prints a line for each, read back in the same order.
    std::string files;
    for (const auto& [name, pixels] : kBundleIcons) {
        const ZipEntry* icon = FindZipEntry(entries, bundle + name);
        // In a helper this ASSERT only leaves the helper. The calling test goes on, but counts as
        // failed.
        ASSERT_NE(icon, nullptr) << bundle << name;
        WriteBytes(folder.Os(name), icon->content);
        files += " '" + folder.Os(name) + "'";
    }
    // Error text is merged into the output, so if the tool fails the numbers below cannot be read
    // and the checks fail instead of passing unseen.
    std::istringstream lines(BundleTool("png" + files + " 2>&1"));
    for (const auto& [name, pixels] : kBundleIcons) {
        // Starting from zero matters when a line is missing: the reads then leave zeros, which
        // match no icon size.
        int32_t width = 0, height = 0, red = 0, green = 0, blue = 0;
        lines >> width >> height >> red >> green >> blue;
        EXPECT_EQ(width, pixels) << name;
        EXPECT_EQ(height, pixels) << name;
        // The bounds lie two beyond the picture's own colours on each side, which leaves room for
        // rounding when the picture is scaled.
        EXPECT_TRUE(red >= 38 && red <= 48 && green >= 118 && green <= 122 && blue >= 198 && blue <= 202)
            << name << ": " << red << " " << green << " " << blue;
    }
}

// Adds to the common fixture an iOS player package and a game file whose folder, blank and quotes
// have to survive both the zip and the project file's quoting.
class IOSExport : public PlatformExporters {
protected:
    // The base comes first: it sets platformFolder, which MakeTemplate writes to, and fills the
    // context that is changed below.
    void SetUp() override {
        PlatformExporters::SetUp();
        // This Info.plist is only the word "plist", enough for tests without an icon. Those that
        // read the property list call MakeTemplate again with a real one.
        MakeTemplate("plist");
        fs::create_directories(folder.Os("out/data"));
        WriteTextFile(folder.Os("out/data/My \"Game\" 1.qel"), "odd");
        // The list holds Windows separators, while the file on disk lies in out/data. The zip and
        // the project are expected to show slashes.
        context.writtenFiles = {u"Scene000.qs", u"data\\My \"Game\" 1.qel", u"Main.qel", u"config.ini"};
        // The game name becomes the bundle's folder in the zip, here "Payload/Harbour.app".
        context.exporterSettings = {{"gamename", "Harbour"}};
    }

    // The template with the bundle's Info.plist and an icon of the player's own.
    void MakeTemplate(const std::string& infoPlist) {
        // The entries are JSON, so texts with quotes, tabs or binary bytes have to pass through
        // JsonText. The mode 33261 is octal 100755, a regular file that may be executed; the first
        // test checks that it survives the move.
        MakeZip(platformFolder + "/qelplayer_ios.zip",
                {"{\"name\": \"" + kProjectFile + "\", \"text\": " + JsonText(kTemplateProject) + "}",
                 "{\"name\": \"" + std::string(kXcodeProjectFolder) + "/player.data\", \"text\": \"data\"}",
                 "{\"name\": \"Quelvarine Player.app/Info.plist\", \"text\": " + JsonText(infoPlist) + "}",
                 R"({"name": "Quelvarine Player.app/AppIcon29x29.png", "text": "player icon"})",
                 R"({"name": "Quelvarine Player.app/qelplayer", "text": "program", "mode": 33261})"});
    }
    // Without bytes the icon is a picture of 300 by 200, so the square icons cannot be a plain
    // copy of it. With bytes the file holds just those, which lets a test supply something that is
    // no picture.
    void UseIcon(const std::string& bytes = {}) {
        if (bytes.empty()) MakePicture(folder.Os("icon.png"), 300, 200, "png");
        else WriteBytes(folder.Os("icon.png"), bytes);
        context.iconFile = folder.Engine("icon.png");
        std::filesystem::create_directories(folder.Os("project/tmp"));
        // The tests look into project/tmp after an export and expect it empty, on success and on
        // failure.
        context.temporaryFolder = folder.Engine("project/tmp/game.qed");
    }
};

// Checks the zip's contents first, then parses the patched project and follows its ids from the
// build files to the references and the two lists.
TEST_F(IOSExport, TheProjectFileListsTheGamesFilesAndKeepsItsStructure) {
    // The counter is shared by the whole process, so its value depends on the tests run before.
    // Taking one id here tells where it stands: if it ends in 001a, before is 26 and the export
    // starts at 27.
    const int32_t before = std::stoi(NewXcodeObjectId().ToUtf8().substr(19), nullptr, 16);
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    EXPECT_TRUE(Said("Creating zip"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_iOS.zip"));
    const std::string project = std::string(kXcodeProjectFolder) + "/";
    // The template's entries keep their order, with the bundle moved under Payload, and the game's
    // files follow in the order of writtenFiles. config.ini is carried in the zip although the
    // project does not list it.
    EXPECT_EQ(ZipEntryNames(entries),
              (std::vector<std::string>{kProjectFile, project + "player.data", "Payload/Harbour.app/Info.plist",
                                        "Payload/Harbour.app/AppIcon29x29.png", "Payload/Harbour.app/qelplayer",
                                        project + "Scene000.qs",
                                        project + "data/My \"Game\" 1.qel", project + "Main.qel",
                                        project + "config.ini"}));
    EXPECT_EQ(FindZipEntry(entries, "Payload/Harbour.app/qelplayer")->mode, 0100755u);

    const std::string text = FindZipEntry(entries, kProjectFile)->content;
    const Value document = ProjectParser(text).Document();
    // Stops on a syntax error, because the at() calls below would throw on a half-read document.
    ASSERT_FALSE(::testing::Test::HasFailure()) << text;
    const auto& objects = document.dictionary.at("objects").dictionary;
    // Three game files (config.ini is not one), ids made in pairs: build file, then file reference.
    struct Expected {
        // The name is the file's last part, the path keeps its folders; the second file is the one
        // where the two differ.
        const char* name;
        const char* path;
    } const files[] = {{"Scene000.qs", "Scene000.qs"}, {"My \"Game\" 1.qel", "data/My \"Game\" 1.qel"},
                       {"Main.qel", "Main.qel"}};
    std::vector<std::string> built, referenced;
    for (size_t k = 0; k < std::size(files); ++k) {
        // Each file takes two numbers: with before at 26, the files get 27 and 28, 29 and 30, 31
        // and 32.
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
    // The template's own player.data comes last in both lists, which means the game's lines were
    // put in ahead of it.
    built.push_back("F483A4E3238C4CBA00543C42");
    referenced.push_back("F483A4E1238C4CBA00543C42");
    const auto texts = [](const Value& list) {
        std::vector<std::string> out;
        for (const Value& item : list.list)
            out.push_back(item.text);
        return out;
    };
    // The resources phase must list build files and the group must list references. Mixing up the
    // two ids of a pair would still parse, so both lists are compared whole.
    EXPECT_EQ(texts(objects.at("F483A4E6238C4CBA00543C42").dictionary.at("files")), built);
    EXPECT_EQ(texts(objects.at("F483A4E5238C4CBA00543C42").dictionary.at("children")), referenced);
    EXPECT_EQ(text.find("config.ini"), std::string::npos);

    // The counter goes on over exports.
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    // Three files used up six numbers, so the second export starts at before + 7. The package's
    // template is patched afresh, yet no id is given out twice.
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
    // Both texts end up the same: the final line feed is added only where it is missing.
    for (const std::string plain : {"a\nb", "a\nb\n"}) {
        PatchXcodeProject(output, plain.data(), plain.size(), ExporterSettings());
        EXPECT_EQ(output, "a\nb\n");
    }
    // Four lines with the same marker: one at the very start, two that count, and one too many.
    const std::string odd = "F483A4E3238C4CBA00543C42 at 0\n\tF483A4E3238C4CBA00543C42\n\tF483A4E3238C4CBA00543C42\n"
                            "\tF483A4E3238C4CBA00543C42 third\n";
    // With a single game file each marker that counts adds one line. PatchXcodeProject is not
    // handed this context; it is the current build that the fixture set.
    context.writtenFiles = {u"Main.qel"};
    PatchXcodeProject(output, odd.data(), odd.size(), ExporterSettings());
    const std::vector<std::string> lines = {"F483A4E3238C4CBA00543C42 at 0"};
    EXPECT_EQ(output.substr(0, output.find('\n')), lines[0]);
    // Four lines were there and two were added, one for each of the two markers that count.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 6) << output;
    EXPECT_NE(output.find("\tF483A4E3238C4CBA00543C42 third\n"), std::string::npos);

    // A game name cannot lead the bundle out of "Payload/".
    context.exporterSettings = {{"gamename", "../../evil"}};
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    for (const std::string& name : ZipEntryNames(ListZip(folder.Os("out/Main_iOS.zip"))))
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_NE(FindZipEntry(ListZip(folder.Os("out/Main_iOS.zip")), "Payload/evil.app/Info.plist"), nullptr);
}

// Compares the property list before and after the export, first with an XML Info.plist, then with
// a binary one.
TEST_F(IOSExport, TheAppCarriesTheGamesIconsNamedInItsInfoPlist) {
    MakeTemplate(kInfoPlist);
    UseIcon();
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    EXPECT_TRUE(Said("Creating icons"));
    std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_iOS.zip"));
    ExpectBundleIcons(folder, entries, "Payload/Harbour.app/");
    const std::vector<std::string> names = ZipEntryNames(entries);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Payload/Harbour.app/AppIcon29x29.png"), 1);
    // The player's own AppIcon29x29.png gives way to the game's.
    EXPECT_EQ(names.size(), 8u + std::size(kBundleIcons)) << ::testing::PrintToString(names);

    // The iPhone's sizes for the primary icon, every size for the iPad; the template's other
    // entries as they were.
    std::map<std::string, std::string> before = ReadPlist(folder, kInfoPlist);
    std::map<std::string, std::string> after =
        ReadPlist(folder, FindZipEntry(entries, "Payload/Harbour.app/Info.plist")->content);
    // The names stand without ".png" and "@2x", so one name covers both files of a size.
    EXPECT_EQ(ValuesUnder(after, "CFBundleIcons/CFBundlePrimaryIcon/CFBundleIconFiles/"),
              (std::vector<std::string>{"AppIcon29x29", "AppIcon40x40"}));
    EXPECT_EQ(ValuesUnder(after, "CFBundleIcons~ipad/CFBundlePrimaryIcon/CFBundleIconFiles/"),
              (std::vector<std::string>{"AppIcon29x29", "AppIcon40x40", "AppIcon50x50", "AppIcon72x72",
                                        "AppIcon76x76"}));
    // Two names for the iPhone and five for the iPad. An eighth would mean that the template's
    // "PlayerIcon" was left in.
    EXPECT_EQ(ValuesUnder(after, "CFBundleIcons").size(), 7u);
    EXPECT_EQ(before.at("CFBundleDisplayName"), "Tom & Jerry's");
    // The icon keys are meant to differ, so they are taken out of both maps before the rest is
    // compared.
    std::erase_if(before, [](const auto& value) { return value.first.rfind("CFBundleIcons", 0) == 0; });
    std::erase_if(after, [](const auto& value) { return value.first.rfind("CFBundleIcons", 0) == 0; });
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Os("project/tmp")));

    // A binary Info.plist is carried as it is, and the export says its icons go unnamed.
    WriteBytes(folder.Os("xml.plist"), kInfoPlist);
    BundleTool("binary '" + folder.Os("xml.plist") + "' '" + folder.Os("binary.plist") + "'");
    const std::string binary = ReadBytes(folder.Os("binary.plist"));
    // Makes sure the tool really wrote the binary form; otherwise the second half would only
    // repeat the first.
    ASSERT_EQ(binary.rfind("bplist", 0), 0u);
    MakeTemplate(binary);
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    entries = ListZip(folder.Os("out/Main_iOS.zip"));
    EXPECT_EQ(FindZipEntry(entries, "Payload/Harbour.app/Info.plist")->content, binary);
    // The icons are still in the bundle; only their names are missing from the property list.
    ExpectBundleIcons(folder, entries, "Payload/Harbour.app/");
    EXPECT_TRUE(Said(GetLanguageText("#ExportIconsNotListed")));
    EXPECT_NE(ReadBytes(folder.Os("out/report.txt")).find(GetLanguageText("#ExportIconsNotListed")), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Os("project/tmp")));
}

TEST_F(IOSExport, WithoutAnIconTheZipIsAsBeforeAndAnUnreadableIconFailsTheExport) {
    MakeTemplate(kInfoPlist);
    ASSERT_TRUE(IOSPlaformExporter().Export(context));
    EXPECT_FALSE(Said("Creating icons"));
    const std::vector<ZipEntry> entries = ListZip(folder.Os("out/Main_iOS.zip"));
    // Five entries from the template and four game files.
    EXPECT_EQ(entries.size(), 9u);
    EXPECT_EQ(FindZipEntry(entries, "Payload/Harbour.app/Info.plist")->content, kInfoPlist);
    EXPECT_EQ(FindZipEntry(entries, "Payload/Harbour.app/AppIcon29x29.png")->content, "player icon");
    for (const std::string& name : ZipEntryNames(entries))
        EXPECT_EQ(name.find("@2x"), std::string::npos) << name;

    // The zip of the first export has to go, or the check below that the failed export leaves none
    // would find the old one.
    std::filesystem::remove(folder.Os("out/Main_iOS.zip"));
    UseIcon("no picture");
    EXPECT_FALSE(IOSPlaformExporter().Export(context));
    const std::string said = GetLanguageTextWith("#ExportIconUnreadable%s", folder.Os("icon.png"));
    EXPECT_TRUE(Said(said)) << said;
    EXPECT_NE(ReadBytes(folder.Os("out/report.txt")).find(said), std::string::npos);
    // Said searches all statuses so far, so this covers the failed export as well as the first
    // one.
    EXPECT_FALSE(Said("Creating icons"));
    EXPECT_FALSE(std::filesystem::exists(folder.Os("out/Main_iOS.zip")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Os("project/tmp")));
}

// The editor started in another folder than the project's: the app still gets the game's icon,
// read where the project lies.
TEST_F(IOSExport, AnAppBuiltFromAnotherFolderCarriesTheGamesIcons) {
    MakeTemplate(kInfoPlist);
    MakePicture(folder.Os("project/pictures/gameicon.png"), 64, 64, "png");
    // The working folder belongs to the whole process, so it is noted here and put back later.
    const std::filesystem::path cwd = std::filesystem::current_path();
    {
        TQuelvarineGame game;
        SetDefaultRules(game);
        // The icon's path is relative to the project, so it only leads to the picture if it is
        // joined with the project's folder.
        game.GetGameObject().SetPath(XmlId::GameIconFile, u"pictures\\gameicon.png", 0);
        ASSERT_TRUE(game.Save(folder.Engine("project/Game.qed"), nullptr));
        std::filesystem::current_path(cwd);
    }
    std::filesystem::create_directories(folder.Os("elsewhere"));
    TQuelvarineGame game;
    ASSERT_EQ(LoadGame(game, folder.Engine("project/Game.qed"), u"", 2, false, nullptr, nullptr), 1);
    // Changed after loading and before the build: from here pictures\gameicon.png names nothing.
    std::filesystem::current_path(folder.Os("elsewhere"));
    // The build gets a context of its own; the fixture's, with its files and icon, plays no part
    // here.
    BuildContext build;
    IOSPlaformExporter ios;
    ExporterSettings settings;
    settings.Set("gamename", "Harbour");
    const bool built = BuildPackedGame(build, game, folder.Engine("built/Game.qel"), ios, u"", settings,
                                       wxPoint(-1, -1), false, false, &target);
    // Put back before the ASSERT, which leaves the test on failure. Later tests would otherwise
    // run from the temporary folder.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(built);
    const std::vector<ZipEntry> entries = ListZip(folder.Os("built/Game_iOS.zip"));
    ExpectBundleIcons(folder, entries, "Payload/Harbour.app/");
    // All five iPad sizes are named, so the icon reached the property list too and not just the
    // bundle.
    EXPECT_EQ(ValuesUnder(ReadPlist(folder, FindZipEntry(entries, "Payload/Harbour.app/Info.plist")->content),
                          "CFBundleIcons~ipad/CFBundlePrimaryIcon/CFBundleIconFiles/")
                  .size(),
              5u);
}

} // namespace
