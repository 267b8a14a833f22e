// Hostile and broken project files: every reader refuses them with a clear message, without a
// crash, and a failed editor load leaves the project it was loading into as it was.
#include <gtest/gtest.h>

#include <cstring>

#include <zlib.h>

#include "BinaryBodyBuilder.h"
#include "ProjectFileTestSupport.h"
#include "data/model/XmlProjectFileLoader.h"
#include "data/model/XmlProjectReader.h"
#include "files/BaseXmlNames.h"
#include "files/PasswordTransform.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TQedFile.h"
#include "files/XmlNameTable.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Comes before the root element in the documents built by hand below; the CRLF line ends carry on
// through Document, Thing and Things.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Builds a whole project document: the declaration, the root, an unnamed game element, then
// whatever the caller passes as tables. rootAttributes is glued straight onto the tag name, so it
// has to bring its own leading space; an empty string gives a root without a version.
std::string Document(const std::string& tables, const std::string& rootAttributes = " version=\"209\"") {
    return kHead + "<QuelvarineAdventure" + rootAttributes +
           ">\r\n<Game name=\"\" id=\"1\" order=\"1\"/>\r\n" + tables + "</QuelvarineAdventure>\r\n";
}

// One number serves as name, id and order, so Thing(2) is the object "t2" with id 2 and order 2.
// As in Document, the extra attributes need a leading space, while children go between the start
// and end tags as they are.
std::string Thing(int id, const std::string& children = "", const std::string& attributes = "") {
    return "<Character name=\"t" + std::to_string(id) + "\" id=\"" + std::to_string(id) + "\" order=\"" +
           std::to_string(id) + "\"" + attributes + ">" + children + "</Character>\r\n";
}

// Wraps objects into the things table. Its proper table id is 0, so passing another number makes a
// table the reader must refuse. The stored id counter is fixed at 9, above the ids the tests put
// inside.
std::string Things(const std::string& objects, int tableId = 0) {
    return "<Characters newId=\"9\" versionedId=\"-1\" tableId=\"" + std::to_string(tableId) + "\">\r\n" +
           objects + "</Characters>\r\n";
}

// A link marked as parent link: the object that carries it owns the object with the given id. Two
// of these pointing at each other, or two pointing at the same id, break the rules on ownership.
// Links that merely refer carry parentLink="F".
std::string Owns(int id) {
    return "<CharacterCommentSets><Link parentLink=\"T\" id=\"" + std::to_string(id) +
           "\" tableId=\"0\" LinkAny=\"F\"/></CharacterCommentSets>";
}

// Loads the bytes as a file of the given name into a populated project.
struct LoadOutcome {
    bool loaded;
    // True if the populated project still has its three things and its game text after the load.
    // It samples these two values and does not compare the whole project.
    bool untouched;
    // The lines logged at error level during the load, in the order they were recorded.
    std::vector<std::string> errors;
};

// The project is populated before the load, because only a project with contents can show whether
// a refused file changed it. The recorder starts after that, so what it holds comes from the load.
// The temporary folder lives until the function returns, long enough for the file to be read.
LoadOutcome LoadBytes(const std::string& bytes, const std::string& name = "broken.qed") {
    TempFolder folder;
    WriteBytes(folder.Os(name), bytes);
    files_test::FileTestProject project;
    files_test::Populate(project);
    files_test::FileTestProject reference;
    files_test::Populate(reference);
    LogRecorder log(LOG_ERROR);
    LoadOutcome outcome;
    // Mode 2 reads the whole file in one call; the two-pass test further down uses 0 and then 1
    // instead.
    outcome.loaded = project.Load(folder.Engine(name), u"", false, 2, nullptr, nullptr, nullptr);
    outcome.errors = log.Lines();
    outcome.untouched = project.GetObjectCount(files_test::kThings) == 3 &&
                        project.GetGameObject().GetString(files_test::kGameText) == u"A game & its <text>";
    return outcome;
}

// A substring of a single line is enough, so the cases below can name just the telling part of a
// message. A text spread over two lines is not found.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(XmlProjectReader, CorruptDocumentsFailCleanly) {
    std::string deep = Document("");
    deep.insert(deep.find("</QuelvarineAdventure>"), std::string(300 * 3, ' '));
    // 5000 start tags with no end tag. The depth limit has to stop the reader while the tags are
    // still being opened, otherwise the missing end tags would be reported instead.
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<Characters>";
    // Sound as it stands; only its first half is used, so the truncation is the sole cause of that
    // failure.
    const std::string valid = Document(Things(Thing(0) + Thing(1)));
    // Each entry breaks one rule and names a part of the message that must appear. In the
    // ownership cycle, for example, things 0 and 1 come in ascending order and both exist, so only
    // the two Owns links can be at fault. The picture bytes are given with their length of 16,
    // since a string built from the literal alone would end at the first zero, after 8 bytes.
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty file", "", "File is empty."},
        {"truncated body", valid.substr(0, valid.size() / 2), "File is corrupt."},
        {"missing version", Document(Things(Thing(0)), ""), "Missing file version."},
        {"version from the future", Document("", " version=\"999\""), "Unsupported file version 999."},
        {"wrong root", kHead + "<Characters version=\"209\"/>",
         "Expected tag QuelvarineAdventure but found Characters"},
        {"wrong table id", Document(Things(Thing(0), 5)),
         "Table eThings has invalid identifier. Expected identifier 0 but found 5."},
        {"element that is no table", Document("<Scenes tableId=\"4\"/>"), "Failed to get table Scenes"},
        {"duplicate ids", Document(Things(Thing(1) + Thing(1))), "duplicate or out of order"},
        {"unsorted ids", Document(Things(Thing(2) + Thing(1))), "duplicate or out of order"},
        {"negative id", Document(Things(Thing(-4))), "invalid object id -4"},
        {"ownership cycle", Document(Things(Thing(0, Owns(1)) + Thing(1, Owns(0)))), "owns itself"},
        {"owned by itself", Document(Things(Thing(0, Owns(0)))), "owns itself"},
        {"owned twice", Document(Things(Thing(0, Owns(2)) + Thing(1, Owns(2)) + Thing(2))),
         "owned more than once"},
        {"bad sprite child", Document(Things(Thing(0, "<CharacterActions><frame/><x/></CharacterActions>"))),
         "Failed to read sprite."},
        {"nested too deeply", kHead + nested, "nested too deeply"},
        {"not xml at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "File is corrupt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default name broken.qed matters here: the closing check looks for "broken" in the
        // message about the failed load.
        const LoadOutcome outcome = LoadBytes(c.bytes);
        EXPECT_FALSE(outcome.loaded);
        EXPECT_TRUE(outcome.untouched);
        // The specific cause is searched for in all recorded lines, and the first one is printed
        // if it is missing. The general message that names the file must be there as well, so one
        // failure logs both.
        EXPECT_TRUE(Mentions(outcome.errors, c.message)) << (outcome.errors.empty() ? "" : outcome.errors[0]);
        EXPECT_TRUE(Mentions(outcome.errors, "Failed to load qed file broken"));
    }
}

TEST(XmlProjectReader, ListEntriesAreAddedToWhatTheListHolds) {
    // A field element that comes twice adds its entries to those of the first; each link is
    // registered once.
    const std::string ints = "<CharacterValues><int int=\"1\"/><int int=\"2\"/></CharacterValues>";
    // A reference, not an ownership: with a parent link the second copy would make thing 1 owned
    // twice, and the load would be refused.
    const std::string refs = "<CharacterDialogCursor><Link parentLink=\"F\" id=\"1\" tableId=\"0\" "
                             "LinkAny=\"F\"/></CharacterDialogCursor>";
    TempFolder folder;
    // The two fields alternate, so each list is opened again after another field was read in
    // between. Thing 1 has to exist as the target of both links.
    WriteBytes(folder.Os("a.qed"), Document(Things(Thing(0, ints + refs + ints + refs) + Thing(1))));
    files_test::FileTestProject project;
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    TQuelvarineObject* thing = project.GetObject(TObjectId(0, files_test::kThings));
    ASSERT_NE(thing, nullptr);
    TIntList values;
    thing->GetIntList(files_test::kInts, values);
    EXPECT_EQ(values, (TIntList{1, 2, 1, 2}));
    EXPECT_EQ(thing->GetListCount(files_test::kRefs), 2);
    std::vector<BackReference> references;
    project.CollectBackReferences(TObjectId(1, files_test::kThings), references);
    // One back reference for each of the two links. Registering the whole list again at the second
    // element would give three: one from the first element and two from the second.
    EXPECT_EQ(references.size(), 2u);
}

TEST(XmlProjectReader, ASecondPassThatMeetsADamagedTableFails) {
    // The first pass reads only the game object and the loadings, so the damage shows in the
    // second; reporting success there would start a game without its characters.
    TempFolder folder;
    // The table claims id 5 where 0 is expected; the rest of the document is sound.
    WriteBytes(folder.Os("a.qed"), Document(Things(Thing(0) + Thing(1), 5)));
    files_test::FileTestProject project;
    LogRecorder log(LOG_ERROR);
    // Pass 0 must succeed on the damaged file, as it does not get as far as the table. Pass 1 then
    // goes into the same project, as the second half of one load.
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 0, nullptr, nullptr, nullptr));
    EXPECT_FALSE(project.Load(folder.Engine("a.qed"), u"", false, 1, nullptr, nullptr, nullptr));
    EXPECT_TRUE(Mentions(log.Lines(), "Table eThings has invalid identifier."));
}

TEST(XmlProjectReader, UnknownElementsAreSkippedOneByOne) {
    TempFolder folder;
    // Unknown names at four levels: a table, a field, an object between two known ones, and an
    // entry inside a list. Known elements follow each of them, so a skip that ends too early or
    // too late loses or invents data that the checks below look at.
    const std::string document = Document(
        "<FutureTable a=\"1\"><Character id=\"5\"/></FutureTable>\r\n" +
        Things(
            Thing(0, "<FutureField><Link id=\"1\" tableId=\"0\"/></FutureField><CharacterDialogs x=\"4\" "
                     "y=\"5\"/>") +
            "<FutureObject id=\"1\"/>\r\n" +
            Thing(2,
                  "<CharacterDialogCursor><Future/><Link id=\"0\" tableId=\"0\"/></CharacterDialogCursor>")));
    WriteBytes(folder.Os("a.qed"), document);
    files_test::FileTestProject project;
    // The unknown tags are reported as warnings, so the recorder has to listen at that level; at
    // LOG_ERROR the count of four could not be checked.
    LogRecorder log(LOG_WARNING);
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    // Things 0 and 2 only. The Character with id 5 lies inside the unknown table and goes with it.
    EXPECT_EQ(project.GetObjectCount(files_test::kThings), 2);
    EXPECT_EQ(project.GetObject(TObjectId(0, files_test::kThings))->GetPoint(files_test::kPoint),
              wxPoint(4, 5));
    // Thing 2 has a reference list but no element for the single link, so the link keeps its empty
    // target. The Link in its list must not end up there.
    EXPECT_EQ(
        project.GetObject(TObjectId(2, files_test::kThings))->GetLinkValue(files_test::kLink).GetTarget(),
        TObjectId());
    std::vector<TQelObjRef> targets;
    // The one Link behind the unknown entry is read even though it leaves out parentLink and
    // LinkAny.
    project.GetObject(TObjectId(2, files_test::kThings))->GetLinks(files_test::kRefs, 0, targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].GetId(), TObjectId(0, files_test::kThings));
    // One warning for each unknown element itself. The Character and the Link inside two of them
    // are skipped along with their parent and add nothing to the count.
    EXPECT_EQ(log.Matching("Found unknown tag").size(), 4u);
    // The next save keeps everything that was read.
    ASSERT_TRUE(project.Save(folder.Engine("b.qed"), nullptr));
    files_test::FileTestProject again;
    ASSERT_TRUE(again.Load(folder.Engine("b.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    files_test::ExpectEqualProjects(project, again);
}

TEST(XmlProjectReader, FieldFormsReadAsWritten) {
    TempFolder folder;
    // Attributes come in unusual orders and backslashes stand in several places, since what
    // happens to them depends on the kind of entry. In the C++ source "c\\d" is the three
    // characters c\d.
    const std::string document = Document(Things(
        Thing(0,
              "<CharacterTexts top=\"20\" left=\"10\" bottom=\"5\" right=\"3\"/>"
              "<CharacterScale><path path=\"a/b\"/><text text=\"c\\d\"/></CharacterScale>"
              "<CharacterActiveDialogFont><path path=\"e\\f\"/></CharacterActiveDialogFont>"
              "<CharacterStartObject><text int=\"3\" Text=\"hi\"/></CharacterStartObject>"
              "<CharacterConditions><value value=\"t\"/><value value=\"T\"/></CharacterConditions>",
              " CharacterName=\"t\" CharacterWalkingSound=\"-12\" CharacterCurrentOutfit=\"x\\y.png\"")));
    WriteBytes(folder.Os("a.qed"), document);
    files_test::FileTestProject project;
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    TQuelvarineObject* thing = project.GetObject(TObjectId(0, files_test::kThings));
    // right < left and bottom < top leave width and height as they were.
    EXPECT_EQ(thing->GetRect(files_test::kRect).x, 10);
    EXPECT_EQ(thing->GetRect(files_test::kRect).y, 20);
    // Left is 10 and right is 3, so a plain subtraction would give a width of -7; the field keeps
    // the 0 it started with. Position is taken from left and top all the same.
    EXPECT_EQ(thing->GetRect(files_test::kRect).width, 0);
    TStringList strings, paths;
    thing->GetStringList(files_test::kStrings, strings);
    thing->GetPathList(files_test::kPaths, paths);
    ASSERT_EQ(strings.size(), 2u);
    // One string list may mix path and text entries. A text entry keeps its backslash, as c\d
    // shows, while the path list below turns e\f into e/f.
    EXPECT_EQ(strings[0], TUtf8String("a/b"));
    EXPECT_EQ(strings[1], TUtf8String("c\\d"));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], TUtf8String("e/f"));
    TTextList texts;
    thing->GetTextList(files_test::kTexts, texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, TUtf8String("hi"));
    // The int attribute of a text entry is its language, and it is read although it stands before
    // Text.
    EXPECT_EQ(texts[0].language, 3);
    std::vector<bool> bools;
    thing->GetBoolList(files_test::kBools, bools);
    // In a list only a capital "T" counts as true, so the entry "t" reads as false. The bool
    // attribute checked next is more lenient: CharacterName="t" reads as true.
    EXPECT_EQ(bools, (std::vector<bool>{false, true}));
    EXPECT_TRUE(thing->GetBool(files_test::kBool));
    EXPECT_EQ(thing->GetInt(files_test::kInt), -12);
    // A path held in an attribute gets forward slashes too, like the entries of a path list.
    EXPECT_EQ(thing->GetUtf8String(files_test::kPath), TUtf8String("x/y.png"));
}

// A table's stored counter stays where it stood (ids taken by objects that an undo removed
// before the save are not handed out again); a counter behind the objects, or one that no id can
// reach, gives way to the highest id plus one.
TEST(XmlProjectReader, TheIdCounterGoesOnFromTheStoredOne) {
    // The table holds things 0 and 2, so the lowest usable counter is 3. The stored 23 is kept and
    // 3 already fits; 1, 0 and -5 lie behind the objects; the two large values are out of reach
    // for an id, and "x" is no number. Those last six all fall back to 3, and the load still
    // succeeds.
    const std::pair<const char*, int32_t> cases[] = {
        {"23", 23}, {"3", 3}, {"1", 3}, {"0", 3}, {"-5", 3}, {"8388608", 3}, {"99999999999", 3}, {"x", 3},
    };
    for (const auto& [stored, next] : cases) {
        SCOPED_TRACE(stored);
        // A new folder and project for each value, so that no counter from an earlier round can
        // influence the next.
        TempFolder folder;
        std::string document = Document(Things(Thing(0) + Thing(2)));
        document.replace(document.find("newId=\"9\""), 10, std::string("newId=\"") + stored + "\"");
        WriteBytes(folder.Os("a.qed"), document);
        files_test::FileTestProject project;
        ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
        EXPECT_EQ(project.GetTable(files_test::kThings)->GetNextId(), next);
    }
}

TEST(XmlProjectReader, OlderVersionsReadTheirOwnFields) {
    TempFolder folder;
    // No tables at all, and a game element without name, id or order: both are accepted.
    WriteBytes(folder.Os("a.qed"), kHead + "<QuelvarineAdventure version=\"140\">\r\n<Game GameAbout=\"old "
                                           "text\" GameDescription=\"d\"/>\r\n"
                                           "</QuelvarineAdventure>\r\n");
    files_test::FileTestProject project;
    // Filled by the load with the version found in the file. The project takes over the same
    // number as its selected version.
    int32_t version = 0;
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, &version, nullptr, nullptr));
    EXPECT_EQ(version, 140);
    EXPECT_EQ(project.GetSelectedFileVersion(), 140);
    // GameAbout is read into the field for old game texts, which a file of version 140 may still
    // carry.
    EXPECT_EQ(project.GetGameObject().GetString(files_test::kGameOld), u"old text");
}

TEST(XmlProjectReader, RealXmlFilesAreRefusedAsProjects) {
    // Well-formed XML written by other programs, so the refusal has to come from the content and
    // not from the parser. Which message names the cause is left open; only the general one is
    // required.
    const char* files[] = {"/usr/share/mime/packages/freedesktop.org.xml", "/etc/fonts/fonts.conf"};
    int tried = 0;
    for (const char* path : files) {
        const std::string bytes = ReadBytes(path);
        // An empty result is taken to mean that the file is not on this machine. Loading the empty
        // bytes would fail for another reason and make the test look as if it had covered
        // something.
        if (bytes.empty()) continue;
        ++tried;
        SCOPED_TRACE(path);
        const LoadOutcome outcome = LoadBytes(bytes);
        EXPECT_FALSE(outcome.loaded);
        EXPECT_TRUE(outcome.untouched);
        EXPECT_TRUE(Mentions(outcome.errors, "Failed to load qed file"));
    }
    // Skipped only if neither file could be read; one of them is enough for the test to count.
    if (tried == 0) GTEST_SKIP() << "neither shared-mime-info nor fontconfig is installed";
}

TEST(XmlProjectReader, ClipboardTextReadsIntoAProject) {
    files_test::FileTestProject source;
    files_test::Populate(source);
    files_test::FileTestProject target;
    // The text from SaveToString goes directly into the other project, with no file in between.
    ASSERT_TRUE(LoadXmlProjectText(target, source.SaveToString()));
    EXPECT_EQ(target.GetObjectCount(files_test::kThings), 3);
    LogRecorder log(LOG_ERROR);
    files_test::FileTestProject broken;
    // Cut off inside the game's start tag. The failure must return false and log the message of
    // the clipboard path, not that of a file load.
    EXPECT_FALSE(LoadXmlProjectText(broken, u"<QuelvarineAdventure version=\"209\"><Game"));
    EXPECT_FALSE(log.Matching("Failed to read buffer from clipboard. Error:").empty());
}

// ---- binary project files ----

namespace {

// Root with the game node (one int field) and the table of things (ids and one int).
BodyBuilder MinimalTree(uint16_t gameTag = files_test::kGameRules) {
    BodyBuilder body;
    body.Node(100, 5).Node(53, 0).Node(54, 0).Node(17, 0).Node(116, 1).Node(gameTag, 0);
    body.Node(files_test::kThingsElement, 1)
        .Node(files_test::kThingElement, 3)
        .Node(13, 0)
        .Node(14, 0)
        .Node(files_test::kInt, 0);
    return body;
}

} // namespace

TEST(BinaryProjectReader, HandMadeBodiesReadAsDescribed) {
    TempFolder folder;
    // No marker after the tree: the first value is the project type, no last-modified value.
    BodyBuilder body = MinimalTree(797);
    body.U32(3).U32(4).U32(209).U32(55);         // type, revision, version, game field 804
    body.U32(77).U32(2).U32(1).U32(10).U32(123); // table: no marker, count 2, objects
    body.U32(4).U32(20).U32(456);
    WriteBytes(folder.Os("a.qeb"), body.File());
    files_test::FileTestProject project;
    ASSERT_TRUE(project.Load(folder.Engine("a.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(project.GetProjectType(), 3);
    EXPECT_EQ(project.GetRevision(), 4);
    EXPECT_EQ(project.GetGameObject().GetInt(files_test::kGameRules), 55);
    ASSERT_EQ(project.GetObjectCount(files_test::kThings), 2);
    EXPECT_EQ(project.GetObject(TObjectId(4, files_test::kThings))->GetInt(files_test::kInt), 456);
    // Nothing in this body gives the object a modification stamp, so it stays at -1.
    EXPECT_EQ(project.GetObject(TObjectId(1, files_test::kThings))->GetLastModified(), -1);
    // Highest id 4 plus one. The 77 in front of the object count is not taken as an id counter.
    EXPECT_EQ(project.GetTable(files_test::kThings)->GetNextId(), 5);
    // A body of an older writer ends with its last table: the game's name stays empty.
    EXPECT_TRUE(project.GetGameObject()->GetName().ToStdString().empty());

    // After the last table, the marker and the game's name.
    BodyBuilder named = body;
    // The length 6 counts the closing zero. The numbers are stored with the low byte first:
    // 0x656D6147 gives 47 61 6D 65, which is "Game", and 0x0021 gives "!" and the zero.
    named.U32(0x06054AB6).U32(6).U32(0x656D6147).U16(0x0021);
    WriteBytes(folder.Os("named.qeb"), named.File());
    files_test::FileTestProject withName;
    ASSERT_TRUE(withName.Load(folder.Engine("named.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(withName.GetGameObject()->GetName().ToStdString(), "Game!");

    // The obsolete tag 796 consumes four bytes and changes nothing.
    BodyBuilder obsolete = MinimalTree(796);
    // With the marker in front, the values are type 0, revision 0, version 209 and last-modified
    // 9. 0xDEAD belongs to tag 796. The table then has its own marker, versioned id 5 and no
    // objects.
    obsolete.U32(0x06054AB6).U32(0).U32(0).U32(209).U32(9).U32(0xDEAD).U32(0x06054AB6).U32(5).U32(0);
    WriteBytes(folder.Os("b.qeb"), obsolete.File());
    files_test::FileTestProject other;
    ASSERT_TRUE(other.Load(folder.Engine("b.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(other.GetGameObject()->GetLastModified(), 9);
    // Proves that exactly four bytes were consumed for tag 796: otherwise the table's marker would
    // not be found in its place and the 5 would not be read as the versioned id.
    EXPECT_EQ(other.GetTable(files_test::kThings)->GetVersionedId(), 5);
}

TEST(BinaryProjectReader, CorruptFilesFailCleanly) {
    files_test::FileTestProject source;
    files_test::Populate(source);
    TempFolder folder;
    ASSERT_TRUE(source.Save(folder.Engine("good.qeb"), nullptr));
    // Source of the damaged copies below. Since it was written by the real writer, each of them
    // differs from a readable file only in the bytes changed or cut.
    const std::string good = ReadBytes(folder.Os("good.qeb"));

    BodyBuilder badTag;
    badTag.Node(961, 0);
    BodyBuilder badCount;
    badCount.Node(100, 1000);
    // Twenty nodes with one child each and a leaf at the bottom. The child counts are consistent,
    // so only the depth can be the reason for the refusal.
    BodyBuilder deep;
    for (int i = 0; i < 20; ++i)
        deep.Node(100, 1);
    deep.Node(100, 0);
    BodyBuilder shortTree;
    // The root promises five children but the bytes end after the first.
    shortTree.Node(100, 5).Node(53, 0);
    // Marker, project type, revision, version and the game's one value follow each tree.
    auto withHeader = [](BodyBuilder body) {
        body.U32(0x06054AB6).U32(0).U32(0).U32(209).U32(0).U32(1);
        return body;
    };
    // The tree is sound and the thing has a list field, so this case gets past the layout and must
    // fail while the values are read.
    BodyBuilder hugeList;
    hugeList.Node(100, 2).Node(116, 1).Node(files_test::kGameRules, 0);
    hugeList.Node(files_test::kThingsElement, 1)
        .Node(files_test::kThingElement, 3)
        .Node(13, 0)
        .Node(14, 0)
        .Node(files_test::kInts, 0);
    hugeList = withHeader(hugeList);
    hugeList.U32(0x06054AB6).U32(0).U32(1).U32(0).U32(0).U32(0x7FFFFFFF);
    // Table element 101 has a well-formed child list but is not a table of the test project.
    BodyBuilder unknownTable;
    unknownTable.Node(100, 2)
        .Node(116, 1)
        .Node(files_test::kGameRules, 0)
        .Node(101, 1)
        .Node(129, 2)
        .Node(13, 0)
        .Node(14, 0);
    unknownTable = withHeader(unknownTable);
    // kInt, which is 272, is a field of the things. Under the game node 116 it is unknown, and the
    // message must name its number.
    BodyBuilder unknownField;
    unknownField.Node(100, 1).Node(116, 1).Node(files_test::kInt, 0);
    unknownField = withHeader(unknownField);
    // The body ends right after the version, so the version has to be refused before the game's
    // values are read; otherwise the error would be that the data ends early.
    BodyBuilder badVersion = MinimalTree();
    badVersion.U32(0x06054AB6).U32(0).U32(0).U32(4000);
    BodyBuilder duplicate = MinimalTree();
    // No marker: type 0, revision 0, version 209, game value 1. The table follows with a 0, the
    // count 2 and two records of three values each, both with id 3.
    duplicate.U32(0).U32(0).U32(209).U32(1).U32(0).U32(2).U32(3).U32(3).U32(0).U32(3).U32(3).U32(0);
    // A whole body with one empty table, then what may follow it.
    BodyBuilder tablesRead = MinimalTree();
    tablesRead.U32(0).U32(0).U32(209).U32(1).U32(0).U32(0);
    // Four bytes that are not the marker, so they cannot introduce the game's name.
    BodyBuilder trailing = tablesRead;
    trailing.U32(0xDEADBEEF);
    // The name claims 100 bytes and only four are present.
    BodyBuilder nameCut = tablesRead;
    nameCut.U32(0x06054AB6).U32(100).U32(0x656D6147);
    // A complete, empty name, whose single byte is the closing zero, followed by one byte too
    // many.
    BodyBuilder afterName = tablesRead;
    afterName.U32(0x06054AB6).U32(1).U8(0).U8(7);

    // Bytes 12 to 14 belong to the stored length, which now claims far more than the file holds.
    std::string hugeStored = good;
    hugeStored[12] = '\xFF';
    hugeStored[13] = '\xFF';
    hugeStored[14] = '\xFF';
    // Bytes 8 to 11 are the raw length, low byte first, and now read 0x7FFFFFFF. The stored length
    // and the stream stay as they were.
    std::string hugeRaw = good;
    hugeRaw[8] = '\xFF';
    hugeRaw[9] = '\xFF';
    hugeRaw[10] = '\xFF';
    hugeRaw[11] = '\x7F';
    // From byte 40 on, each seventh byte is changed. Both lengths at the front stay intact, so the
    // header is accepted and the damage shows in decompression. XOR with a value other than zero
    // alters each byte it touches.
    std::string corrupted = good;
    for (size_t i = 40; i < corrupted.size(); i += 7)
        corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"header only", good.substr(0, 10), "header is incomplete"},
        {"truncated stream", good.substr(0, good.size() - 20), "present"},
        {"stored length past the end", hugeStored, "present"},
        {"raw length beyond the limit", hugeRaw, "Failed to uncompress"},
        {"corrupted stream", corrupted, "Failed to uncompress"},
        {"tag 961", badTag.File(), "tag id 961 is out of range"},
        {"1000 children", badCount.File(), "subtags count 1000 is out of range"},
        {"tree nested too deeply", deep.File(), "nested too deeply"},
        {"tree cut short", shortTree.File(), "ends early"},
        {"list count beyond the data", hugeList.File(), "ends early"},
        {"unknown table", unknownTable.File(), "names table element 101"},
        {"unknown field", unknownField.File(), "names field 272"},
        {"version from the future", badVersion.File(), "unsupported version 4000"},
        {"duplicate ids", duplicate.File(), "duplicate or out of order"},
        {"no project at all", std::string("\x89PNG\r\n\x1a\n some picture, not a project"), "unknown magic"},
        {"bytes after the last table", trailing.File(), "bytes follow the last table"},
        {"game's name cut short", nameCut.File(), "ends early"},
        {"bytes after the game's name", afterName.File(), "bytes follow the game's name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named .qeb here, but the last check of this test shows that the content and
        // not the name decides which reader takes it.
        const LoadOutcome outcome = LoadBytes(c.bytes, "broken.qeb");
        EXPECT_FALSE(outcome.loaded);
        EXPECT_TRUE(outcome.untouched);
        EXPECT_TRUE(Mentions(outcome.errors, c.message))
            << (outcome.errors.empty() ? "" : outcome.errors.back());
    }
    // An XML project that was named .qeb still reads as the XML it is.
    ASSERT_TRUE(source.Save(folder.Engine("xml.qed"), nullptr));
    EXPECT_TRUE(LoadBytes(ReadBytes(folder.Os("xml.qed")), "named.qeb").loaded);
    // Every cut of a good file fails or reads, and never reads out of bounds.
    for (size_t cut = 0; cut < good.size(); cut += 13)
        LoadBytes(good.substr(0, cut), "cut.qeb");
}

// ---- the chunked compressed stream ----

namespace {

// Most significant byte first, the order of both sizes in a chunk header: BigEndian(10) gives 00
// 00 00 0A. Each cast keeps the low eight bits of the shifted value.
std::string BigEndian(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// One chunk as the reader expects it: raw size, stored size, then the data, so 8 bytes of header.
// The data is compressed first and enciphered afterwards, and the sizes stay in the clear. The
// level is a parameter because level 0 lets a test control the stored size.
std::string Chunk(const std::string& raw, const wxString& password = wxString(),
                  int level = Z_DEFAULT_COMPRESSION) {
    std::vector<Bytef> stored(compressBound(raw.size()));
    // Goes into compress2 as the capacity of the buffer and comes out as the length really used,
    // which is what the header and the returned string need.
    uLongf size = stored.size();
    compress2(stored.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), level);
    const TPasswordKey key(password);
    // Offset 0 for each chunk starts the key stream anew. With an empty password the bytes stay as
    // zlib wrote them.
    if (!key.IsEmpty()) key.Apply(stored.data(), size, 0);
    return BigEndian(uint32_t(raw.size())) + BigEndian(uint32_t(size)) +
           std::string(reinterpret_cast<const char*>(stored.data()), size);
}

// Shaped like a chunk header, with 0xFFEEFFEE where the raw size would be and a stored size of
// zero. As a raw size the value would be far beyond the limit, so it cannot be confused with a
// real chunk.
const std::string kEndMarker = BigEndian(0xFFEEFFEE) + BigEndian(0);

struct StreamOutcome {
    bool ok;
    std::string text;
    std::vector<std::string> errors;
};

// Writes the bytes to a file and reads them back through ReadChunkedStream. Password and flag are
// passed separately, so a test can set the flag together with an empty password.
StreamOutcome ReadStream(const std::string& bytes, const wxString& password = wxString(),
                         bool enciphered = false) {
    TempFolder folder;
    WriteBytes(folder.Os("member"), bytes);
    TQedFile file;
    // EXPECT and not ASSERT, because the fatal GoogleTest checks can be used only in functions
    // that return void.
    EXPECT_TRUE(file.OpenRead(folder.Engine("member")));
    file.SetFlags(TFile::kChunked | (enciphered ? TFile::kEnciphered : 0));
    LogRecorder log(LOG_ERROR);
    XmlText text;
    StreamOutcome outcome;
    outcome.ok = ReadChunkedStream(file, password, text);
    outcome.text.assign(text.begin(), text.end());
    outcome.errors = log.Lines();
    return outcome;
}

} // namespace

TEST(ChunkedStream, ChunksWithAndWithoutEndMarker) {
    const std::string a(1000, 'a');
    const std::string b = "bbb";
    // Reading stops at the end marker; what stands behind it is neither decoded nor reported.
    EXPECT_EQ(ReadStream(Chunk(a) + Chunk(b) + kEndMarker + "ignored").text, a + b);
    // Without a marker the stream may end after a complete chunk. An empty stream counts as
    // complete too, as the last check shows.
    const StreamOutcome unmarked = ReadStream(Chunk(a) + Chunk(b));
    EXPECT_TRUE(unmarked.ok);
    EXPECT_EQ(unmarked.text, a + b);
    EXPECT_TRUE(ReadStream("").ok);
}

TEST(ChunkedStream, EncipheredChunksRestartTheKeyStream) {
    const std::string a = "first chunk of text";
    const std::string b = "second chunk";
    // Both chunks were enciphered from offset 0. A reader that let the key stream run on from the
    // first chunk would get garbage for the second, and decompression would fail.
    EXPECT_EQ(ReadStream(Chunk(a, u"secret") + Chunk(b, u"secret"), u"secret", true).text, a + b);
    // An empty password leaves the bytes as they are.
    EXPECT_EQ(ReadStream(Chunk(a) + Chunk(b), u"", true).text, a + b);
}

TEST(ChunkedStream, BrokenFramingFailsWithItsMessage) {
    // "some text" has 9 bytes, the true raw size. The last case claims 3 instead: substr(4) drops
    // the original size and keeps the stored size and data, so only the claim is wrong.
    const std::string good = Chunk("some text");
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"header cut after five bytes", good + good.substr(0, 5), "Invalid chunk, file is corrupt."},
        {"stored size above what a whole piece compresses to",
         BigEndian(10) + BigEndian(TFile::MaxStoredChunkSize() + 1) + std::string(16, 'x'),
         "maximum chunk size is 8397008"},
        {"raw size above 8 MiB", BigEndian(0x800001) + BigEndian(4) + std::string(4, 'x'), "raw chunk size"},
        {"data cut short", good.substr(0, good.size() - 3), "expected chunk size is"},
        {"bad zlib data", BigEndian(9) + BigEndian(4) + "abcd",
         "Failed to uncompress buffer of project file."},
        {"raw size that lies", BigEndian(3) + good.substr(4), "Failed to uncompress buffer of project file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StreamOutcome outcome = ReadStream(c.bytes);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(Mentions(outcome.errors, c.message)) << (outcome.errors.empty() ? "" : outcome.errors[0]);
    }
}

TEST(ChunkedStream, StoredSizeOfExactlyTwoMebibytesIsAccepted) {
    // Level 0 stores the bytes, so the stored size can be steered to the limit.
    std::string raw(0x200000 - 200, 'z');
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<char>(i * 7919 >> 3);
    std::string chunk = Chunk(raw, wxString(), 0);
    // Stored size is the raw size plus a small overhead, and the overhead can grow with the data,
    // so one correction may not hit the limit. Each round changes the raw size by what is missing.
    // If the chunk is 10 bytes too long, the unsigned difference wraps round and the sum comes out
    // 10 smaller. The 8 is the chunk header.
    for (int i = 0; i < 5 && chunk.size() - 8 != 0x200000; ++i) {
        raw.resize(raw.size() + (0x200000 - (chunk.size() - 8)));
        chunk = Chunk(raw, wxString(), 0);
    }
    // Without this the test could pass with a chunk that misses the limit.
    ASSERT_EQ(chunk.size() - 8, 0x200000u);
    const StreamOutcome outcome = ReadStream(chunk + kEndMarker);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.text.size(), raw.size());
}

TEST(ChunkedStream, ChunkedProjectMemberLoads) {
    files_test::FileTestProject source;
    files_test::Populate(source);
    const std::string text = WxStringToUtf8(source.SaveToString());
    std::string stream;
    // Cuts the text every 1000 bytes without regard to tags, so the loader has to join the chunks
    // before it can parse them.
    for (size_t at = 0; at < text.size(); at += 1000)
        stream += Chunk(text.substr(at, 1000), u"pw");
    TempFolder folder;
    WriteBytes(folder.Os("member"), stream + kEndMarker);
    TQedFile file;
    ASSERT_TRUE(file.OpenRead(folder.Engine("member")));
    // Nothing in the bare member says how it is stored; the caller has to set the flags before
    // loading.
    file.SetFlags(TFile::kChunked | TFile::kEnciphered);
    files_test::FileTestProject loaded;
    ASSERT_TRUE(LoadXmlProjectFile(loaded, file, u"pw", 100, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(loaded.GetObjectCount(files_test::kThings), 3);
}

TEST(ChunkedStream, IncompressibleTextRoundTripsThroughAChunkedMember) {
    // Random letters compress to well over a quarter of their size, so one whole piece
    // stores more than 2 MiB.
    files_test::FileTestProject source;
    files_test::Populate(source);
    // Half a piece is enough: 26 equally likely letters carry about 4.7 bits each, roughly 59
    // percent of a byte, so half a piece still stores more than a quarter of one.
    std::string letters(TFile::kPieceSize / 2, 'a');
    // A fixed start value gives the same letters on each run. The upper bits are used because the
    // low bits of such a generator repeat after short cycles.
    uint32_t state = 12345;
    for (char& c : letters) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('a' + (state >> 16) % 26);
    }
    source.GetGameObject()->SetString(files_test::kGameText, TUtf8String(letters.c_str()), 2);
    const std::string text = WxStringToUtf8(source.SaveToString());
    TMemoryBuffer document;
    document.Append(text.data(), text.size());

    TempFolder folder;
    TFile member;
    ASSERT_TRUE(member.OpenWrite(folder.Engine("member")));
    int64_t stored = 0;
    ASSERT_TRUE(member.WriteBufferMember(document, u"pw", TFile::kChunked | TFile::kEnciphered, stored));
    member.Close();
    // The 16 leaves room for an 8-byte chunk header and an 8-byte end marker, so the data alone is
    // above 2 MiB. Otherwise the test would not reach the case it is meant for.
    ASSERT_GT(stored, 0x200000 + 16);

    TQedFile file;
    ASSERT_TRUE(file.OpenRead(folder.Engine("member")));
    file.SetFlags(TFile::kChunked | TFile::kEnciphered);
    files_test::FileTestProject loaded;
    ASSERT_TRUE(LoadXmlProjectFile(loaded, file, u"pw", 100, 2, nullptr, nullptr, nullptr));
    // Compared inside EXPECT_TRUE, so a mismatch does not print both texts with their millions of
    // letters.
    EXPECT_TRUE(loaded.GetGameObject().GetString(files_test::kGameText) == Utf8ToWxString(letters));
    EXPECT_EQ(loaded.GetObjectCount(files_test::kThings), 3);
}

// ---- zero bytes inside texts ----

TEST(ZeroBytes, AZeroInsideATextNeverReachesASavedFile) {
    // A damaged file: character references to zero in a text attribute, a string list entry
    // and a text list entry.
    const std::string text =
        kHead +
        "<QuelvarineAdventure version=\"209\">\r\n<Game name=\"\" id=\"1\" order=\"1\" "
        "GameDescription=\"be&#0;fore\"/>\r\n" +
        Things(
            Thing(0,
                  "<CharacterScale><path path=\"x&#0;y\"/></CharacterScale>"
                  "<CharacterStartObject><text Text=\"&#0;t\" path=\"\" int=\"1\"/></CharacterStartObject>",
                  " CharacterFont=\"a&#0;&#0;b\"")) +
        "</QuelvarineAdventure>\r\n";
    TempFolder folder;
    WriteBytes(folder.Os("damaged.qed"), text);
    files_test::FileTestProject project;
    // XML 1.0 does not allow a character reference to zero, but the reader accepts the file and
    // cleans the values.
    ASSERT_TRUE(project.Load(folder.Engine("damaged.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    TQuelvarineObject* thing = project.GetObject(TObjectId(0, files_test::kThings));
    ASSERT_NE(thing, nullptr);
    TStringList strings;
    TTextList texts;
    thing->GetStringList(files_test::kStrings, strings);
    thing->GetTextList(files_test::kTexts, texts);
    ASSERT_EQ(strings.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    // The zero bytes are dropped: nothing of the text behind them is lost.
    EXPECT_EQ(project.GetGameObject().GetString(files_test::kGameText), u"before");
    // Two zeros in a row are both dropped.
    EXPECT_EQ(thing->GetString(files_test::kString), u"ab");
    // The size counts the closing zero: "xy" gives 3, and a kept zero would give 4.
    EXPECT_EQ(strings[0].GetSize(), 3u);
    EXPECT_EQ(texts[0].text.ToWxString(), u"t");

    // Saved and loaded again, as XML and as binary.
    for (const std::string name : {"saved.qed", "saved.qeb", "again.qed"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(project.Save(folder.Engine(name), nullptr));
        // Only names ending in .qed are searched for zero bytes; a binary file contains them as
        // part of its numbers.
        if (name.back() == 'd') {
            EXPECT_EQ(ReadBytes(folder.Os(name)).find('\0'), std::string::npos);
        }
        files_test::FileTestProject reloaded;
        ASSERT_TRUE(reloaded.Load(folder.Engine(name), u"", false, 2, nullptr, nullptr, nullptr));
        files_test::ExpectEqualProjects(project, reloaded);
    }
}

TEST(ZeroBytes, TheXmlWriterLeavesOutAZeroHeldInMemory) {
    // However a zero came into a value, the XML file stays readable.
    files_test::FileTestProject project;
    files_test::Populate(project);
    TUtf8String held;
    // Room for five characters and the closing zero. Writing into the raw buffer puts a zero in
    // the middle, which the readers would have dropped.
    held.SetRawSize(6);
    std::memcpy(held.Data(), "ab\0cd", 6);
    project.GetGameObject()->SetString(files_test::kGameText, held, 2);
    TempFolder folder;
    ASSERT_TRUE(project.Save(folder.Engine("a.qed"), nullptr));
    EXPECT_EQ(ReadBytes(folder.Os("a.qed")).find('\0'), std::string::npos);
    // The text behind the zero must survive: cutting at it would leave "ab" and still pass the
    // check above.
    EXPECT_NE(project.SaveToString().find(u"abcd"), wxString::npos);
    // The binary file stores the bytes as they are; its reader drops the zero.
    ASSERT_TRUE(project.Save(folder.Engine("a.qeb"), nullptr));
    for (const char* name : {"a.qed", "a.qeb"}) {
        files_test::FileTestProject reloaded;
        ASSERT_TRUE(reloaded.Load(folder.Engine(name), u"", false, 2, nullptr, nullptr, nullptr)) << name;
        EXPECT_EQ(reloaded.GetGameObject().GetString(files_test::kGameText), u"abcd") << name;
    }
}

TEST(XmlProjectReader, NamesReadAlikeInAnyOrder) {
    // The reader expects the names of each kind of element in the order the writer puts them:
    // another order, a compact "T" name or an unknown name between them reads the same values.
    const auto tag = [](int32_t id) { return std::string(GetXMLNameChars(id)); };
    // Builds a sprite element under any tag, so the same attributes serve for the single sprite
    // field and for the entries of the sprite list.
    const auto sprite = [&](int32_t id, const std::string& attributes, const std::string& position) {
        return "<" + tag(id) + attributes + "><position " + position + "/></" + tag(id) + ">";
    };
    const std::string inOrder = " name=\"n\" pause=\"7\" path=\"p\\q.png\"";
    // The same values as inOrder: T32 is the compact name of pause, and future is unknown and must
    // be passed over.
    const std::string shuffled = " path=\"p\\q.png\" future=\"1\" T32=\"7\" name=\"n\"";
    // The list holds one sprite with the given attributes and one in the writer's order, so the
    // reader has to find its way back to the normal order after a shuffled element.
    const auto fields = [&](const std::string& attributes, const std::string& position,
                            const std::string& link) {
        return sprite(files_test::kSprite, attributes, position) + "<" + tag(files_test::kSprites) + ">" +
               sprite(BaseXml::Sprite, attributes, position) + sprite(BaseXml::Sprite, inOrder, position) +
               "</" + tag(files_test::kSprites) + "><" + tag(files_test::kLink) + link + "/>";
    };
    const std::string written =
        fields(inOrder, "x=\"1\" y=\"2\"", " parentLink=\"F\" id=\"2\" tableId=\"0\" LinkAny=\"F\"");
    // Things 0 and 2 are written in order and thing 1 between them is shuffled, with T272 for
    // CharacterWalkingSound. Its link also carries T1="9", which must not disturb the target id 2.
    // Thing 2 links to itself, which is allowed because this is not a parent link.
    const std::string document = Document(
        Things(Thing(0, written, " CharacterName=\"T\" CharacterWalkingSound=\"5\"") +
               "<Character future=\"1\" order=\"1\" T272=\"5\" id=\"1\" name=\"t1\" CharacterName=\"T\">" +
               fields(shuffled, "y=\"2\" x=\"1\"", " LinkAny=\"F\" tableId=\"0\" T1=\"9\" id=\"2\"") +
               "</Character>\r\n" + Thing(2, written, " CharacterName=\"T\" CharacterWalkingSound=\"5\"")));
    TempFolder folder;
    WriteBytes(folder.Os("a.qed"), document);
    files_test::FileTestProject project;
    ASSERT_TRUE(project.Load(folder.Engine("a.qed"), u"", false, 2, nullptr, nullptr, nullptr));
    // The same expectations apply to all three things; only id, order and name differ.
    for (int32_t id : {0, 1, 2}) {
        SCOPED_TRACE(id);
        TQuelvarineObject* thing = project.GetObject(TObjectId(id, files_test::kThings));
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(thing->GetOrder(), id);
        EXPECT_EQ(thing->GetName(), TUtf8String(("t" + std::to_string(id)).c_str()));
        EXPECT_TRUE(thing->GetBool(files_test::kBool));
        EXPECT_EQ(thing->GetInt(files_test::kInt), 5);
        TSprite expected;
        expected.SetPath(TUtf8String("p/q.png"));
        expected.SetName(TUtf8String("n"));
        expected.SetPause(7);
        expected.SetPosition(wxPoint(1, 2));
        EXPECT_EQ(thing->GetSprite(files_test::kSprite), expected);
        TSpriteList sprites;
        thing->GetSpriteList(files_test::kSprites, sprites);
        EXPECT_EQ(sprites, (TSpriteList{expected, expected}));
        EXPECT_EQ(thing->GetLinkValue(files_test::kLink).GetTarget(), TObjectId(2, files_test::kThings));
    }
}
