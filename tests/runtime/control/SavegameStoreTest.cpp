// Savegames of a running game: the round trip of the whole state, the file's structure, failed
// writes and damaged files, slot codes, and loads asked for in the middle of a frame.
#include "ControlTestFixture.h"

#include <filesystem>

#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TXMLStringWriter.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPictureWebP.h"
#include "lua/ScriptHookNames.h"
#include "platform/wxFile.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/control/SavegameDecoder.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/control/TSavegameServices.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/texts/TGText.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Plays both roles that the store calls on, the services and the script state, and notes each call
// in one list. That shared list lets a test check the order across the two: Prepare comes before
// Store when saving, Rebuild before Restore when loading.
class FakeSavegameServices final : public TSavegameServices, public TSavegameScriptState {
public:
    explicit FakeSavegameServices(TQuelvarine& game) : game(game) {}
    void PrepareForSave() override { calls.push_back("Prepare"); }
    // Stands for the Lua globals: one script variable, as the script layer writes them.
    void Store() override {
        calls.push_back("Store");
        TQelObjRef variable = game.CreateObject(TableId::ScriptVariables, TQelObjRef(), -1, false);
        variable.SetName(TUtf8String("answer"));
    }
    void Restore() override {
        // The count shows whether the file's script variables are already in the game when the
        // scripts are told to read them: "Restore 1" means that the one written by Store has
        // arrived.
        calls.push_back("Restore " + std::to_string(game.GetObjectCount(TableId::ScriptVariables)));
    }
    void RebuildAfterLoad() override { calls.push_back("Rebuild"); }
    bool CaptureScreenshot(TPictureMEM& picture) override {
        if (!screen) return false;
        picture.SetSize(64, 48);
        if (!picture.AllocatePixels(false)) return false;
        // A gradient that fits into bytes without wrapping: 63 * 4 is 252 and 47 * 5 is 235.
        // WritePixel returns the place of the next pixel, so the pointer is carried along the row.
        for (int32_t y = 0; y < 48; ++y) {
            uint8_t* pixel = picture.GetRow(y);
            for (int32_t x = 0; x < 64; ++x)
                pixel = picture.WritePixel(pixel, uint8_t(x * 4), uint8_t(y * 5), 90, 255);
        }
        return true;
    }

    TQuelvarine& game;
    std::vector<std::string> calls;
    // Set to false, it stands for a window that gives no picture.
    bool screen = true;
};

// The state as XML without what a savegame does not carry: the game object's name and the
// next ids of emptied tables.
std::string State(TQuelvarine& game) {
    std::string xml = SavegameStateXml(game);
    const size_t at = xml.find("<Game name=\"");
    // The searched text is 12 characters long, so at + 12 is the first character of the name and
    // the search finds its closing quote. Both quotes stay. If the tag is not found, end is npos
    // as well and nothing is cut.
    const size_t end = at == std::string::npos ? at : xml.find('"', at + 12);
    if (end != std::string::npos) xml.erase(at + 12, end - at - 12);
    // The searched text has 8 characters, so the second find starts inside the value and stops at
    // its closing quote. For newId="12" with its leading space, 11 characters go. The next search
    // starts at the same place because the rest has moved up.
    for (size_t id = xml.find(" newId=\""); id != std::string::npos; id = xml.find(" newId=\"", id))
        xml.erase(id, xml.find('"', id + 8) + 1 - id);
    return xml;
}

// Joins the engine events into one string, each closed by a semicolon, so that a single comparison
// also catches a missing, doubled or additional event.
std::string Events(const std::vector<std::string>& log) {
    std::string events;
    for (const std::string& line : Only(log, "Event "))
        events += line + ";";
    return events;
}

// Builds a small game with two scenes, a character, a value and an action that takes over a
// second, plus a store that writes into a temporary folder. The tests save at one point, move the
// game on, load, and compare. The coins tell how far the action has come: 0 before it, 5 during
// its pause, 9 after it.
class SavegameTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        garden = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        coins = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        hero.StoreLink(XmlId::CharacterScene, hall, false, false);
        hero.SetPoint(XmlId::CharacterPosition, wxPoint(100, 200), 2);
        coins.SetInt(XmlId::ValueInt, 0, 2);
        // Sets coins to 5, waits a second, sets them to 9.
        story = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        AddPart(ActionCommand::SetValue, 0, 5);
        AddPart(ActionCommand::MakePause, 1000, 0);
        AddPart(ActionCommand::SetValue, 0, 9);
        // The handler turns the store's reports about loading into "Event onEvent" lines of the
        // log, which Events() picks out.
        control.AddEngineEventHandler(u"onEvent");
    }

    // Appends a step to the story; the steps run in the order in which they are added. A pause
    // reads its milliseconds from number, SetValue its new value from alt, and only SetValue needs
    // the link to the coins.
    void AddPart(int32_t command, int32_t number, int32_t alt) {
        TQelObjRef part = game.CreateObject(TableId::ActionParts, story, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, 2);
        part.SetInt(XmlId::ActionPartInt, number, 2);
        part.SetInt(XmlId::ActionPartAltInt, alt, 2);
        if (command == ActionCommand::SetValue) part.StoreLink(XmlId::ActionPartLink, coins, false, false);
    }

    // Frames of 100 ms (longer frames count as 50).
    void Play(int ms) {
        // Plays one frame more than ms asks for: Play(500) runs six frames, 600 ms, and Play(1200)
        // runs thirteen. Tests that check an elapsed time count on this additional frame.
        for (int played = 0; played < ms + 100; played += 100)
            Frame(100);
    }

    // A game in the middle of things: a scene, a moved character, a running object tween, a
    // paused action and handlers.
    void PlayAWhile() {
        control.SetCurrentCharacter(hero, garden);
        // Differs from the position given in SetUp, so a load that fell back to the starting
        // values would show.
        hero.SetPoint(XmlId::CharacterPosition, wxPoint(321, 123), 2);
        control.AddMainLoopHandler(u"tick");
        control.AddMouseHandler(u"onMouse", {1, 6});
        control.AddKeyHandler(u"onKey");
        control.AddActionAreaHandler(u"onArea");
        TObjectTween tween;
        tween.object = hero;
        tween.field = XmlId::CharacterPosition;
        // Both halves run for 1000 ms, so the tween is still under way after the two short frames
        // below.
        tween.a = Linear(0, 640, 1000);
        tween.b = Linear(0, 480, 1000);
        tween.easeA = tween.easeB = kEaseLinearIn;
        control.StartTween(tween);
        StartAction(story);
        SetScriptEventFunction(kTextStartedEvent, u"onTextStarted");
        // Two short frames bring the action past its first step and into the pause: the coins are
        // 5 and about a second is left to wait.
        Frame(16);
        Frame(16);
    }
    void TearDown() override {
        // The event functions are set through a free function and do not belong to this fixture's
        // control. Cleared here, a name set by one test does not reach the next.
        for (int32_t event = 0; event < kScriptEventNameCount; ++event)
            SetScriptEventFunction(event, u"");
        ControlTest::TearDown();
    }

    TQelObjRef hall, garden, hero, coins, story;
    TempFolder folder;
    // The store below is given pointers to the services and a path from the folder, so both must
    // be declared before it. Members are destroyed in reverse order, which takes the store down
    // first.
    FakeSavegameServices services{game};
    TSavegameStore store{control, folder.Engine("saves"), u"secret", &services, &services};
};

TEST_F(SavegameTest, AStateComesBackAsItWasSaved) {
    PlayAWhile();
    ASSERT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    ASSERT_TRUE(IsActionRunning(story));
    ASSERT_TRUE(store.SaveGame(3));
    // Taken after saving, so it is also the state that saving left behind in the running game.
    const std::string saved = State(game);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"Prepare", "Store"}));
    // The script globals are in the file only.
    EXPECT_EQ(game.GetObjectCount(TableId::ScriptVariables), 0);
    std::string decoded;
    ASSERT_TRUE(DecodeSavegame(folder.Engine("saves/savegame03.dat"), u"secret", decoded));

    // Play on: the pause ends, the tween moves, the lists change.
    control.GetSceneControl().ChangeScene(hall);
    control.RemoveMainLoopHandler(u"tick");
    control.AddMainLoopHandler(u"later");
    SetScriptEventFunction(kTextStartedEvent, u"");
    Play(1200);
    ASSERT_EQ(coins.GetInt(XmlId::ValueInt), 9);

    // Drops what saving and playing have noted, so that the checks below see the load alone.
    log.clear();
    services.calls.clear();
    ASSERT_TRUE(store.LoadSavegame(3));
    EXPECT_EQ(State(game), saved);
    // The decoded file holds the saved state and the script variable written with it.
    EXPECT_NE(decoded.find("<ScriptVariable name=\"answer\""), std::string::npos);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"Rebuild", "Restore 1"}));
    EXPECT_EQ(Events(log),
              "Event onEvent LoadingSavegameSuccess " + folder.Engine("saves/savegame03.dat").ToUtf8() + ";");
    EXPECT_EQ(control.GetCurrentScene(), garden);
    EXPECT_EQ(control.GetCurrentCharacter(), hero);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    std::vector<std::string> names;
    for (const TScriptHandler& handler : control.MainLoopHandlers().Entries())
        names.push_back(handler.name.ToUtf8());
    // "tick" was removed and "later" added after saving. The list must be replaced as a whole, as
    // merging would leave both names.
    EXPECT_EQ(names, std::vector<std::string>{"tick"});
    ASSERT_EQ(control.MouseHandlers().Entries().size(), 1u);
    EXPECT_EQ(control.MouseHandlers().Entries()[0].codes, (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(control.KeyHandlers().Entries().size(), 1u);
    EXPECT_EQ(control.ActionAreaHandlers().Entries().size(), 1u);
    EXPECT_EQ(GetScriptEventFunction(kTextStartedEvent), u"onTextStarted");
    ASSERT_EQ(control.GetTweens().ObjectTweens().size(), 1u);
    EXPECT_EQ(control.GetTweens().ObjectTweens()[0].object, hero);

    // The action goes on from its pause, the tween from where it was.
    Frame(16);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    // Eleven frames make 1100 ms, more than the rest of the pause.
    Play(1000);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 9);
    EXPECT_FALSE(IsActionRunning(story));
}

// The menu is opened over the garden before saving, and the load must lead to the garden, with no
// menu showing.
TEST_F(SavegameTest, AGameSavedFromAMenuGoesOnInTheSceneTheMenuWasOpenedFrom) {
    const TQelObjRef menu =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    menu.SetBool(XmlId::SceneIsMenu, true, 2);
    control.SetCurrentCharacter(hero, garden);
    control.GetSceneControl().ShowScene(menu, true);
    ASSERT_TRUE(store.SaveGame(4));
    // The menu stays shown after saving.
    EXPECT_EQ(control.GetCurrentScene(), menu);
    // The menu is now opened from the hall instead. A load that merely closed the menu would end
    // there, and one that restored the shown scene would end in the menu, so the garden can come
    // only from the file.
    control.GetSceneControl().ChangeScene(hall);
    control.GetSceneControl().ShowScene(menu, true);
    ASSERT_TRUE(store.LoadSavegame(4));
    EXPECT_EQ(control.GetCurrentScene(), garden);
    EXPECT_FALSE(control.GetSceneControl().IsShowingMenu());
}

// The line shows "first" for two seconds and then "second". It is saved after 600 ms and played on
// past the change, so the load has to bring back both the earlier part and the time already spent
// on it.
TEST_F(SavegameTest, RunningTextsComeBackOnTheirLineWithTheirTime) {
    const TQelObjRef line = Text("first<p2s>second");
    control.ShowText(line, TQelObjRef());
    Play(500);
    ASSERT_TRUE(store.SaveGame(1));
    Play(2000);
    ASSERT_EQ(control.FindRunningText(line)->GetString(XmlId::TextCurrentText), wxString(u"second"));

    ASSERT_TRUE(store.LoadSavegame(1));
    ASSERT_EQ(control.GetRunningTexts().size(), 1u);
    // The text that ran before the load must leave its table; otherwise the loaded one would stand
    // beside it and the count would be 2.
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveTexts), 1);
    const TGText* text = control.FindRunningText(line);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetString(XmlId::TextCurrentText), wxString(u"first"));
    EXPECT_EQ(text->elapsed, 600); // six frames of 100 ms
    // Fourteen frames make 1400 ms, which with the loaded 600 reach exactly the two seconds. Had
    // the time started again from zero, the text would still be "first".
    Play(1300);
    EXPECT_EQ(text->GetString(XmlId::TextCurrentText), wxString(u"second"));
}

TEST_F(SavegameTest, TheFileIsAContainerWithTheBinaryStateAndAThumbnail) {
    PlayAWhile();
    store.SetThumbnailSize(32, 24);
    ASSERT_TRUE(store.SaveBookmark(7));
    const std::string bytes = ReadBytes(folder.Os("saves/bookmark07.dat"));
    EXPECT_EQ(bytes.substr(0, 4), "QEL5");

    // Opening the container with the store's key makes its members readable by name through TFile,
    // as the lines below do.
    ASSERT_TRUE(OpenSavegameContainer(folder.Engine("saves/bookmark07.dat"), u"secret"));
    TMemoryBuffer state, thumbnail;
    TFile stateFile, thumbnailFile;
    ASSERT_TRUE(stateFile.Open(TSavegameStore::kStateMember));
    ASSERT_TRUE(stateFile.ReadContent(state));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.GetData()), 4), "VBIN");
    ASSERT_TRUE(thumbnailFile.Open(u"thumbnail.webp#g#-01#00001#"));
    ASSERT_TRUE(thumbnailFile.ReadContent(thumbnail));
    TPictureWebP webp;
    int32_t width = 0, height = 0;
    // The size comes from the picture's header alone. The fake screen is 64 by 48, so 32 by 24
    // shows that the thumbnail was scaled to the size that was set.
    ASSERT_TRUE(webp.ReadHeaderFromMemory(thumbnail.GetData(), int32_t(thumbnail.GetSize()), width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);

    // Without a window picture the savegame has no thumbnail, but it is written.
    services.screen = false;
    ASSERT_TRUE(store.SaveBookmark(TSavegameStore::kQuickBookmark));
    EXPECT_TRUE(std::filesystem::exists(folder.Os("saves/bookmark_quick.dat")));
    std::vector<int32_t> slots;
    EXPECT_TRUE(store.ListBookmarkSlots(slots));
    // The quick bookmark exists as a file but has no number, so the list of slots leaves it out.
    EXPECT_EQ(slots, std::vector<int32_t>{7});
}

TEST_F(SavegameTest, MenuEntriesShowTheNameDateAndThumbnail) {
    PlayAWhile();
    store.SetThumbnailSize(40, 30);
    game.GetGameObject().SetString(XmlId::GameSaveGameName, wxString(u"In the garden"), 2);
    ASSERT_TRUE(store.SaveGame(6));
    std::vector<int32_t> slots;
    ASSERT_TRUE(store.ListSavegameSlots(slots));
    ASSERT_EQ(slots, std::vector<int32_t>{6});
    // The entry asks for the same 40 by 30 that the store wrote. It holds no picture until it is
    // shown and gives it up when hidden, so a long menu keeps pictures only for its visible
    // entries.
    TMSavegame entry(store, false, slots[0], 40, 30);
    EXPECT_EQ(entry.GetThumbnail(), nullptr);
    entry.SetShown(true);
    ASSERT_NE(entry.GetThumbnail(), nullptr);
    EXPECT_EQ(entry.GetThumbnail()->GetPixelWidth(), 40);
    // rfind with position 0 can match only at the start of the text, so this is a test for a
    // prefix. The date behind the name changes with each run, hence only its first two digits are
    // compared.
    EXPECT_EQ(entry.GetText().ToUtf8().rfind("In the garden 20", 0), 0u);
    entry.SetShown(false);
    EXPECT_EQ(entry.GetThumbnail(), nullptr);

    // A menu asking for another size gets no picture (the file's size is not trusted).
    TMSavegame other(store, false, 6, 64, 64);
    other.SetShown(true);
    EXPECT_EQ(other.GetThumbnail(), nullptr);
    // The refused picture does not take the text with it.
    EXPECT_FALSE(other.GetText().empty());
    EXPECT_TRUE(other.Delete());
    EXPECT_FALSE(store.SavegameExists(6));

    // Only the start of a name of megabytes is shown.
    game.GetGameObject().SetString(XmlId::GameSaveGameName, wxString(1 << 20, u'A'), 2);
    ASSERT_TRUE(store.SaveGame(6));
    TMSavegame longName(store, false, 6, 40, 30);
    longName.SetShown(true);
    EXPECT_EQ(longName.GetText().ToUtf8().rfind(std::string(256, 'A') + " 20", 0), 0u);
}

// Besides slot numbers, the store takes codes that stand for the selected slot, a second selection
// or any slot. Each code is tried both while it leads to a file and while it does not.
TEST_F(SavegameTest, SlotCodes) {
    PlayAWhile();
    EXPECT_FALSE(store.SavegameExists(TSavegameStore::kAny));
    EXPECT_FALSE(store.SaveGame(TSavegameStore::kSelected)); // nothing selected
    store.SetSelectedSlot(12);
    ASSERT_TRUE(store.SaveGame(TSavegameStore::kSelected));
    ASSERT_TRUE(store.SaveGame(0));
    EXPECT_TRUE(store.SavegameExists(12));
    EXPECT_TRUE(store.SavegameExists(TSavegameStore::kSelected));
    // No second selection was made, so its code leads to no slot although savegames exist.
    EXPECT_FALSE(store.SavegameExists(TSavegameStore::kSecondSelection));
    EXPECT_TRUE(store.SavegameExists(TSavegameStore::kAny));
    // Savegames and bookmarks are numbered apart: slot 12 is taken in one and free in the other.
    EXPECT_FALSE(store.BookmarkExists(12));
    std::vector<int32_t> slots;
    ASSERT_TRUE(store.ListSavegameSlots(slots));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 12}));

    EXPECT_TRUE(store.DeleteSavegame(TSavegameStore::kSelected));
    // The code above stood for slot 12, so its file is gone and a second delete has nothing to
    // remove.
    EXPECT_FALSE(store.DeleteSavegame(12));
    EXPECT_FALSE(store.SavegameExists(12));
    EXPECT_TRUE(store.DeleteSavegame(0));
    EXPECT_FALSE(store.SavegameExists(TSavegameStore::kAny));
    log.clear();
    // Even without a file the failure is reported to the scripts, with the path that was tried.
    EXPECT_FALSE(store.LoadSavegame(0));
    EXPECT_EQ(Events(log),
              "Event onEvent LoadingSavegameFailed " + folder.Engine("saves/savegame00.dat").ToUtf8() + ";");
}

TEST_F(SavegameTest, AFailedWriteKeepsTheOldSavegame) {
    PlayAWhile();
    ASSERT_TRUE(store.SaveGame(1));
    const std::string old = ReadBytes(folder.Os("saves/savegame01.dat"));
    // This value never reaches the disk. When the load at the end gives 5 again, it came from the
    // old file.
    coins.SetInt(XmlId::ValueInt, 77, 2);
    {
        // The temporary file cannot be made.
        std::filesystem::create_directory(folder.Os("saves/savegame01.dat.part"));
        EXPECT_FALSE(store.SaveGame(1));
        std::filesystem::remove(folder.Os("saves/savegame01.dat.part"));
    }
    {
        // The disk fills up while the file is written.
        FileSizeLimit limit(64);
        EXPECT_FALSE(store.SaveGame(1));
    }
    EXPECT_EQ(ReadBytes(folder.Os("saves/savegame01.dat")), old);
    // After a write that broke off, the store must clear away its own temporary file too.
    EXPECT_FALSE(std::filesystem::exists(folder.Os("saves/savegame01.dat.part")));
    ASSERT_TRUE(store.LoadSavegame(1));
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
}

// Cut and damaged files, each against the same running game: the load fails, the game is as it
// was, and nothing reads out of bounds.
TEST_F(SavegameTest, DamagedSavegamesLeaveTheGameAsItWas) {
    PlayAWhile();
    ASSERT_TRUE(store.SaveGame(2));
    const std::string good = ReadBytes(folder.Os("saves/savegame02.dat"));
    // The game moves away from what slot 2 holds, so a load that is applied in part before it
    // fails would show up in the comparison with the running state.
    control.GetSceneControl().ChangeScene(hall);
    Play(1200);
    // The running game as a savegame too, to come back to after a damaged file that still loads.
    ASSERT_TRUE(store.SaveGame(8));
    const std::string running = State(game);
    const size_t handlers = control.MainLoopHandlers().Entries().size();

    std::vector<std::string> damaged;
    // The cuts go from an empty file over a part of the four-byte mark and the mark alone up to a
    // file that lacks just its last byte.
    for (size_t cut :
         {size_t(0), size_t(3), size_t(4), size_t(20), good.size() / 3, good.size() / 2, good.size() - 1})
        damaged.push_back(good.substr(0, cut));
    for (size_t at : {size_t(8), size_t(40), good.size() / 2, good.size() - 8}) {
        std::string flipped = good;
        // An exclusive or with a value other than zero changes the byte whatever it was, so no
        // case is a copy of the good file by chance.
        flipped[at] = char(flipped[at] ^ 0x5A);
        damaged.push_back(flipped);
    }
    // Whole containers around a state cut short, in both forms: the state read stops half-way.
    std::string xml;
    ASSERT_TRUE(DecodeSavegame(folder.Engine("saves/savegame02.dat"), u"secret", xml));
    TXMLStringWriter binary;
    ASSERT_TRUE(game.SaveToWriter(binary));
    const std::string body(reinterpret_cast<const char*>(binary.GetOutputBuffer().GetData()),
                           binary.GetOutputBuffer().GetSize());
    // These containers are written whole and with the right key, so opening them succeeds and the
    // failure comes later, while objects are already being read. This is the case that needs the
    // game to be put back.
    for (const std::string& state : {xml.substr(0, xml.size() / 2), body.substr(0, body.size() / 2)}) {
        TMemoryBuffer bytes;
        bytes.Append(state.data(), state.size());
        TComposedFile writer;
        writer.InitWriterKind(-1, TComposedFile::KindSavegame, true);
        wxString member;
        writer.AddData(&bytes, u"qtp_savedata", member, 0);
        ASSERT_TRUE(writer.Write(true, folder.Engine("cut.dat"), u"secret", nullptr, nullptr, nullptr));
        damaged.push_back(ReadBytes(folder.Os("cut.dat")));
    }
    LogRecorder quiet(LOG_ERROR);
    size_t loaded = 0;
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Each case goes into slot 9 in turn, which leaves the good slots 2 and 8 alone.
        WriteBytes(folder.Os("saves/savegame09.dat"), damaged[i]);
        log.clear();
        if (store.LoadSavegame(9)) { // a flip in the thumbnail, which the state does not need
            // The damaged file has brought the state of slot 2 into the game. Loading slot 8
            // returns to the running state that the following cases are compared with.
            ASSERT_TRUE(store.LoadSavegame(8));
            ++loaded;
            continue;
        }
        EXPECT_EQ(Events(log), "Event onEvent LoadingSavegameFailed " +
                                   folder.Engine("saves/savegame09.dat").ToUtf8() + ";");
        // The log names the file as the system shows it.
        EXPECT_EQ(quiet.Matching("Failed to load savegame " + folder.Os("saves/savegame09.dat")).size(),
                  i + 1 - loaded);
        EXPECT_EQ(State(game), running);
        EXPECT_EQ(control.MainLoopHandlers().Entries().size(), handlers);
        EXPECT_EQ(control.GetCurrentScene(), hall);
    }
}

TEST_F(SavegameTest, ABadExtrasRecordDropsOnlyTheExtras) {
    PlayAWhile();
    ASSERT_TRUE(store.SaveGame(4));
    std::string xml;
    ASSERT_TRUE(DecodeSavegame(folder.Engine("saves/savegame04.dat"), u"secret", xml));
    // The same state with its record damaged, stored as XML (the loader reads both forms).
    const std::string version = "&quot;version&quot;:1";
    const size_t at = xml.find(version);
    ASSERT_NE(at, std::string::npos);
    // The opened bracket is never closed, so the record cannot be parsed while the XML around it
    // stays well-formed.
    xml.replace(at, version.size(), "&quot;version&quot;:[1");
    TMemoryBuffer state;
    state.Append(xml.data(), xml.size());
    TComposedFile writer;
    writer.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    wxString member;
    writer.AddData(&state, u"qtp_savedata", member, 0);
    ASSERT_TRUE(
        writer.Write(true, folder.Engine("saves/savegame04.dat"), u"secret", nullptr, nullptr, nullptr));

    Play(1200);
    LogRecorder recorder(LOG_WARNING);
    log.clear();
    ASSERT_TRUE(store.LoadSavegame(4));
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    EXPECT_EQ(control.GetCurrentScene(), garden);
    // "tick" was running right up to the load. The list is empty, so the old handlers are dropped
    // even though the file could not supply new ones.
    EXPECT_TRUE(control.MainLoopHandlers().Entries().empty());
    EXPECT_TRUE(control.GetTweens().ObjectTweens().empty());
    EXPECT_EQ(recorder
                  .Matching("Savegame " + folder.Os("saves/savegame04.dat") +
                            ": its handlers and tweens could not be read")
                  .size(),
              1u);
}

// The links that the game follows each frame lead into their own tables: a savegame whose
// current scene is a character does not load, and the game stays as it was.
TEST_F(SavegameTest, ASavegameLinkingIntoAnotherTableDoesNotLoad) {
    PlayAWhile();
    // Needed only as a target from a table that holds no outfits.
    const TQelObjRef font = game.CreateObject(TableId::Fonts, TQelObjRef(), -1, false);
    const struct {
        TQelObjRef holder;
        int32_t field;
        TQelObjRef target;
        const char* name;
    } cases[] = {
        {game.GetGameObject(), XmlId::GameCurrentScene, hero, "GameCurrentScene"},
        {game.GetGameObject(), XmlId::GameCurrentCharacter, garden, "GameCurrentCharacter"},
        {hero, XmlId::CharacterScene, coins, "CharacterScene"},
        {hero, XmlId::CharacterCurrentOutfit, font, "CharacterCurrentOutfit"},
    };
    for (const auto& c : cases) {
        // The wrong link is in the game just while it is saved. It is put back before loading, so
        // the link compared at the end is the one that the failed load had to preserve.
        const TQelObjRef kept = c.holder.GetLink(c.field);
        c.holder.StoreLink(c.field, c.target, false, false);
        ASSERT_TRUE(store.SaveGame(3));
        c.holder.StoreLink(c.field, kept, false, false);
        LogRecorder recorder(LOG_ERROR);
        EXPECT_FALSE(store.LoadSavegame(3)) << c.name;
        EXPECT_EQ(
            recorder.Matching(std::string("its field ") + c.name + " links to an object of another table")
                .size(),
            1u);
        EXPECT_EQ(c.holder.GetLink(c.field), kept) << c.name;
    }
    EXPECT_EQ(control.GetCurrentScene(), garden);
}

// Another game's savegame brings its scenes and characters along, with their running state
// only: made current, the game would show a scene without pictures, a black screen. It does not
// load, what it brought leaves again, and the game stays as it was.
TEST_F(SavegameTest, ASavegameOfAnotherGameDoesNotLoad) {
    PlayAWhile();
    const int32_t coinsBefore = coins.GetInt(XmlId::ValueInt);
    const struct {
        int32_t table;
        int32_t field;
        const char* name;
    } cases[] = {
        {TableId::Scenes, XmlId::GameCurrentScene, "GameCurrentScene"},
        {TableId::Characters, XmlId::GameCurrentCharacter, "GameCurrentCharacter"},
    };
    const TQelObjRef holder = game.GetGameObject();
    for (const auto& c : cases) {
        // This object stands for one of the other game. It is linked while the file is written and
        // deleted afterwards, so at loading the file names an object that this game lacks. The
        // link is restored before the deletion, so that the game does not point to a deleted
        // object.
        TQelObjRef other = game.CreateObject(c.table, TQelObjRef(), -1, false);
        const TQelObjRef kept = holder.GetLink(c.field);
        holder.StoreLink(c.field, other, false, false);
        ASSERT_TRUE(store.SaveGame(6));
        holder.StoreLink(c.field, kept, false, false);
        other.DeleteObject();
        // Counted after the deletion. The same count after the failed load shows that the objects
        // it brought in were removed again.
        const int32_t count = game.GetObjectCount(c.table);
        LogRecorder recorder(LOG_ERROR);
        EXPECT_FALSE(store.LoadSavegame(6)) << c.name;
        EXPECT_EQ(
            recorder
                .Matching(std::string("its field ") + c.name + " names an object that the game does not have")
                .size(),
            1u)
            << c.name;
        EXPECT_EQ(holder.GetLink(c.field), kept) << c.name;
        EXPECT_EQ(game.GetObjectCount(c.table), count) << c.name;
    }
    EXPECT_EQ(control.GetCurrentScene(), garden);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), coinsBefore);
}

// Loading replaces the running actions, so it must not happen while they are being walked. The
// test lets an action ask for the load and checks the coins after each of two frames.
TEST_F(SavegameTest, ALoadAskedForInsideTheActionsRunsAtTheNextFrameStart) {
    PlayAWhile();
    // With a store set, the control's own calls for bookmarks go to it.
    control.SetSavegameStore(&store);
    ASSERT_TRUE(control.SaveBookmark(5));
    EXPECT_TRUE(control.BookmarkExists(5));
    Play(1200);
    ASSERT_EQ(coins.GetInt(XmlId::ValueInt), 9);
    // An action part asks for the load while the running actions are walked.
    static TGameControl* asking = nullptr;
    // The lambda captures nothing and reaches the control through this static pointer, which is
    // therefore set anew on each run.
    asking = &control;
    RegisterActionCommand(ActionCommand::LoadSaveBookmark,
                          [](TActionStepContext&) { asking->LoadBookmark(5); });
    TQelObjRef loader = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    game.CreateObject(TableId::ActionParts, loader, XmlId::ActionActionParts, false)
        .SetInt(XmlId::ActionPartCommand, ActionCommand::LoadSaveBookmark, 2);
    StartAction(loader);
    // The action asks for the load in this frame, and the coins still show 9 at its end. The next
    // frame begins with the load.
    Frame(16);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 9);
    Frame(16);
    // The handler and the store are taken out before the checks. The store is a member of the
    // derived fixture and is destroyed before the control, which must not keep a pointer to it.
    RegisterActionCommand(ActionCommand::LoadSaveBookmark, nullptr);
    control.SetSavegameStore(nullptr);
    EXPECT_EQ(coins.GetInt(XmlId::ValueInt), 5);
    EXPECT_TRUE(IsActionRunning(story));
    // The loading action was started after the bookmark was saved, so the loaded state does not
    // contain it.
    EXPECT_FALSE(IsActionRunning(loader));
    EXPECT_EQ(Count(log, "LoadSavegame 5"), 0); // the store, not the systems, loaded it
    EXPECT_EQ(Events(log),
              "Event onEvent LoadingSavegameSuccess " + folder.Engine("saves/bookmark05.dat").ToUtf8() + ";");
}

} // namespace
