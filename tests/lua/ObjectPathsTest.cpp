// Object paths and reference texts: every edge of the grammar with its exact message, the
// reference form read as the C library's scanner reads it (wide and UTF-8 texts alike), the
// ring of reference texts and the path text written for an object.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "data/model/TQuelvarineObject.h"
#include "lua/ObjectPaths.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

class ObjectPathsTest : public LuaGameTest {};

TEST_F(ObjectPathsTest, PathTable) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef empty = game.GetEmptyObject();
    const TQelObjRef any = game.GetAnyObject();
    const std::string hallReference = "(4," + std::to_string(hall.GetId().id) + ")";
    // The table below keeps bare pointers into these strings, so they need names that outlive the
    // loop. A temporary would leave the pointers dangling.
    const std::string hallReferenceBlank = hallReference + " ";
    const std::string blankMessage = "Invalid table name (plural): " + hallReferenceBlank;
    // Success means that the text was valid, not that it led to a real object:
    // Game.GameCurrentScene has no scene set, and succeeds with the empty object. The last row is
    // the exception among the failures, as an empty text leaves the handle alone instead of
    // emptying it.
    const struct {
        const char* text;
        bool ok;
        const TQelObjRef* expected; // null: the handle is emptied
        const char* message;        // the one log line, or null
    } cases[] = {
        {"Game", true, &gameObject, nullptr},
        {"Game[x]", false, nullptr, "Table \"Game\" must not be indexed. There is only one game-object."},
        {"Scenes", false, nullptr,
         "Table is missing \"index\". You must give an object-name or a number in square-brackets."},
        {"Scenes[", false, nullptr, "Missing closing bracket."},
        {"Scenes[Hall]x", false, nullptr, "Expecting '.' before next field-name in path."},
        {"Scenes[Hall]", true, &hall, nullptr},
        {"Scenes[Hall].VSceneObjects[Door]", true, &door, nullptr},
        {"Scenes[Hall].SceneObjects[Door]", true, &door, nullptr},
        {"Scenes[Hall].Objects[Door]", true, &door, nullptr},
        {"Scenes[Hall].T136[Door]", true, &door, nullptr},
        {"Scenes[Hall].Objects[Window]", false, nullptr, "Can't find object \"Window\" in field \"Objects\"."},
        {"Scenes[Hall].Objects", false, nullptr,
         "Field is missing \"index\". You must give an object-name or a number in square-brackets."},
        {"Scenes[Hall].MusicVolume", false, nullptr, "Field \"MusicVolume\" is not a link-field."},
        {"Scenes[Hall].Nothing", false, nullptr, "Unknown data-field \"Nothing\"."},
        {"Scenes[Attic]", false, nullptr, "Can't find object \"Attic\" in table \"Scenes\"."},
        {"scenes[Hall]", false, nullptr, "Invalid table name (plural): scenes"},
        {"Scenes[hall]", false, nullptr, "Can't find object \"hall\" in table \"Scenes\"."},
        {"Game.GameCurrentScene", true, &empty, nullptr},
        {"Game.CurrentScene.CurrentScene", true, &empty, nullptr},
        {"Game.GameCurrentScene[x]", false, nullptr, "Field \"GameCurrentScene\" must not be indexed."},
        {hallReference.c_str(), true, &hall, nullptr},
        {"(-1,7)", true, &gameObject, nullptr},
        // The any-object's reference text, as a combo box or link control writes it to a
        // string field, reads back as the any-object.
        {"(-2,-2)", true, &any, nullptr},
        {"(-2,5)", false, nullptr, "Can't find object 5 in table "},
        {"(4,99)", false, nullptr, "Can't find object 99 in table Scenes"},
        {hallReferenceBlank.c_str(), false, nullptr, blankMessage.c_str()},
        {"", false, &door, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogRecorder log;
        // Starting from the door makes a handle that was emptied differ from one that was left
        // untouched.
        TQelObjRef result = door;
        EXPECT_EQ(ResolveObjectReference(Utf8ToWxString(c.text), result, true), c.ok);
        if (c.expected) {
            EXPECT_TRUE(result == *c.expected) << result.GetName().CStr();
        } else {
            EXPECT_FALSE(result.IsSet());
        }
        if (c.message) {
            EXPECT_FALSE(log.Lines().empty());
            // A failed EXPECT does not end the test, so this guard keeps front() from being called
            // on an empty list.
            if (!log.Lines().empty()) {
                // Searching backwards from position 0 matches at the very start or not at all, so
                // this is a prefix test. The row for (-2,5) relies on it, because its expected
                // message stops before the table name.
                EXPECT_EQ(log.Lines().front().rfind(c.message, 0), 0u) << log.Lines().front();
            }
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
    }
}

TEST_F(ObjectPathsTest, NoObjectLeavesTheHandleAndQuietLookupsLogNothing) {
    TQelObjRef result = door;
    // (-1,-1) stands for no object. Reading it succeeds and leaves the handle as it was, so a
    // caller cannot take success to mean that the handle was set.
    EXPECT_TRUE(ResolveObjectReference(u"(-1,-1)", result, true));
    EXPECT_TRUE(result == door);
    LogRecorder log;
    EXPECT_FALSE(ResolveObjectReference(u"Scenes[Attic]", result, false));
    EXPECT_TRUE(log.Lines().empty());
    // The walk stops at the last object it reached.
    result = TQelObjRef();
    // ParseObjectPath leaves the handle at Hall when the next step fails, whereas
    // ResolveObjectReference empties it for the same path.
    EXPECT_FALSE(ParseObjectPath(u"Scenes[Hall].Objects[Window]", result, false));
    EXPECT_TRUE(result == hall);
}

// Random reference texts (blanks, signs, numbers beyond the int range, stray characters,
// multibyte and invalid UTF-8) resolve, from the wide and from the UTF-8 text, to the object
// that "(%d,%d)" read by sscanf names.
TEST_F(ObjectPathsTest, ReferenceNumbersReadAsTheCLibraryReadsThem) {
    const std::string hallId = std::to_string(hall.GetId().id);
    // The large numbers test overflow: 4294967300 is 2^32 + 4, which cut to 32 bits becomes 4, the
    // id of the Scenes table, and -9223372036854775809 lies one below the 64-bit range.
    std::vector<std::string> pieces = {"(",
                                       ")",
                                       ",",
                                       " ",
                                       "\t",
                                       "+",
                                       "-",
                                       "0",
                                       "4",
                                       "6",
                                       "99999999999",
                                       "4294967300",
                                       "-9223372036854775809",
                                       "x",
                                       "\xC3\xA9",
                                       "\xFF"};
    pieces.push_back(hallId);
    // The length is given explicitly because a literal holding just a zero byte would convert to
    // an empty string.
    pieces.push_back(std::string(1, '\0'));
    // The fixed seed produces the same texts on every run, so a failure can be repeated.
    std::mt19937 random(75);
    LogRecorder log;
    for (int round = 0; round < 3000; ++round) {
        std::string text = "(";
        const int count = int(random() % 7);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % pieces.size()];
        // Purely random pieces seldom form a reference that resolves. Every third text therefore
        // begins with Hall's real numbers, and substr(1) drops the bracket that is already there.
        if (round % 3 == 0) text = "(4," + hallId + text.substr(1);
        text += ")";
        // sscanf leaves a number it cannot read untouched, so both start at -1. The text "(4)"
        // gives table 4 and id -1, and a text without any readable number gives (-1,-1), meaning
        // no object.
        int table = -1, id = -1;
        const wxString wide = Utf8ToWxString(text);
        // The expected numbers are scanned from the wide text turned back into UTF-8, and the scan
        // ends at the first zero byte. Both overloads have to agree with this one result.
        std::sscanf(wide.ToUtf8().c_str(), "(%d,%d)", &table, &id);
        // For (-1,-1) the expected handle stays the door, matching the rule that such a text
        // leaves the handle alone.
        TQelObjRef expected = door;
        bool expectedOk = true;
        if (table != -1 || id != -1) {
            expected.Reset();
            // Table -1 with any id but -1 names the game object, so (-1,7) does too.
            if (table == -1)
                expected = game.GetGameObject();
            else if (table == -2 && id == -2)
                expected = game.GetAnyObject();
            else
                game.GetObject(TObjectId(id, table), expected);
            expectedOk = expected.IsSet();
        }
        SCOPED_TRACE(text);
        TQelObjRef fromWide = door;
        EXPECT_EQ(ResolveObjectReference(wide, fromWide, true), expectedOk);
        EXPECT_TRUE(fromWide == expected);
        TQelObjRef fromBytes = door;
        // The view covers the whole string, including zero bytes and invalid UTF-8, so this
        // overload sees the raw text without the detour through wxString.
        EXPECT_EQ(ResolveObjectReference(std::string_view(text), fromBytes, true), expectedOk);
        EXPECT_TRUE(fromBytes == expected);
    }
}

TEST_F(ObjectPathsTest, ReferenceTextsAreValuesThatLaterTextsLeaveAlone) {
    const wxString first = TObjectId(12, 6).ToText();
    // Nine further texts are made and dropped. If the texts shared a small set of buffers, one of
    // these would overwrite the first.
    for (int i = 0; i < 9; ++i) TObjectId(i, 1).ToText();
    EXPECT_EQ(first, wxString(u"(6,12)"));
    EXPECT_EQ(TObjectId().ToUtf8Text(), "(-1,-1)");
    EXPECT_EQ(TObjectId(2147483647, -2).ToUtf8Text(), "(-2,2147483647)");
    EXPECT_EQ(GetObjectIdText(game.GetAnyObject()), wxString(u"(-2,-2)"));
    EXPECT_EQ(GetObjectIdText(TQelObjRef()), wxString(u"(-1,-1)"));
}

TEST_F(ObjectPathsTest, PathTextReadsBackToTheObject) {
    EXPECT_EQ(GetObjectPathText(game.GetGameObject(), false), wxString(u"Game"));
    EXPECT_EQ(GetObjectPathText(game.GetGameObject(), true), wxString(u"Game"));
    EXPECT_EQ(GetObjectPathText(hall, false), wxString(u"Scenes[Hall]"));
    // The short form names the object by its table, while the full form walks down from Game
    // through the link fields that hold each object.
    EXPECT_EQ(GetObjectPathText(door, false), wxString(u"Objects[Door]"));
    const wxString full = GetObjectPathText(door, true);
    EXPECT_EQ(full, wxString(u"Game.GameSceneLinks[Hall].SceneObjects[Door]"));
    TQelObjRef back;
    EXPECT_TRUE(ResolveObjectReference(full, back, true));
    EXPECT_TRUE(back == door);
    EXPECT_EQ(GetObjectPathText(TQelObjRef(), true), wxString());
    // A chain that breaks off starts at the highest object reached.
    TQelObjRef loose = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    loose.SetName(TUtf8String("Loose"));
    EXPECT_EQ(GetObjectPathText(loose, true), wxString(u"Objects[Loose]"));
}

} // namespace
