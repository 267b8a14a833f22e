// Scripts read and change the demo project through wrappers: field properties, the one cached
// wrapper per object, collections, bound link lists that write back, text forms and the
// refusal of a null list; on machine code and interpreted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/QelEnumerators.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

class Counter : public TEventHandlerInterface {
public:
    std::vector<int32_t> fields;
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject*) override { fields.push_back(fieldId); }
};

TQelObjRef First(int32_t table) {
    TQuelvarineObject* object = nullptr;
    EXPECT_TRUE(DemoLibrary::Game().GetTable(table)->GetObjectAt(0, object));
    return TQelObjRef(object);
}

using EngineObjects = DemoScriptTest;

TEST_P(EngineObjects, AFieldOfTheHallIsReadAndWritten) {
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const bool before = hall.GetBool(XmlId::SceneScrollOnEdges);
    EXPECT_EQ(Run("Scene s = Scenes.Index(\"Hall\"); bool was = s.ScrollOnEdges; s.ScrollOnEdges = !was;"
                  "return was ? 1 : 0;"),
              before ? 1 : 0);
    EXPECT_EQ(hall.GetBool(XmlId::SceneScrollOnEdges), !before);
    hall.SetBool(XmlId::SceneScrollOnEdges, before, 0);
    EXPECT_EQ(Run("Scene s = Scenes.Index(\"Hall\"); return s.Name == \"Hall\" && s.TableId == 4 ? 1 : 0;"),
              1);
    // A string field through UTF-8, and a link to the object of its target table.
    const wxString name = DemoLibrary::Game().GetGameObject().GetString(XmlId::GameGameName);
    EXPECT_EQ(Run("string n = game.GameName; game.GameName = n + \"!\"; return n.Len;"),
              static_cast<int64_t>(name.ToUtf8().size()));
    EXPECT_EQ(DemoLibrary::Game().GetGameObject().GetString(XmlId::GameGameName), name + u"!");
    DemoLibrary::Game().GetGameObject().SetString(XmlId::GameGameName, name, 0);
    EXPECT_EQ(Run("return game.FirstScene.Id;"),
              DemoLibrary::Game().GetGameObject().GetLink(XmlId::GameFirstScene).GetId().id);
}

TEST_P(EngineObjects, OneObjectHasOneCachedWrapper) {
    EXPECT_EQ(
        Run("Scene a = game.FirstScene; Scene b = game.FirstScene; return a.Eq(b) && !a.Eq(null) ? 1 : 0;"),
        1);
    // Collections hand out new wrappers that still equal the cached one.
    EXPECT_EQ(Run("Scene a = Scenes.Index(\"Hall\"); Scene b = Scenes.Index(\"Hall\");"
                  "object none = Scenes.Index(\"nowhere\"); return a.Eq(b) && a.Neq(null) && none == null ? "
                  "1 : 0;"),
              1);
    // A typed variable compared with null: true only when it holds nothing.
    EXPECT_EQ(Run("Scene none = Scenes.Index(\"nowhere\"); Scene hall = Scenes.Index(\"Hall\");"
                  "return none == null && !(none != null) && hall != null && !(hall == null) ? 1 : 0;"),
              1);
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    void* first = CreateQelObj(hall);
    void* second = CreateQelObj(hall);
    EXPECT_EQ(first, second);
    ReleaseScriptObject(first);
    ReleaseScriptObject(second);
}

// The items a character carries: a list of links to objects that it does not own.
TEST_P(EngineObjects, TheSameObjectAddedTwiceMakesTwoLinksAndTwoWrites) {
    const TQelObjRef character = First(TableId::Characters);
    std::vector<TQelObjRef> items;
    character.GetLinksSorted(XmlId::CharacterItems, items);
    Counter counter;
    character.AddListener(&counter, false);
    EXPECT_EQ(
        Run("ObjectList l = Characters.Index(0).Items; int before = l.Len(); Object item = Objects.Index(0);"
            "l.Add(item); l.Add(item); l.Add(null); return l.Len() - before;"),
        2);
    character.RemoveListener(&counter);
    EXPECT_EQ(counter.fields, (std::vector<int32_t>{XmlId::CharacterItems, XmlId::CharacterItems}));
    EXPECT_EQ(character.GetListCount(XmlId::CharacterItems), static_cast<int32_t>(items.size()) + 2);
    // Remove takes the first equal link only, and every read is a list of its own.
    EXPECT_EQ(Run("ObjectList l = Characters.Index(0).Items; ObjectList other = Characters.Index(0).Items;"
                  "l.Remove(Objects.Index(0)); return l.Len() * 100 + other.Len();"),
              static_cast<int64_t>(items.size() + 1) * 100 + static_cast<int64_t>(items.size() + 2));
    EXPECT_EQ(character.GetListCount(XmlId::CharacterItems), static_cast<int32_t>(items.size()) + 1);
    character.SetLinks(XmlId::CharacterItems, items, false);
}

// An array of the list's element class, a wrapper per link in list order, that does not write back.
TEST_P(EngineObjects, AListGivesAnArrayOfItsWrappers) {
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    std::vector<TQelObjRef> objects;
    hall.GetLinksSorted(XmlId::SceneObjects, objects);
    ASSERT_GE(objects.size(), 2u);
    const int32_t count = hall.GetListCount(XmlId::SceneObjects);
    EXPECT_EQ(Run("Object[] a = Scenes.Index(\"Hall\").Objects.ToArray(); int n = 0;"
                  "for o in a { if (o.Eq(Scenes.Index(\"Hall\").Objects.Index(n))) { n++; } }"
                  "a[0] = null; return a.Len * 100 + n;"),
              static_cast<int64_t>(objects.size()) * 101);
    EXPECT_EQ(hall.GetListCount(XmlId::SceneObjects), count);
    // The arrays share the cached wrappers.
    EXPECT_EQ(Run("ObjectList l = Scenes.Index(\"Hall\").Objects; Object[] a = l.ToArray(); Object[] b = "
                  "l.ToArray();"
                  "return a[1] == b[1] && a[1] == l.Index(1) ? 1 : 0;"),
              1);
}

TEST_P(EngineObjects, AListPropertyWritesBackAndANullListIsRefused) {
    const TQelObjRef first = First(TableId::Characters);
    const TQelObjRef object = First(TableId::Objects);
    std::vector<TQelObjRef> items;
    first.GetLinksSorted(XmlId::CharacterItems, items);
    // A list read from one character stored into another replaces that one's links.
    ASSERT_GE(DemoLibrary::Game().GetObjectCount(TableId::Characters), 2);
    TQuelvarineObject* secondObject = nullptr;
    ASSERT_TRUE(DemoLibrary::Game().GetTable(TableId::Characters)->GetObjectAt(1, secondObject));
    const TQelObjRef second(secondObject);
    std::vector<TQelObjRef> secondItems;
    second.GetLinksSorted(XmlId::CharacterItems, secondItems);
    EXPECT_EQ(Run("ObjectList l = Characters.Index(0).Items; l.Add(Objects.Index(0));"
                  "Characters.Index(1).Items = l; return Characters.Index(1).Items.Len();"),
              static_cast<int64_t>(items.size()) + 1);
    std::vector<TQelObjRef> stored;
    second.GetLinksSorted(XmlId::CharacterItems, stored);
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(stored.back() == object);
    first.SetLinks(XmlId::CharacterItems, items, false);
    second.SetLinks(XmlId::CharacterItems, secondItems, false);
    // The failure leaves the statement's temporaries behind, so the receiver is the global.
    const TQelObjRef gameObject = DemoLibrary::Game().GetGameObject();
    const int32_t gameItems = gameObject.GetListCount(XmlId::GameItems);
    ASSERT_GT(gameItems, 0);
    {
        CapturedLog log;
        EXPECT_EQ(Run("game.Items = null; return 7;"), 0);
        EXPECT_NE(log.Text().find("fail: links is null"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(gameObject.GetListCount(XmlId::GameItems), gameItems);
}

// Reading or writing a property of an engine object through null fails the call with its trace.
TEST_P(EngineObjects, ANullReceiverOfAFieldPropertyFailsTheCall) {
    const char* const bodies[] = {
        "Scene s = null; s.ScrollOnEdges = true; return 1;",
        "Scene s = null; return s.ScrollOnEdges ? 2 : 1;",
        "Object o = null; o.Position = Objects.Index(0).Position; return 1;",
        "Object o = null; point p = o.Position; return 1;",
    };
    for (const char* body : bodies) {
        CapturedLog log;
        EXPECT_EQ(Run(body), 0) << body;
        const std::string text = log.Text();
        EXPECT_NE(text.find("nullcheck fail"), std::string::npos) << body << "\n" << text;
        EXPECT_NE(text.find(GetParam() ? " T::Run():" : "T::Run+0x"), std::string::npos) << body << "\n" << text;
    }
    // A receiver that holds an object still reads and writes.
    EXPECT_EQ(Run("Object o = Objects.Index(0); point p = o.Position; o.Position = p; return 1;"), 1);
}

TEST_P(EngineObjects, ScriptsCreateDuplicateAndRemoveObjects) {
    TQuelvarineGame& game = DemoLibrary::Game();
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const int32_t objects = hall.GetListCount(XmlId::SceneObjects);
    EXPECT_EQ(Run("Scene s = Scenes.Index(\"Hall\"); QelObj o = s.Create(QelField.SceneObjects, \"Lamp\");"
                  "return o.Name == \"Lamp\" && o.Parent.Eq(s) ? o.TableId : -2;"),
              TableId::Objects);
    EXPECT_EQ(hall.GetListCount(XmlId::SceneObjects), objects + 1);
    TQelObjRef lamp = DemoLibrary::Named(u"Lamp", TableId::Objects);
    // The copy sits beside its source under its own name.
    EXPECT_EQ(Run("Object o = Objects.Index(\"Lamp\"); QelObj c = o.Duplicate(\"Lamp copy\");"
                  "return c.Name == \"Lamp copy\" && !c.Eq(o) && c.Parent.Eq(o.Parent) ? 1 : 0;"),
              1);
    EXPECT_EQ(hall.GetListCount(XmlId::SceneObjects), objects + 2);
    // Only temporary objects can be removed.
    {
        CapturedLog log;
        EXPECT_EQ(Run("Objects.Index(\"Lamp copy\").Remove(); return Objects.Index(\"Lamp copy\") != null ? "
                      "1 : 0;"),
                  1);
        EXPECT_NE(log.Text().find("can't remove an object which is not temporary"), std::string::npos);
    }
    DemoLibrary::Named(u"Lamp copy", TableId::Objects).SetTemporary(true);
    EXPECT_EQ(
        Run("Objects.Index(\"Lamp copy\").Remove(); return Objects.Index(\"Lamp copy\") == null ? 1 : 0;"),
        1);
    EXPECT_TRUE(game.DeleteObject(lamp.Get(), true, true));
    EXPECT_EQ(hall.GetListCount(XmlId::SceneObjects), objects);
    // A field that names no table fails the script and makes nothing.
    CapturedLog log;
    // The failure leaves the statement's temporaries behind, so the receiver is the global.
    const int32_t scenes = game.GetObjectCount(TableId::Scenes);
    EXPECT_EQ(Run("game.Create(QelField.GameGameName, \"x\"); return 7;"), 0);
    EXPECT_NE(
        log.Text().find("don't know which table the field " + std::to_string(XmlId::GameGameName) + " has"),
        std::string::npos)
        << log.Text();
    EXPECT_EQ(game.GetObjectCount(TableId::Scenes), scenes);
}

// A script listener is registered once however often it is added, hears each notified change
// with the field and the changed object, holds one reference while registered and none after.
TEST_P(EngineObjects, AScriptListenerSeesAChangeOnce) {
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const bool before = hall.GetBool(XmlId::SceneScrollOnEdges);
    CompiledUnit unit("class Seen : QuelvarineListener { int count; int field; string name;"
                      "  void OnEvent(QelField f, QelObjPtr ptr) { count = count + 1;"
                      "    if f == QelField.SceneScrollOnEdges { field = 1; } name = ptr.GetObj().Name; } }"
                      "class T { static Seen seen;"
                      "  static int Add() { seen = new Seen(); Scene hall = Scenes.Index(\"Hall\");"
                      "    hall.AddListener(seen); hall.AddListener(seen); return seen.Refcount; }"
                      "  static int Flip() { Scene hall = Scenes.Index(\"Hall\"); hall.ScrollOnEdges = !hall.ScrollOnEdges;"
                      "    return seen.count; }"
                      "  static int Heard() { return seen.field == 1 && seen.name == \"Hall\" ? 1 : 0; }"
                      "  static int Remove() { Scenes.Index(\"Hall\").RemoveListener(seen);"
                      "    Scenes.Index(\"Hall\").RemoveListener(seen); return seen.Refcount; }"
                      "  static int Drop() { seen = null; return 1; } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    // The hall's wrapper stays cached in its slot from here on.
    ReleaseScriptObject(CreateQelObj(hall));
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(unit.Run("T", "Add"), 2) << "the static field's reference and the project object's";
    EXPECT_EQ(unit.Run("T", "Flip"), 1);
    EXPECT_EQ(unit.Run("T", "Heard"), 1);
    hall.SetBool(XmlId::SceneScrollOnEdges, before, TQuelvarineObject::kQuietIfDifferent);
    EXPECT_EQ(unit.Run("T", "Flip"), 2) << "a change without notification is not heard";
    EXPECT_EQ(unit.Run("T", "Remove"), 1);
    EXPECT_EQ(unit.Run("T", "Flip"), 2);
    hall.SetBool(XmlId::SceneScrollOnEdges, before, TQuelvarineObject::kQuietIfDifferent);
    EXPECT_EQ(unit.Run("T", "Drop"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(EngineObjects, AWrapperTextNamesTheObjectItsIdAndTable) {
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const std::string expected =
        "qelobj:Hall," + std::to_string(hall.GetId().id) + "," + std::to_string(TableId::Scenes);
    EXPECT_EQ(Run("return Scenes.Index(\"Hall\").ToString() == \"" + expected + "\" ? 1 : 0;"), 1);
    // The game has no parent: its Parent is a wrapper of nothing, not null.
    EXPECT_EQ(Run("return game.Parent.ToString() == \"qelobj:,-1,-1\" && game.Parent.IsEmpty &&"
                  " game.FirstScene.Parent.Eq(game) ? 1 : 0;"),
              1);
}

TEST_P(EngineObjects, GameServicesNameTheGameThePlatformAndTheTime) {
    EXPECT_EQ(Run("return Qel.Game.Eq(game) && Qel.GetGame().Eq(game) && Qel.Platform == \"win\" ? 1 : 0;"),
              1);
    // The clock starts at its first reading.
    EXPECT_EQ(Run("float t = GetTime(); return t >= 0.0 && t < 5.0 ? 1 : 0;"), 1);
    // A language the table does not know gives empty names.
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    setenv("LC_ALL", "xx_QQ", 1);
    EXPECT_EQ(Run("return Qel.SystemLanguage == \"\" && Qel.SystemLanguageCode == \"\" ? 1 : 0;"), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Run("return Qel.SystemLanguageCode.StartsWith(\"de\") && Qel.SystemLanguage != \"\" ? 1 : 0;"),
              1);
    if (previous)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Handlers call their functions in order; removing a function removes every equal entry; copies
// share one list. Qel.MainLoop is one handler for the whole process, which the frame calls.
TEST_P(EngineObjects, HandlersCallTheirFunctionsAndTheMainLoopHandlerIsShared) {
    const int64_t live = LiveScriptObjects();
    CompiledUnit unit("class T { static int calls;"
                      "  static int Local() { calls = 0;"
                      "    Func<void> one = () { T.calls = T.calls + 1; }; Func<void> ten = () { T.calls = T.calls + 10; };"
                      "    EventHandler h; h += one; h += ten; h += one; h.Call();"
                      "    h -= one; h.Call(); h -= one; EventHandler copy = h; copy += one; h.Call();"
                      "    IEventHandler i; i += (int a) { T.calls = T.calls + a * 1000; }; i.Call(4);"
                      "    IIEventHandler ii; ii += (int a, int b) { T.calls = T.calls + a * 100000 + b * 10000; };"
                      "    ii.Call(3, 2); return calls; }"
                      "  static Func<void> tick;"
                      "  static int Watch() { calls = 0; tick = () { T.calls = T.calls + 1; }; EventHandler frame = Qel.MainLoop;"
                      "    frame += tick; return 1; }"
                      "  static int Calls() { return calls; }"
                      "  static int Unwatch() { Qel.MainLoop -= tick; Qel.MainLoop -= () { };"
                      "    tick = null; return 1; } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    // 12, then 10 without the ones, then 11 through the copy; 4000 and 320000 from the others.
    EXPECT_EQ(unit.Run("T", "Local"), 12 + 10 + 11 + 4000 + 320000);
    ASSERT_EQ(unit.Run("T", "Watch"), 1);
    CallMainLoopHandler();
    CallMainLoopHandler();
    EXPECT_EQ(unit.Run("T", "Calls"), 2) << "every read of Qel.MainLoop reaches the one handler";
    ASSERT_EQ(unit.Run("T", "Unwatch"), 1);
    CallMainLoopHandler();
    EXPECT_EQ(unit.Run("T", "Calls"), 2) << "the same function value removes the entry, another nothing";
    ASSERT_EQ(unit.Run("T", "Watch"), 1);
    ClearQelHandlers();
    CallMainLoopHandler();
    EXPECT_EQ(unit.Run("T", "Calls"), 0);
    ASSERT_EQ(unit.Run("T", "Unwatch"), 1);
    EXPECT_EQ(LiveScriptObjects(), live) << "the lists released their functions";
}

// The entry for the game's standard language, changed in place.
TEST_P(EngineObjects, TextMembersUseTheStandardLanguage) {
    const TQelObjRef text = DemoLibrary::Named(u"Hall", TableId::Scenes).GetLink(XmlId::SceneName);
    const int32_t language =
        DemoLibrary::Game().GetGameObject().GetLink(XmlId::GameStandardLanguage).GetId().id;
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    std::string expected;
    for (const TextValue& entry : entries)
        if (entry.language == language && expected.empty()) expected = entry.text.CStr();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Run("Text t = Scenes.Index(\"Hall\").NameLink; return t.GetText() == \"" + expected +
                  "\" && t.GetSound() == \"\" ? 1 : 0;"),
              1);
    EXPECT_EQ(Run("Text t = Scenes.Index(\"Hall\").NameLink; t.SetText(\"Halle\"); t.SetSound(\"halle.ogg\");"
                  "return t.GetText() == \"Halle\" ? 1 : 0;"),
              1);
    TTextList changed;
    text.GetTextList(XmlId::TextTextLanguages, changed);
    for (size_t i = 0; i < changed.size(); ++i) {
        const bool current = changed[i].language == language;
        EXPECT_STREQ(changed[i].text.CStr(), current ? "Halle" : entries[i].text.CStr());
        EXPECT_STREQ(changed[i].sound.CStr(), current ? "halle.ogg" : entries[i].sound.CStr());
    }
    text.SetTextList(XmlId::TextTextLanguages, entries, 2);
}

TEST_P(EngineObjects, DebugBreakWithoutADebuggerOnlyLogs) {
    CapturedLog log;
    EXPECT_EQ(Run("Debug.Break(); return 5;"), 5);
    EXPECT_NE(log.Text().find("Debug.Break: no debugger attached"), std::string::npos) << log.Text();
}

// Lists and tables hand out enumerators: foreach over a list, a table walked by its collection,
// and a list made from an array that leaves out nulls and writes nowhere.
TEST_P(EngineObjects, ListsAndTablesAreWalkedByTheirEnumerators) {
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    std::vector<TQelObjRef> objects;
    hall.GetLinksSorted(XmlId::SceneObjects, objects);
    ASSERT_GE(objects.size(), 2u);
    const auto count = static_cast<int64_t>(objects.size());
    EXPECT_EQ(Run("ObjectList l = Scenes.Index(\"Hall\").Objects; int n = 0; int same = 0;"
                  "for o in l { if (o.Eq(l.Index(n))) { same++; } n++; } return n * 100 + same;"),
              count * 101);
    EXPECT_EQ(
        Run("Enumerator<Scene> e = Scenes.GetEnumerator(); int n = 0; bool hall = false; string name;"
            "while (e.MoveNext()) { n++; name = e.Current.Name; if (name == \"Hall\") { hall = true; } }"
            "e.Reset(); int first = e.MoveNext() && e.Current.Eq(Scenes.Index(0)) ? 1 : 0;"
            "return n * 100 + (hall ? 10 : 0) + first;"),
        DemoLibrary::Game().GetObjectCount(TableId::Scenes) * 100 + 11);
    EXPECT_EQ(Run("Object[] a = Scenes.Index(\"Hall\").Objects.ToArray(); a[0] = null;"
                  "ObjectList l = new ObjectList(a); l.Add(Objects.Index(0)); Object[] no = null;"
                  "ObjectList none = new ObjectList(no);"
                  "Enumerable<Object> walked = l; int n = 0; for o in walked { n++; }"
                  "return l.Len() * 100 + none.Len() * 10 + (n == l.Len() ? 1 : 0);"),
              count * 100 + 1);
    std::vector<TQelObjRef> after;
    hall.GetLinksSorted(XmlId::SceneObjects, after);
    EXPECT_EQ(after.size(), objects.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, EngineObjects, testing::Values(false, true), DemoScriptModeName);

// A walk that outruns a list or table that shrank stops at the new end, with null as Current.
TEST(EngineEnumerators, StopAtTheEndOfAShrunkListOrTable) {
    TQuelvarineGame& game = DemoLibrary::Game();
    const int64_t liveBefore = LiveScriptObjects();
    using MoveNext = bool (*)(void*);
    using Current = void* (*)(void*);
    const auto slot = [](void* enumerator, int32_t index) {
        return (*static_cast<void***>(enumerator))[index];
    };
    const int32_t values = game.GetObjectCount(TableId::Values);
    const TQelObjRef made[2] = {game.CreateObject(TableId::Values, game.GetGameObject(), -1, false),
                                game.CreateObject(TableId::Values, game.GetGameObject(), -1, false)};
    void* table = CreateTableEnumerator(TableId::Values);
    for (int32_t i = 0; i < values + 1; ++i)
        ASSERT_TRUE(reinterpret_cast<MoveNext>(slot(table, 1))(table));
    for (const TQelObjRef& object : made)
        ASSERT_TRUE(game.RemoveObject(object));
    EXPECT_EQ(reinterpret_cast<Current>(slot(table, 3))(table), nullptr);
    EXPECT_FALSE(reinterpret_cast<MoveNext>(slot(table, 1))(table));
    ReleaseScriptObject(table);

    auto* list = static_cast<QelLinks*>(
        CreateBoundQelLinks(DemoLibrary::Named(u"Hall", TableId::Scenes), XmlId::SceneObjects));
    ASSERT_GE(list->links.size(), 2u);
    void* links = CreateLinksEnumerator(list);
    ReleaseScriptObject(list); // the enumerator holds it
    ASSERT_TRUE(reinterpret_cast<MoveNext>(slot(links, 1))(links));
    ASSERT_TRUE(reinterpret_cast<MoveNext>(slot(links, 1))(links));
    list->links.resize(1);
    EXPECT_EQ(reinterpret_cast<Current>(slot(links, 3))(links), nullptr);
    EXPECT_FALSE(reinterpret_cast<MoveNext>(slot(links, 1))(links));
    ReleaseScriptObject(links);
    EXPECT_EQ(LiveScriptObjects(), liveBefore);
}

// The wrapper and its object hold each other; leaving the project breaks the pair.
TEST(WrapperSlot, AnObjectRemovedFromItsTableIsFreedWithItsWrapper) {
    TQuelvarineGame& game = DemoLibrary::Game();
    const int64_t liveBefore = LiveScriptObjects();
    TQelObjRef object = game.CreateObject(TableId::Values, game.GetGameObject(), -1, false);
    ASSERT_TRUE(object.IsSet());
    void* wrapper = CreateQelObj(object);
    ReleaseScriptObject(wrapper);
    EXPECT_EQ(LiveScriptObjects(), liveBefore + 1); // the slot keeps it
    TQuelvarineObject* raw = object.Get();
    const int32_t countWithWrapper = raw->GetReferenceCount();
    ASSERT_TRUE(game.RemoveObject(object));
    EXPECT_EQ(LiveScriptObjects(), liveBefore);
    EXPECT_EQ(raw->GetScriptWrapper(), nullptr);
    EXPECT_LT(raw->GetReferenceCount(), countWithWrapper);
}

} // namespace
