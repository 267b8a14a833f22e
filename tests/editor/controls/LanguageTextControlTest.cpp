// The language text control: one textUpdate per edit of the current language's entry, the
// caret after replayed changes, entries and Texts objects made on read, the flag pictures,
// and random edits, undo and redo over real Lua sources staying equal to the store.
#include <filesystem>
#include <random>

#include "ControlTestGame.h"
#include "data/game/GameTableIds.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/objects/TextLanguages.h"
#include "gui/widgets/TextBox.h"

namespace {

// The fixture adds three languages to the game and collects the full list in project order.
// NameText gives the door a Texts object with entries in a different order from the languages, the
// tests edit it through the control's box or through commands, and Stored reads the result back in
// the form the box shows. Changes that do not come from the box reach it through link
// notifications, so they are flushed before the box is checked. The current language is shared
// beyond the fixture and is reset on both sides of a test.
class LanguageText : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A language left from an earlier test would refer to an object of that test's game.
        CurrentTextLanguage().Reset();
        for (const char* name : {"English", "Deutsch", "Klingon"}) {
            const TQelObjRef language =
                game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
            language.SetName(TUtf8String(name));
        }
        // In the project's order, with any language the game starts with.
        game.GetObjects(TableId::Languages, languages, true);
    }
    void TearDown() override {
        CurrentTextLanguage().Reset();
        ControlTest::TearDown();
    }
    // The door's name as a Texts object with the entry of the first language at index 2.
    TQelObjRef NameText(const std::string& english) {
        // The first language's entry stands last, so a control that picked entries by position
        // instead of by language id would show "Tür". SetUp guarantees the three languages used
        // here.
        const TQelObjRef text = game.CreateObject(TableId::Texts, door, XmlId::ObjectName, false);
        text.SetTextList(XmlId::TextTextLanguages,
                         {{TUtf8String("Tür"), TUtf8String(""), languages[1].GetId().id},
                          {TUtf8String("x"), TUtf8String(""), languages[2].GetId().id},
                          {TUtf8String(english.c_str()), TUtf8String("v.ogg"), languages[0].GetId().id}},
                         0);
        return text;
    }
    // Returns the entry with "<br/>" turned back into line breaks, so "D'<br/>ar" compares as "D'"
    // and "ar" on two lines. An index past the end gives an empty string.
    static std::string Stored(const TQelObjRef& text, size_t index) {
        TTextList entries;
        text.GetTextList(XmlId::TextTextLanguages, entries);
        std::string stored = index < entries.size() ? entries[index].text.ToStdString() : "";
        for (size_t at; (at = stored.find("<br/>")) != std::string::npos;)
            stored.replace(at, 5, "\n");
        return stored;
    }
    // Replaces every caret by a single one at the end of the range. Equal bounds make a plain
    // caret; 1 and 3 select the two characters between them.
    static void PlaceCaret(TextBox& box, uint64_t from, uint64_t to) {
        box.carets.assign(1, TextBox::Caret{to, from, to, 0});
    }

    std::vector<TQelObjRef> languages;
};

TEST_F(LanguageText, EachEditIsOneTextUpdateOfTheLanguagesEntry) {
    const TQelObjRef text = NameText("Door");
    QelLangTextCtrl* control = Place(new QelLangTextCtrl(false));
    EXPECT_EQ(CurrentTextLanguage(), languages[0]) << "the first language by order is chosen";
    control->SetObject(door, XmlId::ObjectName);
    TextBox& box = *control->GetTextBox();
    EXPECT_EQ(box.GetText(), "Door");
    // Index 2 is the place of the first language's entry in the list built by NameText.
    const std::string tail = ",{flags=1,index=2})";
    const std::string head = "textUpdate(VTextTextLanguages," + Ref(text) + ",";

    // The command carries the text, whether it was removed, its position and its length. "Door"
    // becomes "Dooar" with the "a" at 3, then "Dar" when "oo" is removed at 1, then "D'ar", and
    // the line break at 2 completes it.
    PlaceCaret(box, 3, 3);
    TypeText(box, "a");
    EXPECT_EQ(History().back(), head + "'a',false,3,1" + tail);
    PlaceCaret(box, 1, 3);
    SendKey(box, kKeyDelete);
    EXPECT_EQ(History().back(), head + "'oo',true,1,2" + tail);
    TypeText(box, "'");
    EXPECT_EQ(History().back(), head + "'\\'',false,1,1" + tail);
    // Code 13 is the Enter key. The command holds a line break of length 1, although the store
    // keeps it as the five characters of "<br/>".
    TypeUnit(box, 13);
    EXPECT_EQ(History().back(), head + "'\\n',false,2,1" + tail);
    EXPECT_EQ(Queue().Count(), 4);
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    EXPECT_EQ(entries[2].text.ToStdString(), "D'<br/>ar");
    EXPECT_EQ(entries[2].sound.ToStdString(), "v.ogg");
    EXPECT_EQ(box.GetText(), "D'\nar");
}

TEST_F(LanguageText, ChangesFromElsewhereAreReplayedWithTheCaretAfterThem) {
    const TQelObjRef text = NameText("0123456789end");
    QelLangTextCtrl* control = Place(new QelLangTextCtrl(false));
    control->SetObject(door, XmlId::ObjectName);
    TextBox& box = *control->GetTextBox();
    // Run as a command and not typed, so the box learns of the insertion only from the
    // notification. Four characters at 10 leave the caret at 14.
    ASSERT_TRUE(Run("textUpdate(VTextTextLanguages," + Ref(text) + ",'abcd',false,10,4,{flags=1,index=2})"));
    FlushLinkNotifications();
    const struct {
        bool (*step)();
        const char* shown;
        uint64_t caret;
    } steps[] = {{EditorUndo, "0123456789end", 10}, {EditorRedo, "0123456789abcdend", 14}};
    EXPECT_EQ(box.GetText(), "0123456789abcdend");
    EXPECT_EQ(box.carets[0].position, 14u);
    for (const auto& s : steps) {
        ASSERT_TRUE(s.step());
        FlushLinkNotifications();
        EXPECT_EQ(box.GetText(), s.shown);
        ASSERT_EQ(box.carets.size(), 1u);
        EXPECT_EQ(box.carets[0].position, s.caret);
        // Equal bounds mean that a replay leaves no text selected, so the next key typed cannot
        // overwrite the replayed text.
        EXPECT_EQ(box.carets[0].selectionStart, box.carets[0].selectionEnd);
    }
    ASSERT_TRUE(Run("textUpdate(VTextTextLanguages," + Ref(text) + ",'0123',true,0,4,{flags=1,index=2})"));
    FlushLinkNotifications();
    EXPECT_EQ(box.carets[0].position, 0u) << "a removal leaves the caret where it was";
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(box.carets[0].position, 4u) << "an undone removal puts the caret after the text";
    // Index 0 is the first command; the second has been undone. A replay that wrote a command of
    // its own would have moved the index.
    EXPECT_EQ(Queue().GetCurrentIndex(), 0) << "replays write nothing";
}

TEST_F(LanguageText, AMissingTextsObjectOrEntryIsMadeOnReadOutsideTheHistory) {
    QelLangTextCtrl* control = Place(new QelLangTextCtrl(false));
    // Empties the key's name link, so that binding the control has to make the Texts object.
    key.StoreLink(XmlId::ObjectName, TQelObjRef(), false, false);
    // Clears the flag, so the check below sees only what the binding does.
    game.SetModified(false);
    control->SetObject(key, XmlId::ObjectName);
    const TQelObjRef made = key.GetLink(XmlId::ObjectName);
    ASSERT_FALSE(made.IsEmpty());
    EXPECT_FALSE(game.IsModified()) << "a read is no edit";
    TTextList entries;
    made.GetTextList(XmlId::TextTextLanguages, entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].language, languages[0].GetId().id);
    EXPECT_EQ(Queue().Count(), 0);

    QelLangTextCtrl* direct = Place(new QelLangTextCtrl(true));
    // With an empty reference the control makes a Texts object that has no owner. The returned
    // entry refers to the stored one, so assigning its text changes the store without a command.
    direct->SetTextObject(TQelObjRef()).text = TUtf8String("Hi");
    const TQelObjRef parentless = direct->GetTextObject();
    ASSERT_FALSE(parentless.IsEmpty());
    EXPECT_EQ(Stored(parentless, 0), "Hi");
    EXPECT_EQ(Queue().Count(), 0);

    LogFileCapture log;
    // The count is one past the last valid index and -1 lies just below the first. Both are logged
    // and leave the current language alone.
    const int32_t count = int32_t(languages.size());
    control->SelectLanguage(count);
    control->SelectLanguage(-1);
    EXPECT_TRUE(log.Contains("Language-index out of range: " + std::to_string(count)));
    EXPECT_TRUE(log.Contains("Language-index out of range: -1"));
    EXPECT_EQ(CurrentTextLanguage(), languages[0]);
    control->SelectLanguage(1);
    made.GetTextList(XmlId::TextTextLanguages, entries);
    EXPECT_EQ(entries.size(), 2u) << "the second language got its entry";
}

TEST_F(LanguageText, FlagsFallBackByLanguageAndNeverLeaveTheirFolder) {
    TempFolder skin;
    std::filesystem::create_directories(skin.Os("languages"));
    for (const char* name : {"deutsch", "english", "french", "spanish", "portuguese", "dendro", "none"})
        WriteBytes(skin.Os(std::string("languages/lang_") + name + ".png"), "x");
    // A picture outside the languages folder: names with path separators must end at the "none"
    // flag and not at this file.
    WriteBytes(skin.Os("x.png"), "x");
    const std::string folder = skin.Os() + "/";
    // The names cover a language code, spellings from other languages, a code with a region and a
    // name that matches a picture only in lower case. Unknown and empty names give "none".
    const struct {
        const char* language;
        const char* picture;
    } cases[] = {
        {"DE", "deutsch"},      {"Englisch", "english"}, {"Francais", "french"},
        {"Espanol", "spanish"}, {"pt-BR", "portuguese"}, {"Dendro", "dendro"},
        {"Klingon", "none"},    {"../x", "none"},        {"..\\..\\x", "none"},
        {"", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFlagPicture(Utf8ToWxString(c.language), folder),
                  std::string("languages/lang_") + c.picture + ".png")
            << c.language;
}

// Random edits typed into the box, undone and redone, over penlight's sources and copies of
// them with CRLF line ends: the store always holds what the box shows.
TEST_F(LanguageText, RandomEditsUndoAndRedoKeepTheStoreEqualToTheBox) {
    const std::filesystem::path sources("/usr/share/lua/5.1/pl");
    ASSERT_TRUE(std::filesystem::exists(sources / "List.lua")) << "lua-penlight is not installed";
    // The fixed seed makes a failing step repeatable. The generator runs on through all four
    // rounds, so each gets different edits.
    std::mt19937 random(81);
    for (const char* file : {"List.lua", "stringx.lua"})
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(file) + (crlf ? " CRLF" : ""));
            std::string source = ReadBytes((sources / file).string()).substr(0, 6000);
            // Puts a CR before each LF. Stepping by 2 passes the new CR and its LF; a smaller step
            // would find the same LF again and not end.
            if (crlf)
                for (size_t at = 0; (at = source.find('\n', at)) != std::string::npos; at += 2)
                    source.insert(at, 1, '\r');
            // Undo must not reach back into the previous round, whose text object has been
            // deleted.
            Queue().Clear();
            TQelObjRef text = NameText(source);
            QelLangTextCtrl* control = Place(new QelLangTextCtrl(false));
            control->SetObject(door, XmlId::ObjectName);
            TextBox& box = *control->GetTextBox();
            ASSERT_EQ(box.GetText(), source);
            for (int step = 0; step < 120; ++step) {
                const size_t size = box.GetText().size();
                // Of ten values four type, two delete, two undo and two redo. In an empty box the
                // two delete values fall through to undo.
                const int action = int(random() % 10);
                if (action < 4) {
                    // The extra 1 lets the caret stand after the last character, and keeps the
                    // modulus above zero for an empty box.
                    const uint64_t at = random() % (size + 1);
                    PlaceCaret(box, at, at);
                    // The six characters include the quote and the backslash, which have to be
                    // escaped in the command.
                    TypeText(box, std::string(1, "ab '\\x"[random() % 6]));
                } else if (action < 6 && size > 0) {
                    const uint64_t from = random() % size;
                    // Selects one to eight characters and stops at the end of the text.
                    PlaceCaret(box, from, std::min<uint64_t>(size, from + 1 + random() % 8));
                    SendKey(box, kKeyDelete);
                } else if (action < 8) {
                    // The result is ignored, because a random step may find nothing to undo.
                    EditorUndo();
                } else {
                    EditorRedo();
                }
                FlushLinkNotifications();
                ASSERT_EQ(Stored(text, 2), box.GetText()) << "step " << step;
            }
            // Unbound before the text is deleted, since the control stays in the parent while the
            // next round gives the door a new text.
            control->SetObject(TQelObjRef(), XmlId::ObjectName);
            text.DeleteObject();
        }
}

} // namespace
