// copyObjects, pasteObjects, pasteObjectsFromString, copyValue and pasteValue through the
// system clipboard (SDL's dummy driver; one test on a real X server with xclip and xmllint):
// new ids, unique names, refused targets, malformed text, and undo and redo of the same objects.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "data/model/TQuelvarineObject.h"
#include "editor/objects/CommandStringBuilders.h"
#include "lua/TScriptValue.h"
#include "platform/TClipboard.h"
#include "script/commands/CommandRegistry.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/LogRecorder.h"

namespace {

// The tests drive commands as script text through Run and judge them by their effects: the names
// linked in a scene, the log, the queue count and Snapshot strings compared before and after. The
// clipboard lies outside the game, so each test first copies what it pastes or passes the XML as
// text.
class ClipboardCommandsTest : public EditorCommandTest {
protected:
    void SetUp() override {
        // SDL chooses its video driver during initialisation, so the variable has to be set before
        // the next call. With QEL_CLIPBOARD_X11 set, the driver chosen by the X11 test is left
        // alone instead of being overwritten with "dummy".
        if (!SDL_getenv("QEL_CLIPBOARD_X11")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        EditorCommandTest::SetUp();
        // A second scene whose object list starts empty. Pastes into it keep their names, while
        // hall already holds Door and Key and forces numbering.
        garden = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        garden.SetName(TUtf8String("Garden"));
    }
    void TearDown() override {
        // Reverse order of SetUp: the game is taken down while SDL video, and with it the
        // clipboard, is still up.
        EditorCommandTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::vector<TQelObjRef> Result() { return GetCommandResult().GetLinks(); }
    std::string ClipboardText() {
        wxString text;
        TClipboard::Get().GetText(text);
        return WxStringToUtf8(text);
    }
    TQelObjRef garden;
};

TEST_F(ClipboardCommandsTest, PasteGivesNewIdsUniqueNamesAndTheSameObjectsOnRedo) {
    ASSERT_TRUE(Run("copyObjects({" + Ref(door) + "," + Ref(key) + "})"));
    EXPECT_EQ(Queue().Count(), 0); // copying is no undo step
    // Taken after the copy, so the comparison after undo covers the paste alone.
    const std::string before = Snapshot();
    ASSERT_TRUE(Run("pasteObjects(eObjects," + Ref(hall) + ",VSceneObjects)"));
    const std::vector<TQelObjRef> pasted = Result();
    ASSERT_EQ(pasted.size(), 2u);
    // Kept as a plain id because undo removes the object; redo must bring it back under this same
    // id, which the Find below checks.
    const TObjectId firstId = pasted[0].GetId();
    EXPECT_NE(pasted[0].GetId(), door.GetId());
    EXPECT_NE(pasted[1].GetId(), key.GetId());
    // Both names are taken in hall, so the copies become Door1 and Key1, in the order of the
    // copied list.
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneObjects), "Door,Key,Door1,Key1");
    EXPECT_EQ(pasted[0].GetListCount(XmlId::ObjectAnimations), 1); // with what it owns
    // A default id means no selection: pasting does not select the new objects.
    EXPECT_EQ(SelectedObjectId(), TObjectId());
    const std::string after = Snapshot();

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), after);
    EXPECT_TRUE(Find(firstId).IsSet());

    // Into an empty list the names stay; a second paste there numbers them.
    ASSERT_TRUE(Run("pasteObjects(eObjects," + Ref(garden) + ",VSceneObjects)"));
    // The field argument is left out here, yet the copies still land in the scene's object list.
    ASSERT_TRUE(Run("pasteObjects(eObjects," + Ref(garden) + ")"));
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "Door,Key,Door1,Key1");
}

TEST_F(ClipboardCommandsTest, ActionsKeepTheirNamesAndWrongTargetsChangeNothing) {
    // Created directly in the game and not by a command, so it adds nothing to the undo queue.
    const TQelObjRef action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    action.SetName(TUtf8String("Use"));
    ASSERT_TRUE(Run("copyObjects({" + Ref(action) + "})"));
    ASSERT_TRUE(Run("pasteObjects(eActions," + Ref(hall) + ",VSceneActions)"));
    // Unlike objects, a pasted action may share its name with one already in the list, so no
    // number is added.
    EXPECT_EQ(LinkedNames(hall, XmlId::SceneActions), "Use,Use");

    LogRecorder log(LOG_WARNING);
    ASSERT_TRUE(Run("copyObjects({" + Ref(door) + "})"));
    const std::string before = Snapshot();
    // The successful paste above is already queued, so the refused calls are measured against this
    // count and not against zero.
    const int32_t queued = Queue().Count();
    // Three kinds of mismatch: objects aimed at the action list, actions aimed at a field that is
    // no action list, and a parent given by an id text instead of a reference from the game. Each
    // must fail before it changes the game or reaches the queue.
    EXPECT_FALSE(Run("pasteObjects(eObjects," + Ref(hall) + ",VSceneActions)"));
    EXPECT_FALSE(Run("pasteObjects(eActions," + Ref(hall) + ",VObjectScale)"));
    EXPECT_FALSE(Run("pasteObjects(eActions,'(4,999)',VSceneActions)"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Queue().Count(), queued);
}

TEST_F(ClipboardCommandsTest, UndoStopsAtAPastedObjectThatIsGone) {
    ASSERT_TRUE(Run("copyObjects({" + Ref(door) + "," + Ref(key) + "})"));
    ASSERT_TRUE(Run("pasteObjects(eObjects," + Ref(garden) + ",VSceneObjects)"));
    const std::vector<TQelObjRef> pasted = Result();
    ASSERT_EQ(pasted.size(), 2u);
    const TObjectId first = pasted[0].GetId();
    // Deletes through a copy of the reference and outside the command queue, so the paste's undo
    // record still names an object that no longer exists.
    TQelObjRef(pasted[1]).DeleteObject();
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(EditorUndo());
    FlushLinkNotifications();
    // Undo is not all or nothing: it reports failure at the missing second object, but the first
    // one has been removed by then.
    EXPECT_FALSE(Find(first).IsSet());
    EXPECT_EQ(log.Matching("Can't undo 'pasteObjects', object does not exist (anymore).").size(), 1u);
}

TEST_F(ClipboardCommandsTest, PasteFromStringTakesAnyTextInALongBracket) {
    // The name, read without C++ escapes, is a]]b_\]\]_c]=]. It holds the end of a plain long
    // bracket, the escape sequence for that end as literal text, and the end of a level-one
    // bracket, so a builder that handles just one of them would alter it.
    key.SetName(TUtf8String("a]]b_\\]\\]_c]=]"));
    ASSERT_TRUE(Run("copyObjects({" + Ref(key) + "})"));
    const std::string xml = ClipboardText();
    ASSERT_NE(xml.find("Clipboard"), std::string::npos);
    // PastedXmlArgument returns the complete Lua argument, brackets included, so none are added
    // around it here.
    const std::string command = "pasteObjectsFromString(eObjects," +
                                WxStringToUtf8(PastedXmlArgument(Utf8ToWxString(xml))) + "," + Ref(garden) +
                                ",VSceneObjects)";
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "a]]b_\\]\\]_c]=]");
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "a]]b_\\]\\]_c]=]");

    // The documented form, as a script or plug-in writes it: plain double brackets, each "]]"
    // of the text written as the escape.
    key.SetName(TUtf8String("a]]b"));
    ASSERT_TRUE(Run("copyObjects({" + Ref(key) + "})"));
    std::string escaped = ClipboardText();
    // The search resumes at the replaced spot and still ends, because the escape has a backslash
    // between its brackets and so contains no "]]" itself. For example, a]]b becomes a_\]\]_b.
    for (size_t at = escaped.find("]]"); at != std::string::npos; at = escaped.find("]]", at))
        escaped.replace(at, 2, "_\\]\\]_");
    ASSERT_TRUE(
        Run("pasteObjectsFromString(eObjects,[[" + escaped + "]]," + Ref(garden) + ",VSceneObjects)"));
    // The earlier paste is still in the garden, so the new name is appended; it arrives with its
    // "]]" restored from the escape.
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "a]]b_\\]\\]_c]=],a]]b");
    ASSERT_TRUE(EditorUndo());
    ASSERT_TRUE(EditorRedo());
    EXPECT_EQ(LinkedNames(garden, XmlId::SceneObjects), "a]]b_\\]\\]_c]=],a]]b");

    // Texts that end a plain long bracket early come through unchanged.
    for (const char* text : {"a]", "]]", "x]=]y]==]", "\nlead", "", "[[x]]"})
        EXPECT_EQ(Eval(WxStringToUtf8(LuaLongString(Utf8ToWxString(text)))), text);

    // Malformed, too deep and empty clipboard texts: clear failures, nothing changed.
    LogRecorder log(LOG_ERROR);
    const std::string before = Snapshot();
    const int32_t queued = Queue().Count();
    std::string deep;
    // Nests 5000 elements and closes none, which gives the reader a depth problem as well as an
    // incomplete document.
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    for (const std::string& text :
         {std::string("<Clipboard><Objects"), deep, std::string("not xml"), std::string("")}) {
        // LuaLongString carries each text through Lua unchanged, as the loop above shows, so the
        // failure comes from reading the text and not from a broken script.
        EXPECT_FALSE(Run("pasteObjectsFromString(eObjects," +
                         WxStringToUtf8(LuaLongString(Utf8ToWxString(text))) + "," + Ref(garden) +
                         ",VSceneObjects)"));
    }
    // Asks for at least one such line over all four texts, not one for each.
    EXPECT_FALSE(log.Matching("Failed to read buffer from clipboard.").empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Queue().Count(), queued);
}

TEST_F(ClipboardCommandsTest, AnEmptyClipboardProjectPastesNothing) {
    // An empty list is a valid copy: the clipboard then holds a project without objects, which
    // differs from the empty text refused above.
    ASSERT_TRUE(Run("copyObjects({})"));
    ASSERT_TRUE(Run("pasteObjects(eObjects," + Ref(garden) + ",VSceneObjects)"));
    EXPECT_TRUE(Result().empty());
    LogRecorder log(LOG_ERROR);
    // The paste succeeded but made no objects, so its undo has nothing to take back and reports
    // the command as not done.
    EXPECT_FALSE(EditorUndo());
    EXPECT_EQ(log.Matching("Can't undo 'pasteObjects', command has not yet been done.").size(), 1u);
}

// An animation keeps its sprites in one list and its frames as linked objects that point into that
// list by index. The fixture fills both with three matching entries, so a test can see whether a
// paste keeps them in step.
class FrameClipboardTest : public ClipboardCommandsTest {
protected:
    void SetUp() override {
        ClipboardCommandsTest::SetUp();
        TSpriteList sprites(3);
        for (int32_t i = 0; i < 3; ++i)
            sprites[i].SetPath(TUtf8String(wxString::Format(u"s%d.png", i)));
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        for (int32_t i = 0; i < 3; ++i)
            game.CreateObject(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames, false)
                .SetInt(XmlId::AnimationFrameIndex, i, 0);
    }
    std::string Sprites() {
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::string paths;
        for (const TSprite& sprite : sprites)
            paths += sprite.GetPathRef().ToStdString() + " ";
        return paths;
    }
    // Lists the indices in link order, not sorted, so the result also shows where new frame
    // objects were added.
    std::string FrameIndices() {
        std::vector<TQelObjRef> frames;
        animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        std::string indices;
        for (const TQelObjRef& frame : frames)
            indices += std::to_string(frame.GetInt(XmlId::AnimationFrameIndex)) + " ";
        return indices;
    }
};

TEST_F(FrameClipboardTest, FramesPasteBeforeTheIndexAndShiftTheLaterOnes) {
    // Unsorted and repeated indices copy the frames 0 and 2, sprites and objects alike.
    ASSERT_TRUE(Run("copyValue(" + Ref(animation) + ",{2,0,2})"));
    const std::string before = Snapshot();
    ASSERT_TRUE(Run("pasteValue(" + Ref(animation) + ",1)"));
    // Sprites 0 and 2 go in before index 1: s0, then the copies s0 and s2, then the old s1 and s2.
    EXPECT_EQ(Sprites(), "s0.png s0.png s2.png s1.png s2.png ");
    // The old frames come first in link order: 0 stays, while 1 and 2 move up by the two inserted
    // sprites to 3 and 4. The new frame objects follow with indices 1 and 2.
    EXPECT_EQ(FrameIndices(), "0 3 4 1 2 ");
    const std::string after = Snapshot();
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), after);

    LogRecorder log(LOG_ERROR);
    // The redo leaves five frames, so 6 lies past the end and -1 before the start.
    EXPECT_FALSE(Run("pasteValue(" + Ref(animation) + ",6)"));
    EXPECT_FALSE(Run("pasteValue(" + Ref(animation) + ",-1)"));
    EXPECT_EQ(Snapshot(), after);
}

// What the editor copies another program reads, and what another program offers the editor
// pastes, on a private X server.
TEST(ClipboardOnX11, XclipReadsTheCopyAndOffersThePaste) {
    TestXServer server;
    std::string error;
    if (!server.Start(error)) GTEST_SKIP() << error;
    SDL_setenv("QEL_CLIPBOARD_X11", "1", 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    // A plain TEST builds the fixture by hand because the server and the variables must be in
    // place before SetUp starts SDL. The empty TestBody makes the class concrete, and the using
    // lines open protected members to this function.
    struct Fixture : ClipboardCommandsTest {
        void TestBody() override {}
        using ClipboardCommandsTest::door;
        using ClipboardCommandsTest::folder;
        using ClipboardCommandsTest::garden;
        using ClipboardCommandsTest::LinkedNames;
        using ClipboardCommandsTest::Ref;
        using ClipboardCommandsTest::Run;
        using ClipboardCommandsTest::SetUp;
        using ClipboardCommandsTest::TearDown;
    } fixture;
    fixture.SetUp();
    const std::string file = fixture.folder.Os() + "/copied.xml";
    ASSERT_TRUE(fixture.Run("copyObjects({" + fixture.Ref(fixture.door) + "})"));
    // SDL answers xclip while its events are pumped.
    const auto pumpWhile = [](std::future<int>& running) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (running.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline)
            SDL_PumpEvents();
        return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? running.get() : -1;
    };
    // std::system blocks, so it runs on its own thread while this one keeps pumping; calling it
    // here would leave xclip waiting for an answer.
    std::future<int> reading = std::async(std::launch::async, [&] {
        return std::system(("timeout 20 xclip -o -selection clipboard > " + file).c_str());
    });
    ASSERT_EQ(pumpWhile(reading), 0);
    EXPECT_EQ(std::system(("xmllint --noout " + file).c_str()), 0);
    const std::string names = fixture.folder.Os() + "/names";
    // The XPath string is empty when nothing matches, and xmllint can still succeed, so the text
    // itself is compared below.
    ASSERT_EQ(
        std::system(("xmllint --xpath 'string(//*[@name=\"Door\"]/@name)' " + file + " > " + names).c_str()),
        0);
    std::stringstream read;
    read << std::ifstream(names).rdbuf();
    // Compares four characters because the output ends with a line break.
    EXPECT_EQ(read.str().substr(0, 4), "Door");

    // xclip offers the file (with the door renamed) and ends after one request.
    std::string xml;
    {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        xml = text.str();
    }
    xml.replace(xml.find("\"Door\""), 6, "\"Gate\"");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before xclip opens the file.
    std::ofstream(file, std::ios::trunc) << xml;
    std::future<int> offering = std::async(std::launch::async, [&] {
        return std::system(("timeout 20 xclip -quiet -loops 1 -selection clipboard < " + file + " 2> " +
                            fixture.folder.Os() + "/messages")
                               .c_str());
    });
    // Waits up to about 20 seconds for xclip to report that it is serving the clipboard. Pasting
    // earlier could still read the editor's own copy, with the name Door.
    for (int i = 0; i < 2000; ++i) {
        std::stringstream messages;
        messages << std::ifstream(fixture.folder.Os() + "/messages").rdbuf();
        if (messages.str().find("Waiting") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fixture.Run("pasteObjects(eObjects," + fixture.Ref(fixture.garden) + ",VSceneObjects)"));
    pumpWhile(offering);
    // The name Gate exists just in the edited file, so it proves that the paste came from xclip.
    EXPECT_EQ(fixture.LinkedNames(fixture.garden, XmlId::SceneObjects), "Gate");
    fixture.TearDown();
    // SDL's session-bus connection on X lives to the end; the leak check is told so.
    KeepDriversLoaded();
}

} // namespace
