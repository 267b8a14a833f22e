// The packing helpers by tables of cases: container names, picture decisions, "qelpath:"
// rewriting, rescale numbers, the settings text and the plain exporter.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildContainers.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ContainerNames.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PackPicture.h"
#include "editor/build/PictureConversion.h"
#include "editor/build/PlatformExporter.h"
#include "editor/build/ReplaceQelPaths.h"
#include "editor/build/RescaleProject.h"
#include "platform/TRect.h"
#include "tests/editor/build/BuildTestSupport.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(ContainerNamesTest, CodesExpandPerObject) {
    // Descriptions and counter are global to the process; without this reset the numbers below
    // would depend on earlier tests.
    ContainerDescriptions().clear();
    ResetContainerCounter();
    // Each expansion of a "c" code takes the next number, starting at -1 after the reset: -1, 0,
    // 1, then 2 for "S<c>". The digit in the code is a least width filled with zeros, which a
    // negative number does not get.
    EXPECT_EQ(ExpandContainerName("Scene<3c>.qs", "", 0), "Scene-1.qs");
    EXPECT_EQ(ExpandContainerName("Scene<3c>.qs", "Hall", 1), "Scene000.qs");
    EXPECT_EQ(ExpandContainerName("Scene<3c>.qs", "Garden", 2), "Scene001.qs");
    EXPECT_EQ(ExpandContainerName("S<c>", "", 0), "S2");
    struct Case {
        // A code is a "<", an optional width, a letter and ">". With an unknown letter everything
        // up to the ">" is dropped and the ">" itself stays, so "A<2q>B" gives "A>B".
        const char* pattern;
        // For an "n" code only plain letters and digits of the name are kept: "Hall 2 (old)"
        // becomes "Hall2old", and "Żaba 9" loses its first letter and the blank.
        const char* name;
        // Printed by the "i" codes: 7 with width 2 gives "07", and -5 with width 3 stays "-5".
        int32_t id;
        const char* expected;
    } const cases[] = {
        {"Object<2i>.qo", "", 7, "Object07.qo"},
        {"<3i>", "", -5, "-5"},
        {"<5i>", "", 0, "00000"},
        {"Lang_<n>.qt", "Hall 2 (old)", 3, "Lang_Hall2old.qt"},
        {"<4n>", "Żaba 9", 3, "aba9"},
        {"A<x>B", "", 0, "A>B"},
        {"A<2q>B", "", 0, "A>B"},
        {"Plain.qel", "x", 1, "Plain.qel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandContainerName(c.pattern, c.name, c.id), c.expected) << c.pattern;
    // The first object named into a container describes it.
    EXPECT_EQ(ContainerDescriptions().at("Scene000.qs"), "1 Hall");
}

// Gives each test an empty temporary folder with a project and an output place below it, and a set
// of containers that packs from one to the other.
class PackingFolders : public ::testing::Test {
protected:
    std::string Source(const std::string& name) { return folder.Os("project/" + name); }
    TempFolder folder;
    // Built from folder, so it must be declared after it: members are initialised in the order of
    // their declaration.
    BuildContainers containers{folder.Engine("out") + u"\\", folder.Engine("project") + u"\\"};
};

// The first table packs into one container and counts the conversions started; the second uses new
// containers for each case; at the end the written files themselves are looked at.
TEST_F(PackingFolders, PictureDecisions) {
    for (const char* kind : {"png", "jpg", "pcx", "webp"})
        MakePicture(Source(std::string("graphics/a.") + kind), 8, 6, kind);
    // b.jpg is made before its converted picture below, so the latter is the newer one and its
    // case expects no job. Swapping the two would make it out of date.
    MakePicture(Source("graphics/b.jpg"), 8, 6, "jpg");
    MakePicture(Source("graphics/alpha.png"), 8, 6, "alphapng");
    // An up-to-date converted picture of an earlier build.
    MakePicture(Source("tmp/graphics/b_jpg.webp"), 8, 6, "webp");
    TComposedFile& container = containers.Obtain("Main.qel");
    struct Case {
        // The path as the game stores it, with backslashes.
        const char* path;
        bool webp;
        bool keepJpeg;
        float scale;
        // What the path is rewritten to, which is the member's name in the container. A converted
        // picture has its old extension in the name, so a.jpg and a.pcx do not collide. A missing
        // picture keeps its path as it was, backslash included.
        const char* member;
        // How many conversions the case starts. Copied, up-to-date and missing pictures start
        // none.
        int32_t jobs;
    } const cases[] = {
        {"graphics\\a.png", false, false, 1.0f, "graphics/a.png", 0},
        {"graphics\\a.webp", false, false, 1.0f, "graphics/a.webp", 0},
        {"graphics\\a.jpg", false, false, 1.0f, "tmp/graphics/a_jpg.webp", 1},
        {"graphics\\a.pcx", false, false, 1.0f, "tmp/graphics/a_pcx.webp", 1},
        {"graphics\\a.jpg", false, true, 1.0f, "graphics/a.jpg", 0},
        {"graphics\\b.jpg", false, false, 1.0f, "tmp/graphics/b_jpg.webp", 0},
        {"graphics\\none.jpg", false, false, 1.0f, "graphics\\none.jpg", 0},
    };
    for (const Case& c : cases) {
        // The counter only grows over the process, so each case compares it before and after.
        const uint64_t before = ConversionJobsStarted();
        wxString path = Utf8ToWxString(c.path);
        // The path goes in and comes out through the same variable; the loop makes a new one for
        // each case.
        PackPicture(path, container, containers, c.scale, c.scale, c.webp, c.keepJpeg);
        EXPECT_EQ(path.ToUtf8(), c.member) << c.path;
        EXPECT_EQ(int32_t(ConversionJobsStarted() - before), c.jobs) << c.path;
    }
    // Fresh containers: WebP conversion takes PNG and JPEG whatever keep JPEG says, and a
    // scale converts WebP too.
    struct Fresh {
        const char* path;
        bool webp;
        bool keepJpeg;
        float scale;
        const char* member;
    } const fresh[] = {
        {"graphics\\alpha.png", true, false, 1.0f, "tmp/graphics/alpha_png.webp"},
        {"graphics\\a.jpg", true, true, 1.0f, "tmp/graphics/a_jpg.webp"},
        {"graphics\\a.webp", true, false, 1.0f, "graphics/a.webp"},
        {"graphics\\a.webp", false, false, 0.5f, "tmp/graphics/a_webp.webp"},
    };
    for (const Fresh& c : fresh) {
        // A new set for each case: a.jpg and a.webp were already packed into the first one with
        // other options.
        BuildContainers other(folder.Engine("out") + u"\\", folder.Engine("project") + u"\\");
        wxString path = Utf8ToWxString(c.path);
        PackPicture(path, other.Obtain("Main.qel"), other, c.scale, c.scale, c.webp, c.keepJpeg);
        EXPECT_EQ(path.ToUtf8(), c.member) << c.path;
        // Waits before this round's containers go out of scope, and so that the next case does not
        // meet a conversion still running.
        WaitForPictureConversions();
    }
    WaitForPictureConversions();
    FreeConversionSlots();
    std::string info;
    // The names above do not show how a picture was coded, so the file itself is asked: lossy, but
    // with its alpha channel kept.
    RunShell("webpinfo '" + Source("tmp/graphics/alpha_png.webp") + "'", &info);
    EXPECT_NE(info.find("Lossy"), std::string::npos) << info;
    EXPECT_NE(info.find("ALPH"), std::string::npos) << info;
    RunShell("webpinfo '" + Source("tmp/graphics/a_webp.webp") + "'", &info);
    // Eight pixels wide at a scale of 0.5 gives four.
    EXPECT_NE(info.find("Width: 4"), std::string::npos) << info;
}

// A stranger's picture path climbs out of the project: its conversion is written in the
// temporary folder all the same, nowhere else.
TEST_F(PackingFolders, ConvertedPicturesStayInTheTemporaryFolder) {
    MakePicture(folder.Os("outside/c.jpg"), 8, 6, "jpg");
    // As an earlier build leaves them.
    std::filesystem::create_directories(Source("tmp/graphics"));
    // The second path goes through "graphics\..", which the system can only follow if that folder
    // exists.
    std::filesystem::create_directories(Source("graphics"));
    // The temporary folder's own name, needed to climb above it and come back in. From
    // project/graphics three steps up lead to its parent, and leaf then leads down again to the
    // same outside/c.jpg.
    const std::string leaf = std::filesystem::path(folder.Os()).filename().string();
    struct Case {
        std::string path;
        // Only the start of the name is given, since the rest of the second one holds the folder's
        // changing name. Each ".." turns into a folder "_up_", so the name can no longer climb.
        const char* member;
    } const cases[] = {
        {"..\\outside\\c.jpg", "tmp/_up_/outside/c_jpg.webp"},
        {"graphics\\..\\..\\..\\" + leaf + "\\outside\\c.jpg", "tmp/graphics/_up_/_up_/_up_/"},
    };
    for (const Case& c : cases) {
        wxString path = Utf8ToWxString(c.path);
        PackPicture(path, containers.Obtain("Main.qel"), containers, 1.0f, 1.0f, false, false);
        EXPECT_EQ(path.ToUtf8().rfind(c.member, 0), 0u) << c.path << " -> " << path.ToUtf8();
    }
    // Conversions run in the background, so the files can be counted only after this.
    WaitForPictureConversions();
    FreeConversionSlots();
    const std::filesystem::path temporary = Source("tmp");
    int converted = 0;
    // Searches the whole temporary folder, not just the project, so a picture written beside the
    // project would be found.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Os())) {
        if (entry.path().extension() != ".webp") continue;
        ++converted;
        // The slash keeps a neighbour whose name merely begins with "tmp" from passing.
        EXPECT_EQ(entry.path().string().rfind(temporary.string() + "/", 0), 0u) << entry.path();
    }
    // Both paths mean the same picture but give different names, hence two files. The count also
    // shows that the loop had something to check.
    EXPECT_EQ(converted, 2);
}

TEST_F(PackingFolders, QelPathReferences) {
    WriteTextFile(Source("data/a.txt"), "a");
    TComposedFile& container = containers.Obtain("Main.qel");
    // The missing file is reported as a status, not by a return value, so a target has to be
    // listening.
    RecordingTarget target;
    BuildContext context;
    SetCurrentBuild(&context, &target);
    struct Case {
        // A reference counts only after an opening quote, as the first case shows. It runs to the
        // matching quote or, as in the third case, to the end of the text.
        const char* text;
        // Tells whether the text was changed, not whether every file was found: a missing file
        // leaves empty quotes and still counts.
        bool replaced;
        const char* result;
    } const cases[] = {
        {"qelpath:data/a.txt'", false, "qelpath:data/a.txt'"},
        {"x='qelpath:data/a.txt'", true, "x='data/a.txt'"},
        {"x='qelpath:data\\a.txt", true, "x='data/a.txt"},
        {"x=\"qelpath:data/none.txt\" y=\"qelpath:data/a.txt\"", true, "x=\"\" y=\"data/a.txt\""},
        {"x=''", false, "x=''"},
    };
    for (const Case& c : cases) {
        wxString text = Utf8ToWxString(c.text);
        EXPECT_EQ(ReplaceQelPaths(text, container, containers), c.replaced) << c.text;
        EXPECT_EQ(text.ToUtf8(), c.result) << c.text;
    }
    // The context and the target are locals, so the build must let go of them before the test
    // ends.
    SetCurrentBuild(nullptr, nullptr);
    // Statuses are queued; they can be looked up only once they are delivered.
    target.Deliver();
    EXPECT_TRUE(target.HasStatus("Missing: data/none.txt"));
}

// The packed map's text, or "" when the container holds no such member.
std::string PackedText(TComposedFile& container, const char* member) {
    // Only members held in memory have a buffer; one that is a plain file gives "" too. The bytes
    // are taken by their size and need no closing zero.
    for (int32_t i = 0; i < container.GetCount(); ++i) {
        const TComposedEntry& entry = container.GetEntry(i);
        if (entry.memberName.ToUtf8() == member && entry.buffer)
            return std::string(reinterpret_cast<const char*>(entry.buffer->GetData()),
                               entry.buffer->GetSize());
    }
    return "";
}

// One picture is named in double quotes between other attributes, the other in single quotes, so
// both forms are covered. Calling this again with the new names gives the whole expected map,
// which shows that nothing else changed.
std::string TileMap(const std::string& tileset, const std::string& layer) {
    const std::string image = "  <image width=\"32\" source=\"" + tileset + "\" height=\"16\"/>\n";
    return "<map tilewidth=\"16\" tileheight=\"16\">\n <tileset firstgid=\"1\" name=\"p\">\n" + image +
           " </tileset>\n <imagelayer><image source='" + layer + "'/></imagelayer>\n</map>\n";
}

TEST_F(PackingFolders, TileMapsCarryTheirPicturesUnderNamesTheMapReaches) {
    MakePicture(Source("maps/paving.png"), 4, 4, "png");
    MakePicture(Source("pictures/sky.png"), 4, 4, "png");
    // This map is the good one: "../pictures" climbs out of maps but stays inside the project.
    WriteTextFile(Source("maps/garden.tmx"), TileMap("./paving.png", "../pictures/sky.png"));
    // One step more leaves the project. The next three maps leave it by an absolute path, a drive
    // letter and backslashes.
    WriteTextFile(Source("maps/far.tmx"), TileMap("paving.png", "../../elsewhere/sky.png"));
    WriteTextFile(Source("maps/rooted.tmx"), TileMap("/tmp/paving.png", "sky.png"));
    WriteTextFile(Source("maps/drive.tmx"), TileMap("c:paving.png", "sky.png"));
    WriteTextFile(Source("maps/back.tmx"), TileMap("paving.png", "..\\..\\sky.png"));
    // A name inside the game's folder that a symbolic link leads out of it.
    MakePicture(folder.Os("elsewhere.png"), 4, 4, "png");
    // By its text this name is harmless, so only following the link shows where it leads.
    std::filesystem::create_symlink(folder.Os("elsewhere.png"), Source("maps/linked.png"));
    WriteTextFile(Source("maps/linked.tmx"), TileMap("paving.png", "linked.png"));
    RecordingTarget target;
    BuildContext context;
    SetCurrentBuild(&context, &target);

    // In a hashed container the members keep their paths; in a scene container they carry keys.
    TComposedFile& hashed = containers.Obtain("Main.qel");
    wxString text = u"{'f':'qelpath:maps\\garden.tmx','s':0}";
    EXPECT_TRUE(ReplaceQelPaths(text, hashed, containers));
    EXPECT_EQ(text.ToUtf8(), "{'f':'maps/garden.tmx','s':0}");
    // The reader looks for the map's folder followed by the source: so the pictures are named.
    EXPECT_EQ(PackedText(hashed, "maps/garden.tmx"), TileMap("./paving.png", "../pictures/sky.png"));
    std::vector<std::string> members;
    for (int32_t i = 0; i < hashed.GetCount(); ++i)
        members.push_back(hashed.GetEntry(i).memberName.ToUtf8());
    // The names are the map's folder and the source joined as they stand, with "." and ".." left
    // in, since the reader joins them the same way without tidying.
    EXPECT_EQ(members,
              (std::vector<std::string>{"maps/../pictures/sky.png", "maps/./paving.png", "maps/garden.tmx"}));

    // A set in which nothing has been packed yet, so the map and its pictures go into the scene
    // container below.
    BuildContainers keyedContainers{folder.Engine("out") + u"\\", folder.Engine("project") + u"\\"};
    TComposedFile scenes;
    // The 3 is the container's number and returns as "003" in every key.
    scenes.InitWriterKind(3, TComposedFile::KindScenes, false);
    scenes.SetSourceFolder(folder.Engine("project"));
    text = u"'qelpath:maps/garden.tmx' 'qelpath:maps/garden.tmx'";
    EXPECT_TRUE(ReplaceQelPaths(text, scenes, keyedContainers));
    // The same map named twice gets the same key both times, so it was packed once.
    EXPECT_EQ(text.ToUtf8(), "'maps/garden.tmx#s#003#00002#' 'maps/garden.tmx#s#003#00002#'");
    // The last number is the member's place. The pictures go in ahead of the map, the last one
    // named first: sky is 0, paving 1 and the map 2. The map's text can therefore carry their
    // keys.
    EXPECT_EQ(PackedText(scenes, "maps/garden.tmx"),
              TileMap("./paving.png#s#003#00001#", "../pictures/sky.png#s#003#00000#"));
    EXPECT_EQ(scenes.GetCount(), 3);

    // A map naming a file outside the game is not packed, nor are its pictures.
    for (const char* map :
         {"maps/far.tmx", "maps/rooted.tmx", "maps/drive.tmx", "maps/back.tmx", "maps/linked.tmx"}) {
        // One container for each map, so a count of zero below speaks for that map alone, pictures
        // included.
        TComposedFile& other = containers.Obtain(std::string("Other ") + map);
        text = Utf8ToWxString(std::string("'qelpath:") + map + "'");
        // The reference is emptied, which is a change, so the result is true even though nothing
        // was packed.
        EXPECT_TRUE(ReplaceQelPaths(text, other, containers)) << map;
        EXPECT_EQ(text.ToUtf8(), "''") << map;
        EXPECT_EQ(other.GetCount(), 0) << map;
    }
    SetCurrentBuild(nullptr, nullptr);
    target.Deliver();
    for (const char* line :
         {"The map maps/far.tmx names ../../elsewhere/sky.png, a file outside the game: the map "
          "was not packed.",
          "The map maps/rooted.tmx names /tmp/paving.png, a file outside the game: the map was "
          "not packed.",
          "The map maps/drive.tmx names c:paving.png, a file outside the game: the map was not "
          "packed.",
          "The map maps/back.tmx names ..\\..\\sky.png, a file outside the game: the map was not "
          "packed.",
          "The map maps/linked.tmx names linked.png, a file outside the game: the map was not packed."})
        EXPECT_TRUE(target.HasStatus(line)) << line;
}

// The values are chosen so that 1.5 times them shows the rounding, and each special value that
// must not be scaled appears once.
TEST(RescaleTest, NumbersOfTheTargetSize) {
    TQuelvarineGame game;
    game.GetGameObject().SetPoint(XmlId::GameWindowResolution, wxPoint(1280, 720), 0);
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    object.SetPoint(XmlId::ObjectPosition, wxPoint(101, 33), 0);
    // An x of -10000 marks a point that is left alone as a whole: its y stays 5 as well, while the
    // second point goes from 10 to 15.
    object.SetPointList(XmlId::ObjectPolygon, TPointList{{-10000, 5}, {10, 10}}, 0);
    object.SetInt(XmlId::ObjectCenter, -1, 0);
    TQelObjRef scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    scene.SetRect(XmlId::SceneScrollableArea, TRect(10, 20, 100, 50), 0);
    // The second rectangle is the unset one, all -1, and has to stay unset.
    scene.SetRectList(XmlId::SceneSavegameAreas, TRectList{TRect(10, 20, 100, 50), TRect(-1, -1, -1, -1)}, 0);
    TQelObjRef narrow = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    // A width of 1 leaves the whole rectangle unscaled: its x stays 10 where the wide one goes to
    // 15.
    narrow.SetRect(XmlId::SceneScrollableArea, TRect(10, 20, 1, 50), 0);

    const RescaleResult result = RescaleProject(game, wxPoint(1920, 1080));
    // 1920 / 1280 and 1080 / 720 are both 1.5.
    EXPECT_FLOAT_EQ(result.horizontal, 1.5f);
    EXPECT_FLOAT_EQ(result.vertical, 1.5f);
    // 151.5 and 49.5 are cut, not rounded up.
    EXPECT_EQ(object.GetPoint(XmlId::ObjectPosition), wxPoint(151, 49));
    TPointList points;
    object.GetPointList(XmlId::ObjectPolygon, points);
    EXPECT_EQ(points, (TPointList{{-10000, 5}, {15, 15}}));
    EXPECT_EQ(object.GetInt(XmlId::ObjectCenter), -1);
    const TRect rect = scene.GetRect(XmlId::SceneScrollableArea);
    EXPECT_EQ(rect.x, 15);
    EXPECT_EQ(rect.y, 30);
    // Not 150: the numbers fit scaling the first and last pixel. The last column is 10 + 100 - 1 =
    // 109, which gives 163, and 163 - 15 + 1 = 149. For the height, 69 gives 103, and 103 - 30 + 1
    // = 74.
    EXPECT_EQ(rect.width, 149);
    EXPECT_EQ(rect.height, 74);
    TRectList rects;
    scene.GetRectList(XmlId::SceneSavegameAreas, rects);
    EXPECT_EQ(rects[0].width, 149);
    EXPECT_EQ(rects[1].x, -1);
    EXPECT_EQ(narrow.GetRect(XmlId::SceneScrollableArea).width, 1);
    EXPECT_EQ(narrow.GetRect(XmlId::SceneScrollableArea).x, 10);
    // The game object keeps its resolution.
    EXPECT_EQ(game.GetGameObject().GetPoint(XmlId::GameWindowResolution), wxPoint(1280, 720));

    // A size of -1, -1 asks for no rescaling.
    EXPECT_FLOAT_EQ(RescaleProject(game, wxPoint(-1, -1)).horizontal, 1.0f);
    // The game object still says 1280 by 720, so this is a factor of 1 although the objects have
    // already been scaled.
    EXPECT_FLOAT_EQ(RescaleProject(game, wxPoint(1280, 720)).vertical, 1.0f);
    EXPECT_EQ(object.GetPoint(XmlId::ObjectPosition), wxPoint(151, 49));
}

// A width of 0 allows no factor, since 1920 would have to be divided by it. Both factors stay 1,
// even though the height alone could be scaled.
TEST(RescaleTest, GameWithoutSizeIsNotRescaled) {
    TQuelvarineGame game;
    game.GetGameObject().SetPoint(XmlId::GameWindowResolution, wxPoint(0, 720), 0);
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    object.SetPoint(XmlId::ObjectPosition, wxPoint(101, 33), 0);
    RecordingTarget target;
    SetCurrentBuild(nullptr, &target);
    const RescaleResult result = RescaleProject(game, wxPoint(1920, 1080));
    SetCurrentBuild(nullptr, nullptr);
    target.Deliver();
    EXPECT_FLOAT_EQ(result.horizontal, 1.0f);
    EXPECT_FLOAT_EQ(result.vertical, 1.0f);
    EXPECT_EQ(object.GetPoint(XmlId::ObjectPosition), wxPoint(101, 33));
    EXPECT_TRUE(target.HasStatus("The game's resolution 0x720 cannot be rescaled."));
}

TEST(ExporterSettingsTest, StoredTextRoundTrip) {
    ExporterSettings settings;
    EXPECT_EQ(settings.ToText(), wxString());
    settings.Set("windows/changeIcon", "true");
    // Semicolons in a value need no escape, because each text is preceded by its length.
    settings.Set("general/note", "a;b;;c");
    settings.Set("gamename", "Schöne Straße");
    // Setting a key again replaces its value in place, so it stays the first pair.
    settings.Set("windows/changeIcon", "false");
    // The lengths count UTF-8 bytes, not letters: "Schöne Straße" has 13 letters, two of which
    // take two bytes, hence 15.
    EXPECT_EQ(settings.ToText().ToUtf8(),
              "18;windows/changeIcon;5;false;12;general/note;6;a;b;;c;8;gamename;15;Schöne Straße;");
    ExporterSettings parsed;
    parsed.Parse(settings.ToText().ToUtf8());
    EXPECT_EQ(parsed.GetPairs(), settings.GetPairs());

    ExporterSettings duplicates;
    // Parsing keeps both pairs of a repeated key, while Get and Set deal with the first one only,
    // so "b" is still there after the Set.
    duplicates.Parse("1;k;1;a;1;k;1;b;");
    ASSERT_EQ(duplicates.GetPairs().size(), 2u);
    EXPECT_EQ(duplicates.Get("k"), "a");
    duplicates.Set("k", "c");
    EXPECT_EQ(duplicates.GetPairs()[1].second, "b");
    EXPECT_FALSE(duplicates.Has("x"));

    ExporterSettings cut;
    // The length says 5 but only three characters are left: the value is what there is.
    cut.Parse("1;k;5;abc");
    EXPECT_EQ(cut.Get("k"), "abc");
    ExporterSettings empty;
    empty.Parse("");
    EXPECT_TRUE(empty.GetPairs().empty());
    ExporterSettings bad;
    // Lengths that are no number or negative give no pair at all.
    bad.Parse("x;k;-3;abc;");
    EXPECT_TRUE(bad.GetPairs().empty());
    ExporterSettings capital;
    // Only the small-letter "true" counts as true.
    capital.Set("general/webp", "True");
    EXPECT_FALSE(capital.IsTrue("general/webp"));
}

TEST(PlatformExporterTest, PlainExporterAndFactory) {
    auto plain = CreatePlatformExporter(kPlatformQelFiles);
    ExporterSettings settings;
    std::string message = "kept";
    EXPECT_TRUE(plain->ValidateSettings(settings, message));
    EXPECT_EQ(message, "kept");
    EXPECT_EQ(plain->GetPlatformState(), PlatformStateAvailable);
    int32_t calls = 0;
    // A call with false would add 100, so a sum of 1 means exactly one call, with true, made
    // before ObtainPlatform returned.
    plain->ObtainPlatform([&](bool available) { calls += available ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    BuildContext context;
    EXPECT_TRUE(plain->Export(context));
    // A null key ends the list, and here it is the first entry: the plain exporter has no
    // settings.
    EXPECT_EQ(plain->GetSettingDescriptors()[0].key, nullptr);

    EXPECT_EQ(FindPlatformByName("qelfiles"), kPlatformQelFiles);
    EXPECT_EQ(FindPlatformByName("android project"), kPlatformAndroidProject);
    EXPECT_EQ(FindPlatformByName("Amiga"), -1);
    // A null name ends the table too, so there are eight platforms, numbered 0 to 7. A new one
    // moves this line.
    EXPECT_EQ(GetPlatformTable()[8].name, nullptr);
}

TEST(BuildProgressTest, StepsAreThinnedAndNothingGoesWithoutTarget) {
    RecordingTarget target;
    SetCurrentBuild(nullptr, &target);
    // The pause keeps a step posted by an earlier test from swallowing the first one here.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostBuildStep(1);
    // Comes right after step 1 and is dropped. Step 3 follows a pause and goes through, which
    // makes two.
    PostBuildStep(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostBuildStep(3);
    SetCurrentBuild(nullptr, nullptr);
    // Without a target the status is dropped, not kept for the next one.
    PostBuildStatus(u"lost");
    target.Deliver();
    EXPECT_EQ(target.Count(kBuildStep), 2);
    EXPECT_FALSE(target.HasStatus("lost"));
    // Without a target nobody would answer the request: the program runs at once.
    std::string output;
    // The result is the program's exit code, 3. The shell itself puts in QEL_WORD, so the output
    // also proves that the variable reached its environment.
    EXPECT_EQ(RunCommand({u"sh", u"-c", u"echo hello $QEL_WORD; exit 3"}, {{"QEL_WORD", "there"}}, output), 3);
    EXPECT_EQ(output, "hello there\n");
}

} // namespace
