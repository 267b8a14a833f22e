// Object zips: which files an object brings along, the zip written for objects, its import
// into a project (files below the project folder, objects pasted, one undo step), and hostile
// or broken zips that change nothing.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/app/ObjectZipReader.h"
#include "editor/app/ObjectZipWriter.h"
#include "editor/build/ZipOperations.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "files/TSprite.h"
#include "platform/PathFunctions.h"
#include "tests/editor/app/fuzz/FuzzObjectZipInput.h"
#include "tests/editor/controls/ControlTestGame.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

namespace fs = std::filesystem;

// Sets up a project folder with a picture and a sound, makes it the current folder and gives the
// hall its music, so that objects with relative paths can be zipped. The tests collect an object's
// files, write them to a zip and import that zip into a second folder, with a callback standing in
// for the paste. They check the order of an import: the zip is examined, existing files are asked
// about, the objects are pasted, and the files are unpacked last.
class ObjectZip : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The current folder belongs to the whole process, so it is kept here for TearDown to
        // restore.
        previous = fs::current_path();
        fs::create_directories(project.Os("pictures"));
        fs::create_directories(project.Os("sounds"));
        Write(project.Os("pictures/door.png"), "door picture");
        Write(project.Os("sounds/hall.ogg"), "hall music");
        // WriteObjectZip is given no project folder; relative paths such as sounds/hall.ogg are
        // found from the current one.
        fs::current_path(project.Os());
        ASSERT_EQ(hall.GetFieldType(XmlId::SceneBackgroundMusic), 3) << "a path field";
        hall.SetPath(XmlId::SceneBackgroundMusic, u"sounds/hall.ogg", 0);
    }
    void TearDown() override {
        // Must come before the TempFolder members are destroyed, which happens after TearDown, so
        // that the process does not stand in a folder being removed.
        fs::current_path(previous);
        ControlTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk for the
    // next line. The folder must exist already, as a stream creates none.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, just like an empty file. The contents compared in
    // the tests are not empty, so a missing file still fails them.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The door and the key show the same picture.
    void GiveTheDoorItsPicture() {
        // Two sprites with one path let the tests see that a shared file is taken once. A failed
        // ASSERT leaves this helper, not the test that called it.
        for (const TQelObjRef& owner : {door, key}) {
            const TQelObjRef sprite = game.CreateObject(TableId::Sprites, owner, XmlId::ObjectSprite, false);
            ASSERT_FALSE(sprite.IsEmpty());
            sprite.SetSprite(XmlId::SpriteSprite, TSprite(u"pictures\\door.png"), 0);
        }
    }

    // The source project and current folder; zips and import targets go below the other one, so a
    // file found there came from the import or from the test itself.
    TempFolder project;
    TempFolder other;
    fs::path previous;
};

TEST_F(ObjectZip, AnObjectBringsTheFilesOfItselfAndItsOwnChildrenOnceEach) {
    GiveTheDoorItsPicture();
    std::vector<wxString> paths;
    CollectObjectFiles(hall, paths);
    // The same list is passed again: the door's picture is in it already through the hall, so this
    // call must add no second entry.
    CollectObjectFiles(door, paths);
    std::vector<std::string> texts;
    for (const wxString& path : paths)
        if (!path.empty()) texts.push_back(path.ToUtf8());
    // The music was set with a forward slash and comes back with a backslash, the form in which
    // paths are listed and later named in the zip.
    EXPECT_EQ(texts, (std::vector<std::string>{"sounds\\hall.ogg", "pictures\\door.png"}));

    // A link to an object of another parent is not followed.
    const TQelObjRef cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    cellar.SetPath(XmlId::SceneBackgroundMusic, u"sounds/cellar.ogg", 0);
    paths.clear();
    CollectObjectFiles(door, paths);
    for (const wxString& path : paths)
        EXPECT_EQ(path.find(u"cellar"), wxString::npos);
}

// A path counts when its qelpath: follows a quote, and it runs to the closing quote or, without
// one, to the end of the script. So 'qelpath:open/end.ogg gives open\end.ogg, the unquoted
// first.ogg gives nothing, and an empty path is dropped.
TEST_F(ObjectZip, ScriptsBringTheFilesTheirQelpathsName) {
    const struct {
        const char* script;
        std::vector<std::string> paths;
    } cases[] = {
        {"play('qelpath:sounds/door.ogg')", {"sounds\\door.ogg"}},
        {"qelpath:first.ogg", {}},
        {"x 'qelpath:open/end.ogg", {"open\\end.ogg"}},
        {"a \"qelpath:one.ogg\" b \"qelpath:two.ogg\"", {"one.ogg", "two.ogg"}},
        {"'qelpath:'", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets a new script and a new list, so files found for one case cannot show up
        // in the next.
        const TQelObjRef script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
        script.SetString(XmlId::ScriptScript, TUtf8String(c.script), 0);
        std::vector<wxString> paths;
        CollectObjectFiles(script, paths);
        std::vector<std::string> texts;
        for (const wxString& path : paths)
            if (!path.empty()) texts.push_back(path.ToUtf8());
        EXPECT_EQ(texts, c.paths);
    }
}

TEST_F(ObjectZip, ASceneTravelsWithItsFilesIntoAnotherProjectAndOneUndoTakesItBack) {
    GiveTheDoorItsPicture();
    // Lua's long-bracket closers in a name reach the paste command unchanged.
    const char* const closers = "Key]]x]=]y]==]";
    key.SetName(TUtf8String(closers));
    const std::string zip = other.Os("hall.qzp");
    ASSERT_TRUE(WriteObjectZip(FromOsPath(zip), {hall}));
    // The template comes first, then the files in the order they were collected. The picture is
    // listed once although both the door and the key use it.
    EXPECT_EQ(CommandOutput("zipinfo -1 " + zip + " 2>/dev/null"), "tmpl.xml\nsounds\\hall.ogg\npictures\\door.png\n");

    ObjectZipReader reader;
    std::string reason;
    ASSERT_TRUE(reader.Open(FromOsPath(zip), reason)) << reason;
    EXPECT_NE(reader.GetTemplateText().find("Hall"), std::string::npos);

    // The other project: a scenes list of the game, its folder elsewhere.
    auto* list = new QelObjListCtrl;
    Adopt(parent, list);
    const TQelObjFilter scenes(&game, "\\eGame\\VGameSceneLinks\\eScenes");
    ASSERT_TRUE(list->SetFilter(&scenes, 1, game.GetGameObject()));
    // Counted before the import, so that commands already in the queue do not matter.
    const size_t before = Queue().Count();
    // Not created here: the import has to make this folder and the ones below it.
    const std::string target = other.Os("project");
    // The callback passes on whether the paste worked, and the files are unpacked only if it did.
    // No window is needed, since the target holds nothing that could be replaced.
    ReadObjectZip(FromOsPath(zip), FromOsPath(target), [&](const wxString& text) { return list->PasteFromString(text); },
                  nullptr);
    // Link changes are delivered late, so they are flushed before the scene list is looked at,
    // here and again after the undo.
    FlushLinkNotifications();
    // The member is named sounds\hall.ogg in the zip; the backslash has to become a folder here,
    // not part of a file name.
    EXPECT_EQ(Read(target + "/sounds/hall.ogg"), "hall music");
    EXPECT_EQ(Read(target + "/pictures/door.png"), "door picture");
    ASSERT_EQ(size_t(Queue().Count()), before + 1) << "one paste command";
    std::vector<TQelObjRef> all;
    game.GetGameObject().GetLinks(XmlId::GameSceneLinks, 1, all);
    ASSERT_EQ(all.size(), 2u);
    // The name Hall is taken in this game, so the pasted scene gets a number.
    EXPECT_EQ(all[1].GetName().ToStdString(), "Hall1") << "a copy beside the original";
    EXPECT_NE(all[1], hall);
    std::vector<std::string> pastedNames;
    std::vector<TQelObjRef> pastedObjects;
    all[1].GetLinks(XmlId::SceneObjects, 1, pastedObjects);
    for (const TQelObjRef& object : pastedObjects)
        pastedNames.push_back(object.GetName().ToStdString());
    EXPECT_EQ(pastedNames, (std::vector<std::string>{"Door", closers}));
    // One undo must remove the scene with its children, leaving the original hall alone in the
    // list.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    all.clear();
    game.GetGameObject().GetLinks(XmlId::GameSceneLinks, 1, all);
    EXPECT_EQ(all, (std::vector<TQelObjRef>{hall}));
}

TEST_F(ObjectZip, HostileAndBrokenZipsChangeNothingAndSayWhy) {
    const std::string made = other.Os("made");
    fs::create_directories(made);
    // Each zip by Python's zipfile; the template is a real one.
    ASSERT_TRUE(WriteObjectZip(FromOsPath(made + "/good.qzp"), {key}));
    // A mode is stored in the upper 16 bits of external_attr and marked as Unix, which is how
    // link.qzp gets its symbolic link. The overlong name is first written with the placeholder __
    // and then patched with two bytes for two, so the zip's offsets still hold; dropping the
    // invalid pair from the patched name would leave "../x". Half of good.qzp lacks the directory
    // at the end of a zip. The bomb holds 40 files of 1048576 zeros, 41943040 bytes in all.
    const std::string script = R"PY(
import os, shutil, stat, sys, zipfile
made = sys.argv[1]
tmpl = zipfile.ZipFile(os.path.join(made, 'good.qzp')).read('tmpl.xml')
def build(name, members):
    with zipfile.ZipFile(os.path.join(made, name), 'w') as z:
        for member, data, mode in members:
            info = zipfile.ZipInfo(member)
            if mode:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)
build('up.qzp', [('tmpl.xml', tmpl, 0), ('../x', b'x', 0)])
build('deep.qzp', [('tmpl.xml', tmpl, 0), ('pictures\\..\\..\\x', b'x', 0)])
build('absolute.qzp', [('tmpl.xml', tmpl, 0), ('/etc/x', b'x', 0)])
build('drive.qzp', [('tmpl.xml', tmpl, 0), ('C:\\x', b'x', 0)])
build('link.qzp', [('tmpl.xml', tmpl, 0), ('pictures/link', b'/etc/passwd', stat.S_IFLNK | 0o777)])
build('notemplate.qzp', [('TMPL.XML', tmpl, 0), ('a.png', b'a', 0)])
# Overlong UTF-8 dots, which a conversion that drops invalid bytes turns into "..".
build('overlong.qzp', [('tmpl.xml', tmpl, 0), ('.__./x', b'x', 0)])
path = os.path.join(made, 'overlong.qzp')
data = open(path, 'rb').read().replace(b'.__./x', b'.\xc0\xae./x')
open(path, 'wb').write(data)
data = open(os.path.join(made, 'good.qzp'), 'rb').read()
open(os.path.join(made, 'truncated.qzp'), 'wb').write(data[:len(data) // 2])
# Forty mebibytes of zeros in a few kilobytes.
with zipfile.ZipFile(os.path.join(made, 'bomb.qzp'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('tmpl.xml', tmpl)
    for n in range(40):
        z.writestr('pictures/zeros%d.png' % n, bytes(1 << 20))
)PY";
    Write(made + "/make.py", script);
    // Needs python3 on the path; a script that fails ends the test, since the cases below would
    // have no zips to open.
    ASSERT_EQ(std::system(("python3 " + made + "/make.py " + made).c_str()), 0);
    // Each reason is a part of the message. TMPL.XML does not count as the template, so the name
    // is matched by case, and missing.qzp is a file nobody made.
    const struct {
        const char* zip;
        const char* reason;
    } cases[] = {
        {"up.qzp", "\"../x\" would be written outside"},
        {"deep.qzp", "would be written outside"},
        {"absolute.qzp", "\"/etc/x\" would be written outside"},
        {"drive.qzp", "would be written outside"},
        {"link.qzp", "\"pictures/link\" would be written outside"},
        {"overlong.qzp", "would be written outside"},
        {"notemplate.qzp", "holds no \"tmpl.xml\""},
        {"truncated.qzp", "cannot be read"},
        {"missing.qzp", "cannot be read"},
    };
    const std::string target = other.Os("project");
    fs::create_directories(target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        ObjectZipReader reader;
        std::string reason;
        // Open refuses the zip by itself, before there is anything to extract.
        EXPECT_FALSE(reader.Open(FromOsPath(made + "/" + c.zip), reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        LogRecorder log(LOG_ERROR);
        bool pasted = false;
        // The callback reports success, so a zip wrongly let through would go on to unpack and be
        // caught by the empty folder check as well.
        ReadObjectZip(FromOsPath(made + "/" + c.zip), FromOsPath(target), [&](const wxString&) { return pasted = true; },
                      nullptr);
        EXPECT_FALSE(pasted);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("is not imported"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(target));
    }
    // The place where ../x lands when taken from the target folder, and pictures\..\..\x too.
    EXPECT_FALSE(fs::exists(other.Os("x")));
    // A zip bomb whose files claim more than one archive may unpack to is refused before
    // anything is pasted or written; one whose claims lie stops where its bytes pass it.
    {
        LogRecorder log(LOG_ERROR);
        bool pasted = false;
        ReadObjectZip(FromOsPath(made + "/bomb.qzp"), FromOsPath(target), [&](const wxString&) { return pasted = true; },
                      nullptr);
        EXPECT_FALSE(pasted);
        ASSERT_EQ(log.Lines().size(), 1u);
        // 40 times 1048576 is 41943040, so the sum covers the files without the template.
        EXPECT_NE(log.Lines()[0].find("is not imported: its files would unpack to 41943040 bytes"), std::string::npos)
            << log.Lines()[0];
        EXPECT_TRUE(fs::is_empty(target));
    }
    {
        ObjectZipReader reader;
        std::string reason;
        // Open accepts the bomb: its names are fine, and the sum of sizes is checked by
        // ReadObjectZip.
        ASSERT_TRUE(reader.Open(FromOsPath(made + "/bomb.qzp"), reason)) << reason;
        LogRecorder log(LOG_ERROR);
        // Called directly, Extract skips that check of the claims, so the count of bytes really
        // unpacked has to stop it.
        EXPECT_FALSE(reader.Extract(FromOsPath(target)));
        EXPECT_EQ(log.Matching("bytes one archive may").size(), 1u);
        uint64_t written = 0;
        for (const auto& entry : fs::recursive_directory_iterator(target))
            if (entry.is_regular_file()) written += entry.file_size();
        // What was unpacked before the limit stays on disk, so the total lies above zero and at
        // most at the budget.
        EXPECT_LE(written, ZipUnpackBudget::kFreeBytes);
        EXPECT_GT(written, 0u);
        // Empties the target again, as the partial extraction left files in it.
        fs::remove_all(target);
        fs::create_directories(target);
    }
    // The fuzz step replays the made zips and the good one.
    for (const auto& entry : fs::directory_iterator(made)) {
        const std::string bytes = Read(entry.path().string());
        // No result is compared; the input passes if it is handled without a crash. The folder
        // also holds make.py, which goes in as bytes that are no zip.
        FuzzObjectZipInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    // A project never saved has no folder to take the files.
    bool pasted = false;
    LogRecorder log(LOG_ERROR);
    // The zip itself is good, so the empty folder name alone must stop the import, and before the
    // paste.
    ReadObjectZip(FromOsPath(made + "/good.qzp"), wxString(), [&](const wxString&) { return pasted = true; }, nullptr);
    EXPECT_FALSE(pasted);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ObjectZip, ExistingFilesAreReplacedOnlyOnTheUsersYesAndARefusedPasteUnpacksNothing) {
    const std::string zip = other.Os("hall.qzp");
    ASSERT_TRUE(WriteObjectZip(FromOsPath(zip), {hall}));
    const std::string target = other.Os("project");
    ObjectZipReader reader;
    std::string reason;
    ASSERT_TRUE(reader.Open(FromOsPath(zip), reason));
    EXPECT_FALSE(reader.WouldOverwrite(FromOsPath(target)));
    bool pasted = false;
    // The callback notes the call and then refuses. This shows that the paste comes first and that
    // its failure keeps every file out of the target.
    ReadObjectZip(FromOsPath(zip), FromOsPath(target), [&](const wxString&) { pasted = true; return false; }, nullptr);
    EXPECT_TRUE(pasted);
    EXPECT_FALSE(fs::exists(target + "/sounds/hall.ogg"));

    fs::create_directories(target + "/sounds");
    Write(target + "/sounds/hall.ogg", "theirs");
    // The same reader now answers differently, so it looks at the disk on each call; one file in
    // the way is enough.
    EXPECT_TRUE(reader.WouldOverwrite(FromOsPath(target)));
    pasted = false;
    LogRecorder log(LOG_ERROR);
    // Without a window to ask in, nothing is replaced.
    ReadObjectZip(FromOsPath(zip), FromOsPath(target), [&](const wxString&) { return pasted = true; }, nullptr);
    // The question about existing files comes before the paste, so a no leaves the objects as
    // untouched as the files.
    EXPECT_FALSE(pasted);
    EXPECT_EQ(Read(target + "/sounds/hall.ogg"), "theirs");
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime calls these on every allocation (its interface header is clang's).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
// The largest single allocation since the hook went in.
std::atomic<size_t> largestAllocation{0};
// Keeps the maximum without a lock, as any thread may allocate. When another thread changes the
// value first, the failed exchange loads it into seen and the loop tests again: with 10 seen and
// 30 stored meanwhile, a size of 20 stops there. It must not allocate, or it would call itself.
void NoteAllocation(const volatile void*, size_t size) {
    for (size_t seen = largestAllocation.load(); size > seen && !largestAllocation.compare_exchange_weak(seen, size);) {
    }
}
// Hooks are installed as a pair, and frees do not matter to the measurement.
void NoteFree(const volatile void*) {}
#endif

// Extract meets one member with a false size and one with damaged bytes. The first must come out
// whole without a buffer of the claimed size; the second must fail without touching the file
// already there.
TEST_F(ObjectZip, MembersAreStreamedNotSizedByTheirClaimAndABrokenOneLeavesTheFileItWouldReplace) {
    // The key's headers claim a gigabyte for its few bytes; the music's stored bytes no longer
    // match their checksum.
    const std::string made = other.Os("made");
    fs::create_directories(made);
    ASSERT_TRUE(WriteObjectZip(FromOsPath(made + "/good.qzp"), {key}));
    // The size is patched in both places a zip keeps it, the local header and the central
    // directory, each found by its signature and by the 16 bytes of the name pictures/key.png. The
    // music is stored uncompressed so its text can be found in the file; flipping 0x20 turns "new
    // music" into "New music", which keeps the length but breaks the checksum.
    Write(made + "/make.py", R"PY(
import os, struct, sys, zipfile
made = sys.argv[1]
tmpl = zipfile.ZipFile(os.path.join(made, 'good.qzp')).read('tmpl.xml')
path = os.path.join(made, 'claim.qzp')
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('tmpl.xml', tmpl)
    z.writestr('pictures/key.png', b'new key')
    z.writestr(zipfile.ZipInfo('sounds/hall.ogg'), b'new music', zipfile.ZIP_STORED)
data = bytearray(open(path, 'rb').read())
for signature, size_at, name_at in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
    at = data.find(signature)
    while at >= 0:
        if data[at + name_at:at + name_at + 16] == b'pictures/key.png':
            data[at + size_at:at + size_at + 4] = struct.pack('<I', 1 << 30)
        at = data.find(signature, at + 4)
music = data.find(b'new music')
data[music] ^= 0x20
open(path, 'wb').write(bytes(data))
)PY");
    ASSERT_EQ(std::system(("python3 " + made + "/make.py " + made).c_str()), 0);
    const std::string target = other.Os("project");
    fs::create_directories(target + "/pictures");
    fs::create_directories(target + "/sounds");
    Write(target + "/pictures/key.png", "old key");
    Write(target + "/sounds/hall.ogg", "old music");
    ObjectZipReader reader;
    std::string reason;
    ASSERT_TRUE(reader.Open(FromOsPath(made + "/claim.qzp"), reason)) << reason;
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_NE(__sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree), 0);
    // Reset after the hooks are in, so that opening the zip does not count, only what follows.
    largestAllocation = 0;
#endif
    LogRecorder log(LOG_ERROR);
    // One failed member makes the whole result false, although the key's picture is written.
    EXPECT_FALSE(reader.Extract(FromOsPath(target)));
#if defined(__SANITIZE_ADDRESS__)
    // The limit is 67108864 bytes, far below the claimed 1073741824, so a buffer sized by the
    // header would fail here.
    EXPECT_LT(largestAllocation.load(), size_t(64) << 20);
#endif
    EXPECT_EQ(Read(target + "/pictures/key.png"), "new key");
    EXPECT_EQ(log.Matching("The zip member \"sounds/hall.ogg\" cannot be read.").size(), 1u);
    // The old bytes survive because a member replaces its target only after it has been read to
    // the end and its checksum fits.
    EXPECT_EQ(Read(target + "/sounds/hall.ogg"), "old music");
    // No piece of a member is left beside the files.
    for (const char* folder : {"/pictures", "/sounds"}) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(target + folder))
            names.push_back(entry.path().filename().string());
        // One name in each folder means that the unfinished music left no temporary file behind.
        EXPECT_EQ(names.size(), 1u) << folder;
    }
}

// Two dots matter only as a whole part of the path, so a..b/c and ..a pass. Both slashes separate
// parts, and a leading slash, a drive prefix such as C: or an empty name is refused. So is a/..,
// though it would lead no further than the folder itself.
TEST(ObjectZipNames, OnlyNamesBelowTheFolderAreSafe) {
    for (const char* safe : {"a.png", "pictures/a.png", "pictures\\a.png", "a..b/c", "..a", "a/..b"})
        EXPECT_TRUE(IsSafeZipMemberName(safe)) << safe;
    for (const char* unsafe : {"", "..", "../a", "a/../../b", "a\\..\\b", "/a", "\\a", "C:a", "a/.."})
        EXPECT_FALSE(IsSafeZipMemberName(unsafe)) << unsafe;
}

} // namespace
